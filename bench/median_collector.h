#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console reporter that also keeps, per benchmark, the real time of one iteration
// in each repetition, so that ratios can be drawn from the medians of one run.
class MedianCollector final : public benchmark::ConsoleReporter {
 public:
  // Keeps the per-iteration real times of `runs`, then prints them as usual.
  void ReportRuns(const std::vector<Run>& runs) override;

  // The median real time of one iteration of benchmark `name`, in seconds; 0 if it
  // never ran without an error.
  double medianSeconds(const std::string& name) const;

 private:
  std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace bench
