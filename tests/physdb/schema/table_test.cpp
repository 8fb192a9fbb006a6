/*
 * Checks the table list once it is loaded: lookups by name, id and key fields, lookups after
 * fields were added or removed, and moves to other directories. Further tests cover how server
 * tables compare and update their logons, and the plain text rules for names and paths. The first
 * group shares a fixture with one table of each kind, and the others build what they need.
 */
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

#include "physdb/schema/names.h"
#include "tests/physdb/schema/test_dictionary.h"

namespace dictdriver {
namespace {

class PhysicalTables : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dictionary_.Load(AllKindsOfTable())); }

  TestDictionary dictionary_;
  // Refers into dictionary_, which has to be declared first.
  PhysDbTableList& tables_ = dictionary_.tables;
};

TEST_F(PhysicalTables, FindByNameAndByKeyFields) {
  EXPECT_EQ(tables_.FindTableByName(u"file"), nullptr);
  EXPECT_EQ(tables_.FindTableByFileName(u"file.dbf"), tables_.GetTable(0));

  const PhysDbTable& table = dictionary_.Use(u"File");
  EXPECT_EQ(table.IndexOfFieldByName(u"City"), 2U);
  // A name that is not found, here because of its case, gives 0, which is also the number of the
  // first field.
  EXPECT_EQ(table.IndexOfFieldByName(u"city"), 0U);
  // The order of the key fields does not count, but the whole set does: Name alone and
  // Name,City,Id both find nothing. An empty text gives the first index.
  EXPECT_EQ(table.FindIndexByKeyFields(u"City, Name"), table.GetIndex(1));
  EXPECT_EQ(table.FindIndexByKeyFields(u""), table.GetIndex(0));
  EXPECT_EQ(table.FindIndexByKeyFields(u"Name"), nullptr);
  EXPECT_EQ(table.FindIndexByKeyFields(u"Name,City,Id"), nullptr);
}

TEST_F(PhysicalTables, TheFirstFieldWithAnIdIsFoundAsFieldsComeAndGo) {
  PhysDbTable& last = *tables_.GetTable(3);
  const uint32_t id = last.GetID() + 2;  // the builder numbers the table, its server, then its fields
  PhysDbField* field = tables_.FindFieldByID(id);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetTable(), &last);
  EXPECT_EQ(tables_.FindFieldByID(9999), nullptr);

  PhysDbTable& first = *tables_.GetTable(0);
  // The twin has the id of a field in the last table. Its own table comes earlier in the list, so
  // the next lookup has to return the twin and not the field found before.
  PhysDbField& twin = first.InsertField(std::make_unique<PhysDbField>(&first, id), 0);
  EXPECT_EQ(tables_.FindFieldByID(id), &twin);
  EXPECT_TRUE(first.IsLoaded());
  first.RemoveField(&twin);
  // With the twin gone the lookup has to go back to the field in the last table, and must not
  // return the removed one.
  EXPECT_EQ(tables_.FindFieldByID(id), field);
  EXPECT_TRUE(first.IsLoaded());

  last.RemoveField(field);
  EXPECT_EQ(tables_.FindFieldByID(id), nullptr);
  EXPECT_EQ(last.GetIndex(0)->GetKeyFieldCount(), 0U) << "an index must not point at a field that is gone";
}

TEST_F(PhysicalTables, MoveToOtherDirectories) {
  const PhysDbTable& file = dictionary_.Use(u"File");
  EXPECT_EQ(tables_.CountTablesSharingLocation(dictionary_.Use(u"DirLoc")), 2U);
  // Loading and looking things up is no change to the dictionary.
  EXPECT_FALSE(dictionary_.modified);

  // The second argument chooses the tables by their present directory. File lies there and moves,
  // with its relative directory worked out anew.
  tables_.SetDirectoryOfFileTables(u"D:\\new\\", file.GetFilePath().GetDirectory());
  EXPECT_EQ(file.GetFilePath(), FilePath(u"file.dbf", u"..\\new\\", u"D:\\new\\"));
  EXPECT_EQ(dictionary_.Use(u"DictLoc").GetFilePath().GetDirectory(), u"");
  EXPECT_TRUE(dictionary_.modified);

  tables_.SetDirectoryOfDictionaryTables(u"D:\\dict\\sub\\");
  // The old path has to match with its file name. No table lies at other.dir, so this call moves
  // nothing, and the next one, for all.dir, does.
  tables_.MoveDirectoryTables(FilePath(u"D:\\wrong.dir"), FilePath(u"D:\\data\\other.dir"));
  tables_.MoveDirectoryTables(FilePath(u"D:\\moved.dir"), FilePath(u"D:\\data\\all.dir"));
  tables_.MakeTablePathsRelative();
  EXPECT_EQ(dictionary_.Use<PhysDbDictLocTable>(u"DictLoc").GetLocationPath(),
            FilePath(u"file.ddf", u"sub\\", u"D:\\dict\\sub\\"));
  EXPECT_EQ(dictionary_.Use<PhysDbDirLocTable>(u"DirLoc").GetLocationPath(),
            FilePath(u"moved.dir", u"..\\", u"D:\\"));
}

TEST(ServerTables, ShareAndChangeTheirServer) {
  TestDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(kit::DictionaryBuilder()
                                  .AddTable({u"A", kit::OnServer(u"lgodbc", u"main", u"shop")})
                                  .AddTable({u"B", kit::OnServer(u"LGODBC", u" MAIN", u"stock")})
                                  .AddTable({u"C", kit::OnServer(u"lglite", u"main", u"shop")})
                                  .AddTable({u"D", kit::OnServer(u"lgodbc", u"spare", u"shop")})));
  const auto table = [&](TextView name) -> auto& { return dictionary.Use<PhysDbServerTable>(name); };
  // Module and server names are compared without case or outer spaces. The databases shop and
  // stock differ, which counts only when the match is asked to go as far as the database.
  EXPECT_TRUE(table(u"A").SameConnectionAs(table(u"B")));
  EXPECT_FALSE(table(u"A").SameConnectionAs(table(u"B"), LogonMatch::kDatabase));
  EXPECT_FALSE(table(u"A").SameConnectionAs(table(u"C")));
  EXPECT_EQ(dictionary.tables.CountTablesSharingLocation(table(u"A")), 3U);

  // The change reaches C, although its module is not that of A, and leaves D on its other server
  // alone.
  dictionary.tables.UpdateServerTables({.server_name = u"new"}, *table(u"A").GetLogon());
  EXPECT_EQ(table(u"C").MakeFullPath(), u"new.C");
  EXPECT_EQ(table(u"D").MakeFullPath(), u"spare.D");

  table(u"D").SetConnectionTexts({.server_type = u"other", .server_name = u"", .database_name = u"old"}, 1,
                                 2);
  // Of the three texts given just the database arrives. The server type is unset, and the empty
  // server name leaves spare in place.
  const ServerLogonTexts texts = table(u"D").GetConnectionTexts();
  EXPECT_EQ(texts.server_type, std::nullopt);
  EXPECT_EQ(texts.server_name, u"spare");
  EXPECT_EQ(texts.database_name, u"old");
}

TEST(ServerLogonInfo, AnUnsetTextOrAnotherOwnerDoesNotMatch) {
  const ServerLogonInfo unset({}, 1);
  EXPECT_TRUE(unset.Matches(unset, LogonMatch::kUser));
  // Unset is not the same as empty, so these two do not match even with the same owner.
  EXPECT_FALSE(unset.Matches({{.server_name = u""}, 1}));
  EXPECT_FALSE(unset.Matches({{}, 2}));
  // The user id is looked at only by the match that goes as far as the user.
  EXPECT_TRUE(unset.Matches({{.user_id = u"ann"}, 1}, LogonMatch::kDatabase));
  EXPECT_FALSE(unset.Matches({{.user_id = u"ann"}, 1}, LogonMatch::kUser));
}

TEST(ServerLogonInfo, Update) {
  // The texts are type, server, database, user and password, in this order. An empty update clears
  // the database and leaves the others. The words null and qvxNULL clear the database and the
  // user. A type or server called New gives way even to an empty update, but new, in small
  // letters, stays.
  const struct {
    ServerLogonTexts before, update, after;
  } cases[] = {
      {{u"t", u"s", u"d", u"u", u"p"}, {u"", u"", u"", u"", u""}, {u"t", u"s", u"", u"u", u"p"}},
      {{u"t", u"s", u"d", u"u"}, {u"T", u"S", u"null", u"qvxNULL", u"P"}, {u"T", u"S", u"", u"", u"P"}},
      {{u"New", u"New"}, {u"", u"", u"D"}, {u"", u"", u"D"}},
      {{u"new", u"new"}, {u"", u""}, {u"new", u"new"}},
  };
  const auto tied = [](const ServerLogonTexts& t) {
    return std::tie(t.server_type, t.server_name, t.database_name, t.user_id, t.password);
  };
  for (const auto& c : cases) {
    ServerLogonInfo logon(c.before, 1);
    logon.Update(c.update);
    EXPECT_EQ(tied(logon.GetLogonTexts()), tied(c.after));
  }
}

TEST(Names, EngineNamesHaveNoRefusedCharacter) {
  EXPECT_EQ(SanitizeName(u" Order Lines.2 "), u"Order_Lines_2");
  // There are 29 characters between a and z. Each becomes an underscore of its own, so a run of
  // them is not merged into one.
  EXPECT_EQ(SanitizeName(u"a.:{}()@&$#^!*~|%\", \t\r\n-+></\\`z"), u'a' + CString(29, u'_') + u'z');
  EXPECT_EQ(SanitizeName(u"[a]=b;'?"), u"[a]=b;'?");
}

TEST(Names, OnlyWhatLooksLikeAPathIsSplit) {
  // At 402 characters the directory is longer than the usual Windows path limit of 260, and it
  // must not be cut.
  const CString deep = u'/' + CString(400, u'd') + u'/';
  // A drive, a double backslash or a slash at the front is enough to split a text, even without an
  // extension. Otherwise the last part needs a dot: dict/sales.dc5 is split, but dict\sales and
  // a.b\c are not. The angle brackets keep the last but one whole in spite of its dot.
  const struct {
    CString text, directory;
  } cases[] = {
      {u"D:\\reports\\", u"D:\\reports\\"},
      {u"\\\\server\\share\\x.dbf", u"\\\\server\\share\\"},
      {u"dict/sales.dc5", u"dict/"},
      {u"sales.dc5", u""},
      {u"dict\\sales", u""},
      {u"a.b\\c", u""},
      {u"<a\\b.c>", u""},
      {deep + u"x", deep},
  };
  for (const auto& c : cases) {
    const NameAndDirectory split = SplitNameOrPath(c.text);
    EXPECT_EQ(split.directory, c.directory);
    // Nothing may be lost or added: the two parts joined together give the text again.
    EXPECT_EQ(split.directory + split.name, c.text);
  }
}

}  // namespace
}  // namespace dictdriver
