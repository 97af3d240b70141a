#pragma once
// The key-value settings store: integers, floats and texts that persist across
// launches in settings.db inside the data folder. Every set is one committed
// transaction by the time it returns; a killed process leaves the old or the new
// value. A damaged file is kept aside (never deleted) and a fresh one made; a file
// that cannot be written is read and left as it is.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

struct sqlite3;

namespace vb {

class SettingsStore {
 public:
  // Empty and in memory until openFile() is called.
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The one store of the process; in memory until open() is called.
  static SettingsStore& global();
  // Opens "settings.db" in dataFolder (created if missing) as the process-wide store.
  static bool open(const std::string& dataFolder);
  // The file name the store uses inside the data folder.
  static constexpr const char* kFileName = "settings.db";

  // Replaces the contents with those of the database at path, creating it if missing.
  // True when values reach the file. A file that is not a database or fails its
  // integrity check is renamed to "<path>.broken-<n>" (one error line) and a fresh
  // one made at once (true). One that cannot be written (a full disk, a read-only
  // folder, a failing device) stays in place: its values are read when they can be
  // and kept in memory for the run, with one warning that changes are not kept
  // (false). Otherwise one error line and empty settings in memory (false).
  bool openFile(const std::string& path);
  // Drops the file (it stays on disk) and empties the store, in memory.
  void useMemory();
  // Whether values reach a file.
  bool persistent() const;
  // The database file; empty in memory. Set but not persistent when the file could
  // only be read.
  const std::string& path() const { return path_; }
  // Runs the database's own integrity check; true in memory.
  bool integrityOk();

  bool has(const std::string& key) const;
  // The stored value, or fallback when the key is missing or holds another type.
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  // Each set replaces the key's value whatever its type, and is durable on return.
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);
  void deleteAll();

 private:
  using Stored = std::variant<int, float, std::string>;
  void put(const std::string& key, Stored value);
  // One try at opening a file for reading and writing.
  struct Attempt {
    bool ok = false;
    int code = 0;         // SQLite's code of the step that failed
    std::string problem;  // what failed, for the log
  };
  static bool isDamage(int code);
  Attempt tryOpen(const std::string& path);
  // Loads the values of path without writing to it or beside it; false when it cannot.
  bool readOnly(const std::string& path);
  void closeDb();
  // SQLITE_OK or the code of the failure.
  int load();
  bool exec(const char* sql);
  bool integrityOkLocked();
  void reportWrite(bool ok, const std::string& what);
  std::string lastError() const;

  mutable std::mutex mutex_;
  std::map<std::string, Stored> values_;
  sqlite3* db_ = nullptr;
  std::string path_;
  bool writeFailing_ = false;  // the last write failed; logged once until one succeeds
};

}  // namespace vb
