// The SQLite side of the store: one connection, one table of (key, kind, value), its statements
// prepared once. Knows nothing of value types beyond the stored kind tag; Store interprets rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class ValueKind : int64_t { Int = 1, Float = 2, Text = 3 };

struct KvRow {
  int64_t kind = 0;
  bool isInteger = false;  // the value column holds an integer
  bool isText = false;     // the value column holds text
  int64_t integer = 0;
  std::string text;
};

enum class Lookup { Missing, Found, Failed };

// Why a file could not be used as a store.
enum class OpenProblem {
  None,
  Unusable,       // cannot be opened or written at all (a folder, no permission, held by another copy)
  Damaged,        // not a database, or its pages are broken
  ForeignLayout,  // a sound database, but not with this store's table (another program's, or made by hand)
};

class KvDatabase {
 public:
  // The file at path, in WAL mode, checked for damage and for its table's layout; nothing (and why
  // in error, what kind of problem in problem) if it cannot serve as the store.
  static std::unique_ptr<KvDatabase> openFile(const std::string& path, std::string& error,
                                              OpenProblem* problem = nullptr);
  // A database in memory, holding a copy of source's rows when one is given.
  static std::unique_ptr<KvDatabase> openMemory(KvDatabase* source, std::string& error);
  // A database in memory holding the rows of the store file at path, read through a copy of the
  // file (and its WAL) in the temporary folder: for a file that can be read but not written, where
  // SQLite cannot even read the last commits out of the WAL in place. Nothing (and why in error)
  // when the copy cannot be made or is not a sound store.
  static std::unique_ptr<KvDatabase> openCopyInMemory(const std::string& path, std::string& error);
  ~KvDatabase();
  KvDatabase(const KvDatabase&) = delete;
  KvDatabase& operator=(const KvDatabase&) = delete;

  bool persistent() const { return persistent_; }
  // Each call below is one committed statement; false means nothing changed (see lastError).
  Lookup find(std::string_view key, KvRow& row);
  bool put(std::string_view key, ValueKind kind, int64_t value);
  bool put(std::string_view key, ValueKind kind, std::string_view text);
  bool remove(std::string_view key);
  bool removeAll();
  // This database's rows become exactly source's, in one transaction: all or nothing.
  bool replaceAllWith(KvDatabase& source);
  // Every row in key order (keys compared bytewise); false when they cannot be read.
  bool allRows(std::vector<std::pair<std::string, KvRow>>& rows);
  const std::string& lastError() const { return lastError_; }

 private:
  explicit KvDatabase(sqlite3* connection, bool persistent);
  bool prepare(std::string& error);
  bool run(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  std::string lastError_;
};

}  // namespace engine
