/*
 * Checks how variables are declared, found, valued and counted, and how an environment fixes its
 * print date. The list hands out handles by name, scope and formula, while FormulaVariableValues
 * keeps the data for each handle separately. FLVariableUses counts which handles a formula uses.
 */
#include <array>

#include <gtest/gtest.h>

#include "tests/kit/formula_host.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

using enum FLVariableScope;

class VariableListTest : public testing::Test {
 protected:
  FLVariableHandle* Declare(TextView name, FLVariableScope scope, const FLHostFormula* formula) {
    return list_.DeclareVariable(name, FLValueType::kNumber, scope, formula);
  }

  FLHostEnvironment environment_;
  FormulaVariableList list_;
  TestFormula first_{environment_};
  TestFormula second_{environment_};
};

TEST_F(VariableListTest, FindsByNameScopeAndOwner) {
  FLVariableHandle* local = Declare(u"total", kLocal, &first_);
  EXPECT_FALSE(list_.HasSharedOrGlobalName(u"total"));
  FLVariableHandle* global = Declare(u"Total", kGlobal, &first_);

  // Names ignore case. A local is found only through the formula that declared it, a global
  // through either formula, and a shared lookup doesn't return a global.
  EXPECT_EQ(list_.GetVariableHandle(u"TOTAL", kLocal, &first_), local);
  EXPECT_EQ(list_.GetVariableHandle(u"total", kLocal, &second_), nullptr);
  EXPECT_EQ(list_.GetVariableHandle(u"total", kGlobal, &second_), global);
  EXPECT_EQ(list_.GetVariableHandle(u"total", kShared, &first_), nullptr);
  EXPECT_TRUE(list_.HasSharedOrGlobalName(u"TOTAL"));
}

TEST_F(VariableListTest, RetiredVariableKeepsItsValueAndFreesItsName) {
  FormulaVariableValues values(nullptr);
  FLVariableHandle* retired = Declare(u"x", kGlobal, &first_);
  ASSERT_TRUE(values.SetVariable(*retired)->SetData(NumberValue(7)));
  // An empty name retires the variable. Its value stays because values go by handle and not by
  // name, so the new x starts without data and the old handle must remain valid.
  retired->SetName({});
  EXPECT_FALSE(list_.HasSharedOrGlobalName(u"x"));

  FLVariableHandle* fresh = Declare(u"x", kGlobal, &first_);
  EXPECT_EQ(list_.GetVariableHandle(u"x", kGlobal, &first_), fresh);
  EXPECT_EQ(values.GetVariable(*fresh)->GetData(), nullptr);
  EXPECT_EQ(Describe(*values.GetVariable(*retired)->GetData()), "7");
}

TEST_F(VariableListTest, FormulaUsesItsVariablesUntilReplacedOrDestroyed) {
  const std::array variables = {Declare(u"a", kGlobal, nullptr), Declare(u"b", kGlobal, nullptr)};
  {
    FLVariableUses uses;
    uses.Assign(variables);
    // Assign replaces the earlier set: a stays at one use instead of two, and b is released.
    uses.Assign(std::span(variables).first(1));
    EXPECT_EQ(variables[0]->GetUseCount(), 1U);
    EXPECT_EQ(variables[1]->GetUseCount(), 0U);
  }
  EXPECT_EQ(variables[0]->GetUseCount(), 0U);
}

TEST(PrintDateTest, StaysFixedUntilItIsSet) {
  FakeClock clock({{2020, 1, 31}, 23, 59, 59});
  FLHostEnvironment environment;
  const DayNumber first_day = environment.GetPrintDate();
  clock.now = {{2020, 2, 1}, 0, 0, 5};
  EXPECT_EQ(environment.GetPrintDate(), first_day);

  // Setting no date and no time reads the clock at once, not at the next request, so the later
  // move to February 2 has no effect.
  environment.SetPrintDateTime(kNoDate, kNoTime);
  clock.now = {{2020, 2, 2}, 9, 0, 0};
  EXPECT_EQ(environment.GetPrintDate(), first_day + 1);
  EXPECT_EQ(environment.GetPrintTime(), 5);
}

}  // namespace
}  // namespace dictdriver::kit
