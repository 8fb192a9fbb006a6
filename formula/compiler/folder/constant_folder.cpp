#include "formula/compiler/folder/constant_folder.h"

#include <utility>
#include <vector>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/folder/simplification.h"
#include "formula/compiler/function_table.h"
#include "formula/compiler/generator/code_generator.h"
#include "formula/compiler/tree_walk.h"
#include "formula/runtime/runtime_front.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

// A few characters can stand for a long text or array. Once the literals of one formula take so many bytes,
// further ones are left to the run.
constexpr size_t kLiteralBudget = size_t{16} << 20;

// What a literal of the value takes beyond its own node.
size_t LiteralSize(const FLValue& value) {
  if (value.tag() == FLValueTag::kString) return value.text().size() * sizeof(char16_t);
  if (value.tag() == FLValueTag::kRange) return LiteralSize(value.lower()) + LiteralSize(value.upper());
  if (value.tag() != FLValueTag::kArray) return 0;
  size_t size = 0;
  for (const FLValue& element : value.elements()) size += sizeof(FLParseNode) + LiteralSize(element);
  return size;
}

NodePtr LiteralOf(FLValue value, const FLParseNode& original) {
  if (value.tag() != FLValueTag::kArray) {
    NodePtr literal = NewLiteral(std::move(value), original.span);
    if (literal->type == FLValueType::kNone) Fail(CSErrorCode::kGeneralFailure, original);
    return literal;
  }
  std::vector<NodePtr> elements;
  for (FLValue& element : value.elements()) elements.push_back(LiteralOf(std::move(element), original));
  NodePtr array = NewNode(kArrayLiteral, original.span);
  array->type = original.type;
  array->first = NewChain(kList, std::move(elements));
  return array;
}

// Finds the largest constant subtrees, in the order of the text.
class ConstantFinder : public TreeVisitor {
 public:
  ConstantFinder(FLHostEnvironment& environment, const FLHostFormula& formula, FoldOptions options)
      : environment_(environment), formula_(formula), options_(options) {}

  // EvaluateAfter needs the object and not its value.
  bool Enter(const FLParseNode& node) { return node.kind != kEvaluateAfter; }

  // Constant children are the latest entries, and their parent takes their place.
  void Leave(NodePtr& slot) {
    size_t kept = subtrees_.size();
    for (const NodePtr* child : {&slot->second, &slot->first}) {
      if (!*child) continue;
      if (kept == 0 || subtrees_[kept - 1] != child) return;
      --kept;
    }
    if (!IsConstantOperation(*slot)) return;
    subtrees_.resize(kept);
    subtrees_.push_back(&slot);
  }

  const std::vector<NodePtr*>& subtrees() const { return subtrees_; }

 private:
  bool IsConstantOperation(const FLParseNode& node) const {
    switch (node.kind) {
      case kHostReference: return IsConstantReference(node.object());
      case kFunctionName: return IsFoldableFunction(node.callee().id);
      case kLiteral:
      case kList:
      case kSequence:
      case kArrayLiteral:
      case kCall:
      case kSubscript:
      case kIf:
      case kBranches:
      case kPreviousValue:
      case kNextValue:
      case kPreviousIsNull:
      case kIsNull:
      case kNextIsNull: return true;
      default: return IsOperator(node.kind);
    }
  }

  bool IsConstantReference(const FLHostObject& object) const {
    if (!options_.references) return false;
    if (object.IsFirstFoldableKind()) {
      return options_.first_kind_references && environment_.IsConstantObject(formula_.GetFoldingFlag());
    }
    return object.IsSecondFoldableKind() && environment_.IsConstantObject2(formula_.GetFoldingFlag());
  }

  bool IsFoldableFunction(FLFunctionId id) const {
    if (DependsOnCurrentDate(id) || id == FLFunctionId::kCustomFunction) return options_.time_dependent;
    return IsPureFunction(id);
  }

  FLHostEnvironment& environment_;
  const FLHostFormula& formula_;
  FoldOptions options_;
  std::vector<NodePtr*> subtrees_;
};

// Lists and pairs of branches only hold values; a function's name is none.
std::vector<NodePtr*> ValuesOf(NodePtr& constant) {
  if (constant->kind == kFunctionName) return {};
  if (constant->kind == kBranches) return {&constant->first, &constant->second};
  return ListSlots(constant);
}

class ConstantFolder {
 public:
  ConstantFolder(FLHostEnvironment& environment, FLHostFormula& formula)
      : environment_(environment), formula_(formula) {}

  void FoldSubtree(NodePtr& tree, FoldOptions options) {
    ConstantFinder finder(environment_, formula_, options);
    WalkTree(tree, finder);
    for (NodePtr* subtree : finder.subtrees()) {
      for (NodePtr* value : ValuesOf(*subtree)) {
        if (!(*value)->IsConstant()) EvaluateSubtree(*value, options);
      }
    }
  }

 private:
  // A run that meets a null value leaves the subtree as it is.
  void EvaluateSubtree(NodePtr& slot, FoldOptions options) {
    FLRuntimeFront* runtime = environment_.GetRuntimeFront();
    if (!runtime) Fail(CSErrorCode::kGeneralFailure, *slot);

    const std::unique_ptr<FLCodeBlock> code = GenerateCode(formula_.GetSyntax(), slot);
    CSResult<std::vector<FLValue>> values =
        runtime->RunCode(&formula_, *code, environment_.IsCaseSensitive(), 1);
    if (!values) {
      RetryWithoutReferences(slot, options, values.code());
    } else if (!values->empty()) {
      ReplaceWithLiteral(slot, std::move(values->front()));
    }
  }

  // What fails with a host's value now may succeed with the value that it has when the formula runs.
  void RetryWithoutReferences(NodePtr& slot, FoldOptions options, CSErrorCode error) {
    if (!options.references || error == CSErrorCode::kOutOfMemory)
      throw CompileFailure{.code = error, .recorded = true};
    ClearThreadError();
    options.references = false;
    FoldSubtree(slot, options);
  }

  void ReplaceWithLiteral(NodePtr& slot, FLValue value) {
    const size_t size = LiteralSize(value);
    if (size > budget_) return;
    budget_ -= size;
    slot = LiteralOf(std::move(value), *slot);
  }

  FLHostEnvironment& environment_;
  FLHostFormula& formula_;
  size_t budget_ = kLiteralBudget;
};

}  // namespace

void FoldConstants(FLHostEnvironment& environment, FLHostFormula& formula, FoldOptions options,
                   NodePtr& tree) {
  if (!tree) return;
  ConstantFolder folder(environment, formula);
  folder.FoldSubtree(tree, options);
  SimplifyStatements(tree, [&](NodePtr& constant) { folder.FoldSubtree(constant, options); });
}

}  // namespace dictdriver
