#include "driver/bridge/query_builder.h"

#include <map>
#include <memory>

#include <gmock/gmock.h>

#include "dictionary/model/formulas/formula_host.h"
#include "driver/bridge/conditions.h"
#include "driver/bridge/data_sources.h"
#include "driver/bridge/link_search.h"
#include "driver/errors/engine_collections.h"
#include "driver/errors/error_records.h"
#include "tests/driver/driver_fixture.h"

namespace dictdriver::driver {
namespace {

using namespace engine;
using testing::ElementsAre;
using Names = std::vector<std::string>;

// Four tables A to D of the columns x, y and z. No query is executed, so there is no data.
class QueryBuilding : public DriverTest {
 protected:
  QueryBuilding() {
    for (const CString table : {u"A", u"B", u"C", u"D"}) {
      builder_.AddTable({table,
                         kit::InFile(table + u".dbf"),
                         {{u"x", DB_TYPE_INT32}, {u"y", DB_TYPE_INT32}, {u"z", DB_TYPE_INT32}}});
    }
  }

  void Connect() {
    view_ = &Open(builder_);
    sources_.Logon(DefaultView(*view_), {}, *NewRecord<DbPropertyCollection>());
    tables_.BuildEngineTables(sources_, DefaultView(*view_));
    for (const auto& table : DefaultView(*view_).GetTableList()) {
      for (const auto& field : table->GetPhysicalTable()->GetFieldArray()) {
        names_[tables_.FindEngineField(field.get()).get()] = ToUtf8(field->GetQualifiedName());
      }
    }
  }

  RefPtr<IQuery> Build(std::vector<DbFieldInfo*> fields) {
    const DbQueryDefinition definition{.size = sizeof definition,
                                       .fieldCount = static_cast<uint32_t>(fields.size()),
                                       .fields = fields.data()};
    return QueryBuilder(*engine_, tables_, *view_, u"en").Build(definition, {});
  }

  Names LinksOf(IQuery& query) {
    Names links;
    for (const RefPtr<ILink>& link : ItemsOf(*Obtain(query, &IQuery::GetLinks))) {
      links.push_back(names_[Get(*link, &ILink::GetFromEnd).get()] + "-" +
                      names_[Get(*link, &ILink::GetToEnd).get()]);
    }
    return links;
  }

  kit::DictionaryBuilder builder_;
  DictionaryView* view_ = nullptr;
  RefPtr<IEngine> engine_ = NewEngine();
  DataSources sources_{*engine_};
  EngineTables tables_;
  std::map<const Component*, std::string> names_;
  HostField a_x_{u"A", u"x"};
};

TEST_F(QueryBuilding, SurplusFieldsOfALinkPairWithTheOtherSidesLast) {
  builder_.AddLink({u"A", {u"x", u"y", u"z"}, u"B", {u"x", u"y"}})
      .AddLink({u"B", {u"z"}, u"C", {u"x", u"y"}});
  builder_.AddLink({u"C", {u"x", u"y", u"z"}, u"D", {u"z"}, kit::LinkJoin{99}});
  Connect();
  PhysDbTable& d = *DefaultView(*view_).GetTable(3)->GetPhysicalTable();
  d.GetIndex(0)->GetDescription().key_fields.push_back(d.GetField(0));

  const RefPtr<IQuery> query = Build({&a_x_.info});
  EXPECT_THAT(LinksOf(*query), ElementsAre("A.x-B.x", "A.y-B.y", "A.z-B.y", "B.z-C.x", "B.z-C.y", "C.x-D.z",
                                           "C.y-D.x", "C.z-D.x"));
  const RefPtr<ILink> unknown_type = ItemsOf(*Obtain(*query, &IQuery::GetLinks)).back();
  EXPECT_EQ(Get(*unknown_type, &ILink::GetJoinKind), DB_JOIN_INNER);
  EXPECT_EQ(Get(*unknown_type, &ILink::GetOperator), DB_LINK_EQUAL);
}

TEST_F(QueryBuilding, ALinkFromAFormulaFails) {
  builder_.AddFormula({u"Key", u"{A.x} + 1"}).AddLink({u"A", {u"@Key"}, u"B", {u"x"}});
  Connect();
  EXPECT_EQ(StatusOf([&] { Build({&a_x_.info}); }), DB_FAILED);
}

TEST_F(QueryBuilding, AFormulaAsksForTheDatabaseFieldsBehindIt) {
  builder_.AddFormula({u"Inner", u"{B.y} + {B.z}"}).AddFormula({u"Outer", u"{More.Inner} * {A.y}"});
  builder_.AddToDefaultView({u"More", u"B", {{u"Inner", u"@Inner"}}});
  Connect();
  HostField repeated(u"Computed", u"Outer(2)");
  Names fields;
  for (const auto& field : ItemsOf(*Obtain(*Build({&a_x_.info, &repeated.info}), &IQuery::GetResultFields))) {
    fields.push_back(names_[field.get()]);
  }
  EXPECT_THAT(fields, testing::UnorderedElementsAre("A.x", "A.y", "B.y", "B.z"));

  for (const char16_t* name : {u"Outer(0)", u"Outer(12)", u"outer"}) {
    HostField unknown(u"Computed", name);
    EXPECT_EQ(StatusOf([&] { Build({&unknown.info}); }), DB_FAILED) << ToUtf8(name);
  }
  EXPECT_EQ(StatusOf([&] { Build({nullptr}); }), DB_FAILED);
  EXPECT_EQ(StatusOf([&] { Build({}); }), DB_FAILED);
}

// Each of the chain's formulas is compiled once for the query, not once for each formula before it.
TEST_F(QueryBuilding, FormulasThatAQueryShareAreCompiledOnceForIt) {
  constexpr int kLength = 40;
  kit::ViewTablePlan chain{u"Chain", u"A", {}};
  for (int i = 0; i < kLength; ++i) {
    const CString name = u"F" + IntegerText(i);
    builder_.AddFormula({name, i + 1 < kLength ? u"{Chain.F" + IntegerText(i + 1) + u"} + 1" : u"{A.x}"});
    chain.fields.push_back({name, u'@' + name});
  }
  builder_.AddToDefaultView(chain);
  Connect();
  // From the end of the chain, each of which a compile of its own would compile again.
  std::vector<CString> names;
  for (int i = kLength - 1; i >= 0; --i) names.push_back(u"F" + IntegerText(i));
  std::vector<std::unique_ptr<HostField>> wanted;
  std::vector<DbFieldInfo*> fields;
  for (const CString& name : names) {
    wanted.push_back(std::make_unique<HostField>(u"Computed", name.c_str()));
    fields.push_back(&wanted.back()->info);
  }
  const auto compiles = [&] {
    std::vector<uint64_t> counts;
    for (const auto& column : view_->GetFormulaFieldManager().GetFormulasTable().GetLoadedFields()) {
      counts.push_back(AsFormulaField(column.get())->GetFormulaHost().GetCompileCount());
    }
    return counts;
  };
  Build(fields);  // which loads the tables, and their formulas with them
  const std::vector<uint64_t> before = compiles();
  Build(fields);
  const std::vector<uint64_t> after = compiles();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i] + 1) << i;
}

TEST_F(QueryBuilding, AConditionWithAPartMissingCannotBeTranslated) {
  builder_.AddFormula({u"F", u"1"});
  Connect();
  DbFieldCondition condition{sizeof condition, &a_x_.info, DbComparison{13}};
  DbConditionNode leaf{.size = sizeof leaf, .nodeKind = DB_NODE_LEAF, .condition = &condition};
  DbConditionNode* child = &leaf;
  DbConditionNode root{sizeof root, DB_NODE_OR, 1, &child};
  const auto status_with = [&](auto& part, auto replacement) {
    const auto original = std::exchange(part, replacement);
    const DbStatus status =
        StatusOf([&] { ConditionBuilder(*engine_, tables_, *view_, u"en").BuildEngineCondition(&root); });
    part = original;
    return status;
  };
  HostField formula(u"Computed", u"F");
  DbValue no_field{sizeof no_field, DB_VALUE_FIELD};
  EXPECT_EQ(status_with(child, &leaf), DB_OK);
  EXPECT_EQ(status_with(child, nullptr), DB_FAILED);
  EXPECT_EQ(status_with(child, &root), DB_INVALID_ARGUMENT);
  EXPECT_EQ(status_with(root.children, nullptr), DB_FAILED);
  EXPECT_EQ(status_with(leaf.size, offsetof(DbConditionNode, condition)), DB_FAILED);
  EXPECT_EQ(status_with(condition.field, nullptr), DB_FAILED);
  EXPECT_EQ(status_with(condition.field, &formula.info), DB_FAILED);
  EXPECT_EQ(status_with(condition.value, &no_field), DB_FAILED);

  const DbParameterInfo parameter{.size = sizeof parameter, .text1 = u"Year"};
  const DbValue parameter_value{sizeof(DbValue), DB_VALUE_PARAMETER, DB_TYPE_NONE, &parameter};
  EXPECT_EQ(BstrView(ConditionValueToEngine(&parameter_value, *engine_).bstrVal), u"Year");
}

TEST_F(QueryBuilding, AConditionThatCannotBeTranslatedIsExplainedInTheUsersLanguage) {
  builder_.AddFormula({u"Good", u"1"}).AddFormula({u"Broken", u"if 1 = 1 2"});
  Connect();
  HostField good(u"Computed", u"Good");
  DbFieldCondition condition{sizeof condition, &good.info, DB_COMPARE_EQUAL};
  DbConditionNode leaf{.size = sizeof leaf, .nodeKind = DB_NODE_LEAF, .condition = &condition};
  try {
    ConditionBuilder(*engine_, tables_, *view_, u"en").BuildEngineCondition(&leaf);
    ADD_FAILURE() << "the condition was translated";
  } catch (const Failure& failure) {
    EXPECT_EQ(DescribeEngineError(failure.explanation()).value_or(u""),
              u"The table \"Computed\" cannot be opened, since its formula \"Broken\" does not compile: "
              u"error 29128, The keyword 'then' is missing.");
  }
}

TEST_F(QueryBuilding, ALinkThatCannotBeReadFailsTheOrdering) {
  builder_.AddLink({u"A", {u"x"}, u"B", {u"x"}});
  Connect();
  EngineLinks links = ItemsOf(*Obtain(*Build({&a_x_.info}), &IQuery::GetLinks));
  links.emplace_back();
  EXPECT_EQ(OrderQueryLinks(links, {}).size(), 1U);
  EXPECT_EQ(OrderQueryLinks(links, {.sort_by_level = true}).size(), 0U);
  links.back() = Obtain(*engine_, &IEngine::CreateLink);
  EXPECT_EQ(StatusOf([&] { OrderQueryLinks(links, {.sort_by_join_type = true}); }), DB_FAILED);
}

TEST_F(QueryBuilding, TheLinkSearchJoinsThroughTablesInBetween) {
  builder_.AddLink({u"A", {u"x"}, u"D", {u"x"}}).AddLink({u"B", {u"x", u"y"}, u"C", {u"x", u"y"}});
  builder_.AddLink({u"A", {u"z"}, u"B", {u"z"}});
  Connect();
  const EngineLinks known = ItemsOf(*Obtain(*Build({&a_x_.info}), &IQuery::GetLinks));
  ILogon& source = *sources_.logon_objects().front();
  const RefPtr<IQuery> query = Obtain(*engine_, &IEngine::CreateQuery);

  EXPECT_FALSE(LinkSearch(known, LinkDirection::kForward).JoinTables(u"C", u"A", *query, source, *engine_));
  const CString tables[] = {u"C", u"B", u"A"};
  EXPECT_TRUE(LinkSearch(known, LinkDirection::kEither).JoinAndOrder(tables, {}, *query, source, *engine_));
  EXPECT_THAT(LinksOf(*query), ElementsAre("A.z-B.z", "B.x-C.x", "B.y-C.y"));
}

TEST_F(QueryBuilding, TablesAreNamedAsTheirSourceKnowsThem) {
  kit::SourcePlan server = kit::InEmbeddedDatabase(u"shop");
  server.location.file_name = u"db.owner.lines";
  const kit::ColumnPlan id{u"Id", DB_TYPE_INT32};
  const DictionaryView& view =
      DefaultView(Open(kit::DictionaryBuilder()
                           .AddTable({u"People", kit::InFile(u"C:\\data\\CUSTOMER.DBF"), {id}})
                           .AddTable({u"Order Lines", server, {id}})));
  const auto texts_of = [&](size_t table) {
    const EngineTableTexts texts(*view.GetTable(table)->GetPhysicalTable());
    return ToUtf8(texts.full_name + u"|" + texts.short_name + u"|" + texts.location + u"|" + texts.alias);
  };
  EXPECT_EQ(texts_of(0), "CUSTOMER|CUSTOMER|C:\\data\\CUSTOMER.DBF|People");
  EXPECT_EQ(texts_of(1), "db.owner.lines|lines|local.Order Lines|Order_Lines");
}

}  // namespace
}  // namespace dictdriver::driver
