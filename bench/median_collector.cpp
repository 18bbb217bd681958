/*
 * Gathers per-iteration times as benchmarks report, then answers median queries by name.
 */
#include "bench/median_collector.h"

#include "bench/bench_table.h"

namespace bench {

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate rows, such as a mean, would count the same repetitions again.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) continue;
    // Keyed without the iteration and repetition suffixes, so the registered name finds it.
    seconds_[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                   static_cast<double>(run.iterations));
  }
  ConsoleReporter::ReportRuns(runs);
}

double MedianCollector::medianSeconds(const std::string& name) const {
  const auto found = seconds_.find(name);
  return found == seconds_.end() ? 0.0 : median(found->second);
}

}  // namespace bench
