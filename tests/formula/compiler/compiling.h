// What the compiler's tests share.
#pragma once

#include <string>
#include <string_view>

#include "formula/compiler/compiler_front.h"
#include "formula/core/compile_error.h"
#include "formula/core/formula_error.h"
#include "tests/kit/formula_cases.h"

namespace dictdriver::kit {

inline std::string Repeat(std::string_view text, size_t count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

// A formula that has to compile.
inline TestFormula& Compiled(FormulaHost& host, std::string_view text, FLSyntax syntax = FLSyntax::kNative) {
  TestFormula& formula = host.AddFormula({}, text, syntax);
  // EXPECT_EQ records a failure and goes on, so the formula is returned even when its compile
  // failed.
  EXPECT_EQ(formula.Compile(), CSErrorCode::kOk) << text;
  return formula;
}

// "ok", or the error's code, the text that it lies at and the message's argument: 29128 <1> then
inline std::string Diagnose(TestFormula& formula) {
  const CSErrorCode error = formula.Compile();
  if (!Failed(error)) return "ok";
  // A failed compile must leave neither the compiled mark nor any code behind.
  EXPECT_FALSE(formula.compiled || formula.code);
  // The record is looked up by the formula's address in this thread's error, and must carry the
  // code that Compile returned.
  const FLFormulaErrorInfo* info = FindFormulaError(GetThreadError(), &formula);
  if (!info || info->code() != error) return "not recorded";
  // The span is counted in characters of formula.text and excludes its end, so equal positions
  // print as <>.
  return std::to_string(static_cast<uint32_t>(error)) + " <" +
         ToUtf8(formula.text.substr(info->start(), info->end() - info->start())) + ">" +
         (info->text().empty() ? "" : " " + ToUtf8(info->text()));
}

// All cases share the host, so they can use the fields and functions that the caller added to it.
inline void ExpectDiagnoses(FormulaHost& host, std::initializer_list<Case> cases,
                            FLSyntax syntax = FLSyntax::kNative) {
  for (const Case& test : cases)
    EXPECT_EQ(Diagnose(host.AddFormula({}, test.formula, syntax)), test.result) << test.formula;
}

inline void ExpectDiagnoses(std::initializer_list<Case> cases, FLSyntax syntax = FLSyntax::kNative) {
  for (const Case& test : cases) {
    // A new host for each case keeps it free of what earlier ones left.
    FormulaHost host;
    ExpectDiagnoses(host, {test}, syntax);
  }
}

// A field of each simple type, whose values the folder cannot know.
struct FieldHost : FormulaHost {
  // The base is built before these members, so AddField can run here. Many expected results rest
  // on these values, such as $7 for {n} + {c}.
  TestObject& n = AddField("n", NumberValue(2));
  TestObject& c = AddField("c", CurrencyValue(5));
  TestObject& b = AddField("b", FLValue::Boolean(true));
  TestObject& d = AddField("d", DateValue(2020, 5, 5));
  TestObject& t = AddField("t", TimeValue(8, 0, 0));
  TestObject& m = AddField("m", DateTimeValue(2020, 5, 5, 15, 0, 0));
  TestObject& s = AddField("s", TextValue("pear"));
};

}  // namespace dictdriver::kit
