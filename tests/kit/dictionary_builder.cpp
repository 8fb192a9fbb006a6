/*
 * Collects a plan through chained calls and turns it into rows on demand. Most calls only store
 * what they are given; names are resolved and rows made in MakeRows. Security entries and the
 * shuffle seed are kept apart from the plan and applied to the finished rows.
 */
#include "tests/kit/dictionary_builder.h"

#include <utility>

namespace dictdriver::kit {
namespace {

constexpr uint16_t kDocumentSecurityType = 3;

}  // namespace

DictionaryBuilder& DictionaryBuilder::SetName(TextView name, TextView help_text) {
  plan_.name = name;
  plan_.help_text = help_text;
  return *this;
}

DictionaryBuilder& DictionaryBuilder::SetVersion(DictionaryVersion version) {
  plan_.version = version;
  return *this;
}

DictionaryBuilder& DictionaryBuilder::AddTable(TablePlan table) {
  plan_.tables.push_back(std::move(table));
  return *this;
}

DictionaryBuilder& DictionaryBuilder::AddLink(LinkPlan link) {
  plan_.links.push_back(std::move(link));
  return *this;
}

DictionaryBuilder& DictionaryBuilder::AddFormula(FormulaPlan formula) {
  // MainView uses the column name as the field's name, so it must be filled in by then.
  if (formula.column_name.empty()) formula.column_name = formula.name;
  plan_.formulas.push_back(std::move(formula));
  return *this;
}

DictionaryBuilder& DictionaryBuilder::AddView(ViewPlan view) {
  plan_.views.push_back(std::move(view));
  wants_main_view_ = false;
  return *this;
}

DictionaryBuilder& DictionaryBuilder::AddToDefaultView(ViewTablePlan table) {
  plan_.default_view_tables.push_back(std::move(table));
  return *this;
}

DictionaryBuilder& DictionaryBuilder::OnlyDefaultView() {
  wants_main_view_ = false;
  return *this;
}

DictionaryBuilder& DictionaryBuilder::AddSecurityEntry(SecurityRecord entry) {
  security_.push_back(std::move(entry));
  return *this;
}

DictionaryBuilder& DictionaryBuilder::Secure() {
  return AddSecurityEntry(
      {.type = kDocumentSecurityType, .formula_name = u"Document", .formula_text = u"True"});
}

DictionaryBuilder& DictionaryBuilder::ShuffleRows(uint32_t seed) {
  shuffle_seed_ = seed;
  return *this;
}

// Built when the rows are asked for, so it shows all tables and formulas whatever the order of the
// calls that added them.
ViewPlan DictionaryBuilder::MainView() const {
  ViewPlan view{u"Main"};
  for (const TablePlan& table : plan_.tables) view.tables.push_back(ShowWhole(table));
  if (plan_.formulas.empty()) return view;

  // "Computed" has no physical table behind it; a formula "Twice" is reached through the source
  // "@Twice".
  view.tables.push_back({u"Computed"});
  for (const FormulaPlan& formula : plan_.formulas) {
    view.tables.back().fields.push_back(
        {formula.column_name, kFormulaPrefix + formula.name, formula.help_text});
  }
  return view;
}

DictionaryRows DictionaryBuilder::Rows() const {
  // Works on a copy, so that repeated calls do not pile up "Main" views in the builder.
  DictionaryPlan plan = plan_;
  if (wants_main_view_) plan.views.push_back(MainView());
  DictionaryRows rows = MakeRows(plan);
  rows.security = security_;
  // Comes last, so that the security rows are already in place. The test is for a seed being set,
  // so a seed of 0 shuffles too.
  if (shuffle_seed_) rows.Shuffle(*shuffle_seed_);
  return rows;
}

}  // namespace dictdriver::kit
