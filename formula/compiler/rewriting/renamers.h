// The three things that formulas name and a host may rename.
#pragma once

#include "formula/compiler/rewriting/text_rewriter.h"

namespace dictdriver {

// In the calls, and in the function's own text if that is Basic.
class FLCustomFunctionRenamer final : public FLTextRewriter {
 public:
  FLCustomFunctionRenamer(FLHostEnvironment& environment, TextView new_name, FLHostFormula& function);

  // Does nothing unless the function is compiled.
  void Run() override;

 private:
  bool MayMention(const FLHostFormula& formula) const override;
  std::optional<SourceSpan> FindMention(const FLHostFormula& formula, TextView text,
                                        const FLParseNode& node) const override;
  std::vector<SourceSpan> FindMentionsBesideTree(const FLHostFormula& formula, TextView text) const override;

  RefPtr<FLHostFormula> function_;
};

// In the arguments of IsAlertEnabled, IsAlertTriggered and AlertMessage.
class FLAlertRenamer final : public FLTextRewriter {
 public:
  FLAlertRenamer(FLHostEnvironment& environment, TextView new_name, FLHostAlert& alert);

 private:
  bool MayMention(const FLHostFormula& formula) const override;
  std::optional<SourceSpan> FindMention(const FLHostFormula& formula, TextView text,
                                        const FLParseNode& node) const override;

  RefPtr<FLHostAlert> alert_;
};

// In the arguments of GridRowColumnValue.
class FLGridValueRenamer final : public FLTextRewriter {
 public:
  FLGridValueRenamer(FLHostEnvironment& environment, TextView new_name, TextView old_name);

 private:
  bool MayMention(const FLHostFormula& formula) const override;
  std::optional<SourceSpan> FindMention(const FLHostFormula& formula, TextView text,
                                        const FLParseNode& node) const override;
};

}  // namespace dictdriver
