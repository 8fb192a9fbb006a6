#include <utility>

#include "formula/compiler/parser/parser.h"

namespace dictdriver {

using enum FLNodeKind;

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
  return ParseRestOfList(std::move(first));
}

// Apart from ParseListExpression, whose frame is on the stack for each pair of brackets of a call.
NodePtr FLParser::ParseRestOfList(NodePtr first) {
  std::vector<NodePtr> elements;
  elements.push_back(std::move(first));
  while (Accept(kList)) elements.push_back(Required(ParseExpression()));
  return NewChain(kList, std::move(elements));
}

// The frames of ParseOperators and ParsePrimary are on the stack for each level of nesting, so the work that
// does not nest is done apart, in frames that are gone again before the next level starts.
NodePtr FLParser::ParseOperators(Precedence loosest) {
  // Binary operators that lack their right operand, each tighter than the one before; above them, while an
  // operand is read, its prefix operators.
  std::vector<NodePtr> pending;
  NodePtr operand;
  do {
    const size_t binary_count = pending.size();
    TakePrefixOperators(pending);
    operand = ParsePrimary();
    ParseSubscripts(operand);
    if (operand && At(kPower)) ParsePowers(operand);
    if (pending.size() > binary_count) ApplyPrefixOperators(pending, binary_count, operand);
    if (!operand) {
      if (pending.empty()) return nullptr;
      ReportError(FLCompileError::kSyntaxError);
    }
  } while (TakeBinaryOperator(pending, operand, loosest));
  CompleteOperators(pending, 0, operand);
  return operand;
}

void FLParser::TakePrefixOperators(std::vector<NodePtr>& pending) {
  while (At(kIs) || PrefixOperatorOf(token().kind)) {
    if (++prefix_depth_ > kMaxNesting) ReportError(FLCompileError::kSyntaxError);
    const uint32_t start = token().span.start;
    const auto kind = Accept(kIs) ? OpenRangeOf(token().kind) : PrefixOperatorOf(token().kind);
    if (!kind) ReportError(FLCompileError::kComparisonExpected);
    pending.push_back(Take(*kind));
    pending.back()->span.start = start;
  }
}

void FLParser::ApplyPrefixOperators(std::vector<NodePtr>& pending, size_t binary_count, NodePtr& operand) {
  for (; pending.size() > binary_count; pending.pop_back(), --prefix_depth_) {
    NodePtr& prefix = pending.back();
    prefix->first = Required(std::move(operand));
    prefix->span.end = prefix->first->span.end;
    operand = std::move(prefix);
  }
}

// Their operands are primaries with their subscripts.
void FLParser::ParsePowers(NodePtr& operand) {
  while (Accept(kPower)) {
    NodePtr exponent = ParsePrimary();
    ParseSubscripts(exponent);
    operand = NewBinary(kPower, std::move(operand), Required(std::move(exponent)));
  }
}

void FLParser::ParseSubscripts(NodePtr& subject) {
  const FLNodeKind opening = syntax() == FLSyntax::kBasic ? kOpenParenthesis : kOpenBracket;
  while (subject && At(opening)) {
    const FLNodeKind kind = subject->kind == kVariable ? kVariableSubscript : kSubscript;
    subject = ParseIndex(kind, std::move(subject));
  }
}

bool FLParser::TakeBinaryOperator(std::vector<NodePtr>& pending, NodePtr& operand, Precedence loosest) {
  const Precedence next = PrecedenceOf(token().kind);
  if (next < loosest) return false;
  size_t tighter = pending.size();
  while (tighter > 0 && PrecedenceOf(pending[tighter - 1]->kind) > next) --tighter;
  CompleteOperators(pending, tighter, operand);
  if (!pending.empty() && PrecedenceOf(pending.back()->kind) == next) {
    const bool chains =
        next != Precedence::kEquality && next != Precedence::kRelational && next != Precedence::kRangeBounds;
    if (!chains) return false;
    CompleteOperators(pending, pending.size() - 1, operand);
  }
  pending.push_back(Take());
  pending.back()->first = std::move(operand);
  return true;
}

void FLParser::CompleteOperators(std::vector<NodePtr>& pending, size_t remaining, NodePtr& operand) {
  for (; pending.size() > remaining; pending.pop_back()) {
    operand = CompleteOperator(std::move(pending.back()), std::move(operand));
  }
}

NodePtr FLParser::ParseIndex(FLNodeKind kind, NodePtr subject) {
  const NestingLevel level = NestBrackets();
  Advance();
  NodePtr index = ParseExpression();
  return CloseIndex(kind, std::move(subject), std::move(index));
}

NodePtr FLParser::CloseIndex(FLNodeKind kind, NodePtr subject, NodePtr index) {
  NodePtr node = NewBinary(kind, std::move(subject), Required(std::move(index)));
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
