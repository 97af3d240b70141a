#pragma once
// While alive, this process can write no byte past the end of any file, as on a full
// disk (RLIMIT_FSIZE; a write past it fails with EFBIG instead of raising SIGXFSZ).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace vb::test {

class NoRoomToWrite {
 public:
  NoRoomToWrite() {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit none = previous_;
    none.rlim_cur = 0;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  }
  ~NoRoomToWrite() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  NoRoomToWrite(const NoRoomToWrite&) = delete;
  NoRoomToWrite& operator=(const NoRoomToWrite&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

}  // namespace vb::test
