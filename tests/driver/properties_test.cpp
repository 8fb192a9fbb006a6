#include <gmock/gmock.h>

#include "driver/properties/engine_properties.h"
#include "driver/properties/property_comparison.h"
#include "driver/properties/property_edits.h"
#include "driver/properties/property_info.h"
#include "driver/values/variants.h"
#include "tests/driver/driver_fixture.h"

namespace dictdriver::driver {
namespace {

using testing::ElementsAre;

Owned<DbProperty> Parent(TextView name, Owned<DbProperty> child) {
  Owned<DbProperty> parent = NewProperty(name);
  AddChild(*parent, std::move(child));
  return parent;
}

TEST(Properties, ANameAnywhereBeatsAnAlias) {
  const auto properties = Texts({{u"A", u"first"}, {u"X", u"second"}, {u"X", u"third"}});
  SetText(properties->items[0]->alias, u"X");
  SetText(properties->items[2]->alias, u"Ä");
  EXPECT_EQ(IndexOf(properties.get(), u"x"), 1U);
  EXPECT_EQ(IndexOf(properties.get(), u"ä", u"a"), 0U);
  EXPECT_EQ(IndexOf(properties.get(), u"Ä", u"a"), 2U);
  EXPECT_EQ(IndexOf(properties.get(), u""), std::nullopt);
}

TEST(Properties, TheHostsAnswersAreThoseOfAllItsTabs) {
  const auto dialog = Texts({{u"Outside", u"0"}});
  EXPECT_THAT(Listed(HostAnswers(dialog.get()).get()), ElementsAre("Outside=0"));

  Owned<DbProperty> input = NewTextProperty(u"First", u"1");
  AddUiControlType(*input, DB_CONTROL_CHECK_BOX);
  Add(*dialog, Parent(u"Tab", Parent(DB_INFO_TAB_PROPERTIES, std::move(input))));
  Add(*dialog,
      Parent(u"Tab", Parent(u"Box", Parent(DB_INFO_TAB_PROPERTIES, NewTextProperty(u"Second", u"2")))));
  const auto answers = HostAnswers(dialog.get());
  EXPECT_THAT(Listed(answers.get()), ElementsAre("First=1", "Second=2"));
  EXPECT_EQ(answers->items[0]->children, nullptr);

  EXPECT_TRUE(RemoveRecursive(*dialog, u"second"));
  EXPECT_EQ(FindRecursive(dialog.get(), u"Second"), nullptr);
  EXPECT_NE(FindRecursive(dialog.get(), u"First"), nullptr);
}

TEST(Properties, BrokenCollectionsOfTheHostDoNoHarm) {
  DbPropertyCollection collection{.size = sizeof collection, .count = 3};
  EXPECT_EQ(HostAnswers(&collection)->count, 0U);

  DbProperty stump{.size = sizeof(uint32_t)};
  DbProperty named{.size = sizeof named, .name = u"Name"};
  DbProperty* items[] = {nullptr, &stump, &named};
  collection.items = items;
  EXPECT_THAT(Listed(HostAnswers(&collection).get()), ElementsAre("=", "Name="));

  named.children = &collection;
  EXPECT_EQ(StatusOf([&] { HostAnswers(&collection); }), DB_INVALID_ARGUMENT);
}

TEST(Properties, TravelThroughTheEngine) {
  const auto sent = Texts({{u"Plain", nullptr}, {u"Choice", u"b"}});
  SetText(sent->items[1]->alias, u"Wahl");
  sent->items[1]->flags = 4;
  const CString choices[] = {u"a", u"b"};
  AddListValues(*sent->items[1], choices);

  const RefPtr<engine::IEngine> engine = NewEngine();
  const auto collection =
      Obtain(*Obtain(*engine, &engine::IEngine::CreateProperty), &engine::IProperty::GetChildren);
  const auto add_unconvertible = [&] {
    const auto property = Obtain(*engine, &engine::IEngine::CreateProperty);
    property->SetValue(MakeVariant(VT_I8, int64_t{1}));
    collection->Add(property.get());
  };
  add_unconvertible();
  CollectionToEngine(sent.get(), *collection, *engine);

  const auto received = NewRecord<DbPropertyCollection>();
  EXPECT_EQ(CollectionFromEngine(*collection, *received), DB_OK);
  ASSERT_THAT(Listed(received.get()), ElementsAre("Plain=", "Choice=b"));
  EXPECT_EQ(FindWithFallback(received.get(), u"Wahl")->flags, 4U);
  const auto list = ItemsOf(PayloadOf<DbValueArray>(FindValue(received.get(), u"PropInfo_ListValues")));
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(ToString(list[1]), u"b");

  add_unconvertible();
  EXPECT_EQ(CollectionFromEngine(*collection, *received), DB_CONVERSION_NOT_SUPPORTED);
  EXPECT_EQ(received->count, 4U);
}

TEST(Properties, CanBeEdited) {
  const auto properties = Texts({{u"A", u"1"}, {u"B", u"2"}, {u"C", u"3"}});
  EXPECT_EQ(SetBool(*properties->items[0], true), DB_FAILED);
  EXPECT_TRUE(SetValueWithFallback(*properties, u"missing", u"c", u"30"));
  EXPECT_EQ(GetInt(Detach(*properties, u"b").get(), -1), 2);
  EXPECT_FALSE(Remove(*properties, u"b"));
  AddUpdateMessage(*properties, u"A", UpdateMessageType::kSecondSwitch, false);
  EXPECT_THAT(Listed(properties.get()), ElementsAre("A=1", "C=30", "A="));
  EXPECT_THAT(Listed(properties->items[2]->children),
              ElementsAre("PropInfo_UpdateMessageType=3", "PropInfo_UpdateToValue=0"));
}

TEST(Properties, SayWhetherTwoConnectionsAreTheSame) {
  const auto one = Texts({{u"Server", u"Main"}, {u"User ID", u"ann"}});
  const auto other = Texts({{u"User ID", u"ann"}});
  EXPECT_FALSE(IsSameConnection(one.get(), other.get()));
  Add(*other, Parent(u"Tab", NewTextProperty(u"Server", u"MAIN")));
  EXPECT_TRUE(IsSameConnection(one.get(), other.get()));
  EXPECT_TRUE(HaveEqualProperty(one.get(), other.get(), u"User ID"));
  EXPECT_FALSE(HaveEqualProperty(one.get(), other.get(), u"Server"));
  EXPECT_FALSE(HaveEqualProperty(one.get(), other.get(), u"Password"));
}

TEST(Properties, TwoNamesAreLookedUpExactly) {
  const auto aliased = Texts({{u"Other", u"TRUE"}});
  SetText(aliased->items[0]->alias, u"QEConnect");
  EXPECT_FALSE(IsQEConnect(aliased.get()));
  EXPECT_FALSE(IsQEConnect(Texts({{u"qeconnect", u"TRUE"}}).get()));
  EXPECT_FALSE(IsQEConnect(Texts({{u"QEConnect", u"true"}}).get()));
  EXPECT_TRUE(IsQEConnect(Texts({{u"Other", u"FALSE"}, {u"QEConnect", u"TRUE"}}).get()));
  EXPECT_FALSE(HasPreQEServerType(Texts({{u"preqeservertype", u"x"}}).get()));
  EXPECT_TRUE(HasPreQEServerType(Texts({{u"PreQEServerType", u"x"}}).get()));
}

}  // namespace
}  // namespace dictdriver::driver
