/*
 * Picks the parser that fits a formula's syntax, and parses by itself the short texts that consist
 * of one operand or one call. For those it steps the scanner from token to token: an operand, or a
 * function name with operands in parentheses, and then the end of the text. Arguments are plain
 * operands too, so calls do not nest.
 */
#include "formula/compiler/parser/parser_front.h"

#include <utility>

#include "formula/compiler/parser/basic_parser.h"
#include "formula/compiler/parser/native_parser.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;

class FLExpressionParser : private FLScanner {
 public:
  FLExpressionParser(FLHostEnvironment& environment, TextView text)
      : FLScanner(environment, nullptr, CString(text), FLSyntax::kNative) {}

  NodePtr Parse() {
    Advance();
    if (At(kEndOfText)) return nullptr;
    NodePtr tree = At(kFunctionName) ? ParseCall() : TakeOperand();
    Expect(kEndOfText, FLCompileError::kTextAfterFormula);
    return tree;
  }

 private:
  NodePtr ParseCall() {
    NodePtr call = Take();
    // The name moves into the call's `first`, and the arguments go to `second`.
    WrapNode(call, kCall);
    if (!Accept(kOpenParenthesis)) return call;
    std::vector<NodePtr> arguments;
    if (!At(kCloseParenthesis)) {
      do {
        arguments.push_back(TakeOperand());
      } while (Accept(kList));
    }
    call->second = NewChain(kList, std::move(arguments));
    call->span.end = Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected);
    return call;
  }

  NodePtr TakeOperand() {
    // Tested before the token is taken, so the error lies on the token itself. A sign is a token
    // of its own, so -5 fails at the minus.
    if (!token().IsLiteral(FLValueTag::kNumber) && !token().IsLiteral(FLValueTag::kString) &&
        !At(kHostReference)) {
      ReportError(FLCompileError::kSyntaxError);
    }
    return Take();
  }
};

}  // namespace

NodePtr ParseFormulaText(FLHostEnvironment& environment, FLHostFormula& formula) {
  if (formula.GetSyntax() == FLSyntax::kBasic) return FLBasicParser(environment, formula).ParseFormula();
  return FLNativeParser(environment, formula).ParseFormula();
}

NodePtr ParseLiteralExpression(FLHostEnvironment& environment, TextView text) {
  return FLExpressionParser(environment, text).Parse();
}

}  // namespace dictdriver
