/*
 * Checks annuity, cash flow and rate functions by running formulas and comparing the results as
 * text. Money paid out is negative and money received positive, so results often have the opposite
 * sign of the amounts passed in. Besides values, the tables fix which argument is reported when
 * several are wrong. The dated cash flows take their dates from an array field of a host.
 */
#include <gtest/gtest.h>

#include "tests/formula/functions/cases.h"

namespace dictdriver {
namespace {

// A rate of 0 needs its own path, because the annuity formula divides by the rate: Pmt(0, 4, 100,
// 20) is -(100 + 20) / 4 = -30. With payments at the start of the period, the first one holds no
// interest.
TEST(Annuities, Values) {
  ExpectCases({
      {"FV(0.05, 10, -100, -1000, 1)", "~2949.573343"},
      {"FV(0, 10, -100)", "1000"},
      {"PV(0.05, 10, -100, 500, 1)", "~503.825541"},
      {"PV(0, 10, -100, 50)", "950"},
      {"Pmt(0.01, 36, $10000)", "~-332.143098"},
      {"Pmt(0, 4, 100, 20)", "-30"},
      {"IPmt(0.01, 12, 36, 10000, -2000, 1)", "~-77.741300"},
      {"IPmt(0.01, 1, 36, 10000, 0, 1)", "0"},
      {"PPmt(0.01, 12, 36, 10000, -2000, 1)", "~-205.144322"},
      {"NPer(0.01, -400, 10000, 500, 1)", "~29.816843"},
      {"NPer(0, -25, 100)", "4"},
      {"CUMIPMT(0.0075, 360, 125000, 13, 24, 0)", "~-11135.232131"},
      {"CUMPRINC(0.0075, 360, 125000, 13, 24, 0)", "~-934.107123"},
      {"CUMIPMT(0.01, 12, 1000, 1, 1, 1)", "~0.000000000"},
      {"CUMPRINC(0.01, 12, 1000, 1, 12, 1)", "~-1000.000000"},
      {"ISPMT(0.1, 1, 4, 8000)", "-600"},
  });
}

// Several cases break two rules at once to fix the order of the checks. IPmt reports the payment
// type before a period past the end, and PPmt with the same arguments reports the period first.
TEST(Annuities, ChecksInOrder) {
  ExpectCases({
      {"FV(0.1, 0, 1, 1, 2)", "argument 5"},
      {"PV(0.1, 0, 1, 1, 2)", "argument 2"},
      {"Pmt(0.1, 1, 1, 1, 0.5)", "argument 5"},
      {"IPmt(0.1, 5, 4, 1, 1, 2)", "argument 6"},
      {"PPmt(0.1, 5, 4, 1, 1, 2)", "error 29356"},
      {"IPmt(0.1, 0, 4, 1)", "argument 2"},
      {"NPer(0, 0, 100)", "error 29313"},
      {"CUMIPMT(0.1, 10, 100, 0.9, 5, 0)", "argument 4"},
      {"CUMIPMT(0.1, 10, 100, 1, 11, 0)", "argument 5"},
      {"CUMPRINC(0.1, 10, 100, 1, 5, 2)", "argument 6"},
      {"ISPMT(0.1, 1, 0, 1)", "argument 3"},
  });
}

// The fourth case has no solution, because 100 received now and 100 received later can never
// balance.
TEST(Annuities, RateIsAboveMinusOne) {
  ExpectCases({
      {"Rate(48, -2, 80)", "~0.007701"},
      {"Rate(10, -100, 500, 200, 1)", "~0.172990"},
      {"Rate(36, -200, 1000)", "~0.199715"},
      {"Rate(10, 0, 100, 100)", "error 29351"},
      {"Rate(0, 1, 1)", "argument 1"},
  });
}

TEST(CashFlows, OneForEachPeriod) {
  ExpectCases({
      {"NPV(0.1, [-1000, 300, 420, 680])", "~118.844341"},
      {"local numberVar array none; NPV(0.1, none)", "0"},
      {"IRR([-700, 120, 150, 180, 210, 260])", "~0.086631"},
      {"IRR([$-700, 120, 150, 180, 210])", "~-0.021245"},
      // Two roots: the guess chooses.
      {"IRR([-100, 250, -154], 0.05)", "~0.100000"},
      {"IRR([-100, 250, -154], 0.45)", "~0.400000"},
      {"IRR([-1000, 500])", "error 29351"},
      {"IRR([1, 2])", "error 29357"},
      {"MIRR([-1200, 390, 0, -100, 370, 860], 0.1, 0.12)", "~0.081664913"},
      {"MIRR([-1, 0], 0.1, 0.1)", "error 29357"},
  });
}

TEST(CashFlows, OnDates) {
  kit::FormulaHost host;
  // The third date is later than the fourth on purpose: the dates need not ascend, but none may
  // precede the first. That is why the slice 3 to 4 below is rejected.
  host.AddField("dates", kit::ArrayValue({kit::DateValue(2020, 1, 1), kit::DateValue(2020, 3, 1),
                                          kit::DateValue(2021, 10, 30), kit::DateValue(2021, 2, 15)}));
  ExpectCases(host, {
                        {"XNPV(0.09, [-1000, 275, 425, 600], {dates})", "~178.633301"},
                        {"XIRR([-1000, 275, 425, 600], {dates})", "~0.266716"},
                        {"XNPV(0, [1, 2, 3, 4], {dates})", "argument 1"},
                        {"XIRR([-1, 2], {dates})", "error 29361"},
                        {"XIRR([1, 2, 3, 4], {dates})", "error 29357"},
                        {"XIRR([-1, 2], {dates}[3 to 4])", "argument 2"},
                        {"XIRR([-1, 2], [Today, Today])", "0"},
                        {"XNPV(0.1, [-1, 2], [CDate(0, 0, 0), Today])", "argument 3"},
                    });
}

TEST(Rates, CompoundingAndFractions) {
  ExpectCases({
      {"Effect(0.1, 2.9)", "~0.102500000"},
      {"Nominal(0.1025, 2)", "~0.100000000"},
      {"Effect(0.1, 0.9)", "argument 2"},
      {"FVSchedule($100, [0.1, -0.5])", "55"},
      {"DollarDE(1.02, 16)", "1.125"},
      {"DollarFR(-1.125, 16)", "-1.02"},
      {"DollarDE(1.25, 1) + DollarFR(0, 8)", "1.25"},
      {"DollarFR(1, 0.5)", "argument 2"},
  });
}

}  // namespace
}  // namespace dictdriver
