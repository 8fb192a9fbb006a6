#include "formula/compiler/parser/parser.h"

#include <utility>

namespace dictdriver {

using enum FLNodeKind;

struct FLParser::Spelling {
  FLNodeKind assignment;
  CSErrorCode assignment_expected;
  TextView loop;
  TextView to;
  TextView optional;
  TextView example_type;
};

namespace {

constexpr TextView kSelectExpressionVariable = u"__selectExprVar";

FLValueType TypeNamedBy(FLNodeKind word) {
  switch (word) {
    case kNumberType: return FLValueType::kNumber;
    case kCurrencyType: return FLValueType::kCurrency;
    case kBooleanType: return FLValueType::kBoolean;
    case kDateType: return FLValueType::kDate;
    case kTimeType: return FLValueType::kTime;
    case kDateTimeType: return FLValueType::kDateTime;
    case kStringType: return FLValueType::kString;
    default: return FLValueType::kNone;
  }
}

// The test whether `selector` is among `labels`.
NodePtr BuildSelectCondition(NodePtr selector, NodePtr labels) {
  WrapNode(labels, kArrayLiteral);
  return NewBinary(kIn, std::move(selector), std::move(labels));
}

}  // namespace

const FLParser::Spelling& FLParser::spelling() const {
  static constexpr Spelling kNative = {
      kAssignment, FLCompileError::kAssignmentExpected, u"loop", u"to", u"optional", u"numberVar"};
  static constexpr Spelling kBasic = {kEqual,   FLCompileError::kEqualsExpected, u"Loop", u"To", u"Optional",
                                      u"String"};
  return syntax() == FLSyntax::kBasic ? kBasic : kNative;
}

NodePtr FLParser::Required(NodePtr node) const {
  if (!node) ReportError(FLCompileError::kSyntaxError);
  return node;
}

NodePtr FLParser::ParseStatementList(FLNodeKind separator, std::optional<FLNodeKind> other_separator) {
  NodePtr statements = ParseStatement();
  while (Accept(separator) || (other_separator && Accept(*other_separator))) AppendStatement(statements);
  return statements;
}

void FLParser::AppendStatement(NodePtr& statements) {
  statements = JoinStatements(std::move(statements), ParseStatement());
}

NodePtr FLParser::ParseOptionStatement() {
  NodePtr option = Take(kLoopLimit);
  ExpectKeyword(kLoop, spelling().loop);
  NodePtr limit = token().CloneLeaf();
  if (!NumberToInteger(*limit)) ReportError(FLCompileError::kInvalidLoopLimit);
  Advance();
  option->span.end = limit->span.end;
  option->first = std::move(limit);
  return option;
}

NodePtr FLParser::ParseForHeader() {
  NodePtr loop = Take();
  NodePtr counter = TakeVariable();
  Expect(spelling().assignment, spelling().assignment_expected);
  std::vector<NodePtr> header;
  header.push_back(NewBinary(kForStart, std::move(counter), Required(ParseAdditiveLevel())));
  ExpectKeyword(kTo, spelling().to);
  header.push_back(Required(ParseAdditiveLevel()));
  if (Accept(kStep)) header.push_back(Required(ParseAdditiveLevel()));
  loop->first = NewChain(kList, std::move(header));
  return loop;
}

NodePtr FLParser::ParseAssignedValue(NodePtr target) {
  Expect(spelling().assignment, spelling().assignment_expected);
  const FLNodeKind kind = target->kind == kList ? kElementAssignment : kAssignment;
  return NewBinary(kind, std::move(target), Required(ParseExpression()));
}

NodePtr FLParser::ParseParameterList() {
  std::vector<NodePtr> parameters;
  bool optional = false;
  do {
    const uint32_t start = token().span.start;
    optional = optional || At(kOptional);
    if (optional) ExpectKeyword(kOptional, spelling().optional);
    NodePtr parameter = ParseParameter(start);
    if (optional) {
      parameter = ParseAssignedValue(std::move(parameter));
      parameter->kind = kOptional;
    }
    parameters.push_back(std::move(parameter));
  } while (Accept(kList));
  return NewChain(kList, std::move(parameters));
}

bool FLParser::AtTypeName() const { return TypeNamedBy(token().kind) != FLValueType::kNone; }

FLValueType FLParser::ParseTypeName() {
  if (!AtTypeName()) ReportError(FLCompileError::kTypeNameExpected, spelling().example_type);
  const FLValueType type = TypeNamedBy(token().kind);
  Advance();
  if (!At(kRange)) return type;
  if (type == FLValueType::kBoolean) ReportError(FLCompileError::kBooleanRange);
  Advance();
  return ToRangeType(type);
}

std::optional<FLVariableScope> FLParser::ScopeOfToken() const {
  if (At(kLocal) || At(kDim)) return FLVariableScope::kLocal;
  if (!At(kShared) && !At(kGlobal)) return std::nullopt;
  if (InCustomFunction()) ReportError(FLCompileError::kOnlyLocalsInFunction);
  return At(kShared) ? FLVariableScope::kShared : FLVariableScope::kGlobal;
}

CString FLParser::NewVariableName(CSErrorCode if_declared) const {
  if (At(kVariable)) ReportError(if_declared);
  if (!At(kFunctionName) && !At(kUnknownWord)) ReportError(FLCompileError::kVariableNameExpected);
  return CString(TokenText());
}

NodePtr FLParser::TakeVariable() {
  if (!At(kVariable)) ReportError(FLCompileError::kVariableNameExpected);
  return Take();
}

NodePtr FLParser::NewDeclaration(FLVariable variable, SourceSpan span) {
  auto shared = std::make_shared<FLVariable>(std::move(variable));
  Declare(shared);
  return NewVariable(std::move(shared), span);
}

NodePtr FLParser::NewSelectVariable() {
  CString name = CString(kSelectExpressionVariable) + IntegerText(++select_count_);
  return NewDeclaration({.name = std::move(name), .role = FLVariable::Role::kSelector}, token().span);
}

NodePtr FLParser::ChainBranches(std::vector<Branch> branches, NodePtr otherwise) {
  NodePtr chain = std::move(otherwise);
  for (; !branches.empty(); branches.pop_back()) {
    Branch& branch = branches.back();
    WrapNode(branch.body, kBranches);
    if (chain) branch.body->span.end = chain->span.end;
    branch.body->second = std::move(chain);
    chain = NewBinary(kIf, std::move(branch.condition), std::move(branch.body));
    chain->span.start = branch.start;
  }
  return chain;
}

NodePtr FLParser::BuildSelect(const FLParseNode& selector, NodePtr tested, std::vector<Branch> cases,
                              NodePtr otherwise) {
  if (cases.empty()) {
    if (!otherwise) otherwise = NewLiteral(FLValue::Boolean(true), {tested->span.end, tested->span.end});
    return NewBinary(kSequence, std::move(tested), std::move(otherwise));
  }
  for (Branch& branch : cases) {
    NodePtr value = selector.CloneLeaf();
    if (tested) {
      value->span = {tested->span.start, tested->span.start};
      value = NewBinary(kAssignment, std::move(value), std::exchange(tested, nullptr));
    } else {
      value->span = {branch.condition->span.start, branch.condition->span.start};
    }
    branch.condition = BuildSelectCondition(std::move(value), std::move(branch.condition));
  }
  cases.front().start = selector.span.start;
  return ChainBranches(std::move(cases), std::move(otherwise));
}

}  // namespace dictdriver
