// SQLite connection, schema and kept statements of the store.
#include "engine/store/kv_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace engine {
namespace {
// Another copy of the game holding the write lock gets this long before a write counts as failed.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Runs sql; the first column of its first row goes to firstValue.
bool exec(sqlite3* db, const char* sql, std::string* firstValue, std::string& error) {
  auto keepFirst = [](void* out, int columns, char** values, char**) -> int {
    auto* text = static_cast<std::string*>(out);
    if (text && text->empty() && columns > 0 && values[0]) *text = values[0];
    return 0;
  };
  char* message = nullptr;
  if (sqlite3_exec(db, sql, keepFirst, firstValue, &message) == SQLITE_OK) return true;
  error = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db));
  sqlite3_free(message);
  return false;
}

// One column of the table: what PRAGMA table_info reports of it.
struct Column {
  std::string name, type;
  int notNull = 0, primaryKey = 0;
  bool operator==(const Column& o) const {
    return name == o.name && type == o.type && notNull == o.notNull && primaryKey == o.primaryKey;
  }
};

// The columns kSchema makes. Only this layout was ever written by the game.
const Column kColumns[] = {{"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};

// Each row of sql's answer, its columns as texts (NULL as "").
bool eachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = std::string(sql) + ": " + sqlite3_errmsg(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
  if (rc != SQLITE_DONE) error = std::string(sql) + ": " + sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

std::string columnText(sqlite3_stmt* statement, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  return text ? text : "";
}

// Whether the file holds this store's table, or no table at all (a new file). False with why in
// layout when it holds something else; false with error set when it cannot be read.
bool hasStoreLayout(sqlite3* db, std::string& layout, std::string& error) {
  std::vector<std::string> tables;
  if (!eachRow(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&](sqlite3_stmt* s) { tables.push_back(columnText(s, 0)); }, error))
    return false;
  if (tables.empty()) return true;
  if (std::find(tables.begin(), tables.end(), "prefs") == tables.end()) {
    layout = "no prefs table, but " + std::to_string(tables.size()) + " other table(s), the first \"" + tables.front() + "\"";
    return false;
  }
  std::vector<Column> columns;
  if (!eachRow(db, "PRAGMA table_info(prefs)",
               [&](sqlite3_stmt* s) {
                 columns.push_back({columnText(s, 1), columnText(s, 2), sqlite3_column_int(s, 3), sqlite3_column_int(s, 5)});
               },
               error))
    return false;
  if (std::equal(columns.begin(), columns.end(), std::begin(kColumns), std::end(kColumns))) return true;
  layout = "the prefs table has other columns:";
  for (const Column& c : columns) layout += " " + c.name;
  return false;
}

// An empty view may carry no pointer, which SQLite would store as NULL rather than "".
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}
}  // namespace

KvDatabase::KvDatabase(sqlite3* connection, bool persistent) : db_(connection), persistent_(persistent) {}

KvDatabase::~KvDatabase() {
  for (sqlite3_stmt* statement : {find_, put_, remove_, removeAll_}) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

std::unique_ptr<KvDatabase> KvDatabase::openFile(const std::string& path, std::string& error, OpenProblem* problem) {
  OpenProblem ignored;
  OpenProblem& why = problem ? *problem : ignored;
  why = OpenProblem::Unusable;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create folder " + folder.string() + ": " + ec.message();
    return nullptr;
  }
  sqlite3* connection = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<KvDatabase> db(new KvDatabase(connection, true));
  if (rc != SQLITE_OK) {
    error = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    return nullptr;
  }
  if (sqlite3_db_readonly(connection, "main") == 1) {
    error = "the file is read-only";
    return nullptr;
  }
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  // Holding the file for the whole run spares every statement the shared-memory locks (a read
  // drops from ~3.5 to ~0.7 µs, a write from ~22 to ~13 µs here) and keeps a second copy of the
  // game from writing over this one's values.
  if (!exec(connection, "PRAGMA locking_mode=EXCLUSIVE", nullptr, error)) return nullptr;
  // Checked before anything writes, so a damaged file is left exactly as it was found.
  std::string check;
  if (!exec(connection, "PRAGMA quick_check", &check, error)) {
    const int code = sqlite3_errcode(connection) & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) why = OpenProblem::Damaged;
    return nullptr;
  }
  if (check != "ok") {
    error = "damaged file: " + check;
    why = OpenProblem::Damaged;
    return nullptr;
  }
  // A table of another layout would fail every statement below and keep the store off the disk
  // for good, so it counts as a file to set aside, not one that cannot be opened.
  std::string layout;
  if (!hasStoreLayout(connection, layout, error)) {
    if (!layout.empty()) {
      error = layout;
      why = OpenProblem::ForeignLayout;
    }
    return nullptr;
  }
  // Each commit appends the changed pages to the WAL, so pages are kept small, yet large enough
  // that a value up to ~450 bytes (the stars text of 166 levels is 331) needs no overflow page:
  // one 2 KiB page per write. Only takes effect when the file is new.
  if (!exec(connection, "PRAGMA page_size=2048", nullptr, error) ||
      !exec(connection, "PRAGMA journal_mode=WAL", nullptr, error) ||
      !exec(connection, "PRAGMA synchronous=NORMAL", nullptr, error) || !db->prepare(error))
    return nullptr;
  why = OpenProblem::None;
  return db;
}

std::unique_ptr<KvDatabase> KvDatabase::openMemory(KvDatabase* source, std::string& error) {
  sqlite3* connection = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<KvDatabase> db(new KvDatabase(connection, false));
  if (rc != SQLITE_OK) {
    error = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc);
    return nullptr;
  }
  if (source) {
    sqlite3_backup* copy = sqlite3_backup_init(connection, "main", source->db_, "main");
    if (copy) sqlite3_backup_step(copy, -1);
    if (!copy || sqlite3_backup_finish(copy) != SQLITE_OK)
      error = std::string("rows not copied: ") + sqlite3_errmsg(connection);
  }
  std::string prepareError;
  if (!db->prepare(prepareError)) {
    error = prepareError;
    return nullptr;
  }
  return db;
}

std::unique_ptr<KvDatabase> KvDatabase::openCopyInMemory(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec) / ("buzzpaw-store-copy-" + std::to_string(::getpid()));
  const fs::path copy = folder / "store.db";
  std::unique_ptr<KvDatabase> memory;
  if (!ec) fs::create_directories(folder, ec);
  if (!ec) fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  if (!ec && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy.string() + "-wal", fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy it to " + folder.string() + ": " + ec.message();
  } else if (std::unique_ptr<KvDatabase> file = openFile(copy.string(), error)) {
    memory = openMemory(file.get(), error);
  }
  fs::remove_all(folder, ec);
  return memory;
}

bool KvDatabase::prepare(std::string& error) {
  if (!exec(db_, kSchema, nullptr, error)) return false;
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&find_, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&put_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&remove_, "DELETE FROM prefs WHERE key = ?1"},
      {&removeAll_, "DELETE FROM prefs"},
  };
  for (const auto& [slot, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      error = std::string(sql) + ": " + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

Lookup KvDatabase::find(std::string_view key, KvRow& row) {
  bindText(find_, 1, key);
  const int rc = sqlite3_step(find_);
  Lookup result = Lookup::Failed;
  if (rc == SQLITE_ROW) {
    row.kind = sqlite3_column_int64(find_, 0);
    const int type = sqlite3_column_type(find_, 1);
    row.isInteger = type == SQLITE_INTEGER;
    row.isText = type == SQLITE_TEXT;
    row.integer = row.isInteger ? sqlite3_column_int64(find_, 1) : 0;
    if (row.isText) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find_, 1));
      row.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(find_, 1)));
    } else {
      row.text.clear();
    }
    result = Lookup::Found;
  } else if (rc == SQLITE_DONE) {
    result = Lookup::Missing;
  } else {
    lastError_ = sqlite3_errmsg(db_);
  }
  // Resetting ends the read transaction, which would otherwise hold back WAL checkpoints.
  sqlite3_reset(find_);
  return result;
}

bool KvDatabase::put(std::string_view key, ValueKind kind, int64_t value) {
  bindText(put_, 1, key);
  sqlite3_bind_int64(put_, 2, static_cast<int64_t>(kind));
  sqlite3_bind_int64(put_, 3, value);
  return run(put_);
}

bool KvDatabase::put(std::string_view key, ValueKind kind, std::string_view text) {
  bindText(put_, 1, key);
  sqlite3_bind_int64(put_, 2, static_cast<int64_t>(kind));
  bindText(put_, 3, text);
  return run(put_);
}

bool KvDatabase::remove(std::string_view key) {
  bindText(remove_, 1, key);
  return run(remove_);
}

bool KvDatabase::removeAll() { return run(removeAll_); }

bool KvDatabase::replaceAllWith(KvDatabase& source) {
  std::string error;
  bool done = exec(db_, "BEGIN IMMEDIATE", nullptr, error);
  if (done && !(done = run(removeAll_))) error = lastError_;
  if (done)
    done = eachRow(source.db_, "SELECT key, kind, value FROM prefs",
                   [&](sqlite3_stmt* row) {
                     if (!done) return;
                     for (int column = 0; column < 3; ++column)
                       sqlite3_bind_value(put_, column + 1, sqlite3_column_value(row, column));
                     if (!run(put_)) {
                       done = false;
                       error = lastError_;
                     }
                   },
                   error) &&
           done;
  if (done && exec(db_, "COMMIT", nullptr, error)) return true;
  lastError_ = error;
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK", nullptr, ignored);
  return false;
}

bool KvDatabase::allRows(std::vector<std::pair<std::string, KvRow>>& rows) {
  rows.clear();
  std::string error;
  const bool done = eachRow(db_, "SELECT key, kind, value FROM prefs ORDER BY key",
                            [&](sqlite3_stmt* s) {
                              KvRow row;
                              row.kind = sqlite3_column_int64(s, 1);
                              const int type = sqlite3_column_type(s, 2);
                              row.isInteger = type == SQLITE_INTEGER;
                              row.isText = type == SQLITE_TEXT;
                              row.integer = row.isInteger ? sqlite3_column_int64(s, 2) : 0;
                              if (row.isText) {
                                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                                row.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
                              }
                              rows.emplace_back(columnText(s, 0), std::move(row));
                            },
                            error);
  if (!done) lastError_ = error;
  return done;
}

bool KvDatabase::run(sqlite3_stmt* statement) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  return done;
}

}  // namespace engine
