// Chains of tables whose formulas each use the next table's, so that loading one table loads the rest.
#include "tests/kit/table_chain.h"

#include <functional>

#include "dictionary/model/formulas/compile_failures.h"
#include "dictionary/model/formulas/formula_host.h"
#include "dictionary/model/view.h"
#include "formula/core/compile_error.h"
#include "formula/core/formula_error.h"
#include "formula/core/host_formula.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/small_stack.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

using kit::ChainEnd;
using testing::Each;
using testing::Le;

const kit::TablePlan kSource{u"A", kit::InFile(u"A.dbf"), {{u"x", DB_TYPE_INT32}}};

struct FailingChain {
  ChainEnd end;
  const char16_t* step;
  CSErrorCode first_error;  // of a compile of the first table's formula
  const char* cause;  // of each table's failure: the formula that is named and its error, if not its own
};

// Each formula fails in the compiler, where the next one's is a text; or it passes there and fails for the
// one at the end; or the end leads back to the start.
constexpr FailingChain kFailingChains[] = {
    {ChainEnd::kBroken, u" + 1", FLCompileError::kStringRequired, nullptr},
    {ChainEnd::kBroken, u"", FLCompileError::kUnknownObject, "F19 29133"},
    {ChainEnd::kCycle, u" + 1", FLCompileError::kCircularReference, nullptr},
};

DictionaryTable& Table(DictionaryView& view, int number) {
  return *view.FindTableByName(u"T" + IntegerText(number));
}

// Without loading it: whether it is without fields, as a table that has failed is.
bool IsEmpty(const DictionaryTable& table) { return table.GetLoadedFields().empty(); }

class TableChainTest : public ModelTest {
 protected:
  static constexpr int kLength = 20;

  // Failures are kept from one request to the next only while the current time stays the same.
  const kit::FakeClock clock_{{.date = {2024, 2, 29}, .hour = 12}};

  using Loading = std::function<void(Dictionary&)>;

  static void LoadFirst(Dictionary& dictionary) { Table(*dictionary.GetView(0), 0).GetFieldList(); }
  // As a host asks for the catalogue, a table at a time.
  static void LoadEachAlone(Dictionary& dictionary) {
    for (const auto& table : dictionary.GetView(0)->GetTableList()) table->GetFieldList();
  }
  // As a logon saves them.
  static void LoadAllInOneRequest(Dictionary& dictionary) {
    const FormulaCompileRequest request(DefaultView(dictionary));
    for (const auto& table : dictionary.GetView(0)->GetTableList()) table->GetFieldList();
  }

  // How often each formula of the chain has been compiled, counted so that a compile that fails counts twice.
  static std::vector<uint64_t> Discards(Dictionary& dictionary, int length) {
    std::vector<uint64_t> counts;
    for (int i = 0; i < length; ++i)
      counts.push_back(Column(dictionary, u"F" + IntegerText(i)).GetFormulaHost().GetDiscardCount());
    return counts;
  }

  // Which tables of the default view the load has left loaded, then each table of the view as it loads alone,
  // then the answer of each formula's compile.
  static std::vector<std::string> Answers(Dictionary& dictionary, int length) {
    std::vector<std::string> answers;
    for (int i = 0; i < length; ++i)
      answers.push_back(IsEmpty(Table(DefaultView(dictionary), i)) ? "-" : "+");
    for (const std::string& line : Outline(*dictionary.GetView(0))) answers.push_back(line);
    for (int i = 0; i < length; ++i) {
      const CSErrorCode code = Column(dictionary, u"F" + IntegerText(i)).Compile();
      answers.push_back(std::to_string(static_cast<uint32_t>(code)));
    }
    return answers;
  }

  // What the load leaves, checked against what it leaves where rounds remember no failure.
  std::vector<std::string> AnswersAfter(const Loading& load, const kit::DictionaryBuilder& builder,
                                        int length) {
    Dictionary& dictionary = Load(builder);
    load(dictionary);
    std::vector<std::string> answers = Answers(dictionary, length);

    const CompileFailuresOffScope forgetful;
    Dictionary& unaided = Load(builder);
    load(unaided);
    EXPECT_EQ(Answers(unaided, length), answers);
    return answers;
  }
};

TEST_F(TableChainTest, AChainThatFailsCompilesEachFormulaOnceAndAnswersAsBefore) {
  std::vector<std::string> all_fail = {"A: x=A.x"};
  for (int i = 0; i < kLength; ++i) all_fail.push_back("T" + std::to_string(i) + ": cannot be opened");

  for (const FailingChain& chain : kFailingChains) {
    const kit::DictionaryBuilder builder = kit::TableChain(kSource, kLength, chain.end, chain.step);
    for (const Loading& load : {Loading(LoadFirst), Loading(LoadEachAlone), Loading(LoadAllInOneRequest)}) {
      Dictionary& dictionary = Load(builder);
      load(dictionary);
      EXPECT_THAT(Discards(dictionary, kLength), Each(Le(2u)));

      const std::vector<std::string> answers = AnswersAfter(load, builder, kLength);
      EXPECT_EQ(std::vector(answers.begin(), answers.begin() + kLength),
                std::vector<std::string>(kLength, "-"));
      EXPECT_EQ(std::vector(answers.begin() + kLength, answers.end() - kLength), all_fail);
      EXPECT_EQ(answers[answers.size() - kLength], std::to_string(static_cast<uint32_t>(chain.first_error)));
    }
  }
}

TEST_F(TableChainTest, AFailureAnswersAgainInTheSameRequestWithItsOwnError) {
  Dictionary& dictionary = Load(kit::TableChain(kSource, kLength, ChainEnd::kBroken));
  DictionaryFormulaField& first = Column(dictionary, u"F0");
  const FormulaCompileRequest request(DefaultView(dictionary));
  ASSERT_EQ(first.Compile(), FLCompileError::kStringRequired);
  const std::vector<uint64_t> discards = Discards(dictionary, kLength);

  SetError(CSErrorCode::kGeneralFailure);
  EXPECT_EQ(first.Compile(), FLCompileError::kStringRequired);
  EXPECT_EQ(GetThreadError()->code(), FLCompileError::kStringRequired);
  EXPECT_EQ(Discards(dictionary, kLength), discards);
}

struct ChainOnAThread {
  ChainEnd end;
  int length;
  int mentions;  // of the next table's formula in each formula
  bool on_host_thread;
};

// A failure that met no limit of the stack is kept whatever the thread's stack, and however often the
// formulas name each other.
constexpr ChainOnAThread kChainsOnThreads[] = {
    {ChainEnd::kBroken, 100, 1, true},
    {ChainEnd::kCycle, 100, 1, true},
    {ChainEnd::kBroken, 400, 10, false},
};

TEST_F(TableChainTest, AFailureThatMetNoLimitIsKeptOnAHostThreadToo) {
  for (const ChainOnAThread& chain : kChainsOnThreads) {
    const kit::DictionaryBuilder builder =
        kit::TableChain(kSource, chain.length, chain.end, u" + 1", chain.mentions);
    Dictionary& dictionary = Load(builder);
    const auto catalogue = [&] { LoadEachAlone(dictionary); };
    if (chain.on_host_thread) {
      kit::RunOnHostThread(catalogue);
    } else {
      catalogue();
    }
    EXPECT_THAT(Discards(dictionary, chain.length), Each(Le(2u))) << chain.length << " " << chain.mentions;
  }
}

// What a host is told of a table that it opens alone: the failure of the table's own formula, which a
// request that opened another table before it may have found already, whatever failed after it; and where
// that formula failed for the one at the end of the chain, that one's error.
TEST_F(TableChainTest, EachTableAloneFailsWithTheErrorOfItsOwnFormula) {
  for (const FailingChain& chain : kFailingChains) {
    const kit::DictionaryBuilder builder = kit::TableChain(kSource, kLength, chain.end, chain.step);
    std::vector<std::string> expected;
    for (int i = 0; i < kLength; ++i) {
      const std::string own = "F" + std::to_string(i);
      const bool last = i + 1 == kLength;
      const std::string cause =
          chain.cause ? chain.cause
          : last && chain.end == ChainEnd::kBroken
              ? own + " " + std::to_string(static_cast<uint32_t>(FLCompileError::kSyntaxError))
              : own + " " + std::to_string(static_cast<uint32_t>(chain.first_error));
      expected.push_back("T" + std::to_string(i) + ": " + own + " " + cause);
    }
    const auto told_by = [&](Dictionary& dictionary) {
      std::vector<std::string> told;
      for (const auto& table : dictionary.GetView(0)->GetTableList()) {
        if (table->GetFieldList()) continue;
        EXPECT_EQ(table->GetLoadFailure(), DictionaryTable::LoadFailure::kFormula);
        const CSErrorInfoPtr& error = table->GetFailureError();
        const std::string cause =
            table->GetCauseFormulaName().empty() ? "-" : ToUtf8(table->GetCauseFormulaName());
        told.push_back(ToUtf8(table->GetName()) + ": " + ToUtf8(table->GetFailedFormulaName()) + " " + cause +
                       " " + std::to_string(error ? static_cast<uint32_t>(error->code()) : 0));
      }
      return told;
    };
    EXPECT_EQ(told_by(Load(builder)), expected);
    const CompileFailuresOffScope forgetful;
    EXPECT_EQ(told_by(Load(builder)), expected);
  }
}

// A failure stands only for as long as the texts and the names that it was found with.
TEST_F(TableChainTest, AFailureIsFoundAgainOnceAFormulaOrANameIsMended) {
  Dictionary& dictionary = Load(kit::TableChain(kSource, kLength, ChainEnd::kBroken));
  DictionaryTable& first = Table(*dictionary.GetView(0), 0);
  ASSERT_EQ(first.GetFieldList(), nullptr);

  Column(dictionary, u"F" + IntegerText(kLength - 1)).SetFormulaText(u"{A.x}");
  EXPECT_NE(first.GetFieldList(), nullptr);
  EXPECT_EQ(Column(dictionary, u"F0").Compile(), CSErrorCode::kOk);

  // The name that the end of the chain uses comes and goes.
  DictionaryTable& source = *DefaultView(dictionary).FindTableByName(u"A");
  source.SetName(u"B");
  EXPECT_NE(Column(dictionary, u"F0").Compile(), CSErrorCode::kOk);
  source.SetName(u"A");
  EXPECT_EQ(Column(dictionary, u"F0").Compile(), CSErrorCode::kOk);
}

// A formula of table `table` that is shown as `field`.
struct ShownFormula {
  const char16_t* table;
  const char16_t* field;
  const char16_t* formula;
  const char16_t* text;
};

kit::DictionaryBuilder Web(const std::vector<ShownFormula>& shown) {
  kit::DictionaryBuilder builder;
  builder.AddTable(kSource);
  std::vector<kit::ViewTablePlan> tables;
  for (const ShownFormula& field : shown) {
    builder.AddFormula({field.formula, field.text});
    if (tables.empty() || tables.back().name != field.table)
      tables.push_back({field.table, kSource.name, {}});
    tables.back().fields.push_back({field.field, u"@" + CString(field.formula)});
  }
  for (const kit::ViewTablePlan& table : tables) builder.AddToDefaultView(table);
  return builder;
}

struct RepeatedCompiles {
  std::vector<ShownFormula> web;
  std::vector<const char16_t*> compiled;  // in one request
  std::vector<CSErrorCode> codes;
};

// A failure is answered again only where a compile of the formula's own would answer it. Not where that
// compile failed for a table that had failed earlier in the request, and is tried again later; nor where the
// formula failed within another's compile, which entered its cycle elsewhere.
const RepeatedCompiles kRepeatedCompiles[] = {
    {{{u"T0", u"F", u"One", u"1"},
      {u"T0", u"G", u"All", u"{T0.F} + {T2.F} + {T1.F}"},
      {u"T1", u"F", u"Second", u"{T0.F} + {A.x} + {T1.F}"},
      {u"T1", u"G", u"First", u"{T0.F}"},
      {u"T2", u"F", u"None", u"{T1.none}"}},
     {u"First", u"Second", u"First"},
     {FLCompileError::kUnknownObject, FLCompileError::kCircularReference, FLCompileError::kUnknownObject}},
    {{{u"T0", u"F", u"Loop", u"{T3.F} + {T5.F}"},
      {u"T3", u"F", u"Back", u"{T0.F}"},
      {u"T4", u"F", u"Start", u"{T5.F}"},
      {u"T5", u"F", u"Missing", u"{T3.none}"}},
     {u"Start", u"Loop"},
     {FLCompileError::kUnknownObject, FLCompileError::kCircularReference}},
};

TEST_F(TableChainTest, AFailureIsAnsweredAgainOnlyWhereAnOwnCompileWouldAnswerIt) {
  for (const RepeatedCompiles& test : kRepeatedCompiles) {
    const auto compile = [&] {
      Dictionary& dictionary = Load(Web(test.web));
      const FormulaCompileRequest request(DefaultView(dictionary));
      std::vector<CSErrorCode> codes;
      for (const char16_t* name : test.compiled) codes.push_back(Column(dictionary, name).Compile());
      return codes;
    };
    EXPECT_EQ(compile(), test.codes);
    const CompileFailuresOffScope forgetful;
    EXPECT_EQ(compile(), test.codes);
  }
}

// Where a chain is too long to compile whole, the tables near enough its end still load; which ones depends
// on how deep each compile went, which a failure must not be taken from.
TEST_F(TableChainTest, AChainTooLongFailsOnlyWhereItsRestIsTooLong) {
  constexpr int kLongLength = 1010;
  const kit::DictionaryBuilder builder = kit::TableChain(kSource, kLongLength, ChainEnd::kField);
  const auto tables_loaded = [&] {
    Dictionary& dictionary = Load(builder);
    EXPECT_EQ(Table(*dictionary.GetView(0), 0).GetFieldList(), nullptr);
    std::vector<bool> loaded;
    for (int i = 0; i < kLongLength; ++i) loaded.push_back(!IsEmpty(Table(DefaultView(dictionary), i)));
    return loaded;
  };
  // Then the first tables as the catalogue asks for them, each with the code of its formula's compile.
  const auto each_alone = [&] {
    Dictionary& dictionary = Load(builder);
    std::vector<std::string> answers;
    for (int i = 0; i < 12; ++i) {
      answers.push_back(Table(*dictionary.GetView(0), i).GetFieldList() ? "+" : "-");
      answers.push_back(
          std::to_string(static_cast<uint32_t>(Column(dictionary, u"F" + IntegerText(i)).Compile())));
    }
    return answers;
  };
  const std::vector<bool> with_memory = tables_loaded();
  EXPECT_FALSE(with_memory[1]);
  EXPECT_TRUE(with_memory[100]);
  const std::vector<std::string> alone_with_memory = each_alone();
  EXPECT_EQ(alone_with_memory[2 * 8], "-");
  EXPECT_EQ(alone_with_memory[2 * 9], "+");
  const CompileFailuresOffScope forgetful;
  EXPECT_EQ(tables_loaded(), with_memory);
  EXPECT_EQ(each_alone(), alone_with_memory);
}

// A chain too long from a formula fails it again only while none of the chain has been compiled: a compile
// of the formula after one along it nests less deep.
TEST_F(TableChainTest, AChainTooLongFailsAgainOnlyWhileNoneOfItIsCompiled) {
  const kit::DictionaryBuilder builder = kit::TableChain(kSource, 1010, ChainEnd::kField);
  const auto answers = [&] {
    Dictionary& dictionary = Load(builder);
    std::vector<CSErrorCode> codes = {Column(dictionary, u"F0").Compile()};
    {
      const FormulaCompileRequest request(DefaultView(dictionary));
      codes.push_back(Column(dictionary, u"F500").Compile());
      codes.push_back(Column(dictionary, u"F0").Compile());
    }
    codes.push_back(Column(dictionary, u"F0").Compile());
    return codes;
  };
  const std::vector<CSErrorCode> expected = {FLCompileError::kCircularReference, CSErrorCode::kOk,
                                             CSErrorCode::kOk, FLCompileError::kCircularReference};
  EXPECT_EQ(answers(), expected);
  const CompileFailuresOffScope forgetful;
  EXPECT_EQ(answers(), expected);
}

}  // namespace
}  // namespace dictdriver
