/*
 * Checks the built-in functions through formula texts and the random generator both directly and
 * through Rnd. The tables favour cases where rounding, currency, reversed or open ranges and empty
 * arrays could go wrong. Results are compared as text, so the type shows as well: a leading $
 * marks currency.
 */
#include <set>

#include "formula/runtime/random_generator.h"
#include "tests/kit/formula_cases.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

// In doubles 0.29 * 100 is slightly below 29: Int takes the floor, 28, while Truncate allows for
// the error and gives 29. Round takes halves away from zero. 4294967298 is 2^32 + 2 and would pass
// as 2 places if cut to 32 bits. Color adds 1 + 2 * 256 + 255 * 65536.
TEST(MathFunctionsTest, Results) {
  ExpectResults({
      {"Remainder(-7.5, 2)", "-1.5"},
      {"Remainder($7, 2)", "$1"},
      {"Remainder(1, 0)", "error 29314"},
      {"Abs(-$2)", "$2"},
      {"Int(-0.5)", "-1"},
      {"Int(0.29 * 100)", "28"},
      {"Sgn(-0.001)", "-1"},
      {"Round(-2.5)", "-3"},
      {"Round(1234.5, -2)", "1200"},
      {"Round($1.005, 2)", "$1.01"},
      {"Round(1, 11)", "error 29324"},
      {"Round(1, 4294967298)", "error 29324"},
      {"Truncate(-2.7)", "-2"},
      {"Truncate(0.29 * 100)", "29"},
      {"Truncate(1.999, 2)", "1.99"},
      {"Round(Sin(1) / Cos(1) - Tan(1) + 4 * Atn(1), 5)", "3.14159"},
      {"Log(Exp(Sqr(9)))", "3"},
      {"Sqr(-1)", "error 29350"},
      {"Log(0)", "error 29349"},
      {"Exp(1000)", "error 29313"},
      {"Color(1, 2, 255)", "16712193"},
      {"Color(256, 0, 0)", "error 29345"},
  });
}

// The square of 100000001 is beyond the integers that a double holds exactly, so a plain sum of
// squares would lose the deviation of 1. A single value deviates by 0 instead of dividing by n - 1
// = 0. A range of times may pass midnight: 23:00 to 1:00 is 7200 seconds, plus one as both ends
// count. A reversed range of dates counts 0.
TEST(StatisticsFunctionsTest, Results) {
  ExpectResults({
      {"Sum([$1, $2.5])", "$3.5"},
      {"numberVar array none; Sum(none)", "0"},
      {"Average([1, 2])", "1.5"},
      {"numberVar array none; Average(none)", "error 29353"},
      {"PopulationStdDev([$2, 4, 4, 4, 5, 5, 7, 9])", "$2"},
      {"PopulationVariance([$2, 4, 4, 4, 5, 5, 7, 9])", "4"},
      {"Variance([1, 2, 6])", "7"},
      {"StdDev([5])", "0"},
      {"StdDev([100000001, 100000002, 100000003])", "1"},
      {"StdDev([123456.78, 123456.78, 123456.78])", "0"},
      {"Count(Date(2020, 1, 1) to_ Date(2020, 1, 10))", "9"},
      {"Count(Date(2020, 1, 10) to Date(2020, 1, 1))", "0"},
      {"Count(upFrom Date(2020, 1, 1))", "0"},
      {"Count(Time(23, 0, 0) to Time(1, 0, 0))", "7201"},
      {"DistinctCount([3, 1, 3 / 7 * 7])", "2"},
      {"DistinctCount([1 to 2, 2 to 1, 1 to_ 2])", "2"},
      {R"(stringVar a := "a"; DistinctCount([a, "A", "a "]))", "2"},
  });
}

// Bounds are put in order first, so 9 _to 4 excludes its upper bound and keeps the lower. Over an
// array the outermost bound decides: 1 is excluded in [1 _to 5, 2 to 3], and 5 counts as included
// if one range includes it. An open side gives 0 as the minimum.
TEST(RangeFunctionsTest, Results) {
  ExpectResults({
      {"Maximum([3, 7, 5])", "7"},
      {"Int(Maximum([1, 0.29 * 100]))", "29"},
      {R"(Maximum(["a", "b  "]))", R"("b")"},
      {R"(Maximum(["b  "]))", R"("b  ")"},
      {"Minimum(9 to 4)", "4"},
      {"Minimum(upTo 5)", "0"},
      {"Maximum([1 to 2, 8 to 3, 4 to 5])", "8"},
      {"numberVar array none; Minimum(none)", "error 29353"},
      {"HasLowerBound([1 to 2, upTo 3])", "false"},
      {"HasUpperBound([1 to 2, upTo 3])", "true"},
      {"IncludesLowerBound(9 _to 4)", "true"},
      {"IncludesUpperBound(upFrom 4)", "false"},
      {"IncludesLowerBound([1 _to 5, 2 to 3])", "false"},
      {"IncludesUpperBound([1 to_ 5, 2 to 5])", "true"},
  });
}

// Choose drops the fraction, so 2.9 picks the second value, and an index out of range gives the
// default of the type. IIf evaluates both branches, so 1 / n fails although n = 0 picks the other.
TEST(ChoiceFunctionsTest, Results) {
  ExpectResults({
      {"Choose(2.9, 10, 20, 30)", "20"},
      {"Choose(3, 10, 20)", "0"},
      {"Choose(0, Date(2020, 1, 1))", "no date"},
      {"numberVar n := 2; Sum(Choose(n, [1], [2, 3]))", "5"},
      {R"(Switch(false, "a", true, "b", true, "c"))", R"("b")"},
      {R"(Switch(false, "a"))", R"("")"},
      {R"(numberVar n; IIf(n = 1, "a", "b"))", R"("b")"},
      {"numberVar n; IIf(n = 0, 1, 1 / n)", "error 29314"},
  });
}

TEST(RandomTest, SeedGivesOneSequenceWithoutAShortCycle) {
  FLRandomGenerator generator;
  EXPECT_EQ(generator.Last(), 0);
  // The well-known first number of this generator.
  EXPECT_NEAR(generator.Seed(-1), 0.415999, 1e-6);
  std::set<double> numbers;
  for (int draw = 0; draw < 1000; ++draw) numbers.insert(generator.Next());
  EXPECT_EQ(numbers.size(), 1000U);

  // The order matters: Rnd draws a new number, Rnd(-5) seeds again and gives the first number, and
  // Rnd(0) repeats the number last given.
  ExpectResults({
      {"numberVar first := Rnd(-5); Rnd <> first and Rnd(-5) = first and Rnd(0) = first", "true"},
      {"Rnd in 0 _to_ 1", "true"},
  });
}

TEST(RandomTest, SeedsFromTheSecondsSince1970InUtc) {
  FakeClock clock({.date = {2021, 3, 14}, .hour = 12});
  clock.unix_seconds = 1615719600;  // 11:00 UTC, in a zone an hour ahead
  FLRandomGenerator expected;
  // One step of the Lehmer generator, with multiplier 16807 and modulus 2^31 - 1, turns the
  // seconds into the seed. The product is about 2.7e13 and needs 64 bits.
  expected.Seed(static_cast<double>(16807 * clock.unix_seconds % 2147483647));
  EXPECT_EQ(FLRandomGenerator().Next(), expected.Next());
}

}  // namespace
}  // namespace dictdriver::kit
