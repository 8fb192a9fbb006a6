/*
 * Runs user functions of the sample library and checks how values, failures and oversized results
 * cross the border in both directions. Call assembles byte code by hand, which bypasses the
 * compiler, while ExpectCases takes formulas as text. Each test first creates a DriverFolder, so
 * that the manager is found there, and the folder's destructor deletes the manager again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formula/core/function_id.h"
#include "formula/runtime/runtime_front.h"
#include "formula/runtime/user_functions/manager.h"
#include "tests/formula/functions/cases.h"
#include "tests/modules/userfunctions/driver_folder.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

// In byte code, since a formula cannot yield a range or an array.
std::string Call(const std::string& name, const std::vector<FLValue>& arguments) {
  // The host must exist before the name is looked up below, because the libraries are loaded only
  // while a tracker uses them.
  kit::FormulaHost host;
  FLCodeBlock code;
  for (const FLValue& argument : arguments) {
    code.Append(FLOpcode::kCurrentValue);
    code.AppendObject(&host.AddField("argument", argument));
  }
  // The operands follow in a fixed order: function id, argument count, index of the user function,
  // then an object, here null. An unknown name makes value() throw.
  code.Append(FLOpcode::kCall);
  code.AppendU16(static_cast<uint16_t>(FLFunctionId::kUserFunction));
  code.AppendU16(static_cast<uint16_t>(arguments.size()));
  code.AppendU16(UFLookUpFunction(FromUtf8(name)).value());
  code.AppendObject(nullptr);
  code.Append(FLOpcode::kEnd);
  const auto results = host.GetRuntimeFront()->RunCode(nullptr, code, /*case_sensitive=*/true, 1);
  return results ? kit::Describe(results->front()) : kit::Outcome{results.code()}.Describe();
}

void ExpectEcho(const std::string& type, const FLValue& value) {
  EXPECT_EQ(Call("Echo" + type, {value}), kit::Describe(value)) << type;
}

TEST(UserFunctionCall, EveryTypeGoesThereAndBack) {
  const DriverFolder folder(kWithSampleLibrary);
  struct Row {
    std::string type;
    FLValue low;
    FLValue high;
  };
  const Row rows[] = {
      {"Number", kit::NumberValue(-1.5), kit::NumberValue(2)},
      {"Currency", kit::CurrencyValue(1), kit::CurrencyValue(2.25)},
      {"Date", kit::DateValue(1999, 1, 2), kit::DateValue(2020, 3, 4)},
      {"Time", kit::TimeValue(1, 2, 3), kit::TimeValue(23, 5, 6)},
      {"DateTime", kit::DateTimeValue(1999, 1, 2, 3, 4, 5), kit::DateTimeValue(2020, 6, 7, 8, 9, 10)},
      {"String", kit::TextValue(""), kit::TextValue("é€")},
  };
  for (const auto& [type, low, high] : rows) {
    // Only the lower bound is included, so an echo that lost or swapped the flags would show.
    const FLValue range = FLValue::Range(low, high, {FLRangeFlags::kLowerIncluded});
    ExpectEcho(type, high);
    ExpectEcho(type + "Range", range);
    ExpectEcho(type + "Array", kit::ArrayValue({high, low, high}));
    // The first range runs backwards, from high to low, and must come back unsorted.
    ExpectEcho(type + "RangeArray", kit::ArrayValue({FLValue::Range(high, low), range}));
  }
  ExpectEcho("Boolean", FLValue::Boolean(true));
  ExpectEcho("BooleanArray", kit::ArrayValue({FLValue::Boolean(false), FLValue::Boolean(true)}));
}

TEST(UserFunctionCall, ArgumentsArriveInTheLibrarysForm) {
  const DriverFolder folder(kWithSampleLibrary);
  // Describe prints type:value for each argument. Amounts arrive in hundredths, so 1.5 shows as
  // 150, and texts in a single-byte code page, where the euro sign is 80 and the unmappable omega
  // becomes 3F, a question mark. An empty array arrives with count 0. The nested echoes pass one
  // call's result on as an argument: 3 + 4 = 7.
  ExpectCases({
      {R"(describe(1.5, 1 _to 2, "€", [1, 2, 3]))", R"("2:150 9:100..200/2 7:80 16:3")"},
      {R"(local currencyVar array none; Describe($1, upTo $2, "Ω", none))",
       R"("2:100 9:0..200/8 7:3F 16:0")"},
      {"Sum(EchoNumberArray(EchoNumberArray([1, 2]))) + EchoNumber(4)", "7"},
  });
}

TEST(UserFunctionCall, FailuresBecomeFormulaErrors) {
  const DriverFolder folder(kWithSampleLibrary);
  // FailWith returns its argument as the call's status, so each row pairs a status with the error
  // it becomes.
  ExpectCases({
      {"FailWith(1)", "error 14594"},
      {"FailWith(2)", "error 29319"},
      {"FailWith(3)", "error 29314"},
      {"FailWith(4)", "error 29321"},
      {"FailWith(5)", "error 29320"},
      {"FailWith(7)", "error 29331"},
      {"FailWith(-1)", "error 29329"},
  });
  EXPECT_EQ(GetThreadError()->text(), u"As asked.");
}

TEST(UserFunctionCall, AResultMustFitItsRoom) {
  const DriverFolder folder(kWithSampleLibrary);
  // FillRoom takes elements, bytes and letters. In 300 bytes, 299 letters leave room for the
  // terminator and 300 do not. In the last row the library declines, asks for 1001 elements or
  // asks for 0 bytes; each time the answer is dropped for the default of 1000 elements, hence
  // 3000.
  ExpectCases({
      {"Unterminated", "error 29319"},
      {"Untouched(1000)[1000]", "no date no time"},
      {"Untouched(1001)[1]", "error 29353"},
      {"UBound(FillRoom(3, 300, 0))", "3"},
      {"UBound(FillRoom(0, 1, 0))", "0"},
      {"Length(FillRoom(3, 300, 299)[1])", "299"},
      {"Length(FillRoom(3, 300, 300)[1])", "error 29319"},
      // Answers that count for nothing.
      {"UBound(FillRoom(-1, 5, 254)) + UBound(FillRoom(1001, 5, 254)) + UBound(FillRoom(3, 0, 254))", "3000"},
  });
}

TEST(UserFunctionCall, RefusesArgumentsThatTheCompilerWouldHaveRefused) {
  const DriverFolder folder(kWithSampleLibrary);
  // The byte code reached the call unchecked, so the runtime itself must compare types and count
  // with the declaration.
  EXPECT_EQ(Call("EchoNumber", {kit::CurrencyValue(1)}), "error 29331");
  EXPECT_EQ(Call("EchoNumber", {}), "error 29331");
}

}  // namespace
}  // namespace dictdriver
