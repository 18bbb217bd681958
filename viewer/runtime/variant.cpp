#include "viewer/runtime/variant.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "viewer/runtime/program_end.h"

namespace viewer::runtime {
namespace {

constexpr const char* kFloatingPointError = "invalid floating-point operation";

bool isWhole(Variant::Kind kind) { return kind != Variant::Kind::Single; }

// The narrowest whole kind that holds `value`, never narrower than `atLeast`.
Variant wholeResult(std::int64_t value, Variant::Kind atLeast) {
  if (atLeast != Variant::Kind::Long && value >= std::numeric_limits<std::int16_t>::min() &&
      value <= std::numeric_limits<std::int16_t>::max()) {
    return Variant::integer(static_cast<std::int16_t>(value));
  }
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return Variant::longInteger(static_cast<std::int32_t>(value));
  }
  throw RuntimeError("arithmetic overflow", std::to_string(value) + " does not fit in 32 bits");
}

template <typename WholeOp, typename SingleOp>
Variant arithmetic(const Variant& a, const Variant& b, WholeOp wholeOp, SingleOp singleOp) {
  if (isWhole(a.kind()) && isWhole(b.kind())) {
    const bool anyLong = a.kind() == Variant::Kind::Long || b.kind() == Variant::Kind::Long;
    const auto value = wholeOp(static_cast<std::int64_t>(a.toDouble()),
                               static_cast<std::int64_t>(b.toDouble()));
    return wholeResult(value, anyLong ? Variant::Kind::Long : Variant::Kind::Integer);
  }
  return Variant::singleFrom(singleOp(a.toDouble(), b.toDouble()));
}

}  // namespace

Variant Variant::singleFrom(double value) {
  const auto rounded = static_cast<float>(value);
  if (std::isnan(value) || std::isinf(rounded)) {
    throw RuntimeError(kFloatingPointError, std::isnan(value) ? "the result is not a number"
                                                              : "the result overflows");
  }
  return single(rounded);
}

std::int32_t Variant::toLong() const {
  const double rounded = std::nearbyint(toDouble());  // the default mode rounds half to even
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw RuntimeError("arithmetic overflow", "the value does not fit in a 32-bit integer");
  }
  return static_cast<std::int32_t>(rounded);
}

Variant operator+(const Variant& a, const Variant& b) {
  return arithmetic(
      a, b, [](std::int64_t x, std::int64_t y) { return x + y; },
      [](double x, double y) { return x + y; });
}

Variant operator-(const Variant& a, const Variant& b) {
  return arithmetic(
      a, b, [](std::int64_t x, std::int64_t y) { return x - y; },
      [](double x, double y) { return x - y; });
}

Variant operator*(const Variant& a, const Variant& b) {
  return arithmetic(
      a, b, [](std::int64_t x, std::int64_t y) { return x * y; },
      [](double x, double y) { return x * y; });
}

Variant operator-(const Variant& a) { return Variant() - a; }

Variant mod(const Variant& a, const Variant& b) {
  const std::int64_t divisor = b.toLong();
  if (divisor == 0) {
    throw RuntimeError("division by zero", "the right operand of Mod is 0");
  }
  const bool integerOnly = (a.kind() == Variant::Kind::Integer || a.isEmpty()) &&
                           (b.kind() == Variant::Kind::Integer || b.isEmpty());
  return wholeResult(a.toLong() % divisor,
                     integerOnly ? Variant::Kind::Integer : Variant::Kind::Long);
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
