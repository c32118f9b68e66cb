// Typed keys over the store's database, and the fall back to memory when the disk lets us down.
#include "engine/store/store.h"

#include <unistd.h>

#include <filesystem>

#include <cstring>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/store/durable_write.h"
#include "engine/store/kv_database.h"

namespace engine {
namespace {
std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// True when key holds a value of the wanted kind; a missing key or another kind reads as absent.
bool readRow(KvDatabase* db, const char* operation, std::string_view key, ValueKind wanted, KvRow& row) {
  if (!db) return false;
  switch (db->find(key, row)) {
    case Lookup::Missing: return false;
    case Lookup::Failed:
      log::error(std::string(operation) + ": cannot read " + quoted(key) + ": " + db->lastError());
      return false;
    case Lookup::Found: break;
  }
  return row.kind == static_cast<int64_t>(wanted);
}

// Whether the file or its folder refuses writes (file modes, a read-only file system). A file
// that only another copy of the game holds is not such a one: its values may be changing.
bool refusesWrites(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  return ::access(path.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0;
}

void reportMalformed(const char* operation, std::string_view key) {
  log::warning(std::string(operation) + ": " + quoted(key) + " holds a malformed value; the default is used");
}
}  // namespace

Store::Store() { open(""); }
Store::Store(const std::string& path) { open(path); }
Store::~Store() = default;

Store& Store::instance() { return Context::current().store(); }

Store& Store::reopenInstance(const std::string& path) { return Context::current().reopenStore(path); }

bool Store::open(const std::string& path) {
  db_.reset();  // closed first, so reopening the same file sees what is on disk
  refused_.reset();
  path_ = path;
  if (path.empty()) {
    fallBackToMemory(nullptr);
    return false;
  }
  std::string error;
  OpenProblem problem = OpenProblem::None;
  db_ = KvDatabase::openFile(path, error, &problem);
  const bool setAsideNow = (problem == OpenProblem::Damaged && setAside(path, ".damaged", "is damaged (" + error + ")")) ||
                           (problem == OpenProblem::ForeignLayout &&
                            setAside(path, ".foreign", "is not a store of this game (" + error + ")"));
  if (setAsideNow) db_ = KvDatabase::openFile(path, error);
  if (db_) {
    log::info("store.open: " + path);
    return true;
  }
  // A file that cannot be written (a read-only folder or file system) still holds the player's
  // progress: it is read, and this run's changes stay in memory.
  std::error_code ec;
  std::string copyError;
  if (std::filesystem::is_regular_file(path, ec) && refusesWrites(path))
    if ((db_ = KvDatabase::openCopyInMemory(path, copyError))) {
      log::error("store.open: cannot write " + path + " (" + error +
                 "); the progress saved in it is read, and this run's changes are kept in memory");
      return false;
    }
  log::error("store.open: cannot use " + path + " (" + error + (copyError.empty() ? "" : "; " + copyError) +
             "); values are kept in memory for this run");
  fallBackToMemory(nullptr);
  return false;
}

bool Store::setAside(const std::string& path, const char* suffix, const std::string& what) {
  // Such a file would otherwise keep every later run in memory, losing all new progress; it is
  // kept beside the fresh one so nothing that might still be read out of it is thrown away.
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string aside = path + suffix;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = path + suffix + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) return false;
  for (const char* journal : {"-wal", "-shm"}) fs::rename(path + journal, aside + journal, ec);
  log::error("store.open: " + path + " " + what + "; kept as " + aside + ", starting a fresh store");
  return true;
}

void Store::fallBackToMemory(KvDatabase* source) {
  std::string error;
  std::unique_ptr<KvDatabase> memory = KvDatabase::openMemory(source, error);
  if (!error.empty()) log::error("store.memory: " + error);
  db_ = std::move(memory);
}

bool Store::persistent() const { return db_ && db_->persistent(); }
const std::string& Store::path() const { return path_; }

void Store::retryDisk() {
  if (!refused_ || !db_ || !refused_->replaceAllWith(*db_)) return;
  db_ = std::move(refused_);
  log::info("store.write: " + path_ + " takes writes again; every value of this run is saved");
}

template <class Attempt>
void Store::write(const char* operation, std::string_view key, Attempt&& attempt) {
  if (db_ && attempt(*db_)) {
    retryDisk();
    if (db_->persistent()) store_persistence::afterDurableWrite();
    return;
  }
  const std::string reason = db_ ? db_->lastError() : "no database";
  if (db_ && db_->persistent()) {
    log::error(std::string(operation) + ": cannot write " + quoted(key) + " to " + path_ + " (" + reason +
               "); values are kept in memory and the file is tried again at the next write");
    refused_ = std::move(db_);
    fallBackToMemory(refused_.get());
    if (db_ && attempt(*db_)) return;
  }
  log::error(std::string(operation) + ": " + quoted(key) + " not saved (" + reason + ")");
}

int32_t Store::getInt(std::string_view key, int32_t fallback) const {
  KvRow row;
  if (!readRow(db_.get(), "store.getInt", key, ValueKind::Int, row)) return fallback;
  if (!row.isInteger || row.integer < std::numeric_limits<int32_t>::min() ||
      row.integer > std::numeric_limits<int32_t>::max()) {
    reportMalformed("store.getInt", key);
    return fallback;
  }
  return static_cast<int32_t>(row.integer);
}

float Store::getFloat(std::string_view key, float fallback) const {
  KvRow row;
  if (!readRow(db_.get(), "store.getFloat", key, ValueKind::Float, row)) return fallback;
  if (!row.isInteger || row.integer < 0 || row.integer > std::numeric_limits<uint32_t>::max()) {
    reportMalformed("store.getFloat", key);
    return fallback;
  }
  const auto bits = static_cast<uint32_t>(row.integer);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
  KvRow row;
  if (!readRow(db_.get(), "store.getString", key, ValueKind::Text, row)) return std::string(fallback);
  if (!row.isText) {
    reportMalformed("store.getString", key);
    return std::string(fallback);
  }
  return std::move(row.text);
}

void Store::setInt(std::string_view key, int32_t value) {
  write("store.setInt", key, [&](KvDatabase& db) { return db.put(key, ValueKind::Int, value); });
}

void Store::setFloat(std::string_view key, float value) {
  // The bit pattern, not a REAL: SQLite stores NaN as NULL, and the pattern comes back exactly.
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  write("store.setFloat", key, [&](KvDatabase& db) { return db.put(key, ValueKind::Float, int64_t{bits}); });
}

void Store::setString(std::string_view key, std::string_view value) {
  write("store.setString", key, [&](KvDatabase& db) { return db.put(key, ValueKind::Text, value); });
}

std::vector<Store::Entry> Store::entries() const {
  std::vector<Entry> entries;
  std::vector<std::pair<std::string, KvRow>> rows;
  if (!db_) return entries;
  if (!db_->allRows(rows)) {
    log::error("store.entries: cannot read the rows: " + db_->lastError());
    return entries;
  }
  for (auto& [key, row] : rows) entries.push_back({key, row.kind, row.integer, std::move(row.text)});
  return entries;
}

bool Store::hasKey(std::string_view key) const {
  KvRow row;
  if (!db_) return false;
  const Lookup found = db_->find(key, row);
  if (found == Lookup::Failed) log::error("store.hasKey: cannot read " + quoted(key) + ": " + db_->lastError());
  return found == Lookup::Found;
}

void Store::deleteKey(std::string_view key) {
  write("store.deleteKey", key, [&](KvDatabase& db) { return db.remove(key); });
}

void Store::deleteAll() {
  write("store.deleteAll", "*", [](KvDatabase& db) { return db.removeAll(); });
}

}  // namespace engine
