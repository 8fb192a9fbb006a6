#pragma once

#include <optional>
#include <vector>

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// Renames something throughout the texts of a list of formulas, and keeps every other character.
//
// Run it while the thing still has its old name: the texts are parsed to find the places that mean it.
class FLTextRewriter {
 public:
  virtual ~FLTextRewriter() = default;

  // Has the formula compile itself if it is not compiled. One that fails to is left as it is.
  void AddFormula(FLHostFormula& formula);

  virtual void Run();

 protected:
  FLTextRewriter(FLHostEnvironment& environment, CString old_name, CString replacement);

  FLHostEnvironment& environment() const { return environment_; }
  const CString& old_name() const { return old_name_; }

 private:
  // False spares a formula the parse.
  virtual bool MayMention(const FLHostFormula& formula) const = 0;

  // The stretch of `text` to replace, if this node spells the name.
  virtual std::optional<SourceSpan> FindMention(const FLHostFormula& formula, TextView text,
                                                const FLParseNode& node) const = 0;
  // The stretches that spell the name where the tree keeps no node.
  virtual std::vector<SourceSpan> FindMentionsBesideTree(const FLHostFormula& formula, TextView text) const;

  void Visit(FLHostFormula& formula) const;

  FLHostEnvironment& environment_;
  CString old_name_;
  CString replacement_;
  std::vector<RefPtr<FLHostFormula>> formulas_;
};

}  // namespace dictdriver
