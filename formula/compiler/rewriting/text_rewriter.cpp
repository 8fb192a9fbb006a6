/*
 * Replaces a name in the texts of the added formulas by parsing each one, gathering the spans that
 * spell the name and building the text anew around them. AddFormula fills the list, and Run then
 * visits it in an order where users precede what they use. The derived class supplies the spans,
 * and a formula for which it finds none is not written to.
 */
#include "formula/compiler/rewriting/text_rewriter.h"

#include <map>
#include <unordered_set>
#include <utility>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/parser/parser_front.h"
#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

// Each once, and before those that it uses: changing a formula's text may unsettle the formulas that use it.
std::vector<FLHostFormula*> UsersFirst(const std::vector<RefPtr<FLHostFormula>>& formulas) {
  // One step of a depth-first walk that keeps its own stack: a formula, and the next of its
  // references to follow.
  struct Visit {
    FLHostFormula* formula;
    uint32_t next_reference = 0;
  };

  std::unordered_set<FLHostFormula*> listed;
  for (const RefPtr<FLHostFormula>& formula : formulas) listed.insert(formula.get());

  std::unordered_set<FLHostFormula*> seen;
  std::vector<Visit> path;
  const auto enter = [&](FLHostFormula* formula) {
    // A formula is entered once, which also ends the walk on circular references.
    if (formula && seen.insert(formula).second) path.push_back({formula});
  };
  std::vector<FLHostFormula*> used_first;
  for (const RefPtr<FLHostFormula>& root : formulas) {
    for (enter(root.get()); !path.empty();) {
      Visit& visit = path.back();
      if (visit.next_reference < visit.formula->GetReferencedFieldCount()) {
        // Entering may grow `path` and leave `visit` dangling, so the loop starts over without
        // using it again.
        enter(AsFormula(visit.formula->GetReferencedField(visit.next_reference++)));
        continue;
      }
      // Formulas outside the list are walked through but not listed. If A uses X and X uses B, A
      // still comes before B when X is not in the list.
      if (listed.contains(visit.formula)) used_first.push_back(visit.formula);
      path.pop_back();
    }
  }
  return {used_first.rbegin(), used_first.rend()};
}

NodePtr TryParse(FLHostEnvironment& environment, FLHostFormula& formula) {
  try {
    return ParseFormulaText(environment, formula);
  } catch (const CompileFailure&) {
    return nullptr;
  }
}

}  // namespace

FLTextRewriter::FLTextRewriter(FLHostEnvironment& environment, CString old_name, CString replacement)
    : environment_(environment), old_name_(std::move(old_name)), replacement_(std::move(replacement)) {}

void FLTextRewriter::AddFormula(FLHostFormula& formula) {
  formulas_.emplace_back(&formula);
  if (!formula.IsCompiled()) formula.Compile();
}

void FLTextRewriter::Run() {
  for (FLHostFormula* formula : UsersFirst(formulas_)) Visit(*formula);
}

std::vector<SourceSpan> FLTextRewriter::FindMentionsBesideTree(const FLHostFormula&, TextView) const {
  return {};
}

void FLTextRewriter::Visit(FLHostFormula& formula) const {
  // Asked again at this point because a formula may have failed to compile when it was added.
  if (!formula.IsCompiled() || !MayMention(formula)) return;
  NodePtr tree = TryParse(environment_, formula);
  const CString text = formula.GetFormulaText();

  // By start, since the tree is not always in the order of the text and may hold a piece of it twice.
  std::map<uint32_t, uint32_t> mentions;
  ForEachNode(tree, [&](const NodePtr& node) {
    if (const std::optional<SourceSpan> span = FindMention(formula, text, *node)) {
      mentions[span->start] = span->end;
    }
  });
  if (tree) {
    for (const SourceSpan& span : FindMentionsBesideTree(formula, text)) mentions[span.start] = span.end;
  }
  if (mentions.empty()) return;

  CString result;
  uint32_t copied = 0;
  // The spans must not overlap, or `start - copied` would wrap around. With Duty for Tax,
  // "2*Tax+1" has the span 2 to 5 and becomes "2*", "Duty" and, after the loop, "+1".
  for (const auto& [start, end] : mentions) {
    result.append(text, copied, start - copied).append(replacement_);
    copied = end;
  }
  formula.SetFormulaText(result.append(text, copied));
}

}  // namespace dictdriver
