#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

namespace viewer::runtime {

// A dynamically typed number: empty, a 16-bit integer, a 32-bit integer or a
// single-precision number. Empty acts as 0 in every operation.
class Variant {
 public:
  enum class Kind { Empty, Integer, Long, Single };

  // An empty value.
  constexpr Variant() = default;
  // A 16-bit integer.
  static constexpr Variant integer(std::int16_t value) { return {Kind::Integer, value}; }
  // A 32-bit integer.
  static constexpr Variant longInteger(std::int32_t value) { return {Kind::Long, value}; }
  // A single-precision number.
  static constexpr Variant single(float value) { return Variant(value); }
  // Rounds `value` to single precision; throws RuntimeError when it overflows or is NaN.
  static Variant singleFrom(double value);

  constexpr Kind kind() const { return kind_; }
  constexpr bool isEmpty() const { return kind_ == Kind::Empty; }
  // The numeric value, exactly; empty gives 0.
  constexpr double toDouble() const {
    return kind_ == Kind::Single ? static_cast<double>(single_) : static_cast<double>(whole_);
  }
  // Converts to a 32-bit integer, rounding half to even; throws RuntimeError when the
  // value does not fit.
  std::int32_t toLong() const;
  // Same kind and same value: what a copy must preserve.
  constexpr bool sameAs(const Variant& other) const {
    return kind_ == other.kind_ && whole_ == other.whole_ &&
           (kind_ != Kind::Single || single_ == other.single_);
  }

  // Sums, differences and products: whole numbers stay exact, a 16-bit result that does
  // not fit becomes 32-bit, and a 32-bit overflow raises RuntimeError. With a single
  // operand the result is single. Inline, because a busy count adds once per step.
  friend Variant operator+(const Variant& a, const Variant& b) {
    if (a.isWhole() && b.isWhole()) {
      return wholeResult(std::int64_t{a.whole_} + b.whole_, a.isLong() || b.isLong());
    }
    return singleFrom(a.toDouble() + b.toDouble());
  }
  friend Variant operator-(const Variant& a, const Variant& b) {
    if (a.isWhole() && b.isWhole()) {
      return wholeResult(std::int64_t{a.whole_} - b.whole_, a.isLong() || b.isLong());
    }
    return singleFrom(a.toDouble() - b.toDouble());
  }
  friend Variant operator*(const Variant& a, const Variant& b) {
    if (a.isWhole() && b.isWhole()) {
      return wholeResult(std::int64_t{a.whole_} * b.whole_, a.isLong() || b.isLong());
    }
    return singleFrom(a.toDouble() * b.toDouble());
  }
  friend Variant operator-(const Variant& a) { return Variant() - a; }
  // Remainder of whole numbers (operands rounded half to even); dividing by zero
  // raises RuntimeError.
  friend Variant mod(const Variant& a, const Variant& b);

  // Numeric comparisons; empty compares as 0.
  friend constexpr bool operator==(const Variant& a, const Variant& b) {
    return a.toDouble() == b.toDouble();
  }
  friend constexpr std::partial_ordering operator<=>(const Variant& a, const Variant& b) {
    return a.toDouble() <=> b.toDouble();
  }

  friend std::ostream& operator<<(std::ostream& out, const Variant& value);

 private:
  constexpr Variant(Kind kind, std::int32_t whole) : kind_(kind), whole_(whole) {}
  constexpr explicit Variant(float value) : kind_(Kind::Single), single_(value) {}
  constexpr bool isWhole() const { return kind_ != Kind::Single; }
  constexpr bool isLong() const { return kind_ == Kind::Long; }
  // The narrowest whole kind that holds `value`: 16-bit unless `atLeastLong`.
  static constexpr Variant wholeResult(std::int64_t value, bool atLeastLong) {
    if (!atLeastLong && value >= INT16_MIN && value <= INT16_MAX) {
      return integer(static_cast<std::int16_t>(value));
    }
    if (value >= INT32_MIN && value <= INT32_MAX) {
      return longInteger(static_cast<std::int32_t>(value));
    }
    throwOverflow(value);
  }
  [[noreturn]] static void throwOverflow(std::int64_t value);

  Kind kind_ = Kind::Empty;
  std::int32_t whole_ = 0;  // Integer and Long values
  float single_ = 0;        // Single values
};

// 16-bit integer literals, so that the procedures read as their arithmetic: 23_i.
constexpr Variant operator""_i(unsigned long long value) {
  return Variant::integer(static_cast<std::int16_t>(value));
}

// Runs `body` once for each value of a counter that goes from `from` to `to` in steps
// of a 16-bit 1: floor(to - from) + 1 times when to >= from, never otherwise. The end
// value is read once, before the first pass.
template <typename Body>
void countedLoop(Variant from, const Variant to, Body&& body) {
  for (Variant counter = from; counter <= to; counter = counter + 1_i) {
    body();
  }
}

}  // namespace viewer::runtime
