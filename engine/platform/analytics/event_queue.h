#pragma once
// Analytics events waiting to be sent, oldest first, in an SQLite file of the data
// folder (or in memory). Every push is committed when it returns, so events
// survive a killed process. A damaged file is kept aside as "<file>.broken-<n>"
// and a fresh one made; one that cannot be written stays as it is for a later run
// while this run's events wait in memory.
#include <cstddef>
#include <string>
#include <vector>

struct sqlite3;

namespace vb {

class EventQueue {
 public:
  // One waiting event.
  struct Row {
    long long id = 0;    // increasing with the order of pushes
    std::string name;    // event name
    std::string params;  // the parameters as a JSON object text
  };

  // Empty, in memory.
  EventQueue();
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Uses the database at path (created if missing), keeping what it holds. A damaged
  // file is kept aside and a new one made (one error line, true). False when the file
  // cannot be used (one warning when it exists but cannot be written, else one error
  // line): the queue is then empty and in memory, and an existing file is left alone.
  bool open(const std::string& path);
  // Back to an empty queue in memory; the file stays on disk.
  void useMemory();
  // Whether pushes reach a file.
  bool persistent() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // Most events kept; pushing past it drops the oldest (default 2000).
  void setLimit(std::size_t limit) { limit_ = limit; }
  std::size_t limit() const { return limit_; }

  // Appends an event; false when it could not be stored.
  bool push(const std::string& name, const std::string& paramsJson);
  // Up to count of the oldest events.
  std::vector<Row> oldest(std::size_t count) const;
  // Events to send together under one id.
  struct Batch {
    std::string id;         // 32 hexadecimal digits; empty when there are no events
    std::vector<Row> rows;  // oldest first
  };
  // The batch sent last and not yet removed, with its id and events (after a failed
  // post, and in the next run after a crash), else up to count of the oldest events
  // under a new random id, recorded before it returns.
  Batch nextBatch(std::size_t count);
  // Removes every event with an id up to and including lastId (a batch that was sent),
  // and the record of that batch.
  void removeThrough(long long lastId);
  std::size_t size() const { return count_; }
  // Events dropped by the limit since the queue was opened.
  std::size_t dropped() const { return dropped_; }

 private:
  // Opens the file (or kMemory); false with SQLite's code and the problem otherwise.
  bool openDb(const std::string& path, int& code, std::string& problem);
  void close();
  bool exec(const char* sql);
  std::string lastError() const;
  std::size_t countRows() const;

  sqlite3* db_ = nullptr;
  std::string path_;
  std::size_t limit_ = 2000;
  std::size_t dropped_ = 0;
  std::size_t count_ = 0;      // rows in the table
  bool writeFailing_ = false;  // the last write failed; logged once until one succeeds
};

}  // namespace vb
