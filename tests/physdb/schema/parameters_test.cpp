/*
 * Checks a server table's parameter in each form it can take: a description, a saved record, a
 * dictionary row and an object of the metadata component. The description limit_ is the common
 * measure, since each route has to end in a parameter that describes itself in the same way. The
 * parsing and writing of values is tested first, on descriptions alone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/contracts/metadata.h"
#include "tests/physdb/schema/test_dictionary.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver {
namespace {

using enum PhysDbSqlType;

TEST(ParamDescription, ValuesAreParsedAndWrittenByType) {
  // No written text means that parsing has to fail. Numbers lose outer spaces and leading zeros,
  // so -012 becomes -12, while a VarChar keeps its blanks. With two decimal digits 1.5 is written
  // as 1.50, but an integer refuses it and does not round.
  const struct {
    PhysDbSqlType type;
    TextView text;
    std::optional<TextView> written;
  } cases[] = {
      {kInteger, u" -012 ", u"-12"},    {kInteger, u"1.5", std::nullopt}, {kDecimal, u"1.5", u"1.50"},
      {kDouble, u"many", std::nullopt}, {kVarChar, u" a ", u" a "},       {kDecimal, u"QVXNull", u"QVXNull"},
  };
  for (const auto& c : cases) {
    PhysDbParamDescription description{.sql_type = c.type, .decimal_digits = 2, .nullable = true};
    const std::optional<PhysDbParamValue> value = description.ParseValue(c.text);
    ASSERT_EQ(value.has_value(), c.written.has_value()) << ToUtf8(c.text);
    if (!value) continue;
    description.SetValue(*value);
    EXPECT_EQ(description.GetValueText(), c.written) << ToUtf8(c.text);
  }

  // Without nullable the null marker is an ordinary text.
  PhysDbParamDescription required{.sql_type = kChar};
  required.SetValue({u"QVXNull"});
  EXPECT_FALSE(required.is_null);
  EXPECT_EQ(PhysDbParamDescription{.sql_type = kBigInt}.GetEngineValueType(), DB_TYPE_STRING);
  EXPECT_EQ(PhysDbParamDescription{.sql_type = PhysDbSqlType{99}}.GetSqlTypeName(), u"UNKNOWN");
}

class Parameters : public ::testing::Test {
 protected:
  TestDictionary dictionary_;
  // Built from dictionary_.tables, so it has to be declared after dictionary_.
  PhysDbServerTable table_{dictionary_.tables, 5};
  const std::vector<PhysDbParamDescription> limit_ = {
      {.sql_type = kTinyInt, .name = u"Limit", .column_size = 9, .decimal_digits = 2, .values = {{u"42"}}}};
};

TEST_F(Parameters, GoFromDescriptionsThroughTheirRecordAndBack) {
  table_.AddParametersFromDescriptions(limit_);
  EXPECT_EQ(table_.DescribeParameters(), limit_);

  CSBufferRecordStream written;
  ASSERT_TRUE(table_.GetParameter(0)->WriteToStream(written));
  const ByteView record = written.bytes().subspan(kRecordHeaderSize);
  ASSERT_EQ(record.size(), 654U);
  // Numbers have their low byte first: the id 0x3E9, the type 0xFFFA or -6, a value length of 4
  // bytes, the column size 9 and two decimal digits. The name follows from offset 14, in UTF-16.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 16),
            (Bytes{0xE9, 3, 0, 0, 0xFA, 0xFF, 4, 0, 9, 0, 0, 0, 2, 0, 'L', 0}));
  // The name has 128 bytes, from 14 to 142, and the value has the remaining 512 up to 654.
  EXPECT_EQ(record[142], '4');

  PhysDbParameter copy(table_, kProvisionalID);
  CSMemoryRecordStream stream(written.bytes());
  ASSERT_TRUE(copy.ReadFromStream(stream));
  EXPECT_EQ(copy.MakeDescription(), limit_[0]);

  // One byte more than the record has room for, so the write has to fail.
  copy.SetValueLength(513);
  EXPECT_FALSE(copy.WriteToStream(written));
}

// Plays the component's side. Each getter fills its target and then uses up one answer, so a test
// can choose how many calls succeed; a late failure comes with a target that is already set.
struct LimitParameter : Implements<MetadataParameter> {
  HRESULT GetName(CString& name) override { return Give(name, u"Limit"); }
  HRESULT GetTypeCode(CString& code) override { return Give(code, u"-6"); }
  HRESULT GetValueLength(uint16_t& bytes) override { return Give(bytes, 4); }
  HRESULT GetPrecision(CString& precision) override { return Give(precision, u"9"); }
  HRESULT GetScale(CString& scale) override { return Give(scale, u"2"); }
  // Longer than the 4 bytes announced above, which hold two UTF-16 characters, so the loader has
  // to cut it to 42.
  HRESULT GetValue(CString& value) override { return Give(value, u"4299"); }

  template <typename Target, typename Value>
  HRESULT Give(Target& target, Value value) {
    target = value;
    return answers_left-- > 0 ? S_OK : E_FAIL;
  }

  int answers_left = 6;
};

TEST_F(Parameters, ComeFromTheirRowOrTheMetadataComponent) {
  PhysDbParameter from_row(table_, kProvisionalID);
  from_row.LoadFromPpmRecord({7, u"Limit", 0xFFFA, 4, 9, 2, u"42"});
  EXPECT_EQ(from_row.MakeDescription(), limit_[0]);

  PhysDbParameter from_component(table_, 0);
  const auto object = MakeRef<LimitParameter>();
  ASSERT_TRUE(from_component.LoadFromComponent(*object));
  EXPECT_EQ(from_component.MakeDescription(), limit_[0]);
  // Five answers for six getters: one failed call is enough to fail the whole load.
  object->answers_left = 5;
  EXPECT_FALSE(from_component.LoadFromComponent(*object));
}

}  // namespace
}  // namespace dictdriver
