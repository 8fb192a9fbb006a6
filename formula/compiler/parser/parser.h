#pragma once

#include <optional>
#include <vector>

#include "formula/compiler/parse_node.h"
#include "formula/compiler/scanner/scanner.h"
#include "formula/core/limits.h"

namespace dictdriver {

// The grammar that the two syntaxes share. A parser reads one formula, once.
//
// Each Parse operation starts at the current token and stops at the first that it does not use. It answers
// null where nothing stands, and throws a CompileFailure at the first error.
class FLParser : protected FLScanner {
 public:
  // Brackets, prefix operators and statements may each be nested this deep.
  static constexpr int kMaxNesting = 1000;

  virtual ~FLParser() = default;

  // Null for a formula without statements.
  virtual NodePtr ParseFormula() = 0;

 protected:
  // Of the binary operators, loosest first. Prefix operators bind more tightly, and ^ more tightly still.
  enum class Precedence {
    kNoOperator,
    kImplication,
    kEquivalence,
    kExclusiveOr,
    kDisjunction,
    kConjunction,
    kEquality,
    kRelational,
    kConcatenation,
    kRangeBounds,
    kAdditive,
    kRemainder,
    kIntegerDivision,
    kMultiplicative,
  };

  // Counts one level of nesting for as long as it lives. This is what bounds the parser's recursion, by the
  // count and by the stack that is left.
  class NestingLevel {
   public:
    NestingLevel(const FLParser& parser, int& depth) : depth_(depth) {
      if (depth_ == kMaxNesting) parser.ReportError(FLCompileError::kSyntaxError);
      if (!HasStackRoom(kParserStackReserve)) parser.ReportLackOfStack();
      ++depth_;
    }
    ~NestingLevel() { --depth_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

   private:
    int& depth_;
  };

  // One test of an `if` or a `select`, and what is done when it holds.
  struct Branch {
    uint32_t start = 0;
    NodePtr condition;
    NodePtr body;
  };

  using FLScanner::FLScanner;

  virtual NodePtr ParseStatement() = 0;
  // The operands that only this syntax has, and the bracketed form.
  virtual NodePtr ParsePrimary() = 0;
  // One parameter without its default value, declared.
  virtual NodePtr ParseParameter(uint32_t start) = 0;

  NestingLevel NestBrackets() { return {*this, bracket_depth_}; }
  NestingLevel NestPrefix() { return {*this, prefix_depth_}; }
  NestingLevel NestStatement() { return {*this, statement_depth_}; }

  // Expressions (parser_expressions.cpp).
  NodePtr ParseListExpression();
  NodePtr ParseExpression() { return ParseOperators(Precedence::kImplication); }
  NodePtr ParseAdditiveLevel() { return ParseOperators(Precedence::kAdditive); }
  // A literal, a host reference or a call.
  NodePtr ParseCommonPrimary();
  NodePtr ParseCall();
  // From the opening to the closing bracket, as a node of `kind` over `subject` and the index.
  NodePtr ParseIndex(FLNodeKind kind, NodePtr subject);
  [[gnu::noinline]] NodePtr CloseIndex(FLNodeKind kind, NodePtr subject, NodePtr index);

  // Statements and declarations (parser.cpp).
  // Statements between separators: `separator`, and also `other_separator` if there is one.
  NodePtr ParseStatementList(FLNodeKind separator, std::optional<FLNodeKind> other_separator = {});
  // Apart, so that only the first statement of a list nests in the list's frame.
  [[gnu::noinline]] void AppendStatement(NodePtr& statements);
  NodePtr ParseOptionStatement();
  // From the `for` keyword to the end of the limit or step. The loop's body is the caller's to add.
  NodePtr ParseForHeader();
  // From the assignment operator on. `target` is a variable, or a list of variable and index.
  NodePtr ParseAssignedValue(NodePtr target);
  NodePtr ParseParameterList();
  bool AtTypeName() const;
  // A type word and the optional `range` after it.
  FLValueType ParseTypeName();
  // The scope that the current token names, which a custom function must be allowed to use.
  std::optional<FLVariableScope> ScopeOfToken() const;
  // The current token, as the name of a variable that is not declared yet.
  CString NewVariableName(CSErrorCode if_declared) const;
  NodePtr TakeVariable();
  // Declares a variable, and answers the node that names it.
  NodePtr NewDeclaration(FLVariable variable, SourceSpan span);
  // The variable that keeps the tested value of the `select` at the current token.
  NodePtr NewSelectVariable();

  // An `if` for each branch, each the else part of the one before. `otherwise` may be null.
  static NodePtr ChainBranches(std::vector<Branch> branches, NodePtr otherwise);
  // Turns the labels in the conditions of `cases` into tests of `tested`, which is evaluated once.
  static NodePtr BuildSelect(const FLParseNode& selector, NodePtr tested, std::vector<Branch> cases,
                             NodePtr otherwise);

  // `node`, which may not be null.
  NodePtr Required(NodePtr node) const;

 private:
  // What the shared statements spell differently in each syntax.
  struct Spelling;

  static Precedence PrecedenceOf(FLNodeKind kind);
  NodePtr ParseRestOfList(NodePtr first);
  NodePtr ParseOperators(Precedence loosest);
  // The parts of ParseOperators that do not nest.
  [[gnu::noinline]] void TakePrefixOperators(std::vector<NodePtr>& pending);
  [[gnu::noinline]] void ApplyPrefixOperators(std::vector<NodePtr>& pending, size_t binary_count,
                                              NodePtr& operand);
  [[gnu::noinline]] void ParseSubscripts(NodePtr& subject);
  [[gnu::noinline]] void ParsePowers(NodePtr& operand);
  // False when the next token is no operator of the levels from `loosest` on, or one that may not follow.
  [[gnu::noinline]] bool TakeBinaryOperator(std::vector<NodePtr>& pending, NodePtr& operand,
                                            Precedence loosest);
  // Gives each operator above the first `remaining` its right operand, innermost first.
  [[gnu::noinline]] static void CompleteOperators(std::vector<NodePtr>& pending, size_t remaining,
                                                  NodePtr& operand);
  const Spelling& spelling() const;

  int bracket_depth_ = 0;
  int prefix_depth_ = 0;
  int statement_depth_ = 0;
  uint32_t select_count_ = 0;
};

}  // namespace dictdriver
