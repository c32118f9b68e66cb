// The player's persistent key-value store: 32-bit integers, 32-bit floats and UTF-8 texts by key,
// kept in one SQLite file. Every setter has committed when it returns, so a value survives the
// process being killed right after (the file is in WAL mode with synchronous=NORMAL: a power cut
// may lose the last commits, but never leaves the file broken).
//
// Each key holds one type, the one it was last written with. Reading it as another type gives the
// default, as a key never written does: setInt("a", 3) then getFloat("a") is 0.0f, and a later
// setFloat("a", 1.5f) replaces the integer. Floats keep their exact bit pattern (NaN included).
//
// A damaged file is kept beside the store as "<file>.damaged", and a sound database with another
// table layout (another program's file, or one made by hand) as "<file>.foreign"; a fresh file is
// started in their place. A file that cannot be opened at all is logged and the store carries on
// in memory for the run; one that can be read but not written (a read-only folder or file system)
// has its values read into that memory first, so the player's saved progress still shows. A write the disk refuses (a full disk) is logged and the store carries on
// in memory, trying the file again at every later write: once the disk takes it, every value of
// the run is written back and the store is durable again.
// The file is held locked while open: a second store on it (another copy of the game) gets the
// memory fallback rather than writing over the first one's values. One thread at a time: its session's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KvDatabase;

class Store {
 public:
  // A store that lives only in memory.
  Store();
  // The store in the file at path (folders created as needed).
  explicit Store(const std::string& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The session's store (engine/core/context.h): dataDir() + "/store.db", opened on first use.
  static Store& instance();
  // Points the session's store at another file ("" for memory only) without touching the default one.
  static Store& reopenInstance(const std::string& path);

  // Closes the current file and opens path ("" for memory only). True when the store is on disk.
  bool open(const std::string& path);
  // False when the store lives in memory, by choice or after a failure.
  bool persistent() const;
  // The file asked for at the last open ("" for memory only).
  const std::string& path() const;

  int32_t getInt(std::string_view key, int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  // True for a key holding a value of any type.
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  // One stored row as it is kept: its type tag (1 integer, 2 float, 3 text) and its integer (a
  // float's bit pattern) or text.
  struct Entry {
    std::string key;
    int64_t kind = 0;
    int64_t integer = 0;
    std::string text;
  };
  // Every row in key order, for fingerprints of the player's data; empty (and logged) when the
  // rows cannot be read.
  std::vector<Entry> entries() const;
  void deleteAll();

 private:
  // Moves a file the store cannot use (and its journal) to path + suffix, so a fresh one can be
  // made; false if it cannot.
  static bool setAside(const std::string& path, const char* suffix, const std::string& what);
  // After a failed open or write: the rows so far, copied into memory when they can be read.
  void fallBackToMemory(KvDatabase* source);
  // After a refused write: the file takes every row of the memory copy, and the store is back on it.
  void retryDisk();
  // Runs attempt on the database; when the disk refuses it, once more on the copy in memory.
  template <class Attempt>
  void write(const char* operation, std::string_view key, Attempt&& attempt);
  std::unique_ptr<KvDatabase> db_;
  // The file that refused a write, kept open (and locked) while db_ is the memory copy.
  std::unique_ptr<KvDatabase> refused_;
  std::string path_;
};

}  // namespace engine
