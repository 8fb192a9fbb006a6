/*
 * Checks the registry functions, the table of shared objects and the launching of programs.
 * Registry calls go to a fake that lives as long as its test, while the command-line test starts
 * real programs and judges touch by the files it leaves in a scratch folder.
 */
#include <gtest/gtest.h>

#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"
#include "tolib/extras/command_line.h"
#include "tolib/extras/registry.h"
#include "tolib/extras/shared_objects.h"
#include "tolib/object.h"

namespace dictdriver {
namespace {

TEST(Registry, KeysFormTreesUnderTheirRoots) {
  using enum RegistryRoot;
  const kit::FakeSettings settings;
  WriteRegistryString(kLocalMachine, u"Base\\Sub", u"Value", u"machine");
  EXPECT_EQ(ReadRegistryTextUserThenMachine(u"Base", u"Sub", u"Value"), u"machine");
  WriteRegistryString(kCurrentUser, u"Base\\Sub", u"Value", u"user");
  EXPECT_EQ(ReadRegistryTextUserThenMachine(u"Base", u"Sub", u"Value"), u"user");

  // Writing below App.Item.1 creates that key too. App.Items merely begins like App.Item and has
  // to survive the removal of the other two.
  for (const TextView key : {u"App.Item", u"App.Item.1\\CLSID", u"App.Items"})
    WriteRegistryString(kClasses, key, u"Value", u"x");
  EXPECT_TRUE(RegistryKeyExists(kClasses, u"app.item.1"));
  EXPECT_TRUE(UnregisterProgramId(u"App", u"Item", u"1"));
  EXPECT_FALSE(RegistryKeyExists(kClasses, u"App.Item") || RegistryKeyExists(kClasses, u"App.Item.1"));
  EXPECT_TRUE(RegistryKeyExists(kClasses, u"App.Items"));
}

TEST(SharedObjects, OneOfEachClass) {
  CSSharedObjectRegistry registry;
  const uint32_t id = registry.Register(std::make_unique<CSObjectWithID>(1));
  // The class is the key: a second object of it yields the first one's id and the first stays, as
  // GetID shows. CSObject, though the base, counts as a class of its own.
  EXPECT_EQ(registry.Register(std::make_unique<CSObjectWithID>(2)), id);
  EXPECT_NE(registry.Register(std::make_unique<CSObject>()), id);
  EXPECT_EQ(dynamic_cast<CSObjectWithID&>(*registry.Lookup(id)).GetID(), 1U);
  EXPECT_TRUE(registry.Remove(id));
  EXPECT_FALSE(registry.Remove(id) || registry.Lookup(id));
}

TEST(CommandLine, PassesItsArgumentsWithoutAShell) {
  const kit::TemporaryDirectory folder;
  // The quotes hold the first path together, and the double space makes no empty argument. A shell
  // would have interpreted the semicolon and the dollar sign.
  const CString arguments = u"\"" + folder.PathOf(u"a b") + u"\"  " + folder.PathOf(u"c;$d");
  // The folder is read next, so touch must have ended when this returns.
  EXPECT_TRUE(RunCommandLine(u"/usr/bin/touch", arguments, true));
  EXPECT_EQ(folder.Contents(), (std::vector<std::string>{"a b", "c;$d"}));
  EXPECT_TRUE(RunCommandLine(u"/bin/true", {}, false));
  EXPECT_FALSE(RunCommandLine(folder.PathOf(u"missing"), {}, false));
}

}  // namespace
}  // namespace dictdriver
