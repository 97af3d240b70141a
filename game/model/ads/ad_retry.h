#pragma once
// Capped exponential back-off between failed ad loads: the first retry waits
// firstSeconds, each later one twice the one before, never more than maxSeconds.
// The settings "ads_retry_first_seconds" and "ads_retry_max_seconds" set both.

namespace vb::Model {

class AdRetry {
 public:
  // Seconds before the first retry.
  double firstSeconds = 2;
  // Longest wait between two tries, seconds.
  double maxSeconds = 120;

  // The deployment settings' values (kept when missing or not positive).
  void loadSettings();
  // Counts a failed load and returns the seconds to wait before the next try.
  double failed();
  // A load succeeded: the next failure waits firstSeconds again.
  void succeeded() { failures_ = 0; }
  // Failed loads in a row.
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};

}  // namespace vb::Model
