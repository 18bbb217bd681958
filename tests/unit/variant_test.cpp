/*
 * Checks how Variant values add, subtract, multiply, take remainders, compare, round and convert,
 * and how many passes countedLoop makes. Most tests are tables of named cases run in one loop,
 * with SCOPED_TRACE putting the case's name into a failure message. Arithmetic results are
 * compared by kind as well as by number, because widening from 16 to 32 bits or to single is part
 * of what is checked. The tests share only constant values, so they can run in any order.
 */
#include "viewer/runtime/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <limits>
#include <string>

#include "viewer/runtime/runtime_error.h"

namespace viewer::runtime {
namespace {

using Kind = Variant::Kind;

// A default-constructed Variant is the empty value. It lives at namespace scope, so the case
// lambdas can use it without capturing it.
const Variant kEmpty;
Variant lng(std::int32_t value) { return Variant::longInteger(value); }
Variant sng(float value) { return Variant::single(value); }

struct ArithmeticCase {
  std::string name;
  // Held as a function so that it runs inside the loop, under its trace and within EXPECT_THROW; a
  // throwing expression written straight into the table would end the test while the table was
  // being built.
  std::function<Variant()> operation;
  // Left as {} in the table of failing cases, which never reads it.
  Variant expected;
};

TEST(VariantTest, ArithmeticKeepsWholeNumbersExactAndWidensOnlyWhenNeeded) {
  const ArithmeticCase cases[] = {
      {"empty + empty is a 16-bit 0", [] { return kEmpty + kEmpty; }, 0_i},
      {"empty acts as 0 in a sum", [] { return kEmpty + 23_i; }, 23_i},
      {"empty acts as 0 in a difference", [] { return 1_i - kEmpty; }, 1_i},
      {"16-bit overflow becomes 32-bit", [] { return 32767_i + 1_i; }, lng(32768)},
      {"16-bit underflow becomes 32-bit", [] { return -32767_i - 2_i; }, lng(-32769)},
      {"16-bit product overflow", [] { return 300_i * 300_i; }, lng(90000)},
      {"a 32-bit operand keeps the result 32-bit", [] { return lng(5) + 1_i; }, lng(6)},
      {"a single operand makes the result single", [] { return sng(2.5F) + 1_i; }, sng(3.5F)},
      {"unary minus", [] { return -(5_i); }, Variant::integer(-5)},
      {"step back with wrap-around", [] { return mod(0_i + 23_i, 24_i); }, 23_i},
      // 1000001 = 24 x 41666 + 17.
      {"mod of a 32-bit value", [] { return mod(lng(1000001), 24_i); }, lng(17)},
      {"mod of empty", [] { return mod(kEmpty + 1_i, 2_i); }, 1_i},
      {"mod rounds a single half to even", [] { return mod(sng(2.5F), 24_i); }, lng(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Variant result = c.operation();
    // The == operator would not do here: it finds lng(1) equal to 1_i, so it would miss a result
    // of the wrong width.
    EXPECT_TRUE(result.sameAs(c.expected)) << result << " instead of " << c.expected;
  }
}

TEST(VariantTest, FailingArithmeticRaisesTheRuntimeError) {
  // The sum 3e38 + 3e38 is 6e38, beyond the largest single of about 3.4e38, although each operand
  // fits. An empty divisor counts as zero.
  const ArithmeticCase cases[] = {
      {"32-bit overflow", [] { return lng(std::numeric_limits<std::int32_t>::max()) + 1_i; }, {}},
      {"mod by zero", [] { return mod(5_i, kEmpty); }, {}},
      {"single overflow", [] { return Variant::singleFrom(1e39); }, {}},
      {"not a number",
       [] { return Variant::singleFrom(std::numeric_limits<double>::quiet_NaN()); }, {}},
      {"sum overflowing single", [] { return sng(3e38F) + sng(3e38F); }, {}},
      // Halfway between the largest single and 2^128 rounds to the even 2^128: infinity.
      {"halfway past the largest single", [] { return Variant::singleFrom(0x1.ffffffp+127); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.operation(), RuntimeError);
  }
}

TEST(VariantTest, ComparesNumericallyWithEmptyAsZero) {
  EXPECT_TRUE(kEmpty == 0_i);
  EXPECT_TRUE(kEmpty == sng(0.0F));
  EXPECT_TRUE(lng(1) == 1_i);
  EXPECT_TRUE(sng(1.0F) == 1_i);
  // Rounding the single to a whole number before comparing would make 0.5 equal to 0, as toLong
  // does.
  EXPECT_FALSE(sng(0.5F) == kEmpty);
  EXPECT_TRUE(sng(0.0F) >= kEmpty);
  // This small negative would round to 0 and pass as >= 0, so the fraction has to take part.
  EXPECT_FALSE(sng(-0.0390625F) >= kEmpty);
  EXPECT_TRUE(Variant::integer(-1) != 0_i);
}

TEST(VariantTest, SingleFromRoundsToSinglePrecision) {
  struct Case {
    std::string name;
    double value;
    double expected;  // the single, written out exactly
  };
  // From 2^24 upwards singles are 2 apart, so 16777217 lies midway between 16777216 and 16777218,
  // and the tie goes to the even significand.
  const Case cases[] = {
      // 12771.490496484374... lies between 6539003/512 and 6539004/512, nearer the first.
      {"the pace at 14.868129, 28.6328125", 14.868129 * 30.0 * 28.6328125, 12771.490234375},
      {"0.1", 0.1, 0.100000001490116119384765625},
      {"exactly a single", -2.5, -2.5},
      {"halfway above 1 goes down to the even 1", 1.000000059604644775390625, 1.0},
      {"three halves of a step above 1 goes up to the even 1 + 2^-22",
       1.000000178813934326171875, 1.0000002384185791015625},
      {"2^24 + 1 goes down to the even 2^24", 16777217.0, 16777216.0},
      {"2^24 + 3 goes up to the even 2^24 + 4", 16777219.0, 16777220.0},
      // The largest single is (2 - 2^-23) x 2^127, written 0x1.fffffep+127; a step there is
      // 2^104.
      {"a quarter step past the largest single stays finite", 0x1.fffffe8p+127,
       0x1.fffffep+127},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Variant result = Variant::singleFrom(c.value);
    EXPECT_EQ(result.kind(), Kind::Single);
    // Exact equality is right, since every finite single converts to double without loss.
    EXPECT_EQ(result.toDouble(), c.expected)
        << std::hexfloat << result.toDouble() << " instead of " << c.expected;
  }
}

TEST(VariantTest, ToLongConvertsExactlyAndRejectsWhatDoesNotFit) {
  EXPECT_EQ((23_i).toLong(), 23);
  EXPECT_EQ(kEmpty.toLong(), 0);
  // Together with 3.5 below, this tells half-to-even from rounding halves up, which gives 3 here,
  // and from truncation, which gives 3 there.
  EXPECT_EQ(sng(2.5F).toLong(), 2);
  EXPECT_EQ(sng(3.5F).toLong(), 4);
  EXPECT_THROW(sng(3e9F).toLong(), RuntimeError);
  struct Case {
    std::string name;
    Variant value;
    std::int32_t expected;
  };
  // Singles just below 2^31 are 128 apart, hence 2147483520. The lowest value is written as a
  // subtraction because 2147483648 does not fit an int.
  const Case cases[] = {
      {"a negative half goes to the even -2", sng(-2.5F), -2},
      {"a negative half goes to the even -4", sng(-3.5F), -4},
      {"a half goes to the even 0", sng(0.5F), 0},
      {"just above a half goes up", sng(0.500000059604644775390625F), 1},
      {"the largest single below 2^31", sng(2147483520.0F), 2147483520},
      {"-2^31 fits", sng(-2147483648.0F), -2147483647 - 1},
      {"a 32-bit value", lng(-123456789), -123456789},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.toLong(), c.expected);
  }
  EXPECT_THROW(sng(2147483648.0F).toLong(), RuntimeError);  // 2^31
}

TEST(CountedLoopTest, MakesFloorOfTheEndPlusOnePassesAndNoneBelowZero) {
  struct Case {
    std::string name;
    Variant end;
    long long passes;
  };
  // An end of 2.5 runs the counts 0, 1 and 2. For -0.001 the floor is -1, so no pass is made;
  // truncating to 0 would allow one.
  const Case cases[] = {
      {"to 0", 0_i, 1},
      {"to 2.5", sng(2.5F), 3},
      {"to -1", Variant::integer(-1), 0},
      {"to a negative single", sng(-0.001F), 0},
      {"to empty", kEmpty, 1},
      {"to 10000", 10000_i, 10001},
      {"past the 16-bit range", lng(40000), 40001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long long passes = 0;
    countedLoop(0_i, c.end, [&passes] { ++passes; });
    EXPECT_EQ(passes, c.passes);
  }
}

TEST(CountedLoopTest, ReadsTheEndValueOnceAsTheCountStarts) {
  Variant end = 3_i;
  long long passes = 0;
  countedLoop(0_i, end, [&] {
    ++passes;
    end = 100_i;
  });
  // Counts 0 to 3 make four passes; reading the changed end again would make 101.
  EXPECT_EQ(passes, 4);
}

}  // namespace
}  // namespace viewer::runtime
