#pragma once

#include "formula/compiler/parser/parser.h"

namespace dictdriver {

// The Basic syntax: a statement on each line. Statements have no values of their own; a formula yields what
// was last assigned to its result variable, which the parser declares and reads at the end.
class FLBasicParser final : public FLParser {
 public:
  FLBasicParser(FLHostEnvironment& environment, FLHostFormula& formula)
      : FLParser(environment, &formula, formula.GetFormulaText(), FLSyntax::kBasic) {}

  NodePtr ParseFormula() override;

 private:
  NodePtr ParseStatement() override;
  NodePtr ParsePrimary() override;
  NodePtr ParseParameter(uint32_t start) override;

  // The formula and its declarations (basic_parser.cpp).
  NodePtr ParseBody();
  NodePtr ParseFunctionDefinition(FLVariable& result);
  // Apart from ParsePrimary, whose frame is on the stack for each call in a call's arguments.
  [[gnu::noinline]] NodePtr ParseBracketed();
  NodePtr ParseCallStatement();
  NodePtr ParseAssignment();
  NodePtr ParseDeclaration();
  NodePtr ParseDeclarator(FLVariableScope scope);
  NodePtr ParseReDim();
  FLValueType ParseBasicType();
  void SkipBlankLines(bool and_colons);

  // Blocks (basic_parser_blocks.cpp).
  NodePtr ParseBlock() { return ParseStatementList(FLNodeKind::kColon, FLNodeKind::kLineEnd); }
  NodePtr ParseIf();
  Branch ParseIfHeader();
  NodePtr ParseSelect();
  NodePtr ParseBranchBlock();
  NodePtr ParseDoLoop();
  NodePtr ParseLoopCondition();
  NodePtr ParseWhileLoop();
  NodePtr ParseForLoop();
  NodePtr ParseExitStatement();
  // Gives a block the value True, so that even an empty one has a value and all branches agree in type.
  NodePtr AppendTrueStatement(NodePtr statements) const;
  void ExpectLineEnd();
  // `End` and `keyword`, together spelled `statement`. Answers where they end.
  uint32_t ExpectEnd(FLNodeKind keyword, TextView statement);
};

}  // namespace dictdriver
