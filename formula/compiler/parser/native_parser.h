#pragma once

#include "formula/compiler/parser/parser.h"

namespace dictdriver {

// The native syntax: statements between semicolons, nearly all of them expressions.
class FLNativeParser final : public FLParser {
 public:
  FLNativeParser(FLHostEnvironment& environment, FLHostFormula& formula)
      : FLParser(environment, &formula, formula.GetFormulaText(), FLSyntax::kNative) {}

  NodePtr ParseFormula() override;

 private:
  NodePtr ParseStatement() override;
  NodePtr ParsePrimary() override;
  NodePtr ParseParameter(uint32_t start) override;

  NodePtr ParseBody();
  NodePtr ParseFunctionDefinition();
  NodePtr ParseExitStatement();
  NodePtr ParseWhileLoop();
  NodePtr ParseDoLoop();
  NodePtr ParseForLoop();
  // Apart from ParsePrimary, whose frame is on the stack for each pair of brackets.
  [[gnu::noinline]] NodePtr ParseDeclarationOrCommonPrimary();
  NodePtr ParseBracketed();
  NodePtr ParseArrayLiteral();
  NodePtr ParseVariable();
  NodePtr ParseAssignment(NodePtr target);
  NodePtr ParseIf();
  NodePtr ParseSelect();
  NodePtr ParseCaseBody();
  NodePtr ParseReDim();
  NodePtr ParseDeclaration();
  FLValueType ParseNativeType();
};

}  // namespace dictdriver
