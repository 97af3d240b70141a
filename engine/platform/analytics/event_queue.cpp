#include "engine/platform/analytics/event_queue.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/log.h"

namespace vb {
namespace fs = std::filesystem;
namespace {

constexpr const char* kMemory = ":memory:";

bool isBusy(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Renames path (and its write-ahead log) to the first free "<path>.broken-<n>".
std::string keepAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".broken-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* companion : {"-wal", "-shm"})
      if (fs::exists(path + companion, ec)) fs::rename(path + companion, target + companion, ec);
    return target;
  }
  return {};
}

// A prepared statement finalised when it goes out of scope.
struct Statement {
  sqlite3_stmt* st = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Statement() { sqlite3_finalize(st); }
  explicit operator bool() const { return st != nullptr; }
};

}  // namespace

EventQueue::EventQueue() { openDb(kMemory); }
EventQueue::~EventQueue() { close(); }

void EventQueue::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
  count_ = 0;
}

bool EventQueue::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string EventQueue::lastError() const { return db_ ? sqlite3_errmsg(db_) : "cannot open the file"; }

bool EventQueue::openDb(const std::string& path) {
  close();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  bool file = path != kMemory;
  if (file && (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL"))) return false;
  if (file) {
    Statement check(db_, "PRAGMA integrity_check");
    if (!check || sqlite3_step(check.st) != SQLITE_ROW || !sqlite3_column_text(check.st, 0) ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.st, 0))) != "ok")
      return false;
  }
  if (!exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "name TEXT NOT NULL, params TEXT NOT NULL)"))
    return false;
  Statement count(db_, "SELECT COUNT(*) FROM events");
  if (!count || sqlite3_step(count.st) != SQLITE_ROW) return false;
  count_ = static_cast<std::size_t>(sqlite3_column_int64(count.st, 0));
  if (file) path_ = path;
  return true;
}

bool EventQueue::open(const std::string& path) {
  dropped_ = 0;
  writeFailing_ = false;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) fs::create_directories(parent, ec);
  bool existed = fs::exists(path, ec);
  if (openDb(path)) return true;

  int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  std::string what = "analytics: " + path + " cannot be used (" + lastError() + ")";
  close();
  if (isBusy(code)) {
    what += "; another process holds it";
  } else if (existed) {
    std::string aside = keepAside(path);
    what += aside.empty() ? "; left it in place" : "; kept it as " + fs::path(aside).filename().string();
  }
  Log::error(what + "; events wait in memory");
  openDb(kMemory);
  return false;
}

void EventQueue::useMemory() { openDb(kMemory); }

bool EventQueue::push(const std::string& name, const std::string& paramsJson) {
  if (!db_) return false;
  bool ok = false;
  {
    Statement insert(db_, "INSERT INTO events (name, params) VALUES (?1, ?2)");
    if (insert) {
      sqlite3_bind_text(insert.st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert.st, 2, paramsJson.data(), static_cast<int>(paramsJson.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(insert.st) == SQLITE_DONE;
    }
  }
  if (!ok) {
    // One line when saving starts failing (a full disk), not one per event.
    if (!writeFailing_) Log::error("analytics: cannot store an event in " + path_ + " (" + lastError() + ")");
    writeFailing_ = true;
    return false;
  }
  writeFailing_ = false;
  std::size_t count = ++count_;
  if (count > limit_) {
    Statement drop(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    if (drop) {
      sqlite3_bind_int64(drop.st, 1, static_cast<sqlite3_int64>(count - limit_));
      if (sqlite3_step(drop.st) == SQLITE_DONE) {
        if (dropped_ == 0) Log::warning("analytics: the event queue is full; the oldest events are dropped");
        dropped_ += count - limit_;
      }
      count_ = countRows();
    }
  }
  return true;
}

std::vector<EventQueue::Row> EventQueue::oldest(std::size_t count) const {
  std::vector<Row> rows;
  if (!db_ || count == 0) return rows;
  Statement select(db_, "SELECT id, name, params FROM events ORDER BY id LIMIT ?1");
  if (!select) return rows;
  sqlite3_bind_int64(select.st, 1, static_cast<sqlite3_int64>(count));
  while (sqlite3_step(select.st) == SQLITE_ROW) {
    auto text = [&](int column) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select.st, column));
      return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(select.st, column)));
    };
    rows.push_back({sqlite3_column_int64(select.st, 0), text(1), text(2)});
  }
  return rows;
}

void EventQueue::removeThrough(long long lastId) {
  if (!db_) return;
  Statement remove(db_, "DELETE FROM events WHERE id <= ?1");
  if (!remove) return;
  sqlite3_bind_int64(remove.st, 1, lastId);
  if (sqlite3_step(remove.st) != SQLITE_DONE)
    Log::error("analytics: cannot remove sent events from " + path_ + " (" + lastError() + ")");
  count_ = countRows();
}

std::size_t EventQueue::countRows() const {
  if (!db_) return 0;
  Statement count(db_, "SELECT COUNT(*) FROM events");
  if (!count || sqlite3_step(count.st) != SQLITE_ROW) return 0;
  return static_cast<std::size_t>(sqlite3_column_int64(count.st, 0));
}

}  // namespace vb
