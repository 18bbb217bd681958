#pragma once

#include <string>
#include <vector>

namespace bench {

// One line of the final table: a measured figure beside its reference.
struct TableRow {
  std::string figure;     // what was measured, with its value
  std::string reference;  // what it is held against, with its value
  double ratio = 0.0;     // figure over reference
  std::string target;     // what the ratio should be
};

// Prints the row, and appends it to the file named by BENCH_TABLE when that is set, for
// the bench script to gather into one table.
void reportRow(const TableRow& row);

// `value` with `decimals` digits after the point, then a space and `unit`.
std::string withUnit(double value, int decimals, const std::string& unit);

// The middle value (the mean of the two middle ones for an even count); 0 when empty.
double median(std::vector<double> values);

}  // namespace bench
