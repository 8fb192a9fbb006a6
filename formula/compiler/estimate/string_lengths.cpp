#include "formula/compiler/estimate/string_lengths.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/estimate/function_lengths.h"
#include "formula/compiler/estimate/text_size.h"
#include "formula/compiler/estimate/to_text_length.h"
#include "formula/compiler/tree_walk.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

// Custom functions are followed this many calls deep, and this many calls in all, since each level can
// multiply them. Beyond either, their texts count as unbounded.
constexpr int kMaxCallDepth = 100;
constexpr int kMaxCalls = 10000;

// Whether its second child may be passed over when it runs.
bool MaySkipSecond(FLNodeKind kind) { return kind == kIf || kind == kAnd || kind == kOr || kind == kImp; }

uint32_t SubscriptSize(const FLParseNode& node) {
  const uint32_t whole = node.first->max_size;
  const FLParseNode& index = *node.second;
  if (IsArrayType(node.first->type)) return whole;
  if (index.type == FLValueType::kNumber) return SizeOfLength(1);
  if (!index.IsLiteral(FLValueTag::kRange) || index.value().element_tag() != FLValueTag::kInteger)
    return whole;

  const auto [low, high] =
      std::minmax<int64_t>({index.value().lower().integer(), index.value().upper().integer()});
  return low >= 1 && high * kCharacterSize < whole ? SizeOfLength(high - low + 1) : whole;
}

// Follows the sizes of the variables through a formula, in the order in which it runs.
class Estimator {
 public:
  Estimator(const FLHostFormula& formula, std::vector<uint32_t> argument_sizes, int call_depth, int& calls)
      : formula_(formula),
        argument_sizes_(std::move(argument_sizes)),
        call_depth_(call_depth),
        calls_(calls) {}

  // A declaration shares its tree, so the root has no slot for WalkTree to start from.
  uint32_t Estimate(FLParseNode& root) {
    Enter(root);
    WalkTree(root.first, *this);
    Between(root);
    WalkTree(root.second, *this);
    EstimateNode(root);
    return std::max(root.max_size, size_at_exits_);
  }

  bool Enter(const FLParseNode& node) {
    if (IsLoop(node.kind)) ++loop_depth_;
    return true;
  }

  void Between(const FLParseNode& node) {
    if (MaySkipSecond(node.kind)) ++conditional_depth_;
    if (node.kind == kFunction) BindParameters(node);
  }

  void Leave(NodePtr& slot) { EstimateNode(*slot); }

 private:
  void EstimateNode(FLParseNode& node) {
    if (MaySkipSecond(node.kind)) --conditional_depth_;
    if (IsLoop(node.kind)) --loop_depth_;

    // An exit in a loop may be taken after the statements that follow it.
    exit_pending_ |= node.kind == kExitFunction;
    if (exit_pending_ && loop_depth_ == 0) {
      size_at_exits_ = std::max(size_at_exits_, result_size_);
      exit_pending_ = false;
    }
    if (HasTextSize(node.type)) node.max_size = ClampSize(SizeOf(node));
  }

  uint32_t SizeOf(const FLParseNode& node) {
    switch (node.kind) {
      case kLiteral: return SizeOfLength(std::ssize(node.value().text()));
      case kHostReference: return node.max_size;
      case kVariable: return SizeOfVariable(node.variable());
      case kVariableValue:
      case kReDimPreserve:
      case kValueToArray: return node.first->max_size;
      case kSequence:
      case kIf:
      case kFunction:
      case kPreviousValue:
      case kNextValue: return node.second->max_size;
      case kBranches: return std::max(node.first->max_size, node.second->max_size);
      case kConcatenate:
        return JoinedSize(EstimateToText({node.first.get()}), EstimateToText({node.second.get()}));
      case kAdd:
        if (IsArrayType(node.type)) return std::max(node.first->max_size, node.second->max_size);
        return JoinedSize(node.first->max_size, node.second->max_size);
      case kArrayLiteral: return node.first ? LargestSize(ListElements(node.first)) : kUnboundedSize;
      case kSubscript:
      case kVariableSubscript: return SubscriptSize(node);
      case kAssignment: return Assign(node.first->variable(), *node.second, AlwaysRuns());
      case kElementAssignment: return Assign(node.first->first->variable(), *node.second, false);
      case kReDim:
        if (AlwaysRuns()) SetSizeOfVariable(node.first->variable(), kEmptyTextSize);
        return kEmptyTextSize;
      case kAlertMessage: return node.second->alert().GetMaxMessageSize();
      case kCall:
        return node.first->callee().custom_function ? CustomFunctionSize(node)
                                                    : EstimateFunctionLength(formula_, node);
      default: Fail(FLCompileError::kUnsupportedConstruct, node);
    }
  }

  bool AlwaysRuns() const { return loop_depth_ == 0 && conditional_depth_ == 0; }

  // Other formulas may have put anything into a variable that is not Local.
  uint32_t SizeOfVariable(const FLVariable& variable) const {
    if (const auto known = sizes_.find(variable.handle); known != sizes_.end()) return known->second;
    return variable.scope == FLVariableScope::kLocal ? kEmptyTextSize : kUnboundedSize;
  }

  void SetSizeOfVariable(const FLVariable& variable, uint32_t size) {
    sizes_[variable.handle] = size;
    if (variable.role == FLVariable::Role::kResult) result_size_ = size;
  }

  // In a loop, any value but a literal may grow with each pass.
  uint32_t Assign(const FLVariable& variable, const FLParseNode& value, bool replaces) {
    const uint32_t size = loop_depth_ > 0 && !value.IsLiteral() ? kUnboundedSize : value.max_size;
    SetSizeOfVariable(variable, replaces ? size : std::max(size, SizeOfVariable(variable)));
    return value.max_size;
  }

  void BindParameters(const FLParseNode& function) {
    const std::vector<const FLParseNode*> parameters = ListElements(function.first);
    for (size_t index = 0; index < parameters.size(); ++index) {
      const FLParseNode& parameter = *parameters[index];
      if (index < argument_sizes_.size()) {
        SetSizeOfVariable(ParameterVariable(parameter), argument_sizes_[index]);
      } else if (parameter.kind == kOptional) {
        SetSizeOfVariable(ParameterVariable(parameter), parameter.second->max_size);
      }
    }
  }

  uint32_t CustomFunctionSize(const FLParseNode& call) const {
    const FLHostFormula& function = *call.first->callee().custom_function;
    const FunctionDeclaration* declaration = function.GetFunctionDeclaration();
    if (!declaration || !declaration->definition) Fail(FLCompileError::kUnsupportedConstruct, call);
    if (call_depth_ == kMaxCallDepth || calls_ == kMaxCalls) return kUnboundedSize;
    ++calls_;

    std::vector<uint32_t> argument_sizes;
    for (const FLParseNode* argument : ListElements(call.second))
      argument_sizes.push_back(argument->max_size);
    return Estimator(function, std::move(argument_sizes), call_depth_ + 1, calls_)
        .Estimate(*declaration->definition);
  }

  const FLHostFormula& formula_;
  std::vector<uint32_t> argument_sizes_;
  int call_depth_;
  int& calls_;  // followed so far, by all the estimators of one formula

  std::unordered_map<const FLVariableHandle*, uint32_t> sizes_;
  size_t loop_depth_ = 0;
  size_t conditional_depth_ = 0;

  // Of the result variable of a Basic function: now, and the most at any Exit Function.
  uint32_t result_size_ = kEmptyTextSize;
  uint32_t size_at_exits_ = kEmptyTextSize;
  bool exit_pending_ = false;
};

}  // namespace

uint32_t EstimateStringLengths(const FLHostFormula& formula, NodePtr& tree) {
  int calls = 0;
  return Estimator(formula, {}, 0, calls).Estimate(*tree);
}

}  // namespace dictdriver
