/*
 * Holds the parts of Variant that can fail, and its printed form. Remainders pass both operands
 * through toLong, then let wholeResult pick the kind of the answer.
 */
#include "viewer/runtime/variant.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "viewer/runtime/runtime_error.h"

namespace viewer::runtime {
namespace {

constexpr const char* kFloatingPointError = "invalid floating-point operation";

}  // namespace

void Variant::throwOverflow(std::int64_t value) {
  throw RuntimeError("arithmetic overflow", std::to_string(value) + " does not fit in 32 bits");
}

Variant Variant::singleFrom(double value) {
  const auto rounded = static_cast<float>(value);
  // The infinity test is on the rounded value, since a finite double such as 1e39 becomes infinite
  // only as a float.
  if (std::isnan(value) || std::isinf(rounded)) {
    throw RuntimeError(kFloatingPointError, std::isnan(value) ? "the result is not a number"
                                                              : "the result overflows");
  }
  return single(rounded);
}

std::int32_t Variant::toLong() const {
  const double rounded = std::nearbyint(toDouble());  // the default mode rounds half to even
  // Written as a negated range test so that NaN, which fails both comparisons, throws too.
  // Rounding comes first: 2147483647.5 becomes 2147483648 and is refused.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw RuntimeError("arithmetic overflow", "the value does not fit in a 32-bit integer");
  }
  return static_cast<std::int32_t>(rounded);
}

Variant mod(const Variant& a, const Variant& b) {
  // Tested for zero after rounding, so 0.5 counts as 0. The 64-bit type keeps -2147483648 % -1
  // from overflowing.
  const std::int64_t divisor = b.toLong();
  if (divisor == 0) {
    throw RuntimeError("division by zero", "the right operand of Mod is 0");
  }
  const bool integerOnly = (a.kind() == Variant::Kind::Integer || a.isEmpty()) &&
                           (b.kind() == Variant::Kind::Integer || b.isEmpty());
  // The remainder takes the left operand's sign: -7 and 3 give -1. A Long or Single operand makes
  // it Long.
  return Variant::wholeResult(a.toLong() % divisor, !integerOnly);
}

std::ostream& operator<<(std::ostream& out, const Variant& value) {
  switch (value.kind()) {
    case Variant::Kind::Empty: return out << "Empty";
    case Variant::Kind::Integer: return out << "Integer " << value.toDouble();
    case Variant::Kind::Long: return out << "Long " << value.toDouble();
    case Variant::Kind::Single: return out << "Single " << value.toDouble();
  }
  return out;
}

}  // namespace viewer::runtime
