#pragma once
// Runs the registered benchmarks and prints each headline figure as a line
// "RESULT <name> <value> <unit>" after Google Benchmark's own table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vb::bench {

// Collects the runs as they are reported.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // No colours: the RESULT lines that follow the table must start clean.
  CollectingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) collected.push_back(r);
    ConsoleReporter::ReportRuns(runs);
  }
  // Mean real time of one iteration of a benchmark, in nanoseconds; < 0 when it did not run.
  double nanosPerIteration(const std::string& name) const {
    for (const Run& r : collected)
      if (r.benchmark_name() == name && r.iterations > 0)
        return r.GetAdjustedRealTime() * multiplierToNanos(r.time_unit);
    return -1;
  }
  // The median over repetitions of a benchmark run with Repetitions(n), in nanoseconds per iteration.
  double medianNanos(const std::string& function) const {
    for (const Run& r : collected)
      if (r.run_name.function_name == function && r.aggregate_name == "median")
        return r.GetAdjustedRealTime() * multiplierToNanos(r.time_unit);
    return nanosPerIteration(function);
  }
  std::vector<Run> collected;

 private:
  static double multiplierToNanos(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kSecond:
        return 1e9;
    }
    return 1;
  }
};

inline void printResult(const std::string& name, double value, const std::string& unit) {
  std::printf("RESULT %s %.4g %s\n", name.c_str(), value, unit.c_str());
  std::fflush(stdout);
}

// main() for a benchmark file: runs everything, then `headlines` prints the RESULT lines.
inline int runAndReport(int argc, char** argv, const std::function<void(const CollectingReporter&)>& headlines) {
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  headlines(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace vb::bench
