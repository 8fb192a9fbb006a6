/*
 * Checks how operand and argument types are matched, converted or refused. Accepted formulas are
 * run, because the description of the result shows its type too: $7 is a currency, 7 a number.
 * Refused ones are only compiled, and the expected text names both the error and the part of the
 * formula that it blames. Most cases use the fields of FieldHost, since an operand with a known
 * value could be folded.
 */
#include "tests/formula/compiler/compiling.h"

namespace dictdriver::kit {
namespace {

TEST(Checker, ConvertsAndExchangesOperands) {
  FieldHost host;
  // With {n} = 2 and {c} = 5, {n} % {c} is 40, which makes 41 with {c} / {c}. A + with a range or
  // an array collects its operands instead of adding them: (1 to 2) + $5 has the maximum $5, not
  // $7. The date that ends a date-time range stands for the end of its day, hence 23:59:59. In the
  // last case the exchanged operands run right to left: k becomes 10, then 11, and 11 * 10 is
  // $110; left to right would give $40.
  ExpectResults(host, {
                          {"{n} + {c}", "$7"},
                          {"{n} * {c} - 1", "$9"},
                          {"{c} / {c} + {n} % {c}", "41"},
                          {"{c} mod {n} + {c} \\ {n}", "$3"},
                          {"- -{n} + +{n} + $-{n}", "$2"},
                          {"not not {b}", "true"},
                          {"3 + {d}", "2020-05-08"},
                          {"{d} + {t}", "2020-05-05 08:00:00"},
                          {"{m} - {d}", "0.625"},
                          {"{d} = {m} and {m} in [{d}] and not ({m} > {d}) and not ({d} < {m})", "true"},
                          {"Maximum({m} to {d} + 1)", "2020-05-06 23:59:59"},
                          {"[1, 2] = {n} and {n} = (1 to {c}) and (3 to 4) > {n}", "true"},
                          {"Maximum((1 to {n}) + {c})", "$5"},
                          {"Sum({n} + [$1])", "$3"},
                          {"Maximum([{d}, {m}])", "2020-05-05 15:00:00"},
                          {"local currencyVar range array r := {n}; $2 in r", "true"},
                          {"local numberVar k := 1; (k := k + 1) * $(k := k * 10)", "$110"},
                      });
}

TEST(Checker, AConditionalIsAValue) {
  FieldHost host;
  // Both branches are brought to one type: 1 becomes $1 beside {c}, 3 becomes a range beside 1 to
  // 2, and {n} becomes a currency array beside [$1], so that [1] can index it. A missing else
  // yields the empty value of the branch's type: $0, "", false or no date.
  ExpectResults(host, {
                          {"if {b} then 1 else {c}", "$1"},
                          {"if not {b} then {c}", "$0"},
                          {"if not {b} then {s}", R"("")"},
                          {"if not {b} then {b}", "false"},
                          {"if not {b} then {d}", "no date"},
                          {"3 in (if {b} then 3 else 1 to 2)", "true"},
                          {"IIf({b}, {n}, [$1])[1]", "$2"},
                          {"Switch(false, {m}, {b}, {d})", "2020-05-05 00:00:00"},
                          {"Choose({n}, $1, 7)", "$7"},
                      });
}

TEST(Checker, BlamesTheOperand) {
  FieldHost host;
  // The text in brackets tells which side is at fault, so an exchange of operands inside the
  // checker must not swap the blame. {b} + true blames the right side, while {b} < true blames the
  // left, as no boolean can be ordered. Currency is not turned into a number: {n} / {c} and {c} ^
  // 2 are both refused at {c}.
  ExpectDiagnoses(host, {
                            {"{b} + true", "29196 <true>"},
                            {"{n} + {s}", "29202 <{s}>"},
                            {"{n} + [{d}]", "29223 <[{d}]>"},
                            {"{t} + {d}", "29185 <{d}>"},
                            {"{d} + [{t}]", "29185 <[{t}]>"},
                            {"{c} + {s}", "29186 <{s}>"},
                            {"[1] + ['a']", "29201 <[1]>"},
                            {"{s} - {s}", "29202 <{s}>"},
                            {"[true] - 1", "29223 <[true]>"},
                            {"{d} - [{d}]", "29223 <[{d}]>"},
                            {"{n} * {s}", "29200 <{s}>"},
                            {"$1 * {c}", "29185 <{c}>"},
                            {"{n} / {c}", "29185 <{c}>"},
                            {"{c} ^ 2", "29185 <{c}>"},
                            {"-{s}", "29200 <{s}>"},
                            {"{s} & (1 to 2)", "29199 <(1 to 2)>"},
                            {"{b} and [true]", "29223 <[true]>"},
                            {"{t} = {d}", "29244 <{d}>"},
                            {"{s} = {c}", "29200 <{s}>"},
                            {"{b} < true", "29201 <{b}>"},
                            {"(1 to 2) < (3 to 4)", "29185 <(1 to 2)>"},
                            {"{n} in 1", "29191 <1>"},
                            {"{b} in true", "29196 <true>"},
                            {"{b} to true", "29201 <{b}>"},
                            {"[{s}] like {s}", "29189 <[{s}]>"},
                            {"[1, {s}]", "29185 <{s}>"},
                            {"[1, [2]]", "29223 <[2]>"},
                            {"{n}[1]", "29203 <{n}>"},
                            {"{s}[$1]", "29185 <$1>"},
                        });
}

TEST(Checker, RefusesStatementsAndResults) {
  // Branches must agree in type even when the condition is constant and the value is thrown away,
  // as in the second case. A date-time literal does not narrow to a dateVar. A range, or an array
  // of ranges, may occur within a formula but cannot be its result, so the whole text is blamed.
  ExpectDiagnoses({
      {"if 1 then 2", "29187 <1>"},
      {"if true then 1 else 'a'; 1", "29185 <'a'>"},
      {"if true then [1] else 2", "29223 <[1]>"},
      {"if true then [1]", "29239 <[1]>"},
      {"numberVar x := $1", "29185 <$1>"},
      {"dateVar x := #1/1/2020#", "29188 <#1/1/2020#>"},
      {"numberVar x; x[1] := 2", "29264 <x>"},
      {"numberVar x; redim x[1]", "29263 <x>"},
      {"stringVar x; for x := 1 to 2 do 1", "29185 <x>"},
      {"numberVar x; for x := 1 to 2 step 'a' do 1", "29185 <'a'>"},
      {"while 1 do 2", "29187 <1>"},
      {"1 to 2", "29219 <1 to 2>"},
      {"[1 to 2]", "29224 <[1 to 2]>"},
  });
}

TEST(Checker, MatchesArgumentsWithSignatures) {
  FieldHost host;
  // Too few arguments blame the whole call, and so does an incomplete pair in Switch. Too many
  // blame the first one beyond the limit: Abs(1, 2, 3) points at 2. Where the choice of signature
  // depends on the first argument, the later ones are judged by it: 1 is a fine second argument
  // for ToText of a number, but not for ToText of {b}.
  ExpectDiagnoses(host, {
                            {"Left('a')", "29217 <Left('a')>"},
                            {"Abs(1, 2, 3)", "29216 <2>"},
                            {"qvRed(1, 2)", "29216 <1, 2>"},
                            {"Len(['a'])", "29189 <['a']>"},
                            {"Trim(['a'])", "29223 <['a']>"},
                            {"UBound(1)", "29263 <1>"},
                            {"Remainder(1, $2)", "29185 <$2>"},
                            {"Switch(true, 1, false)", "29217 <Switch(true, 1, false)>"},
                            {"IIf(true, 1, 'a')", "29185 <'a'>"},
                            {"HasLowerBound(true)", "29202 <true>"},
                            {"CDate({d})", "29245 <{d}>"},
                            {"CTime(1, 2)", "29217 <CTime(1, 2)>"},
                            {"CDateTime(1, 2, 3, 4)", "29217 <CDateTime(1, 2, 3, 4)>"},
                            {"CDateTime({d}, 1)", "29244 <1>"},
                            {"CDateTime({m})", "29188 <{m}>"},
                            {"InStr(1, 'a')", "29217 <InStr(1, 'a')>"},
                            {"InStr('a', 'b', 1, 2)", "29216 <2>"},
                            {"ToText(1, 2, ',', '.', 'x')", "29216 <'x'>"},
                            {"ToText(1, true)", "29189 <true>"},
                            {"ToText({b}, 1)", "29216 <1>"},
                            {"ToText({t}, 'h', 1)", "29189 <ToText>"},
                            {"ToText({t}, 'h', 'a', 'p', 5)", "ok"},
                            {"ToText(['a'])", "29199 <['a']>"},
                            {"NPV($1, [1])", "29185 <$1>"},
                            {"MIRR(1, 2, 3)", "29204 <1>"},
                            {"XIRR([1], [2])", "29251 <[2]>"},
                            {"FVSchedule(1, [$1])", "29194 <FVSchedule>"},
                            {"CoupNCD({d}, {d}, 2, 0)", "29216 <0>"},
                            {"OddFPrice({d}, {d}, {d}, 4, 5, 'six', 7, 8)", "29185 <'six'>"},
                            {"OddLPrice({d}, {d}, {d}, 4, 5, 6, 7, 8, 9)", "29216 <9>"},
                        });
  // A single value passes where a range is wanted, a date becomes midnight of its day where a
  // date-time is wanted, and Abs keeps the currency type.
  ExpectResults(
      host,
      {{"HasUpperBound({n})", "true"}, {"DateAdd('h', 1, {d})", "2020-05-05 01:00:00"}, {"Abs(-{c})", "$5"}});
}

TEST(Checker, ListsHoldAThousandValues) {
  FormulaHost host;
  // One value and 999 repeats make exactly 1000, the largest list that is accepted.
  EXPECT_EQ(host.Run("Sum([1" + Repeat(", 1", 999) + "])"), "1000");
  // The index counts as an argument: 1 + 998 + 1 is 1000. The choice numbered 999 is the last one,
  // 2.
  EXPECT_EQ(host.Run("Choose(999" + Repeat(", 1", 998) + ", 2)"), "2");
  // The 2 is element 1001, so the blame falls on it and not on the 3 after it.
  EXPECT_EQ(Diagnose(host.AddFormula({}, "[" + Repeat("1, ", 1000) + "2, 3]")), "29218 <2>");
  EXPECT_EQ(Diagnose(host.AddFormula({}, "Choose(" + Repeat("1, ", 1000) + "2)")), "29216 <2>");
  // The 500 pairs fill the 1000 arguments. The extra false is reported as one too many (29216),
  // ahead of the incomplete pair (29217).
  EXPECT_EQ(Diagnose(host.AddFormula({}, "Switch(" + Repeat("true, 1, ", 500) + "false)")), "29216 <false>");
}

}  // namespace
}  // namespace dictdriver::kit
