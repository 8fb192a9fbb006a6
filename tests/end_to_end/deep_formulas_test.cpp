// Formulas as deep as their texts allow, read by a host whose thread has a stack of 256 KB.
#include "tests/end_to_end/fixture.h"
#include "tests/kit/imploded.h"
#include "tests/kit/small_stack.h"

namespace dictdriver::kit {
namespace {

using testing::AnyOf;

// Of a formula's text, in a dictionary file.
constexpr size_t kLongestStoredText = 1535;

CString Repeat(TextView text, size_t count) {
  CString repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

// `open` and `close` as often as the longest stored text allows, around `core`.
CString Nested(TextView prefix, TextView open, TextView core, TextView close = {}) {
  const size_t depth = (kLongestStoredText - prefix.size() - core.size()) / (open.size() + close.size());
  return CString(prefix) + Repeat(open, depth) + CString(core) + Repeat(close, depth);
}

struct FramedRecord {
  uint16_t tag;
  Bytes data;
};

std::vector<FramedRecord> ReadRecords(ByteView bytes) {
  std::vector<FramedRecord> records;
  for (ByteReader reader(bytes); !reader.rest().empty();) {
    const auto tag = reader.Read<uint16_t>();
    const ByteView data = reader.Take(reader.Read<uint16_t>());
    records.push_back({tag, Bytes(data.begin(), data.end())});
  }
  return records;
}

Bytes WriteRecords(const std::vector<FramedRecord>& records) {
  Bytes bytes;
  for (const FramedRecord& record : records) {
    AppendLittle<uint16_t>(bytes, record.tag);
    AppendLittle<uint16_t>(bytes, record.data.size());
    AppendBytes(bytes, record.data);
  }
  return bytes;
}

// Logon data whose copy of the dictionary has the formula text `to` where it had `from`: what no driver
// writes, since no dictionary file holds such a text.
Bytes WithFormulaText(ByteView logon_data, std::string_view from, std::string_view to) {
  constexpr uint16_t kCopyTag = 8248;
  constexpr uint16_t kFormulaTextTag = 20511;
  constexpr size_t kChunkSize = 32760;

  std::vector<FramedRecord> records = ReadRecords(logon_data);
  const auto is_copy = [](const FramedRecord& record) { return record.tag == kCopyTag; };
  const auto copy_start = std::ranges::find_if(records, is_copy);
  const auto copy_end = std::find_if_not(copy_start, records.end(), is_copy);
  std::string model;
  for (auto chunk = copy_start; chunk != copy_end; ++chunk) model += Explode(AsChars(chunk->data)).bytes;

  std::vector<FramedRecord> model_records = ReadRecords(AsBytes(model));
  for (FramedRecord& record : model_records) {
    if (record.tag != kFormulaTextTag || TerminatedChars(record.data) != from) continue;
    // A text record holds 2n + 1 bytes for n characters.
    record.data.assign(2 * to.size() + 1, 0);
    std::ranges::copy(to, record.data.begin());
  }
  const std::string changed(AsChars(WriteRecords(model_records)));
  std::vector<FramedRecord> chunks;
  for (size_t start = 0; start < changed.size(); start += kChunkSize) {
    const std::string imploded = Implode(changed.substr(start, kChunkSize)).bytes;
    chunks.push_back({kCopyTag, Bytes(imploded.begin(), imploded.end())});
  }
  records.insert(records.erase(copy_start, copy_end), chunks.begin(), chunks.end());
  return WriteRecords(records);
}

class DeepFormulas : public EndToEnd {
 protected:
  DeepFormulas() { dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People())); }

  // Logs on, from the file or from the logon data, and reads the catalogue and the rows of `query`.
  static Lines Read(const HostProperties& properties, const Bytes& logon_data, const HostQuery& query,
                    Bytes* saved = nullptr) {
    HostSession session;
    Require(session.LogOn(properties, logon_data));
    if (saved) *saved = session.logon_data();
    Lines lines = session.Catalogue();
    for (const std::string& row : Rows(session, query)) lines.push_back(row);
    return lines;
  }

  const HostProperty use_cached_{DB_PROPERTY_USE_CACHED_DICTIONARY, HostValue::Boolean(true)};
};

TEST_F(DeepFormulas, WhatADictionaryCanHoldIsReadOnAHostThreadFromTheFileAndFromLogonData) {
  // Each over a field, so that nothing is folded.
  dictionary_.AddFormula({u"Brackets", Nested({}, u"(", u"{People.Id}", u")")})
      .AddFormula({u"Calls", Nested({}, u"Abs(", u"{People.Id}", u")")})
      .AddFormula({u"Assignments", Nested(u"numberVar k;", u"k:=", u"{People.Id}")})
      .AddFormula({u"Subscripts", Nested(u"numberVar array a:=[1];{People.Id}+", u"a[", u"1", u"]")})
      .AddFormula({u"Branches", Nested(u"numberVar b;", u"if b=0 then ", u"{People.Id}")});
  const HostProperties from_file = {DictionaryAt(WriteDictionary())};
  const HostQuery query{{"People.Id", "Computed.Brackets", "Computed.Calls", "Computed.Assignments",
                         "Computed.Subscripts", "Computed.Branches"}};
  const Lines expected = Read(from_file, {}, query);
  ASSERT_THAT(expected, testing::Contains("1|1|1|1|2|1"));

  Bytes logon_data;
  RunOnHostThread([&] { EXPECT_EQ(Read(from_file, {}, query, &logon_data), expected); });
  remove(PathOf("test.dc5"));
  RunOnHostThread([&] { EXPECT_EQ(Read({use_cached_}, logon_data, query), expected); });
}

TEST_F(DeepFormulas, AChainOfFormulasFailsOnAHostThreadAsAFormulaWithAnErrorDoes) {
  constexpr int kLength = 999;
  AddChainOfFormulas(kLength);
  const HostQuery query{{"People.Id", "Computed.F" + std::to_string(kLength)}};
  LogOn();
  ASSERT_EQ(Rows(query), (Lines{"1|1000", "2|1001"}));

  RunOnHostThread([&] {
    HostSession session;
    Require(session.LogOn({DictionaryAt(PathOf("test.dc5"))}));
    // Where the chain does not compile, every use of it fails, as that of any formula with an error does.
    HostRowset rowset = session.Open(query);
    if (rowset.outcome() == DB_OK) {
      EXPECT_EQ(rowset.Rows(), (Lines{"1|1000", "2|1001"}));
    } else {
      EXPECT_EQ(rowset.outcome(), DB_FAILED);
      EXPECT_THROW(session.Catalogue(), std::runtime_error);
    }
  });

  // Compiled with room to spare, and run on the host thread, where each row may fail alone.
  HostRowset rowset = session_.Open(query);
  RunOnHostThread([&] {
    ASSERT_EQ(rowset.Move(DB_MOVE_FIRST), DB_OK);
    Variant value;
    EXPECT_THAT(rowset.Read(1, value), AnyOf(DB_OK, DB_FAILED));
  });
}

TEST_F(DeepFormulas, LogonDataWhoseCopyHoldsALongerTextThanADictionaryIsRefused) {
  dictionary_.AddFormula({u"Deep", u"{People.Id}"});
  Bytes saved;
  {
    // The copy is read once no handle holds the dictionary.
    HostSession saving;
    Require(saving.LogOn({DictionaryAt(WriteDictionary())}));
    saved = saving.logon_data();
  }
  remove(PathOf("test.dc5"));

  const std::string deep = std::string(5000, '(') + "{People.Id}" + std::string(5000, ')');
  const Bytes hostile = WithFormulaText(saved, "{People.Id}", deep);
  RunOnHostThread([&] {
    HostSession refused;
    EXPECT_EQ(refused.LogOn({use_cached_}, hostile), DB_INVALID_LOGON);
    HostSession restored;
    Require(restored.LogOn({use_cached_}, saved));
    EXPECT_EQ(Rows(restored, {{"Computed.Deep"}}), (Lines{"1", "2"}));
  });
}

}  // namespace
}  // namespace dictdriver::kit
