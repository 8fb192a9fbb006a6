/*
 * Runs depreciation formulas as text and compares each result with an expected text, which is a
 * value, a rejected argument or an error number. The tables mix hand-checkable amounts with the
 * limits of period, life and factor. The French methods need a host of their own, because they
 * read dates from fields and loop through a custom function.
 */
#include <gtest/gtest.h>

#include "tests/formula/functions/cases.h"

namespace dictdriver {
namespace {

TEST(Depreciation, StraightLineAndDigits) {
  ExpectCases({
      {"SLN(1000, 100, 4)", "225"},
      {"SLN(1000, 100, 0)", "argument 3"},
      {"SYD(1000, 100, 5, 2)", "240"},
      {"SYD(1000, 100, 5, 6)", "error 29356"},
  });
}

// Salvage caps the declining amount: in period 5 of the second case the book value is 129.6, so
// 29.6 is left instead of 51.84. DB rounds its rate to three decimals, here 0.319, and a first
// year of 7 months gives 1000 * 0.319 * 7 / 12. The missing 5 months become a seventh period,
// which a full first year does not have.
TEST(Depreciation, DecliningBalance) {
  ExpectCases({
      {"DDB(1000, 100, 5, 0.5)", "400"},
      {"DDB(1000, 100, 5, 5)", "~29.600000"},
      {"DDB(1000, 500, 5, 3) + DDB(1000, 100, 5, 2, 6)", "0"},
      {"DDB(1000, 100, 5, 1, 0)", "argument 5"},
      {"DDB(1000, 100, 5, 6)", "error 29356"},
      {"DB(1000, 100, 6, 1, 7)", "~186.083333"},
      {"DB(1000, 100, 6, 3, 7)", "~176.814443"},
      {"DB(1000, 100, 6, 7, 7)", "~15.845098"},
      {"DB(1000, 100, 6, 6)", "~46.722518"},
      {"DB(0, -1, -1, -1)", "0"},
      {"DB(1000, 100, 6, 7)", "argument 4"},
      {"DB(1000, 100, 6, 1, 18)", "argument 5"},
      {"DB(1000, 100, 10 ^ 15, 10 ^ 15)", "0"},
  });
}

TEST(Depreciation, OverAnySpan) {
  ExpectCases({
      {"VDB(2400, 300, 10, 0, 1)", "~480.000000"},
      {"VDB(2400, 300, 120, 6, 18)", "~396.306"},
      {"VDB(2400, 300, 120, 6, 18, 1.5)", "~311.809"},
      {"VDB(2400, 300, 10, 0.5, 3)", "~931.200000"},
      {"VDB(1000, 0, 5, 3, 5)", "~216.000000"},
      {"VDB(1000, 0, 5, 3, 5, 2, True)", "~138.240000"},
      {"VDB(1000, 100, 5, 2, 2)", "0"},
      // A part of a period takes its share of that period, and the last period ends with the life.
      {"VDB(1000, 100, 5, 4, 4.9)", "~26.640000"},
      {"VDB(1000, 300, 5, 0.4, 0.45)", "~20.000000"},
      {"VDB(1000, 100, 4.5, 4, 4.5, 1)", "~96.825397"},
      // Factors at the extremes.
      {"VDB(1000, 100, 2, 1, 2, 3)", "0"},
      {"VDB(1000, 100, 5, 1, 2, 0)", "180"},
      {"VDB(1000, 100, 5, 1, 2, 0, True)", "0"},
      {"VDB(1000, 0, 10 ^ 15, 0, 10 ^ 15)", "~1000.000000"},
      {"VDB(1000, 100, 5, 3, 2)", "arguments 4, 5"},
      {"VDB(1000, 100, 5, 3, 6)", "argument 5"},
      {"VDB(1000, 100, 5, 1, 2, -1)", "argument 6"},
  });
}

TEST(Depreciation, FrenchMethods) {
  kit::FormulaHost host;
  host.AddField("bought", kit::DateValue(2008, 8, 19));
  host.AddField("end", kit::DateValue(2008, 12, 31));
  // Joins periods 0 to 7 into one text, so a row shows the whole schedule and an error in an early
  // period shows in the later ones.
  host.AddCustomFunction("Degressive",
                         "function (numberVar salvage, numberVar rate) numberVar i; stringVar all;"
                         "for i := 0 to 7 do all := all + ' ' + ToText(AmorDEGRC(2400, #8/19/2008#, "
                         "#12/31/2008#, salvage, i, rate), 0); all");
  // At rate 0.15 the effective rate is 0.375, so period 0 gives 2400 * 0.375 * 132 / 360 = 330.
  // The last 316 is split into 158 and 158, or cut to 16 by a salvage of 300.
  ExpectCases(host, {
                        {"Degressive(0, 0.15)", R"(" 330 776 485 303 190 158 158 0")"},
                        {"Degressive(300, 0.15)", R"(" 330 776 485 303 190 16 0 0")"},
                        {"Degressive(0, 0.25)", R"(" 330 776 485 404 0 0 0 0")"},
                        {"AmorDEGRC(2400, {bought}, {end}, 0, 0, 0.2)", "352"},
                        {"AmorDEGRC(2400, {bought}, {end}, 0, 0, 0.5)", "argument 6"},
                        {"AmorLINC(2400, {bought}, {end}, 300, 0, 0.15, 1)", "~131.803279"},
                        {"AmorLINC(2400, {bought}, {end}, 300, 1, 0.15, 1)", "360"},
                        {"AmorLINC(2400, {bought}, {end}, 300, 6, 0.15, 1)", "~168.196721"},
                        {"AmorLINC(2400, {bought}, {end}, 300, 7, 0.15, 1)", "0"},
                        {"AmorLINC(2400, {end}, {bought}, 300, 1, 0.15)", "argument 3"},
                        {"AmorLINC(2400, {bought}, {end}, 300, 1, 0.15, 2)", "argument 7"},
                        {"AmorLINC(10 ^ 300 * 10 ^ 300, {bought}, {end}, 0, 0, 0.15)", "error 29313"},
                    });
}

}  // namespace
}  // namespace dictdriver
