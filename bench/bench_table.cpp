/*
 * Formats benchmark results for the console and an optional tab-separated file, and takes medians
 * of samples.
 */
#include "bench/bench_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace bench {

void reportRow(const TableRow& row) {
  const std::string ratio = withUnit(row.ratio, 2, "x");
  std::cout << "RESULT  " << row.figure << "  vs  " << row.reference << "  ratio " << ratio
            << "  target " << row.target << std::endl;
  const char* path = std::getenv("BENCH_TABLE");
  // An empty BENCH_TABLE counts as unset.
  if (path == nullptr || *path == '\0') return;
  // Appended, not rewritten: each benchmark program adds its own rows to one table.
  std::ofstream table(path, std::ios::app);
  table << row.figure << '\t' << row.reference << '\t' << ratio << '\t' << row.target << '\n';
}

std::string withUnit(double value, int decimals, const std::string& unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  // The unit "x" itself is left off: 0.5 with two decimals gives "0.50", not "0.50x".
  return unit == "x" ? std::string(text) : std::string(text) + " " + unit;
}

// Taken by value, so sorting leaves the caller's order alone.
double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  // For 1, 2, 3, 10 this is (2 + 3) / 2 = 2.5.
  return (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace bench
