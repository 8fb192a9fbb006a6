/*
 * Tests how formula fields compile and evaluate against rows. A test builds a dictionary around
 * the sample shop, compiles a column, and evaluates it with a TestRow that supplies the database
 * values; Evaluated turns the outcome into text to compare. Compiling a column also compiles the
 * formulas it reads through the fields of the default view, and much of what is tested here is how
 * values, nulls, errors and failures pass along such chains.
 */
#include <map>
#include <utility>

#include "dictionary/model/formulas/formula_context.h"
#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/value_provider.h"
#include "formula/core/compile_error.h"
#include "formula/runtime/user_functions/usage_tracker.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tests/kit/formula_values.h"
#include "tests/kit/small_stack.h"

namespace dictdriver {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;

// A row kept as a map from source names such as "Orders.Id" to values. It counts its reads, and
// its code can be set to make each read report a problem.
struct TestRow : DSValueProvider {
  TestRow(std::initializer_list<std::pair<const CString, FLHostData>> list = {}) : values(list) {}

  CSErrorCode GetFieldValue(const DictionaryField& field, FLHostData& value) override {
    ++reads;
    // A name that is not listed gets an empty entry, which reads as null. The value is filled in
    // even when the code reports an error.
    value = values[field.DupSourceName()];
    return code;
  }

  std::map<CString, FLHostData> values;
  CSErrorCode code = CSErrorCode::kOk;
  int reads = 0;
};

// Gives "error" with the number of the code, "null" when there is no result buffer, or else a
// description of the value.
std::string Evaluated(DictionaryFormulaField& column, TestRow& row) {
  const CSErrorCode code = column.Evaluate(row);
  if (Failed(code)) return "error " + std::to_string(static_cast<uint32_t>(code));
  return column.GetResultBuffer() ? kit::Describe(*column.GetResultBuffer()) : "null";
}

class FormulasTest : public ModelTest {
 protected:
  // The shop, with these formulas, which the default view shows in a table "F" beside Orders.Id.
  static kit::DictionaryBuilder ShopWith(const std::vector<kit::FormulaPlan>& formulas) {
    kit::DictionaryBuilder builder = Shop();
    kit::ViewTablePlan table{u"F", {}, {{u"Id", u"Orders.Id"}}};
    for (const kit::FormulaPlan& formula : formulas) {
      builder.AddFormula(formula);
      // Formulas are shown under their own names, so one called B is reached as {F.B} by the
      // others.
      table.fields.push_back({formula.name, u'@' + formula.name});
    }
    return builder.AddToDefaultView(table);
  }

  DictionaryFormulaField& Compiled(const kit::DictionaryBuilder& builder, TextView name) {
    DictionaryFormulaField& column = Column(Load(builder), name);
    // EXPECT, as the fatal ASSERT forms need a function that returns void.
    EXPECT_EQ(column.Compile(), CSErrorCode::kOk);
    return column;
  }
  DictionaryFormulaField& Compiled(TextView text) {
    return Compiled(Shop().AddFormula({u"A", CString(text)}), u"A");
  }
};

TEST_F(FormulasTest, ComputesEachRowAndForgetsTheLastOneAtANull) {
  DictionaryFormulaField& column = Compiled(u"{Orders.Amount} * {Orders.Id} + {Orders.Id}");
  EXPECT_EQ(column.GetValueType(), DB_TYPE_NUMBER);
  EXPECT_EQ(column.GetReferencedFieldCount(), 2u);
  EXPECT_EQ(column.GetSourceTable()->GetName(), u"Orders");
  EXPECT_FALSE(column.GetReferencedField(0)->IsInUse());

  TestRow row{{u"Orders.Amount", 150.0}, {u"Orders.Id", int64_t{3}}};
  // Numbers from the host are in hundredths and integers are whole: 150.0 is 1.5, and 1.5 * 3 + 3
  // = 7.5. With an Id of 2 below, 1.5 * 2 + 2 = 5.
  EXPECT_EQ(Evaluated(column, row), "7.5");
  row.values[u"Orders.Id"] = {};
  // One null operand makes the whole result null, and the 7.5 of the row before must not show
  // through.
  EXPECT_EQ(Evaluated(column, row), "null");
  row.values[u"Orders.Id"] = int64_t{2};
  EXPECT_EQ(Evaluated(column, row), "5");
  EXPECT_EQ(column.GetFormulaContext()->GetRecordContext(), nullptr);

  // Starts out as 1 to prove that the call overwrites it: outside a row it succeeds but leaves no
  // value.
  FLValue outside_any_row = kit::NumberValue(1);
  EXPECT_TRUE(column.EvaluateInto(outside_any_row, 0));
  EXPECT_EQ(outside_any_row.tag(), FLValueTag::kNone);
}

TEST_F(FormulasTest, ATextFieldKeepsItsWholeWidth) {
  TestRow row{{u"Customers.Name", TextView(u"123456789")}};
  // Nine characters twice make 18, and none may be cut off.
  EXPECT_EQ(Evaluated(Compiled(u"{Customers.Name} + {Customers.Name}"), row), "\"123456789123456789\"");
}

TEST_F(FormulasTest, OnlyARowThatCannotBeReadFailsTheFormula) {
  constexpr CSErrorCode kNotConvertible{29889};
  DictionaryFormulaField& column = Compiled(u"{Orders.Id}");
  TestRow row{{u"Orders.Id", int64_t{1}}};
  row.code = kNotConvertible;
  // This code turns the value into a null, even though the row did fill in a 1; a general failure
  // ends the evaluation instead.
  EXPECT_EQ(Evaluated(column, row), "null");
  row.code = CSErrorCode::kGeneralFailure;
  EXPECT_EQ(Evaluated(column, row), "error 14596");
  EXPECT_EQ(column.GetFormulaContext()->GetRecordContext(), nullptr);
}

// IsNull takes the value through a holder, where a read takes it straight.
TEST_F(FormulasTest, IsNullSeesTheRowAsAReadDoes) {
  constexpr CSErrorCode kNotConvertible{29889};
  DictionaryFormulaField& column =
      Compiled(ShopWith({{u"A", u"if IsNull({F.B}) then -1 else {F.B}"},
                         {u"B", u"if IsNull({Orders.Id}) then 0 else {Orders.Id} * 2"}}),
               u"A");
  TestRow row{{u"Orders.Id", int64_t{3}}};
  // B is 3 * 2 = 6 and not null, so A passes it on.
  EXPECT_EQ(Evaluated(column, row), "6");
  row.values[u"Orders.Id"] = {};
  // B answers a null Id with 0, so A sees a value and its -1 is not used.
  EXPECT_EQ(Evaluated(column, row), "0");
  row.values[u"Orders.Id"] = int64_t{3};
  row.code = kNotConvertible;
  EXPECT_EQ(Evaluated(column, row), "0");
  row.code = CSErrorCode::kGeneralFailure;
  // IsNull must not hide a real failure as a null.
  EXPECT_EQ(Evaluated(column, row), "error 14596");
}

TEST_F(FormulasTest, NamesInBracesAreThoseOfTheDefaultViewOnly) {
  // None of these is a qualified name in the default view: a formula by its own name, tables that
  // are not in that view, a table name in the wrong case, and a field without its table.
  for (const char16_t* text : {u"{@B}", u"{Formulas.B}", u"{Computed.B}", u"{orders.Id}", u"{Id}"}) {
    Dictionary& dictionary = Load(Shop().AddFormula({u"A", text}).AddFormula({u"B", u"1"}));
    EXPECT_EQ(Column(dictionary, u"A").Compile(), FLCompileError::kUnknownObject) << ToUtf8(text);
  }
}

TEST_F(FormulasTest, GlobalVariablesOutliveRowsAndCompiles) {
  DictionaryFormulaField& counter = Compiled(u"numberVar n; n := n + 1");
  TestRow row;
  EXPECT_EQ(Evaluated(counter, row), "1");
  EXPECT_EQ(counter.Compile(), CSErrorCode::kOk);
  // The variable goes on from 1, so compiling again has not reset it.
  EXPECT_EQ(Evaluated(counter, row), "2");
}

TEST_F(FormulasTest, AFormulaHoldsEachOfItsVariablesOnce) {
  DictionaryFormulaHost& host = Compiled(u"numberVar n; stringVar s; n := n + 1").GetFormulaHost();
  ASSERT_EQ(host.GetDeclarationCount(), 2u);
  FLVariableHandle* const n = host.GetDeclaredVariable(0);
  FLVariableHandle* const s = host.GetDeclaredVariable(1);

  // Repeats are dropped in order of first appearance: s, n, s, s, n leaves s, n. Each handle ends
  // with one use, so neither the repeats nor the earlier declarations leave a count behind.
  host.SetDeclarations(std::vector{s, n, s, s, n});
  EXPECT_EQ(host.GetDeclarationCount(), 2u);
  EXPECT_EQ(host.GetDeclaredVariable(0), s);
  EXPECT_EQ(host.GetDeclaredVariable(1), n);
  EXPECT_EQ(n->GetUseCount(), 1u);
  EXPECT_EQ(s->GetUseCount(), 1u);
}

TEST_F(FormulasTest, EachCompileTakesTheDateAnewAlsoForTheFormulasBehindIt) {
  kit::FakeClock clock({.date = {2020, 1, 31}});
  DictionaryFormulaField& column = Compiled(ShopWith({{u"A", u"{F.B} + 1"}, {u"B", u"CurrentDate"}}), u"A");
  TestRow row;
  // The clock moves on after the compile, so a result from the new date would show that the date
  // was read while evaluating.
  clock.now.date = {2021, 5, 6};
  // Still 31 January 2020 plus one day.
  EXPECT_EQ(Evaluated(column, row), "2020-02-01");
  EXPECT_EQ(column.Compile(), CSErrorCode::kOk);
  // Only A is compiled here, yet B gives the new date: 6 May 2021 plus one day is 7 May.
  EXPECT_EQ(Evaluated(column, row), "2021-05-07");
}

TEST_F(FormulasTest, FormulasReadEachOtherWhicheverIsCompiledFirst) {
  const kit::DictionaryBuilder builder =
      ShopWith({{u"A", u"if {F.B} then {F.C} + \"!\" else \"\"", u"Renamed"},
                {u"B", u"{F.D} > 5"},
                {u"C", u"{Customers.Name}"},
                {u"D", u"{F.Id} * 2"}});
  // Each formula takes its turn as the first to be compiled, on a fresh dictionary, so that A
  // meets different parts of the chain already compiled.
  for (const TextView first : {u"A", u"B", u"C", u"D"}) {
    Dictionary& dictionary = Load(builder);
    ASSERT_EQ(Column(dictionary, first).Compile(), CSErrorCode::kOk) << ToUtf8(first);
    DictionaryFormulaField& column = Column(dictionary, u"A");
    ASSERT_EQ(column.Compile(), CSErrorCode::kOk);

    TestRow row{{u"Orders.Id", int64_t{3}}, {u"Customers.Name", TextView(u"Ann")}};
    // D is 3 * 2 = 6, which makes B true, so A joins "Ann" and "!".
    EXPECT_EQ(Evaluated(column, row), "\"Ann!\"");
    row.values[u"Orders.Id"] = {};
    // The null passes from D through B to the condition in A; it does not choose the else branch.
    EXPECT_EQ(Evaluated(column, row), "null");

    std::vector<CString> sources;
    for (const DictionaryField* field : column.CollectDatabaseFields())
      sources.push_back(field->DupSourceName());
    EXPECT_THAT(sources, testing::UnorderedElementsAre(u"Orders.Id", u"Customers.Name"));

    const DictionaryField* shown = DefaultView(dictionary).FindFieldByQualifiedName(u"F.A");
    // The table field has no type of its own to show; it must agree with the formula behind it.
    EXPECT_EQ(shown->GetValueType(), DB_TYPE_STRING);
    EXPECT_EQ(shown->GetValueSize(), column.GetValueSize());
  }
}

TEST_F(FormulasTest, AChainOfFormulasCostsNoMoreThanItsLength) {
  const auto chain = [](int length) {
    std::vector<kit::FormulaPlan> formulas{{u"0", u"{Orders.Amount}"}};
    for (int i = 1; i <= length; ++i) {
      const CString previous = u"{F." + IntegerText(i - 1) + u'}';
      // (p + p) / 2 + 1 is p + 1, so the values stay small, but each formula names the one before
      // it twice. Without sharing, 60 steps would mean 2 to the power of 60 reads.
      formulas.push_back({IntegerText(i), u'(' + previous + u" + " + previous + u") / 2 + 1"});
    }
    return ShopWith(formulas);
  };
  TestRow row{{u"Orders.Amount", 0.0}};
  EXPECT_EQ(Evaluated(Compiled(chain(60), u"60"), row), "60");
  EXPECT_EQ(row.reads, 1);
  // A chain this long is refused with an error.
  EXPECT_TRUE(Failed(Column(Load(chain(1500)), u"1500").Compile()));
}

TEST_F(FormulasTest, AChainOfFormulasEndsOnAHostThreadWithTheNestingError) {
  // As long as a run may nest; each adds one to the one before.
  constexpr int kLength = 999;
  std::vector<kit::FormulaPlan> formulas{{u"0", u"{Orders.Amount}"}};
  for (int i = 1; i <= kLength; ++i) {
    formulas.push_back({IntegerText(i), u"{F." + IntegerText(i - 1) + u"} + 1"});
  }
  DictionaryFormulaField& last = Column(Load(ShopWith(formulas)), IntegerText(kLength));
  CSErrorCode compiled = CSErrorCode::kOk;
  // The host thread may have too little stack for the whole chain, so either success or the error
  // is accepted, but no crash.
  kit::RunOnHostThread([&] { compiled = last.Compile(); });
  EXPECT_THAT(compiled, AnyOf(CSErrorCode::kOk, FLCompileError::kSyntaxError));

  // Compiled again on the test's own thread, where it must succeed whatever happened before.
  ASSERT_EQ(last.Compile(), CSErrorCode::kOk);
  TestRow row{{u"Orders.Amount", 0.0}};
  std::string value;
  kit::RunOnHostThread([&] { value = Evaluated(last, row); });
  EXPECT_THAT(value, AnyOf("999", "error 29322"));
  // An evaluation that was cut short must not spoil the next one.
  EXPECT_EQ(Evaluated(last, row), "999");
}

TEST_F(FormulasTest, AFormulaThatComesBackToItselfDoesNotCompile) {
  // A formula that reads itself, and two that read each other.
  const std::vector<kit::FormulaPlan> circles[] = {{{u"A", u"{F.A}"}},
                                                   {{u"A", u"{F.B} + 1"}, {u"B", u"{F.A} + 1"}}};
  for (const auto& circle : circles) {
    Dictionary& dictionary = Load(ShopWith(circle));
    EXPECT_EQ(Column(dictionary, u"A").Compile(), FLCompileError::kCircularReference);
    EXPECT_FALSE(Column(dictionary, u"A").GetFormulaHost().HasCode());
    // The circle is in the fields of F, so the table as a whole does not open.
    EXPECT_THAT(Outline(DefaultView(dictionary)), Contains("F: cannot be opened"));
  }
}

TEST_F(FormulasTest, AFormulaFailsWithAnyFormulaBehindIt) {
  Dictionary& dictionary = Load(ShopWith({{u"A", u"{F.B}"}, {u"B", u"{F.C}"}, {u"C", u"1"}}));
  ASSERT_EQ(Column(dictionary, u"A").Compile(), CSErrorCode::kOk);
  // Changes the formula at the far end only; A has to notice through B, and must not keep its
  // earlier code.
  Column(dictionary, u"C").SetFormulaText(u"1 +");
  EXPECT_TRUE(Failed(Column(dictionary, u"A").Compile()));
  EXPECT_FALSE(Column(dictionary, u"A").GetFormulaHost().HasCode());
}

TEST_F(FormulasTest, ATableThatFailsTakesAlongWhateverNamedItsFields) {
  Dictionary& dictionary = Load(ShopWith({{u"Good", u"{F.Id}"}, {u"Wrong", u"{F.Id} +"}})
                                    .AddFormula({u"User", u"{F.Id} + {Orders.Id}"})
                                    .AddView({u"V", {{u"Using", {}, {{u"User", u"@User"}}}}}));
  EXPECT_THAT(Outline(*dictionary.GetView(0)), Contains("Using: cannot be opened"));
  // User has no error of its own, but F.Id cannot be found while F fails to open.
  EXPECT_EQ(Column(dictionary, u"User").Compile(), FLCompileError::kUnknownObject);

  // Good is correct by itself and is in the same table as Wrong, so it loses its code and
  // references as well.
  for (const TextView name : {u"Good", u"User"}) {
    EXPECT_FALSE(Column(dictionary, name).GetFormulaHost().HasCode());
    EXPECT_EQ(Column(dictionary, name).GetReferencedFieldCount(), 0u);
  }
  std::vector<CString> resolved;
  DefaultView(dictionary).GetFormulaFieldManager().ForEachField([&](DictionaryField& field) {
    resolved.push_back(field.GetQualifiedName());
    return true;
  });
  // Of the names looked up, only the one outside the failed table stays resolved.
  EXPECT_THAT(resolved, ElementsAre(u"Orders.Id"));

  Column(dictionary, u"Wrong").SetFormulaText(u"1");
  // Once the wrong text is replaced, the table opens again without an explicit compile.
  EXPECT_THAT(Outline(*dictionary.GetView(0)), Contains("Using: User=@User"));
}

TEST_F(FormulasTest, OnlyAFormulaInUseReportsToTheUsageTracker) {
  DictionaryFormulaField& column = Compiled(u"ToWords({Orders.Amount})");
  const auto uses_words = [&] {
    std::vector<UFUsedFunctionsInUFL> libraries;
    bool words = false;
    column.GetFormulaContext()->GetUsageTracker()->ReadInUseLibraries(libraries, words);
    return words;
  };
  EXPECT_FALSE(uses_words());
  // Being in use is not enough by itself here: the compile that follows does the reporting.
  column.AddUse();
  column.Compile();
  EXPECT_TRUE(uses_words());
  column.SetFormulaText(u"1");
  column.Compile();
  // The formula is still in use, but its new text calls no function, so the earlier report must be
  // withdrawn.
  EXPECT_FALSE(uses_words());
}

}  // namespace
}  // namespace dictdriver
