/*
 * Keeps typed settings in a map in memory and mirrors changes to an SQLite file. Opening loads the
 * whole table into values_; the getters read only that map, while the setters write to the
 * database when there is one and then update the map. A null db_ therefore means memory-only
 * operation, which is also where failed opens end. Public calls lock mutex_, and the private
 * helpers take no lock, so they rely on the caller for it.
 */
#include "engine/platform/settings_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"

namespace vb {
namespace fs = std::filesystem;
namespace {

// The type of a stored value, in the "kind" column.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// Errors that say another process holds the file, not that the file is bad.
bool isBusy(int code) {
  // The low byte of an extended SQLite code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Renames path (and its write-ahead log) to the first free "<path>.broken-<n>".
std::string keepAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".broken-" + std::to_string(n);
    // A leftover log at the target name also rules that number out, because SQLite would take it
    // for the renamed file's own.
    if (fs::exists(target, ec) || fs::exists(target + "-wal", ec)) continue;
    fs::rename(path, target, ec);
    if (ec) return {};
    // The log may hold commits not yet copied into the main file, so it has to keep the matching
    // name. Left behind, it would sit beside the fresh database made at the old path.
    for (const char* companion : {"-wal", "-shm"}) {
      if (fs::exists(path + companion, ec)) fs::rename(path + companion, target + companion, ec);
    }
    return target;
  }
  return {};
}

}  // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() { closeDb(); }

SettingsStore& SettingsStore::global() {
  static SettingsStore store;
  return store;
}

bool SettingsStore::open(const std::string& dataFolder) {
  return global().openFile((fs::path(dataFolder) / kFileName).string());
}

void SettingsStore::closeDb() {
  // SQLite usually hands out a handle even when opening fails, so this also has to run after a
  // failed open.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SettingsStore::lastError() const { return db_ ? sqlite3_errmsg(db_) : "cannot open the file"; }

bool SettingsStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

namespace {

// The first column of a statement's first row; empty with code set when it fails.
std::string firstText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(st);
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      // A statement that yields no row counts as success with empty text.
      code = SQLITE_OK;
    } else {
      // Read before the statement is finalized, while the connection still holds this step's
      // error.
      code = sqlite3_extended_errcode(db);
    }
  }
  sqlite3_finalize(st);
  return out;
}

// A path as an SQLite file address, for opening with options.
std::string fileUri(const std::string& path) {
  std::string out = "file:";
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  for (unsigned char c : (ec ? fs::path(path) : full).string()) {
    // An unescaped '?' or '#' would end the path part of the address, and '%' would start an
    // escape: "a#b" becomes "a%23b".
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

bool SettingsStore::isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Opens, checks and loads in one go. On failure db_ may still be open and values_ partly filled,
// so the caller must call closeDb and clear the map before going on.
SettingsStore::Attempt SettingsStore::tryOpen(const std::string& path) {
  Attempt a;
  a.code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (a.code != SQLITE_OK) {
    a.problem = lastError();
    return a;
  }
  // Set before the first statement, so that a lock held briefly by another process is waited out
  // for up to two seconds instead of failing at once.
  sqlite3_busy_timeout(db_, 2000);
  // WAL with full syncs: a committed set survives a crash, a torn one is rolled back. The
  // switch answers the mode in use, which stays the old one when the folder cannot take
  // the log (read-only, full).
  std::string mode = firstText(db_, "PRAGMA journal_mode=WAL", a.code);
  if (a.code == SQLITE_OK && mode != "wal") {
    // This code is neither busy nor damage, which sends openFile on to the read-only attempt and
    // keeps the file in place.
    a.code = SQLITE_READONLY;
    a.problem = "the write-ahead log cannot be made";
    return a;
  }
  if (a.code == SQLITE_OK && !exec("PRAGMA synchronous=FULL")) a.code = sqlite3_extended_errcode(db_);
  if (a.code != SQLITE_OK) {
    a.problem = lastError();
    return a;
  }
  std::string check = firstText(db_, "PRAGMA integrity_check", a.code);
  if (a.code != SQLITE_OK) {
    a.problem = lastError();
    return a;
  }
  // A sound database answers with the single row "ok"; otherwise the first row describes a
  // problem.
  if (check != "ok") {
    a.code = SQLITE_CORRUPT;
    a.problem = "the integrity check failed";
    return a;
  }
  // The value column has no declared type, so SQLite stores integers, floats and texts as they are
  // bound, without converting them.
  if (!exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
    a.code = sqlite3_extended_errcode(db_);
    a.problem = lastError();
    return a;
  }
  a.code = load();
  if (a.code != SQLITE_OK) {
    a.problem = "the settings table cannot be read (" + lastError() + ")";
    // A table that is not ours makes the file as unusable as damage does.
    if ((a.code & 0xff) == SQLITE_ERROR) a.code = SQLITE_CORRUPT;
    return a;
  }
  a.ok = true;
  return a;
}

bool SettingsStore::readOnly(const std::string& path) {
  // Read-only, then (a write-ahead-log file whose index cannot be made) as a file that
  // nothing else changes: it then gives what was last checkpointed into it.
  for (const std::string& address : {fileUri(path) + "?mode=ro", fileUri(path) + "?immutable=1"}) {
    // Drops whatever the previous attempt left, so values from a half-read table do not mix with
    // those of the next address.
    closeDb();
    values_.clear();
    if (sqlite3_open_v2(address.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) continue;
    int code = SQLITE_OK;
    if (firstText(db_, "PRAGMA integrity_check", code) == "ok" && code == SQLITE_OK && load() == SQLITE_OK) {
      // The values stay in the map, but the connection is closed: with db_ null, later sets change
      // memory alone and persistent reports false.
      closeDb();
      return true;
    }
  }
  closeDb();
  values_.clear();
  return false;
}

// Tries the file normally and sorts a failure by its code: a busy file is left alone, a damaged
// one is renamed and replaced, and for other errors its values are read without writing. Whatever
// the outcome, the store remains usable, at worst empty and in memory; true means that changes go
// to disk.
bool SettingsStore::openFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Reopening starts from nothing: values of an earlier file or of a memory-only run are not
  // carried over.
  closeDb();
  values_.clear();
  path_.clear();
  writeFailing_ = false;

  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec) && !fs::create_directories(parent, ec)) {
    Log::error("settings: cannot create the folder of " + path + " (" + ec.message() +
               "); going on with empty settings in memory");
    return false;
  }
  // Must be asked before tryOpen, which creates a missing file and would make the answer true.
  bool existed = fs::exists(path, ec);

  Attempt first = tryOpen(path);
  if (first.ok) {
    path_ = path;
    return true;
  }
  // The handle has to be closed before the file is renamed or reopened below.
  closeDb();
  values_.clear();
  std::string what = "settings: " + path + " cannot be used (" + first.problem + ")";
  if (isBusy(first.code)) {
    Log::error(what + "; another process holds it; going on with empty settings in memory");
    return false;
  }
  if (existed && isDamage(first.code)) {
    // Damaged: kept aside untouched, and this run's settings go to a fresh file at once.
    std::string aside = keepAside(path);
    if (aside.empty()) {
      Log::error(what + "; left it in place; going on with empty settings in memory");
      return false;
    }
    what += "; kept it as " + fs::path(aside).filename().string();
    // The old file has been moved away, so this creates an empty one at the same path.
    Attempt fresh = tryOpen(path);
    if (fresh.ok) {
      path_ = path;
      Log::error(what + "; the settings start again in a new file");
      return true;
    }
    closeDb();
    values_.clear();
    Log::error(what + "; a new file cannot be made either (" + fresh.problem +
               "); going on with empty settings in memory");
    return false;
  }
  // A full disk, a read-only folder, a failing read: the file is not to blame and stays.
  if (existed && readOnly(path)) {
    path_ = path;
    Log::warning("settings: " + path + " cannot be written (" + first.problem +
                 "); its values are used, but changes are not kept");
    return false;
  }
  Log::error(what + (existed ? "; left it in place" : "") + "; going on with empty settings in memory");
  return false;
}

// Adds the rows to values_ without clearing it first and returns an SQLite code. Rows read before
// an error stay in the map, which is why the callers clear it when this fails.
int SettingsStore::load() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
    return sqlite3_extended_errcode(db_);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!key) continue;
    switch (sqlite3_column_int(st, 1)) {
      case kInt: {
        sqlite3_int64 v = sqlite3_column_int64(st, 2);
        // A stored integer outside int's range is skipped instead of truncated, so getInt gives
        // its fallback for that key.
        if (v >= INT_MIN && v <= INT_MAX) values_[key] = static_cast<int>(v);
        break;
      }
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(st, 2));
        break;
      case kText: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        // The length comes from SQLite, so a text with a zero byte inside is kept whole. The text
        // is fetched before its byte count, because fetching may convert the value and change the
        // count.
        values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
        break;
      }
      // A row of unknown kind is not loaded, but it stays in the file.
      default:
        break;
    }
  }
  // The error code is taken before finalize, while it still belongs to the failed step.
  int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
  sqlite3_finalize(st);
  return code;
}

void SettingsStore::useMemory() {
  std::lock_guard lock(mutex_);
  closeDb();
  values_.clear();
  path_.clear();
  writeFailing_ = false;
}

bool SettingsStore::persistent() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

bool SettingsStore::integrityOk() {
  std::lock_guard lock(mutex_);
  return integrityOkLocked();
}

// Needs mutex_ already held. Without a database there is nothing to check, and the answer is true.
bool SettingsStore::integrityOkLocked() {
  if (!db_) return true;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  return ok;
}

bool SettingsStore::has(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Kinds are not converted: after setFloat("x", 2), getInt("x", 7) gives 7. The other getters
  // treat a mismatch the same way.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void SettingsStore::setInt(const std::string& key, int value) { put(key, value); }
void SettingsStore::setFloat(const std::string& key, float value) { put(key, value); }
void SettingsStore::setString(const std::string& key, const std::string& value) { put(key, value); }

void SettingsStore::reportWrite(bool ok, const std::string& what) {
  if (ok) {
    // A successful write rearms the message, so a later run of failures is logged again, once.
    writeFailing_ = false;
    return;
  }
  // One line when saving starts failing (a full disk), not one per set.
  if (!writeFailing_) Log::error("settings: cannot save " + what + " to " + path_ + " (" + lastError() + ")");
  writeFailing_ = true;
}

// Writes to the database first, then updates the map whether or not the write succeeded, so this
// run reads back the new value even when it could not be saved.
void SettingsStore::put(const std::string& key, Stored value) {
  std::lock_guard lock(mutex_);
  if (db_) {
    sqlite3_stmt* st = nullptr;
    // The key is the primary key, so setting it again rewrites its one row, kind included: an int
    // replaced by a text leaves no old int behind.
    bool ok = sqlite3_prepare_v2(db_,
                                 "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                 -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(st, 2, kInt);
        // Bound as 64 bits, matching how load reads it before its range check.
        sqlite3_bind_int64(st, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(st, 2, kFloat);
        // Widening a float to double is exact, so load's cast back gives the same float.
        sqlite3_bind_double(st, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(st, 2, kText);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      // No transaction is opened here, so the statement commits by itself in this step.
      ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Called before finalize because lastError reads the connection's latest error, which should
    // still be that of this write.
    reportWrite(ok, "'" + key + "'");
    sqlite3_finalize(st);
  }
  values_[key] = std::move(value);
}

void SettingsStore::deleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (db_) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      // Deleting a key that has no row also ends in SQLITE_DONE and so counts as success.
      ok = sqlite3_step(st) == SQLITE_DONE;
    }
    reportWrite(ok, "the removal of '" + key + "'");
    sqlite3_finalize(st);
  }
  // The key leaves memory even if the delete failed; its row would then be loaded again at the
  // next open.
  values_.erase(key);
}

void SettingsStore::deleteAll() {
  std::lock_guard lock(mutex_);
  // Removes the rows but keeps the table, so later sets need no new setup.
  if (db_) reportWrite(exec("DELETE FROM settings"), "the removal of every key");
  values_.clear();
}

}  // namespace vb
