#include "driver/bridge/query_builder.h"

#include <algorithm>
#include <unordered_set>

#include "dictionary/model/dictionary.h"
#include "driver/bridge/conditions.h"
#include "driver/bridge/engine_links.h"
#include "driver/bridge/host_fields.h"
#include "driver/errors/engine_calls.h"
#include "driver/errors/thread_error.h"
#include "physdb/schema/index.h"

namespace dictdriver::driver {
namespace {

struct Join {
  uint16_t dictionary_type;
  DbJoinKind kind;
  DbLinkOperator link_operator;
};

// The first also stands for every type that is not listed.
constexpr Join kJoins[] = {
    {3, DB_JOIN_INNER, DB_LINK_EQUAL},
    {4, DB_JOIN_LEFT_OUTER, DB_LINK_EQUAL},
    {5, DB_JOIN_RIGHT_OUTER, DB_LINK_EQUAL},
    {6, DB_JOIN_FULL_OUTER, DB_LINK_EQUAL},
    {7, DB_JOIN_INNER, DB_LINK_GREATER},
    {8, DB_JOIN_INNER, DB_LINK_LESS},
    {9, DB_JOIN_INNER, DB_LINK_GREATER_OR_EQUAL},
    {10, DB_JOIN_INNER, DB_LINK_LESS_OR_EQUAL},
    {11, DB_JOIN_INNER, DB_LINK_NOT_EQUAL},
};

const Join& JoinOf(const DictionaryLink& link) {
  for (const Join& join : kJoins) {
    if (join.dictionary_type == link.GetJoinType()) return join;
  }
  return kJoins[0];
}

// Links belong to the default view, but some dictionaries keep them only in the view that they present.
const DictionaryView& ViewWithLinks(const DictionaryView& view) {
  const DictionaryView& default_view = view.GetDictionary().GetViewBinding().GetView();
  return default_view.GetLinkCount() == 0 && default_view.GetTableCount() > 1 ? view : default_view;
}

// The fields of a single index, or else the first field of each index.
std::vector<const PhysDbField*> ToFields(const DictionaryLink& link) {
  if (link.GetToIndexCount() == 1) {
    const auto& key_fields = Required(link.GetToIndex(0)).GetDescription().key_fields;
    const size_t count = std::min(key_fields.size(), link.GetFromFieldCount());
    return {key_fields.begin(), key_fields.begin() + static_cast<ptrdiff_t>(count)};
  }
  std::vector<const PhysDbField*> fields;
  for (const PhysDbIndex* index : link.GetToIndexList()) fields.push_back(Required(index).GetKeyField(0));
  return fields;
}

template <typename T>
T AtOrLast(const std::vector<T>& items, size_t position) {
  Require(!items.empty());
  return items[std::min(position, items.size() - 1)];
}

}  // namespace

RefPtr<engine::IQuery> QueryBuilder::Build(const DbQueryDefinition& definition,
                                           LinkOrderFlags link_order) const {
  RefPtr<engine::IQuery> query = Obtain(engine_, &engine::IEngine::CreateQuery);
  const auto links = Obtain(*query, &engine::IQuery::GetLinks);
  for (const auto& link : ViewWithLinks(view_).GetLinkList()) AddLink(*link, *links);
  ReorderLinks(*links, link_order);
  AddResultFields(definition, *Obtain(*query, &engine::IQuery::GetResultFields));
  SetCondition(Member(&definition, &DbQueryDefinition::firstCondition), *query);
  return query;
}

// One engine link for each pair of fields. Where one side has more, they pair with the other side's last.
void QueryBuilder::AddLink(DictionaryLink& link, engine::IList<engine::ILink>& links) const {
  const ScopedOpen loaded(link);
  Require(static_cast<bool>(loaded));
  const DictionaryLink::FieldList& from_fields = link.GetFromFieldList();
  if (from_fields.empty()) return;
  const std::vector<const PhysDbField*> to_fields = ToFields(link);
  const Join& join = JoinOf(link);

  for (size_t pair = 0; pair < std::max(from_fields.size(), to_fields.size()); ++pair) {
    const PhysDbField* from_field = Required(AtOrLast(from_fields, pair)).GetPhysicalField();
    const RefPtr<engine::ILink> added = Obtain(engine_, &engine::IEngine::CreateLink);
    Attempt(added->SetFromField(tables_.FindEngineField(from_field).get()));
    Attempt(added->SetToField(tables_.FindEngineField(AtOrLast(to_fields, pair)).get()));
    Check(added->SetJoinKind(join.kind));
    Check(added->SetOperator(join.link_operator));
    Check(links.Add(added.get()));
  }
}

void QueryBuilder::AddResultFields(const DbQueryDefinition& definition,
                                   engine::IList<engine::IField>& fields) const {
  const auto add = [&](const DictionaryField& field) {
    Attempt(fields.Add(tables_.FindEngineField(field.GetPhysicalField()).get()));
  };
  const auto wanted = ListMember(&definition, &DbQueryDefinition::fieldCount, &DbQueryDefinition::fields);
  Require(!wanted.empty());

  // The fields are found before the request, so that the tables which that loads compile their formulas as
  // they would without it.
  std::vector<DictionaryFormulaField*> columns;
  try {
    for (const DbFieldInfo* info : wanted) {
      DictionaryFormulaField* formula = AsFormulaField(&ResolveHostField(view_, info, language_));
      if (formula && formula->FindColumn()) columns.push_back(formula->FindColumn());
    }
  } catch (const Failure&) {
    // Reported below, where the query would have got to it.
  }
  // Formulas that the query's formulas share are compiled once.
  FormulaCompileRequest request(view_);
  request.CompileTopmostFirst(columns);

  std::unordered_set<const DictionaryFormulaField*> formulas;
  for (const DbFieldInfo* info : wanted) {
    DictionaryField& field = ResolveHostField(view_, info, language_);
    if (!field.IsFormulaField()) {
      add(field);
      continue;
    }
    DictionaryFormulaField& formula = Required(AsFormulaField(&field)->FindColumn());
    if (!formulas.insert(&formula).second) continue;
    if (Failed(formula.Compile())) {
      const HostFieldName name(info);
      std::optional<CString> place = DescribeErrorPlace();
      throw Failure::Explained(DB_FAILED,
                               u"The formula field \"" + name.table + u"." + name.field +
                                   u"\" does not compile: " + DescribeThreadError(language_),
                               std::move(place));
    }
    for (const DictionaryField* behind : formula.CollectDatabaseFields()) add(*behind);
  }
}

// A condition that cannot be translated is left out whole: it is then for the host to test the rows.
void QueryBuilder::SetCondition(const DbConditionNode* root, engine::IQuery& query) const {
  if (!root) return;
  const ConditionBuilder builder(engine_, tables_, view_, language_);
  StatusOf([&] { Check(query.SetCondition(builder.BuildEngineCondition(root).get())); });
}

}  // namespace dictdriver::driver
