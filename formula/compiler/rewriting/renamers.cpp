/*
 * Decides, for three kinds of names, which formulas are worth parsing and which stretches of their
 * texts spell the name. The base class drives each renamer: it asks MayMention first, parses the
 * formula, and then asks FindMention about the nodes of the tree. A custom function's name is
 * replaced bare, while alerts and grid values are named by string literals, so their replacement
 * is a literal too.
 */
#include "formula/compiler/rewriting/renamers.h"

#include <algorithm>
#include <initializer_list>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/scanner/scanner.h"
#include "formula/core/string_literal.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

constexpr TextView kFunctionKeyword = u"Function";

// The first place between `start` and `end` that spells the name.
std::optional<SourceSpan> FindName(TextView text, size_t start, size_t end, TextView name) {
  // The offset found counts from `start` and is shifted back. In "Function Tax" with `start` 8,
  // Tax is found at offset 1, which gives the span from 9 to 12.
  const std::optional<size_t> offset =
      FindText(text.substr(start, end - start), name, /*case_sensitive=*/false);
  if (!offset) return std::nullopt;
  return SourceSpan{static_cast<uint32_t>(start + *offset),
                    static_cast<uint32_t>(start + *offset + name.size())};
}

// Where a Basic text spells `name` right after `Next`. The parser checks that the name is the loop's counter,
// but keeps no node of it.
std::vector<SourceSpan> FindNamesAfterNext(FLHostEnvironment& environment, FLHostFormula& formula,
                                           TextView text, TextView name) {
  using enum FLNodeKind;
  std::vector<SourceSpan> found;
  try {
    FLScanner scanner(environment, &formula, CString(text), FLSyntax::kBasic);
    for (scanner.Advance(); !scanner.At(kEndOfText);) {
      // The words after Rem are no code: "Rem Next Tax" must not count, and a lone quote there
      // would fail the scan.
      if (scanner.At(kRem)) {
        scanner.SkipComment();
        continue;
      }
      const bool after_next = scanner.At(kNext);
      scanner.Advance();
      // Compared by spelling, because nothing is declared to this scanner and so it cannot tell a
      // variable by its kind.
      if (after_next && CompareTextNoCase(scanner.TokenText(), name) == 0)
        found.push_back(scanner.token().span);
    }
  } catch (const CompileFailure&) {
    // A scan that fails also drops the places found before the failure.
    return {};
  }
  return found;
}

// The one argument, if the node calls one of these functions with that string.
std::optional<SourceSpan> FindArgument(const FLParseNode& node, std::initializer_list<FLFunctionId> functions,
                                       TextView name) {
  // Only a literal that stands directly in `second` counts. A name that reaches the function
  // through a variable is left alone.
  if (node.kind != FLNodeKind::kCall || !node.second || !node.second->IsLiteral(FLValueTag::kString)) {
    return std::nullopt;
  }
  const bool calls_one =
      std::find(functions.begin(), functions.end(), node.first->callee().id) != functions.end();
  if (!calls_one || CompareTextNoCase(node.second->value().text(), name) != 0) return std::nullopt;
  // The span of a string literal includes its quotes, so the replacement has to bring its own.
  return node.second->span;
}

}  // namespace

// The old name is copied here, so construct this before the host gives the function its new name.
FLCustomFunctionRenamer::FLCustomFunctionRenamer(FLHostEnvironment& environment, TextView new_name,
                                                 FLHostFormula& function)
    : FLTextRewriter(environment, function.GetName(), CString(new_name)), function_(&function) {}

void FLCustomFunctionRenamer::Run() {
  if (function_->IsCompiled()) FLTextRewriter::Run();
}

bool FLCustomFunctionRenamer::MayMention(const FLHostFormula& formula) const {
  // A Basic function spells its own name in its heading and wherever it sets its result. These are
  // no calls, so the list of references below would not show them.
  if (&formula == function_.get()) return formula.GetSyntax() == FLSyntax::kBasic;
  for (uint32_t index = 0; index < formula.GetReferencedFieldCount(); ++index) {
    if (formula.GetReferencedField(index) == function_.get()) return true;
  }
  return false;
}

std::optional<SourceSpan> FLCustomFunctionRenamer::FindMention(const FLHostFormula& formula, TextView text,
                                                               const FLParseNode& node) const {
  // Matched by the function it resolved to and not by spelling, so a variable of the same name
  // that hides the function is not touched.
  if (node.kind == FLNodeKind::kFunctionName && node.callee().custom_function == function_) return node.span;
  if (&formula != function_.get()) return std::nullopt;
  if (node.kind == FLNodeKind::kFunction) {
    // The search starts behind the keyword. Otherwise a function named Func would be found inside
    // the word Function.
    return FindName(text, node.span.start + kFunctionKeyword.size(), text.size(), old_name());
  }
  // A variable's span takes in the parentheses around it.
  if (node.kind == FLNodeKind::kVariable && node.variable().role == FLVariable::Role::kResult) {
    // For "(Tax)" at 10 the node spans 10 to 15, and the search narrows that to 11 to 14, which
    // keeps the parentheses.
    return FindName(text, node.span.start, node.span.end, old_name());
  }
  return std::nullopt;
}

std::vector<SourceSpan> FLCustomFunctionRenamer::FindMentionsBesideTree(const FLHostFormula& formula,
                                                                        TextView text) const {
  // In another formula the name after Next is that formula's own variable and must stay.
  if (&formula != function_.get()) return {};
  return FindNamesAfterNext(environment(), *function_, text, old_name());
}

FLAlertRenamer::FLAlertRenamer(FLHostEnvironment& environment, TextView new_name, FLHostAlert& alert)
    : FLTextRewriter(environment, alert.GetName(), ToStringLiteral(new_name)), alert_(&alert) {}

bool FLAlertRenamer::MayMention(const FLHostFormula& formula) const {
  // The order matters: the cast is valid only once the formula is known to be a dictionary
  // formula.
  return formula.IsDictionaryFormula() &&
         static_cast<const DictionaryFormulaInterface&>(formula).UsesAlert(*alert_);
}

std::optional<SourceSpan> FLAlertRenamer::FindMention(const FLHostFormula&, TextView,
                                                      const FLParseNode& node) const {
  using enum FLFunctionId;
  return FindArgument(node, {kIsAlertEnabled, kIsAlertTriggered, kAlertMessage}, old_name());
}

// The new name comes first here but second in the base class. Both are TextViews, so swapped
// arguments would compile.
FLGridValueRenamer::FLGridValueRenamer(FLHostEnvironment& environment, TextView new_name, TextView old_name)
    : FLTextRewriter(environment, CString(old_name), ToStringLiteral(new_name)) {}

bool FLGridValueRenamer::MayMention(const FLHostFormula& formula) const {
  // Nothing narrows this further, so each compiled dictionary formula in the list is parsed.
  return formula.IsDictionaryFormula();
}

std::optional<SourceSpan> FLGridValueRenamer::FindMention(const FLHostFormula&, TextView,
                                                          const FLParseNode& node) const {
  return FindArgument(node, {FLFunctionId::kGridRowColumnValue}, old_name());
}

}  // namespace dictdriver
