#pragma once
// What the benchmarks share: a reporter that keeps the median of every benchmark run
// with repetitions, and one printed line per figure with its goal, so scripts/bench.sh
// shows them all in one place.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace yx::bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Median real time per benchmark name, in the benchmark's own time unit.
  std::map<std::string, double> medians;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double median(const std::string& name) const {
    const auto it = medians.find(name);
    return it == medians.end() ? 0 : it->second;
  }
};

// "  <what>  <figure>  goal <goal>  met|MISSED"; returns whether it was met.
inline bool printFigure(const std::string& what, const std::string& figure,
                        const std::string& goal, bool met) {
  std::printf("  %-44s %-24s goal %-22s %s\n", what.c_str(), figure.c_str(), goal.c_str(),
              met ? "met" : "MISSED");
  std::fflush(stdout);
  return met;
}

// A figure shown for information, without a goal of its own.
inline void printFigure(const std::string& what, const std::string& figure) {
  std::printf("  %-44s %s\n", what.c_str(), figure.c_str());
  std::fflush(stdout);
}

inline std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace yx::bench
