/*
 * Builds byte code by hand, opcode by opcode, and checks that the runtime answers code it cannot
 * run with an error. The cases append to one block; Run closes it, gives it to a formula marked as
 * compiled and returns the described result. Where a run must leave more than one value, the block
 * goes to RunCode directly, with the number of values expected.
 */
#include "formula/core/function_id.h"
#include "formula/core/limits.h"
#include "formula/runtime/runtime_front.h"
#include "tests/kit/formula_cases.h"

namespace dictdriver::kit {
namespace {

using enum FLOpcode;

// Code that the compiler would not make.
class ByteCodeTest : public testing::Test {
 protected:
  void PushNumbers(size_t count) {
    for (size_t index = 0; index < count; ++index) {
      code_->Append(kPushNumber);
      code_->AppendF64(0);
    }
  }

  void Call(FLFunctionId id) {
    code_->Append(kCall);
    code_->AppendU16(static_cast<uint16_t>(id));
    code_->AppendU16(0);
    code_->AppendU16(0);
    code_->AppendObject(nullptr);
  }

  // Of the code appended since the last run.
  std::string Run() {
    // The exchange hands over the finished block and leaves an empty one, so successive cases in a
    // test do not run into each other.
    code_->Append(kEnd);
    formula_.SetCode(std::exchange(code_, std::make_unique<FLCodeBlock>()));
    formula_.compiled = true;
    return host_.Evaluate(formula_).Describe();
  }

  FormulaHost host_;
  // Refers into host_, so it has to be declared after it.
  TestFormula& formula_ = host_.AddFormula("self", "");
  std::unique_ptr<FLCodeBlock> code_ = std::make_unique<FLCodeBlock>();
};

TEST_F(ByteCodeTest, StackHoldsItsLimitAndNoMore) {
  PushNumbers(kFormulaStackSize + 1);
  EXPECT_EQ(Run(), "error 29322");

  // A formula that ends with several values is an error, so a stack filled to the brim is checked
  // through RunCode.
  PushNumbers(kFormulaStackSize);
  code_->Append(kEnd);
  const auto values = host_.GetRuntimeFront()->RunCode(nullptr, *code_, true, kFormulaStackSize);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->size(), kFormulaStackSize);
}

// A multiplication by a field needs the room that the read of the field would, and fails as that read would
// first: for a number through the host's reader, for one that the reader fails to give, and for one asked of
// the environment.
TEST_F(ByteCodeTest, AMultiplicationByAFieldFailsAsItsReadWould) {
  TestObject& field = host_.AddField("x", NumberValue(2));
  TestObject& unheld = host_.AddField("unheld", NumberValue(2));
  unheld.current = nullptr;
  for (const bool fails : {false, true}) {
    field.current->error = fails ? CSErrorCode::kGeneralFailure : CSErrorCode::kOk;
    for (TestObject* read : {&field, &unheld}) {
      for (const bool fused : {true, false}) {
        const auto multiply = [&] {
          code_->Append(fused ? kMultiplyNumberField : kCurrentValue);
          code_->AppendObject(read);
          if (!fused) code_->Append(kMultiplyNumber);
        };
        SCOPED_TRACE(std::string(fused ? "fused" : "apart") + (fails ? ", failing" : "") + ", " +
                     (read == &field ? "through the reader" : "asked"));
        // The stack is full before the read. A failing reader reports its own error first, a good
        // one then finds no room for its value, and a field without a current value ends the run
        // as null.
        PushNumbers(kFormulaStackSize);
        multiply();
        code_->TakeCurrentDataReaders(host_);
        EXPECT_EQ(Run(), fails && read == &field ? "error 14596" : read == &field ? "error 29322" : "null");
        if (fails || read == &unheld) continue;

        // One free slot takes the field's value; the multiplication then turns two values into
        // one, which brings the count back to kFormulaStackSize - 1.
        PushNumbers(kFormulaStackSize - 1);
        multiply();
        code_->Append(kEnd);
        code_->TakeCurrentDataReaders(host_);
        const auto values = host_.GetRuntimeFront()->RunCode(nullptr, *code_, true, kFormulaStackSize - 1);
        // RunCode leaves the block here, so it is replaced by hand; otherwise the next round would
        // append after its kEnd.
        code_ = std::make_unique<FLCodeBlock>();
        ASSERT_TRUE(values);
        EXPECT_EQ(values->size(), kFormulaStackSize - 1);
      }
    }
  }
}

TEST_F(ByteCodeTest, EndlessNestingFails) {
  // The code reads the very formula that it belongs to, so each evaluation starts another until
  // the limit stops it. The plain formula afterwards shows that the host can still run.
  code_->Append(kCurrentValue);
  code_->AppendObject(&formula_);
  EXPECT_EQ(Run(), "error 29322");
  EXPECT_EQ(host_.Run("numberVar fine := 1"), "1");
}

TEST_F(ByteCodeTest, WhatCannotRunIsAnError) {
  for (const uint8_t no_opcode : {10, 59, 255}) {
    code_->AppendU8(no_opcode);
    EXPECT_EQ(Run(), "error 29331");
  }
  for (const FLFunctionId id : {FLFunctionId::kPi, FLFunctionId{kFunctionIdCount}}) {
    Call(id);
    EXPECT_EQ(Run(), "error 29331");
  }
  // Two values are left at the end, where a formula must leave one.
  PushNumbers(2);
  EXPECT_EQ(Run(), "error 29331");
}

TEST_F(ByteCodeTest, OperandsOfTheWrongTypeAreAnError) {
  for (const FLOpcode opcode : {kAddDateDays, kConcatenateStrings, kConcatenateArrays, kEqualBoolean,
                                kInNumberRange, kInNumberArray, kStringElement, kArraySlice}) {
    PushNumbers(2);
    code_->Append(opcode);
    EXPECT_EQ(Run(), "error 29331") << static_cast<int>(opcode);
  }
  for (const FLOpcode opcode : {kNot, kArrayToRangeArray, kDateToDayEnd, kNumberRangeToCurrency}) {
    PushNumbers(1);
    code_->Append(opcode);
    EXPECT_EQ(Run(), "error 29331") << static_cast<int>(opcode);
  }
  // Only the comparisons with a text, a range or an array take a constant.
  for (const auto& [comparison, constant] :
       {std::pair(kEqualNumber, NumberValue(0)), std::pair(kInNumberArray, TextValue("0")),
        std::pair(kEnd, TextValue(""))}) {
    // One operand lies on the stack and the other is the constant in the code. The cases are a
    // comparison that takes no constant, a constant of the wrong type and an opcode that is no
    // comparison.
    PushNumbers(1);
    code_->Append(kCompareWithConstant);
    code_->AppendU8(static_cast<uint8_t>(comparison));
    code_->AppendConstant(constant);
    EXPECT_EQ(Run(), "error 29331") << static_cast<int>(comparison);
  }
}

}  // namespace
}  // namespace dictdriver::kit
