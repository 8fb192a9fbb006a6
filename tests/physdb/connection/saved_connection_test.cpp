/*
 * Saves a database connection to a record stream, reads it back and rebuilds the view from it. The
 * stream holds the connection record, an optional metadata source text, the field count, three
 * records for each field and, last, a compressed copy of the dictionary. The readers share one
 * stream and its position, so they are called in that order. Other tests damage, enlarge or hold
 * back parts of the stream to see which faults are tolerated and which make the rebuild fail.
 */
#include "physdb/connection/saved_connection.h"

#include <algorithm>
#include <map>
#include <string>

#include "dictionary/model/formula_field_manager.h"
#include "physdb/connection/database.h"
#include "physdb/connection/field_mapping.h"
#include "physdb/connection/stream_tags.h"
#include "platform/folders.h"
#include "tests/kit/faulty_file_system.h"
#include "tests/kit/platform_fakes.h"
#include "tests/physdb/connection/shop_fixture.h"
#include "tolib/compression.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;
using Tag = DataSourceStreamTag;

// Frames the records into one run of bytes; Records below is its inverse, so a test can take a
// stream apart, change a record and put it together again.
Bytes Framed(const std::vector<Record>& records) {
  CSBufferRecordStream stream;
  for (const Record& record : records) stream.WriteRecord(record.tag, record.data);
  return stream.TakeBytes();
}

std::vector<Record> Records(ByteView bytes) {
  std::vector<Record> records;
  // The loop ends at the first read that fails, whether at the end of the data or for another
  // reason.
  CSMemoryRecordStream stream(bytes);
  while (CSResult<Record> record = stream.ReadRecord()) records.push_back(*std::move(record));
  return records;
}

CSResult<LogonState> ReadState(const Bytes& record) {
  const Bytes bytes = Framed({{1, record}});
  CSMemoryRecordStream stream(bytes);
  return ReadSavedConnection(stream);
}

CSResult<RestoredView> Rebuild(ByteView bytes) {
  CSMemoryRecordStream stream(bytes);
  // These two reads bring the stream to the field count, which the rebuild needs. The count is
  // taken without a check, so the bytes must be sound up to there.
  EXPECT_TRUE(ReadSavedConnection(stream) && ReadMetadataSourceText(stream));
  return RebuildConnectionFromStream(stream, *ReadSavedFieldCount(stream));
}

// Without a state the paths are worked out from the report folder and the dictionary path given
// here. With one, its own paths are kept and the text "abc" is saved as the metadata source.
Bytes Save(DictionaryView& view, LogonState* state = nullptr) {
  CSBufferRecordStream stream;
  EXPECT_TRUE(SaveDatabaseToStream(&view, state, u"abc", u"D:\\Reports\\", u"D:\\Dicts\\Main.dc5", stream));
  return stream.TakeBytes();
}

// The short fields are cut between two characters. A long field keeps its path whole, or else nothing of it
// nor of its short form, so that no reader is led to another file.
TEST(ConnectionRecord, KeepsAPathWholeOrNotAtAll) {
  const kit::ScopedCodePage japanese(932);
  const CString wide(100, u'日');
  const CString narrow(300, u'x');
  const Bytes record = BuildSavedConnectionRecord({wide, narrow, 0x01020304, wide, narrow});
  // Two short fields of 80 bytes, a 4-byte view number at 160 and two long fields of 260 bytes at
  // 164 and 424 make 684. The number is stored with its low byte first, hence the 4.
  EXPECT_EQ(record.size(), 684U);
  EXPECT_EQ(record[160], 4);
  // Each wide character takes two bytes here. The short field holds 39 of them, 78 bytes, as a
  // 40th would leave no room for the terminator; the long field holds all 200 bytes. The 300 bytes
  // of the narrow path fit neither, so both its forms are empty.
  EXPECT_EQ(*ReadState(record), (LogonState{wide.substr(0, 39), {}, 0x01020304, wide, {}}));

  const auto kept = [](const CString& path) {
    return ReadState(BuildSavedConnectionRecord({path, path, 0, path, path}))->relative_path;
  };
  // 258 bytes are the most that cannot have been cut.
  for (const CString& path : {CString(258, u'x'), CString(129, u'日'), CString(u"D:\\Журнал.dc5")})
    EXPECT_EQ(kept(path), path);
  // In turn: a letter that code page 932 lacks, 259 bytes, 129 * 2 + 1 = 259 bytes again, and a
  // zero inside the path, which would end it early for a reader.
  const CString past_the_code_page[] = {CString(u"D:\\Jøurnal.dc5"), CString(259, u'x'),
                                        CString(129, u'日') + u"x", CString(u"a\0b", 3)};
  for (const CString& path : past_the_code_page) EXPECT_EQ(kept(path), u"");
  // The code page in force at saving decides: 1252 has the ø that 932 lacks, but no Cyrillic
  // letters.
  const kit::ScopedCodePage western(1252);
  EXPECT_EQ(kept(u"D:\\Jøurnal.dc5"), u"D:\\Jøurnal.dc5");
  EXPECT_EQ(kept(u"D:\\Журнал.dc5"), u"");
}

TEST(ConnectionRecord, IsKnownByItsLength) {
  // Texts that end one short of their fields. One that fills its field may have been cut, and is read as
  // none.
  const auto record = [](size_t size, size_t short_length, size_t long_length) {
    Bytes bytes(size, 'a');
    // Ends the two short texts, which start at 0 and 80. The long ones start at 164 and 424 and
    // exist from 684 bytes on.
    bytes[short_length] = bytes[80 + short_length] = 0;
    if (size >= 684) bytes[164 + long_length] = bytes[424 + long_length] = 0;
    return bytes;
  };
  const CString short_text(78, u'a');
  // 164 bytes are the short form, and 683 still count as short, being one byte under the long
  // form. The short texts then serve as the long paths too.
  for (const size_t size : {164, 683}) {
    EXPECT_EQ(*ReadState(record(size, 78, 0)),
              (LogonState{short_text, short_text, 0x61616161, short_text, short_text}));
    // With no terminator anywhere the texts read as empty, but the view number is still taken:
    // four times 'a', 0x61.
    EXPECT_EQ(*ReadState(Bytes(size, 'a')), (LogonState{{}, {}, 0x61616161, {}, {}}));
  }
  EXPECT_EQ(ReadState(record(684, 78, 258))->relative_path, CString(258, u'a'));
  EXPECT_EQ(ReadState(Bytes(684, 'a'))->relative_path, u"");
  EXPECT_EQ(ReadState(Bytes(1364, 'a'))->relative_path, u"");
  // From 1364 to 1365 bytes the outcome changes from a record that is read to an empty state
  // without an error. The lengths below are refused outright.
  EXPECT_EQ(*ReadState(Bytes(1365, 'a')), LogonState());
  for (const size_t size : {0, 163, 685, 1363})
    EXPECT_EQ(ReadState(Bytes(size, 'a')).code(), kGeneralFailure);
}

TEST(LogonData, OptionalAndShortRecords) {
  const Bytes bytes =
      Framed({{Tag::kMetadataSource, {'a', 'b'}}, {Tag::kFieldCount, {7}}, {Tag::kMetadataSource, {}}});
  CSMemoryRecordStream stream(bytes);
  // The next record is a metadata source, so the count is refused and the record stays in the
  // stream for the call after it.
  EXPECT_EQ(ReadSavedFieldCount(stream).code(), kGeneralFailure);
  EXPECT_EQ(*ReadMetadataSourceText(stream), u"ab");
  // A missing source text is no error: the call returns no value and leaves the field count
  // unread.
  EXPECT_EQ(*ReadMetadataSourceText(stream), std::nullopt);
  // A count record of one byte is accepted and read as 7.
  EXPECT_EQ(*ReadSavedFieldCount(stream), 7);
  // An empty record of the right tag is an error, unlike a missing one, and asking again does not
  // change that.
  EXPECT_EQ(ReadMetadataSourceText(stream).code(), kGeneralFailure);
  EXPECT_EQ(ReadMetadataSourceText(stream).code(), kGeneralFailure);
}

TEST(LogonData, AFieldGroupIsWholeOrAbsent) {
  const PhysDbFieldMapping mapping{1, 2, u"x.y.z", u"s", DB_TYPE_STRING, 0x0304, 5, true};
  PhysDbFieldMapping oversized = mapping;
  oversized.source_name.resize(70000, u's');
  CSBufferRecordStream stream;
  // A source name of 70000 characters cannot be written. The three records counted below all come
  // from the second call, so the failed group left nothing behind, not even its name.
  EXPECT_NE(WriteFieldMappingRecords(stream, oversized), kOk);
  ASSERT_EQ(WriteFieldMappingRecords(stream, mapping), kOk);

  std::vector<Record> records = Records(stream.bytes());
  ASSERT_EQ(records.size(), 3U);
  // Low byte first: the two numbers in 4 bytes each, then type, value size, 5 and the flag in 2
  // bytes each. 0x0304 therefore appears as 4, 3 at offset 10.
  EXPECT_EQ(records[1].data, (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 11, 0, 4, 3, 5, 0, 1, 0}));
  EXPECT_EQ(records[2].data, (Bytes{'s', 0, 0}));

  // A mapping record of 12 bytes instead of 16 and a record with an unknown tag come between the
  // name and the true mapping. The reader passes over both and still finds the whole group.
  records.insert(records.begin() + 1, {{Tag::kFieldMapping, Bytes(12)}, {99, Bytes(16)}});
  const Bytes littered = Framed(records);
  CSMemoryRecordStream reader(littered);
  EXPECT_EQ(*ReadFieldMappingGroup(reader), mapping);
  EXPECT_EQ(ReadFieldMappingGroup(reader).code(), kGeneralFailure);
}

using SavedConnection = ShopTest;

TEST_F(SavedConnection, NamesTheFileListsTheFieldsAndEmbedsTheModel) {
  const std::vector<Record> records = Records(Save(View()));
  // Two records at the head, three for each of the nine fields and one for the copy.
  ASSERT_EQ(records.size(), 2 + 3 * 9 + 1U);
  const LogonState state = *ReadState(records[0].data);
  EXPECT_EQ(state.path, u"D:\\Dicts\\Main.dc5");
  EXPECT_EQ(state.relative_path, u"..\\Dicts\\Main.dc5");
  EXPECT_EQ(state.view_id, View().GetID());
  EXPECT_EQ(records[1].data, (Bytes{9, 0}));
  // The groups start at record 2, so record 5 is the name in the second group.
  EXPECT_EQ(TerminatedChars(records[5].data), "Customers.Age");
  EXPECT_EQ(records.back().tag, Tag::kEmbeddedDictionary);
}

TEST_F(SavedConnection, OneFromLogonDataKeepsItsPathsAndItsSource) {
  LogonState state{u"a", u"b", 0, u"c", u"d"};
  const std::vector<Record> records = Records(Save(View(), &state));
  // Just the view number is replaced, by that of the view being saved. The paths that Save passes
  // do not override those of the state.
  EXPECT_EQ(*ReadState(records[0].data), (LogonState{u"a", u"b", View().GetID(), u"c", u"d"}));
  EXPECT_EQ(records[1].data, (Bytes{'a', 'b', 'c', 0, 0, 0, 0}));
}

TEST_F(SavedConnection, IsRebuiltWithoutAnyFileAndSavedAgain) {
  dictionary_->SetFlag(true);
  const Bytes saved = Save(View());
  // Lets go of the original and its temporary file, so what follows can draw on the saved bytes
  // alone.
  dictionary_ = nullptr;
  EXPECT_TRUE(kit::TemporaryFilesInUse().empty());

  const CSResult<RestoredView> first = Rebuild(saved);
  const CSResult<RestoredView> second = Rebuild(saved);
  ASSERT_TRUE(first && second);
  // Two rebuilds of the same bytes give separate dictionaries that share nothing by identity.
  EXPECT_NE(first->dictionary, second->dictionary);
  EXPECT_NE(first->view->FindFieldByQualifiedName(u"Computed.Twice"), nullptr);
  EXPECT_EQ(first->view->GetLinkCount(), 2U);
  const CSResult<RestoredView> third = Rebuild(Save(*first->view));
  ASSERT_TRUE(third);
  // After two rounds of rebuilding and saving the number of records is unchanged, so no field was
  // lost or doubled.
  EXPECT_EQ(Records(Save(*third->view)).size(), Records(saved).size());
}

TEST_F(SavedConnection, ADamagedCopyIsRefused) {
  std::vector<Record> records = Records(Save(View()));
  Bytes cut_short = Framed(records);
  // The complete copy is followed by the first 10 bytes of another record. A broken end is enough
  // to refuse the whole, even though the model before it is intact.
  AppendBytes(cut_short, ByteView(Framed({records.back()})).first(10));
  EXPECT_EQ(Rebuild(cut_short).code(), kDictionaryNotLoaded);
  // Here the framing is sound, but the compressed data inside it stops after 40 bytes. Below, the
  // copy is missing altogether.
  records.back().data.resize(40);
  EXPECT_EQ(Rebuild(Framed(records)).code(), kDictionaryNotLoaded);
  records.pop_back();
  EXPECT_EQ(Rebuild(Framed(records)).code(), kDictionaryNotLoaded);
}

TEST_F(SavedConnection, ACopyThatExpandsTooFarIsRefused) {
  kit::FakeSettings settings;
  settings.Set(platform::kSystemSection, u"ExpansionLimit", u"1");
  const Bytes saved = Save(View());
  // The ordinary copy passes under this limit, so the refusals below come from the added blanks.
  ASSERT_TRUE(Rebuild(saved));
  // Blanks behind the model read as records that nobody asks for.
  const auto with_blanks = [&](size_t blanks, size_t per_record) {
    CSBufferRecordStream stream;
    // The saved bytes end with the copy, so further records with the same tag count as its
    // continuation.
    stream.WriteFramedRecords(saved);
    for (size_t left = blanks, piece = 0; left > 0; left -= piece) {
      piece = std::min(left, per_record);
      EXPECT_TRUE(CompressBufferToRecord(stream, Tag::kEmbeddedDictionary, Bytes(piece, ' ')));
    }
    return stream.TakeBytes();
  };
  // Half a megabyte more is accepted and 8 MB are not, although blanks compress to very little:
  // what counts is the expanded size.
  EXPECT_TRUE(Rebuild(with_blanks(1 << 19, kCompressionChunkSize)));
  EXPECT_EQ(Rebuild(with_blanks(8 << 20, kCompressionChunkSize)).code(), kDictionaryNotLoaded);
  // A single record may expand to one chunk at most, and this one is a byte over.
  EXPECT_EQ(Rebuild(with_blanks(kCompressionChunkSize + 1, kCompressionChunkSize + 1)).code(),
            kDictionaryNotLoaded);
}

// The logon data with `count` formulas of a few bytes each at the head of its copy: a model that costs far
// more than its records.
Bytes WithTinyFormulas(ByteView saved, size_t count) {
  using ModelTag = DictionaryModelStreamTag;
  std::vector<Record> records = Records(saved);
  // The first record of the copy. The iterator is used again near the end, so the list of records
  // must not change in between.
  const auto copy = std::ranges::find(records, Tag::kEmbeddedDictionary, &Record::tag);
  const Bytes chunks = Framed({copy, records.end()});
  CSMemoryRecordStream chunk_stream(chunks);
  CSBufferRecordStream model;
  ExpansionBudget budget;
  // Undoes the compression to get at the model's own records.
  EXPECT_TRUE(ExpandRecordsToFile(chunk_stream, Tag::kEmbeddedDictionary, model.file(), budget));

  std::vector<Record> model_records = Records(model.bytes());
  std::vector<Record> formulas;
  const auto text = [](const std::string& chars) { return Bytes(chars.begin(), chars.end() + 1); };
  for (size_t i = 0; i < count; ++i) {
    const std::string name = "F" + std::to_string(i);
    // Four records make one formula, and its name appears in two of them, as formula and as field.
    formulas.insert(formulas.end(), {{static_cast<RecordTag>(ModelTag::kFormulaName), text(name)},
                                     {static_cast<RecordTag>(ModelTag::kFormulaText), text("1")},
                                     {static_cast<RecordTag>(ModelTag::kFieldName), text(name)},
                                     {static_cast<RecordTag>(ModelTag::kFieldHelpText), text("")}});
  }
  // After the dictionary's header, its name and its help text.
  model_records.insert(model_records.begin() + 3, formulas.begin(), formulas.end());
  CSMemoryFile plain(Framed(model_records));
  CSBufferRecordStream logon_data;
  // Everything before the copy goes over unchanged. The field count and the groups therefore do
  // not mention the new formulas, which exist in the model alone.
  EXPECT_EQ(logon_data.WriteFramedRecords(Framed({records.begin(), copy})), CSErrorCode::kOk);
  EXPECT_TRUE(CompressFileToRecords(logon_data, Tag::kEmbeddedDictionary, plain));
  return logon_data.TakeBytes();
}

// Its records expand to 880 KB, but their model would cost some 30 MB.
TEST_F(SavedConnection, ACopyWhoseModelCostsTooMuchIsRefused) {
  kit::FakeSettings settings;
  settings.Set(platform::kSystemSection, u"ExpansionLimit", u"1");
  const Bytes saved = Save(View());
  // A hundred formulas added in the same way load, down to the last one, F99. That shows the 20000
  // below are refused for their number and not for their form.
  const CSResult<RestoredView> few = Rebuild(WithTinyFormulas(saved, 100));
  ASSERT_TRUE(few);
  EXPECT_NE(few->view->GetFormulaFieldManager().FindFormulaByName(u"F99"), nullptr);
  EXPECT_EQ(Rebuild(WithTinyFormulas(saved, 20000)).code(), kDictionaryNotLoaded);
}

TEST_F(SavedConnection, ACopyHoldsNoLongerFormulaTextsThanADictionaryFile) {
  const auto copy_with = [&](const CString& text) {
    View().GetFormulaFieldManager().FindFormulaByName(u"Seven")->SetFormulaText(text);
    return Rebuild(Save(View()));
  };
  // As deep as the 1535 characters of a file allow, and one character more.
  const CString deepest = CString(767, u'(') + u'7' + CString(767, u')');
  const CSResult<RestoredView> copy = copy_with(deepest);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->view->GetFormulaFieldManager().FindFormulaByName(u"Seven")->GetFormulaText(), deepest);
  EXPECT_EQ(copy_with(CString(767, u'(') + u"77" + CString(767, u')')).code(), kDictionaryNotLoaded);
}

TEST_F(SavedConnection, OnlyTheFirstRecordsAreEssential) {
  // The number of writes that succeed before the disk is full. With 0 or 1 the save fails; with 2
  // or 3 it reports success although later records could not be written.
  for (int allowed = 0; allowed < 4; ++allowed) {
    const CString path = folder_.Write(u"logon", {});
    const kit::FaultyFileSystem disk([&, writes = 0](kit::FileOperation operation, TextView file) mutable {
      // The file and the operation are tested first, so that writes to other files and other
      // operations on this one do not use up the allowance.
      const bool fails = operation == kit::FileOperation::kWrite && file == path && ++writes > allowed;
      return fails ? std::optional(FileError::kDiskFull) : std::nullopt;
    });
    EXPECT_EQ(SaveDatabaseToStream(&View(), nullptr, {}, {}, u"a.dc5",
                                   **CreateFileRecordStream(path, OpenFlags::kWrite)),
              allowed >= 2);
  }
  CSBufferRecordStream stream;
  // Without a view there is nothing to save, and the call reports failure.
  EXPECT_FALSE(SaveDatabaseToStream(nullptr, nullptr, {}, {}, {}, stream));
}

TEST_F(SavedConnection, ACopyThatCannotBeCompressedIsLeftOutWhole) {
  // There is no compression module beside this program.
  UnloadCompressionLibrary();
  // The module is looked for beside the driver. Pointing that path at this program makes the
  // search fail, provided that a module already loaded has been dropped first.
  platform::SetDriverPathFrom(reinterpret_cast<const void*>(&Records));
  PhysDbDatabase database;
  database.SetView(&View());
  CSBufferRecordStream stream;
  EXPECT_EQ(database.EmbedDictionary(stream), kDictionaryNotLoaded);
  // The failure must leave no part of a copy in the stream, since a partial one would be refused
  // when read. The save as a whole goes on without it and ends with the last field's source name.
  EXPECT_TRUE(stream.bytes().empty());
  EXPECT_EQ(Records(Save(View())).back().tag, Tag::kFieldSourceName);
  // The path holds for the whole process, so it is put back for the tests that run later.
  platform::SetDriverPathFrom(nullptr);
}

// The estimate of a text may exceed the record's 16 bits.
TEST_F(SavedConnection, AValueSizeThatDoesNotFitIsSavedAsTheLargest) {
  dictionary_ = Open(Shop().AddFormula({u"Long", u"Space(35000) + ToText({Items.Price})"}));
  std::map<std::string, uint16_t> sizes;
  const std::vector<Record> records = Records(Save(View()));
  // Stops one short of the end because the record after each name is read as well.
  for (size_t i = 0; i + 1 < records.size(); ++i) {
    if (records[i].tag != Tag::kFieldName) continue;
    // The mapping record follows its name directly. Two numbers of 4 bytes and a type of 2 come
    // before the value size, which puts it at 10.
    sizes[std::string(TerminatedChars(records[i].data))] = LoadLittle<uint16_t>(records[i + 1].data, 10);
  }
  ASSERT_GT(View().FindFieldByQualifiedName(u"Computed.Long")->GetValueSize(), 0xFFFFU);
  // The size is held at the largest value and not wrapped: 70000, for example, would otherwise be
  // saved as 4464. A size that fits is saved as it is.
  EXPECT_EQ(sizes.at("Computed.Long"), 0xFFFF);
  EXPECT_EQ(sizes.at("Computed.Twice"), View().FindFieldByQualifiedName(u"Computed.Twice")->GetValueSize());
}

TEST_F(SavedConnection, TheCountIsThatOfTheGroupsThatFollow) {
  DictionaryTable& table = *Field(u"Notes.Code").GetTable();
  // Together with the nine fields there are now 66009, more than the 2-byte count can hold.
  for (int i = 0; i < 66000; ++i) table.AddField(table.GetField(0)->CopyFor(table));
  const std::vector<Record> records = Records(Save(View()));
  EXPECT_EQ(records[1].data, (Bytes{0xFF, 0xFF}));
  // The groups stop at 65535 as well, so the count still tells a reader how many follow. Cut to 16
  // bits it would be 473, and the remaining groups would be left where the copy is expected.
  EXPECT_EQ(std::ranges::count(records, Tag::kFieldName, &Record::tag), 65535);
}

}  // namespace
}  // namespace dictdriver
