#include <cstdint>
#include <utility>

#include "dictionary/model/formula_field_manager.h"
#include "dictionary/storage/model_allowance.h"
#include "tests/dictionary/model/model_fixture.h"
#include "tests/kit/costly_models.h"

namespace dictdriver {
namespace {

using AllowanceTest = ModelTest;

uint64_t Spent(Dictionary& dictionary) { return ExpansionLimit() - dictionary.GetAllowance().left(); }

// A file and its saved copy make the same objects of the same texts, and pay for them alike.
TEST_F(AllowanceTest, TheFileAndItsSavedCopyPayForTheSameTexts) {
  constexpr uint16_t kIndexes = 50;
  const auto with_indexes = [](size_t text_length) {
    kit::DictionaryRows rows = Shop().Rows();
    PhysicalTableRecord& table = rows.physical_tables.front();
    for (uint16_t i = 1; i <= kIndexes; ++i) {
      const uint32_t id = 9000 + i;
      rows.indexes.push_back({.id = id,
                              .name = u"I" + IntegerText(i),
                              .expression = CString(text_length, u'e'),
                              .index_file_name = CString(text_length / 2, u'f'),
                              .tag_name = CString(text_length / 4, u't')});
      rows.physical_table_indexes.push_back({table.id, id, static_cast<uint16_t>(table.index_count + i)});
    }
    table.index_count += kIndexes;
    return rows;
  };
  const auto spent = [&](size_t text_length) {
    const RefPtr<Dictionary> file = Open(with_indexes(text_length));
    const RefPtr<Dictionary> copy = Restore(Save(*file).value());  // saving loads the whole model
    return std::pair(Spent(*file), Spent(*copy));
  };
  const auto [file_with_short_texts, copy_with_short_texts] = spent(0);
  const auto [file_with_long_texts, copy_with_long_texts] = spent(240);
  const uint64_t texts = kIndexes * TextCost(CString(240 + 120 + 60, u'x'));
  EXPECT_GE(file_with_long_texts - file_with_short_texts, texts);
  EXPECT_GE(copy_with_long_texts - copy_with_short_texts, texts);
}

// Formulas whose texts the allowance pays for, but not their code as well. A compile makes the code anew in
// place of the last, and pays only for what it adds.
TEST_F(AllowanceTest, CompiledCodeIsPaidForOnce) {
  settings_.Set(platform::kSystemSection, u"ExpansionLimit", u"1");
  const auto compiles = [](Dictionary& dictionary, int formula) {
    return !Failed(Column(dictionary, u"F" + IntegerText(formula)).Compile());
  };
  Dictionary& one = Load(kit::WithLongFormulas(kit::OneSmallTable(), 1, 1535));
  for (int attempt = 0; attempt < 200; ++attempt) ASSERT_TRUE(compiles(one, 0)) << attempt;

  constexpr int kFormulas = 80;
  Dictionary& many = Load(kit::WithLongFormulas(kit::OneSmallTable(), kFormulas, 1535));
  int compiled = 0;
  while (compiled < kFormulas && compiles(many, compiled)) ++compiled;
  EXPECT_GT(compiled, 0);
  EXPECT_LT(compiled, kFormulas);
  EXPECT_TRUE(many.GetAllowance().HasRunOut());
}

}  // namespace
}  // namespace dictdriver
