/*
 * Gives schema tests a dictionary that is built from rows, written to a temporary folder as a
 * container image, unpacked by the storage and read into a table list. A test calls Load first and
 * then asks Use for a table by name. The public members hold what the overrides answer, so a test
 * can set them or look at them afterwards.
 */
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "dictionary/storage/dictionary_storage.h"
#include "physdb/schema/table_kinds.h"
#include "physdb/schema/table_list.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/temporary_directory.h"
#include "tolib/compression.h"

namespace dictdriver {

// As much of a dictionary as its physical tables need.
class TestDictionary final : public PhysDbDictionary {
 public:
  // The rows need at least one header, since front() is read unchecked. The chain stops at the
  // first step that fails, but CloseTables runs either way.
  bool Load(const kit::DictionaryRows& rows) {
    version = rows.header.front().version;
    GetTables().SetTablesWithoutFiles(false);
    const bool loaded = storage_.Unpack(folder_.Write(u"test.dc5", kit::ContainerImage(rows).ToBytes())) &&
                        GetTables().OpenPhysicalPartTables(storage_.GetTempBaseName()) &&
                        GetTables().OpenViewPartTables(storage_.GetTempBaseName()) &&
                        tables.LoadFromDictionary();
    GetTables().CloseTables();
    return loaded;
  }
  bool Load(const kit::DictionaryBuilder& builder) { return Load(builder.Rows()); }

  // The table, with its fields and indexes loaded.
  template <typename Table = PhysDbTable>
  Table& Use(TextView name) {
    // The cast is to a reference, so a table of another kind than Table throws std::bad_cast
    // instead of giving null. A failed BeginUse is recorded as a test failure, yet the table is
    // still returned.
    auto& table = dynamic_cast<Table&>(*tables.FindTableByName(name));
    EXPECT_TRUE(table.BeginUse());
    return table;
  }

  // Counts up before answering, so the first ID handed out is 1001.
  uint32_t NextID() override { return ++last_id; }
  DictionaryVersion GetVersion() const override { return version; }
  const FilePath* GetFilePath() const override { return &path; }
  void SetModified() override { modified = true; }
  bool HasMetadataComponent() const override { return has_component; }
  DictionaryTableSet& GetTables() override { return storage_.GetTables(); }
  bool ChargeModel(size_t bytes) override { return GetTables().GetAllowance().Charge(bytes); }

  uint32_t last_id = 1000;
  DictionaryVersion version;
  FilePath path{u"D:\\dict\\test.dc5"};
  bool modified = false;
  bool has_component = false;
  // Built before folder_ and storage_, which are declared below, so its constructor must not call
  // back into GetTables().
  PhysDbTableList tables{*this};

 private:
  // Declared before storage_ and so destroyed after it: the folder is still there while the
  // storage cleans up.
  kit::TemporaryDirectory folder_;
  DictionaryStorage storage_;
};

// The tables "File", "DictLoc", "DirLoc" and "Server", each with the fields Id, Name and City and two
// indexes.
inline kit::DictionaryBuilder AllKindsOfTable() {
  kit::SourcePlan dict_loc = kit::AtDictionaryLocation(u"D:\\data\\file.ddf", u"lgdict");
  dict_loc.location.session_user_id = u"owner";
  dict_loc.location.dictionary_location_relative = u"..\\data\\";
  kit::SourcePlan dir_loc = kit::AtDirectoryLocation(u"D:\\data\\all.dir", u"lgpcdb", u"admin");
  dir_loc.location.relative_directory = u"inner";

  kit::DictionaryBuilder builder;
  const auto add = [&](const char16_t* name, const kit::SourcePlan& source) {
    // The indexes name their columns, so those names must match the fields in the line above them.
    builder.AddTable(
        {name,
         source,
         {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 40, u"In full"}, {u"City", DB_TYPE_STRING, 20}},
         {{.columns = {u"Id"}, .unique = true}, {.columns = {u"Name", u"City"}}}});
  };
  add(u"File", kit::InFile(u"D:\\data\\file.dbf"));
  add(u"DictLoc", dict_loc);
  add(u"DirLoc", dir_loc);
  add(u"Server", kit::OnServer(u"lgodbc", u"main", u"shop", u"ann\nsecret"));
  return builder.ShuffleRows();
}

}  // namespace dictdriver
