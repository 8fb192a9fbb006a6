#include <utility>

#include "formula/compiler/parser/parser.h"

namespace dictdriver {

using enum FLNodeKind;

// Of the binary operators, loosest first. Prefix operators bind more tightly, and ^ more tightly still.
enum class FLParser::Precedence {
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

namespace {

// The comparison whose negation `kind` is.
std::optional<FLNodeKind> NegatedComparison(FLNodeKind kind) {
  switch (kind) {
    case kNotEqual: return kEqual;
    case kGreaterOrEqual: return kLess;
    case kLessOrEqual: return kGreater;
    default: return std::nullopt;
  }
}

// Gives an operator that has its left operand the right one.
NodePtr CompleteOperator(NodePtr node, NodePtr right) {
  node->span = {node->first->span.start, right->span.end};
  node->second = std::move(right);
  if (const auto comparison = NegatedComparison(node->kind)) {
    node->kind = *comparison;
    WrapNode(node, kNot);
  }
  return node;
}

std::optional<FLNodeKind> PrefixOperatorOf(FLNodeKind token) {
  switch (token) {
    case kAdd: return kUnaryPlus;
    case kSubtract: return kNegate;
    case kToCurrency:
    case kNot:
    case kUpTo:
    case kUpToExcluding:
    case kUpFrom:
    case kUpFromExcluding: return token;
    default: return std::nullopt;
  }
}

// What `is` and the comparison after it stand for.
std::optional<FLNodeKind> OpenRangeOf(FLNodeKind comparison) {
  switch (comparison) {
    case kLess: return kUpToExcluding;
    case kLessOrEqual: return kUpTo;
    case kGreater: return kUpFromExcluding;
    case kGreaterOrEqual: return kUpFrom;
    default: return std::nullopt;
  }
}

}  // namespace

FLParser::Precedence FLParser::PrecedenceOf(FLNodeKind kind) {
  switch (kind) {
    case kImp: return Precedence::kImplication;
    case kEqv: return Precedence::kEquivalence;
    case kXor: return Precedence::kExclusiveOr;
    case kOr: return Precedence::kDisjunction;
    case kAnd: return Precedence::kConjunction;
    case kEqual:
    case kNotEqual:
    case kStartsWith:
    case kLike:
    case kIn: return Precedence::kEquality;
    case kLess:
    case kGreater:
    case kLessOrEqual:
    case kGreaterOrEqual: return Precedence::kRelational;
    case kConcatenate: return Precedence::kConcatenation;
    case kTo:
    case kToExcludingLower:
    case kToExcludingUpper:
    case kToExcludingBoth: return Precedence::kRangeBounds;
    case kAdd:
    case kSubtract: return Precedence::kAdditive;
    case kModulo: return Precedence::kRemainder;
    case kIntegerDivide: return Precedence::kIntegerDivision;
    case kMultiply:
    case kDivide:
    case kPercent: return Precedence::kMultiplicative;
    default: return Precedence::kNoOperator;
  }
}

NodePtr FLParser::ParseListExpression() {
  NodePtr first = ParseExpression();
  if (!first || !At(kList)) return first;
  std::vector<NodePtr> elements;
  elements.push_back(std::move(first));
  while (Accept(kList)) elements.push_back(Required(ParseExpression()));
  return NewChain(kList, std::move(elements));
}

NodePtr FLParser::ParseExpression() { return ParseOperators(Precedence::kImplication); }

NodePtr FLParser::ParseAdditiveLevel() { return ParseOperators(Precedence::kAdditive); }

// One loop for all the levels, so that a pair of brackets costs a few stack frames and not one for each
// level.
NodePtr FLParser::ParseOperators(Precedence loosest) {
  NodePtr operand = ParseUnaryLevel();
  if (!operand) return nullptr;

  std::vector<NodePtr> pending;  // operators that lack their right operand, each tighter than the one before
  const auto innermost = [&] {
    return pending.empty() ? Precedence::kNoOperator : PrecedenceOf(pending.back()->kind);
  };
  const auto complete_innermost = [&] {
    operand = CompleteOperator(std::move(pending.back()), std::move(operand));
    pending.pop_back();
  };

  for (Precedence next = PrecedenceOf(token().kind); next >= loosest; next = PrecedenceOf(token().kind)) {
    while (innermost() > next) complete_innermost();
    if (innermost() == next) {
      const bool chains = next != Precedence::kEquality && next != Precedence::kRelational &&
                          next != Precedence::kRangeBounds;
      if (!chains) break;
      complete_innermost();
    }
    pending.push_back(Take());
    pending.back()->first = std::move(operand);
    operand = Required(ParseUnaryLevel());
  }
  while (!pending.empty()) complete_innermost();
  return operand;
}

NodePtr FLParser::ParseUnaryLevel() {
  std::vector<NodePtr> prefixes;
  while (At(kIs) || PrefixOperatorOf(token().kind)) {
    if (++prefix_depth_ > kMaxNesting) ReportError(FLCompileError::kSyntaxError);
    prefixes.push_back(TakePrefixOperator());
  }
  NodePtr operand = ParsePowerLevel();
  for (; !prefixes.empty(); prefixes.pop_back(), --prefix_depth_) {
    NodePtr& prefix = prefixes.back();
    prefix->first = Required(std::move(operand));
    prefix->span.end = prefix->first->span.end;
    operand = std::move(prefix);
  }
  return operand;
}

NodePtr FLParser::TakePrefixOperator() {
  const uint32_t start = token().span.start;
  const auto kind = Accept(kIs) ? OpenRangeOf(token().kind) : PrefixOperatorOf(token().kind);
  if (!kind) ReportError(FLCompileError::kComparisonExpected);
  NodePtr node = Take(*kind);
  node->span.start = start;
  return node;
}

NodePtr FLParser::ParsePowerLevel() {
  NodePtr node = ParseSubscripts();
  while (node && Accept(kPower)) node = NewBinary(kPower, std::move(node), Required(ParseSubscripts()));
  return node;
}

NodePtr FLParser::ParseSubscripts() {
  const FLNodeKind opening = syntax() == FLSyntax::kBasic ? kOpenParenthesis : kOpenBracket;
  NodePtr node = ParsePrimary();
  while (node && At(opening)) {
    const FLNodeKind kind = node->kind == kVariable ? kVariableSubscript : kSubscript;
    node = ParseIndex(kind, std::move(node));
  }
  return node;
}

NodePtr FLParser::ParseIndex(FLNodeKind kind, NodePtr subject) {
  const NestingLevel level = NestBrackets();
  Advance();
  NodePtr node = NewBinary(kind, std::move(subject), Required(ParseExpression()));
  node->span.end = syntax() == FLSyntax::kBasic
                       ? Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected)
                       : Expect(kCloseBracket, FLCompileError::kCloseBracketExpected);
  return node;
}

NodePtr FLParser::ParseCommonPrimary() {
  if (At(kFunctionName)) return ParseCall();
  return token().IsLiteral() || At(kHostReference) ? Take() : nullptr;
}

NodePtr FLParser::ParseCall() {
  NodePtr call = Take();
  WrapNode(call, kCall);
  if (At(kOpenParenthesis)) {
    const NestingLevel level = NestBrackets();
    Advance();
    call->second = ParseListExpression();
    call->span.end = Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected);
  }
  return call;
}

}  // namespace dictdriver
