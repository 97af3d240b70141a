/*
 * Keeps events as rows of an SQLite database, in a file or in memory, and hands them out oldest
 * first. Opening a file tests it thoroughly, sets a damaged one aside, and falls back to memory
 * when no file can be used. The sending side calls nextBatch, which records the batch's id and
 * last row, and later removeThrough, which deletes both the rows and that record. Until then,
 * repeated nextBatch calls return to the recorded batch. A cached row count follows the inserts
 * and is read again from the table after deletions.
 */
#include "engine/platform/analytics/event_queue.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/core/log.h"

namespace vb {
namespace fs = std::filesystem;
namespace {

// SQLite's special name for a database that belongs to one connection and vanishes when it closes.
constexpr const char* kMemory = ":memory:";

// Renames path (and its write-ahead log) to the first free "<path>.broken-<n>".
std::string keepAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".broken-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    // The main file moves first, so a failure here leaves everything in place. The log must follow
    // under the matching name, as it can hold commits not yet in the main file: "a.db-wal" becomes
    // "a.db.broken-1-wal".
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
  // A failed prepare leaves the pointer null, so test the statement before binding or stepping.
  // Finalising a null statement does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Statement() { sqlite3_finalize(st); }
  explicit operator bool() const { return st != nullptr; }
};

}  // namespace

EventQueue::EventQueue() { useMemory(); }
EventQueue::~EventQueue() { close(); }

// Also resets the path and the count, so a closed queue reports no rows. It may be called when
// nothing is open.
void EventQueue::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
  count_ = 0;
}

bool EventQueue::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string EventQueue::lastError() const { return db_ ? sqlite3_errmsg(db_) : "cannot open the file"; }

// Closes the current database first, then opens and checks the new one. On failure code and
// problem say why, and a handle may still be open, which the caller closes.
bool EventQueue::openDb(const std::string& path, int& code, std::string& problem) {
  close();
  code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&] {
    // A failed open has already set the code. For later steps it is taken from the connection in
    // extended form, for example 266 for a failed read, whose low byte 10 is the general I/O
    // error.
    if (code == SQLITE_OK) code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    problem = lastError();
    return false;
  };
  if (code != SQLITE_OK) return failed();
  // Waits up to two seconds for another connection's lock before reporting busy.
  sqlite3_busy_timeout(db_, 2000);
  bool file = path != kMemory;
  if (file) {
    // The switch answers the mode in use, the old one when the folder cannot take the log.
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    int step = wal ? sqlite3_step(wal.st) : SQLITE_ERROR;
    if (step != SQLITE_ROW) return failed();
    const unsigned char* mode = sqlite3_column_text(wal.st, 0);
    if (!mode || std::string(reinterpret_cast<const char*>(mode)) != "wal") {
      // This code is neither busy nor corrupt, so open() leaves an existing file where it is and
      // uses memory.
      code = SQLITE_READONLY;
      problem = "the write-ahead log cannot be made";
      return false;
    }
  }
  // In write-ahead mode, FULL syncs the log at each commit, so a stored event survives a power
  // cut.
  if (file && !exec("PRAGMA synchronous=FULL")) return failed();
  if (file) {
    // Reads through the whole database, so its cost grows with the file. A sound file gives the
    // single row "ok"; otherwise the first row describes a problem.
    Statement check(db_, "PRAGMA integrity_check");
    int step = check ? sqlite3_step(check.st) : SQLITE_ERROR;
    if (step != SQLITE_ROW) return failed();
    const unsigned char* verdict = sqlite3_column_text(check.st, 0);
    if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
      code = SQLITE_CORRUPT;
      problem = "the integrity check failed";
      return false;
    }
  }
  // AUTOINCREMENT never reuses an id, even when the table is empty: after rows 1 to 50 are
  // removed, the next event is 51. Without it a new event could fall under the last_event of an
  // old batch.
  if (!exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "name TEXT NOT NULL, params TEXT NOT NULL)") ||
      !exec("CREATE TABLE IF NOT EXISTS batch (id TEXT NOT NULL, last_event INTEGER NOT NULL)"))
    return failed();
  Statement count(db_, "SELECT COUNT(*) FROM events");
  if (!count || sqlite3_step(count.st) != SQLITE_ROW) {
    failed();
    // A table that is not ours makes the file as unusable as damage does.
    if ((code & 0xff) == SQLITE_ERROR) code = SQLITE_CORRUPT;
    return false;
  }
  count_ = static_cast<std::size_t>(sqlite3_column_int64(count.st, 0));
  // An in-memory queue keeps an empty path.
  if (file) path_ = path;
  return true;
}

// Returns true only when events go to a file at this path, be it the old one or a fresh
// replacement. On false the queue works in memory. Either way the previous database is closed
// first and its rows are not copied over, so open the file before logging.
bool EventQueue::open(const std::string& path) {
  dropped_ = 0;
  writeFailing_ = false;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) fs::create_directories(parent, ec);
  // Must be asked before opening, because opening can create the file. Only a file that was there
  // before is worth setting aside or keeping for a later run.
  bool existed = fs::exists(path, ec);
  int code = SQLITE_OK;
  std::string problem;
  if (openDb(path, code, problem)) return true;
  close();

  std::string what = "analytics: " + path + " cannot be used (" + problem + ")";
  // The low byte of an extended SQLite code is its general class, which is what the cases below
  // tell apart.
  int primary = code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    Log::error(what + "; another process holds it; events wait in memory");
  } else if (existed && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)) {
    // Damaged: kept aside untouched, and this run's events go to a fresh file at once.
    std::string aside = keepAside(path);
    if (aside.empty()) {
      Log::error(what + "; left it in place; events wait in memory");
    } else {
      what += "; kept it as " + fs::path(aside).filename().string();
      int again = SQLITE_OK;
      // The path is free after the rename, so the same call now creates an empty database there.
      if (openDb(path, again, problem)) {
        Log::error(what + "; events are queued in a new file");
        return true;
      }
      close();
      Log::error(what + "; a new file cannot be made either (" + problem + "); events wait in memory");
    }
  } else if (existed) {
    // A full disk, a read-only folder, a failing read: the queued events stay for a later run.
    Log::warning("analytics: " + path + " cannot be written (" + problem +
                 "); the events in it wait for a later run, this run's in memory");
  } else {
    Log::error(what + "; events wait in memory");
  }
  useMemory();
  return false;
}

void EventQueue::useMemory() {
  int code = SQLITE_OK;
  std::string problem;
  openDb(kMemory, code, problem);
}

// Returns false when the event was not stored. Over the limit, the new event is kept and the
// oldest ones make room for it.
bool EventQueue::push(const std::string& name, const std::string& paramsJson) {
  if (!db_) return false;
  bool ok = false;
  {
    Statement insert(db_, "INSERT INTO events (name, params) VALUES (?1, ?2)");
    if (insert) {
      // The explicit length keeps any zero bytes inside the text, and SQLITE_TRANSIENT makes
      // SQLite take its own copy.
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
  // Rearms the error message, so a later series of failures is logged once again.
  writeFailing_ = false;
  std::size_t count = ++count_;
  if (count > limit_) {
    Statement drop(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    if (drop) {
      // Deletes exactly the excess with the lowest ids: 103 rows against a limit of 100 lose
      // three.
      sqlite3_bind_int64(drop.st, 1, static_cast<sqlite3_int64>(count - limit_));
      if (sqlite3_step(drop.st) == SQLITE_DONE) {
        if (dropped_ == 0) Log::warning("analytics: the event queue is full; the oldest events are dropped");
        dropped_ += count - limit_;
      }
      // Counted again rather than calculated, so the number matches the table even when the delete
      // failed.
      count_ = countRows();
    }
  }
  return true;
}

// Rows come in ascending id order, which is insertion order. The result is shorter than asked when
// fewer rows wait, and empty when the query cannot be prepared.
std::vector<EventQueue::Row> EventQueue::oldest(std::size_t count) const {
  std::vector<Row> rows;
  if (!db_ || count == 0) return rows;
  Statement select(db_, "SELECT id, name, params FROM events ORDER BY id LIMIT ?1");
  if (!select) return rows;
  sqlite3_bind_int64(select.st, 1, static_cast<sqlite3_int64>(count));
  while (sqlite3_step(select.st) == SQLITE_ROW) {
    auto text = [&](int column) {
      // The text must be fetched before its byte count, because fetching may convert the value and
      // change its length.
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select.st, column));
      return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(select.st, column)));
    };
    rows.push_back({sqlite3_column_int64(select.st, 0), text(1), text(2)});
  }
  return rows;
}

// Deletes the confirmed events and their batch record in one transaction, so a crash cannot leave
// one deletion without the other.
void EventQueue::removeThrough(long long lastId) {
  if (!db_) return;
  // IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows up before anything
  // is deleted.
  bool ok = exec("BEGIN IMMEDIATE");
  if (ok) {
    Statement remove(db_, "DELETE FROM events WHERE id <= ?1");
    Statement done(db_, "DELETE FROM batch WHERE last_event <= ?1");
    ok = remove && done;
    if (ok) {
      sqlite3_bind_int64(remove.st, 1, lastId);
      sqlite3_bind_int64(done.st, 1, lastId);
      ok = sqlite3_step(remove.st) == SQLITE_DONE && sqlite3_step(done.st) == SQLITE_DONE;
    }
  }
  // Both statements are finalised at the end of the block above, so none is open when the
  // transaction commits.
  ok = ok && exec("COMMIT");
  if (!ok) {
    // The message is read before the rollback, which would replace the connection's last error.
    Log::error("analytics: cannot remove sent events from " + path_ + " (" + lastError() + ")");
    exec("ROLLBACK");
  }
  count_ = countRows();
}

namespace {

// 128 random bits as 32 hexadecimal digits, from the system's source: unique across
// devices and runs, and tied to nothing but the one batch.
std::string newBatchId() {
  std::random_device source;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the terminator. Zero padding keeps each part at full width, so four parts
    // give 32 characters.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
    id += part;
  }
  return id;
}

}  // namespace

// Calling this again before removeThrough does not move on to newer events: the recorded batch
// comes back with its id. An empty result means there is nothing to send.
EventQueue::Batch EventQueue::nextBatch(std::size_t count) {
  Batch batch;
  if (!db_ || count == 0) return batch;
  {
    Statement pending(db_, "SELECT id, last_event FROM batch LIMIT 1");
    if (pending && sqlite3_step(pending.st) == SQLITE_ROW && sqlite3_column_text(pending.st, 0)) {
      batch.id = reinterpret_cast<const char*>(sqlite3_column_text(pending.st, 0));
      long long last = sqlite3_column_int64(pending.st, 1);
      // Events that arrived after the batch was recorded stay out of it. If the record ends at row
      // 50 and rows 1 to 60 wait, a count of 100 still returns only 1 to 50.
      for (Row& row : oldest(count))
        if (row.id <= last) batch.rows.push_back(std::move(row));
      if (!batch.rows.empty()) return batch;
    }
  }
  // None waiting to be resent (or its events are gone): a new batch, recorded before it
  // is sent so that a resend after a crash carries the same id and events.
  batch.rows = oldest(count);
  if (batch.rows.empty()) return {};
  batch.id = newBatchId();
  bool ok = exec("BEGIN IMMEDIATE");
  if (ok) {
    // Clearing first keeps at most one record in the table, which the LIMIT 1 query above relies
    // on.
    Statement clear(db_, "DELETE FROM batch");
    Statement record(db_, "INSERT INTO batch (id, last_event) VALUES (?1, ?2)");
    ok = clear && record && sqlite3_step(clear.st) == SQLITE_DONE;
    if (ok) {
      sqlite3_bind_text(record.st, 1, batch.id.data(), static_cast<int>(batch.id.size()), SQLITE_TRANSIENT);
      // Only the last id is stored; together with the ascending order it marks where the batch
      // ends.
      sqlite3_bind_int64(record.st, 2, batch.rows.back().id);
      ok = sqlite3_step(record.st) == SQLITE_DONE;
    }
  }
  if (!(ok && exec("COMMIT"))) exec("ROLLBACK");  // sent all the same; a resend then has a new id
  return batch;
}

// Gives 0 when the count cannot be read, the same as for an empty queue.
std::size_t EventQueue::countRows() const {
  if (!db_) return 0;
  Statement count(db_, "SELECT COUNT(*) FROM events");
  if (!count || sqlite3_step(count.st) != SQLITE_ROW) return 0;
  return static_cast<std::size_t>(sqlite3_column_int64(count.st, 0));
}

}  // namespace vb
