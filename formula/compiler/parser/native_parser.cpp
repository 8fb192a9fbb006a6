#include "formula/compiler/parser/native_parser.h"

#include <utility>

namespace dictdriver {

using enum FLNodeKind;

NodePtr FLNativeParser::ParseFormula() {
  Advance();
  NodePtr tree = InCustomFunction() ? ParseFunctionDefinition() : ParseBody();
  Expect(kEndOfText, FLCompileError::kTextAfterFormula);
  return tree;
}

NodePtr FLNativeParser::ParseBody() {
  NodePtr option = At(kOption) ? ParseOptionStatement() : nullptr;
  if (option && !At(kSequence)) return option;
  return JoinStatements(std::move(option), ParseStatementList(kSequence));
}

NodePtr FLNativeParser::ParseFunctionDefinition() {
  NodePtr function = NewNode(kFunction, token().span);
  ExpectKeyword(kFunction, u"function");
  Expect(kOpenParenthesis, FLCompileError::kOpenParenthesisExpected);
  if (!At(kCloseParenthesis)) function->first = ParseParameterList();
  Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected);
  function->second = Required(ParseStatementList(kSequence));
  return function;
}

NodePtr FLNativeParser::ParseParameter(uint32_t start) {
  const FLValueType type = ParseNativeType();
  CString name = NewVariableName(FLCompileError::kVariableRedeclared);
  Advance();
  return NewDeclaration({std::move(name), type}, {start, token().span.end});
}

NodePtr FLNativeParser::ParseStatement() {
  switch (token().kind) {
    case kDo: return ParseDoLoop();
    case kFor: return ParseForLoop();
    case kWhile: return ParseWhileLoop();
    case kExit: return ParseExitStatement();
    default: return ParseExpression();
  }
}

NodePtr FLNativeParser::ParseExitStatement() {
  NodePtr exit = Take(kExitLoop);
  if (Accept(kFor)) {
    exit->kind = kExitFor;
  } else {
    ExpectKeyword(kWhile, u"while");
  }
  return exit;
}

NodePtr FLNativeParser::ParseWhileLoop() {
  const NestingLevel level = NestStatement();
  NodePtr loop = Take(kWhileLoop);
  loop->first = Required(ParseExpression());
  ExpectKeyword(kDo, u"do");
  loop->second = Required(ParseStatement());
  loop->span.end = loop->second->span.end;
  return loop;
}

NodePtr FLNativeParser::ParseDoLoop() {
  const NestingLevel level = NestStatement();
  NodePtr loop = Take(kDoLoop);
  loop->first = Required(ParseStatement());
  ExpectKeyword(kWhile, u"while");
  loop->second = Required(ParseExpression());
  loop->span.end = loop->second->span.end;
  return loop;
}

NodePtr FLNativeParser::ParseForLoop() {
  const NestingLevel level = NestStatement();
  NodePtr loop = ParseForHeader();
  ExpectKeyword(kDo, u"do");
  loop->second = Required(ParseStatement());
  return loop;
}

NodePtr FLNativeParser::ParsePrimary() {
  switch (token().kind) {
    case kOpenParenthesis: return ParseBracketed();
    case kOpenBracket: return ParseArrayLiteral();
    case kVariable: return ParseVariable();
    case kIf: return ParseIf();
    case kSelect: return ParseSelect();
    case kReDim: return ParseReDim();
    case kFunctionName: return ParseCall();
    default: return ParseDeclarationOrCommonPrimary();
  }
}

NodePtr FLNativeParser::ParseDeclarationOrCommonPrimary() {
  return ScopeOfToken() || AtTypeName() ? ParseDeclaration() : ParseCommonPrimary();
}

NodePtr FLNativeParser::ParseBracketed() {
  const NestingLevel level = NestBrackets();
  const uint32_t start = token().span.start;
  Advance();
  // The list is read here, and not by ParseStatementList, to save a frame for each pair of brackets.
  NodePtr inner = ParseStatement();
  while (Accept(kSequence)) AppendStatement(inner);
  const uint32_t end = Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected);
  if (inner) inner->span = {start, end};
  return inner;
}

NodePtr FLNativeParser::ParseArrayLiteral() {
  const NestingLevel level = NestBrackets();
  NodePtr array = Take(kArrayLiteral);
  array->first = Required(ParseListExpression());
  array->span.end = Expect(kCloseBracket, FLCompileError::kCloseBracketExpected);
  return array;
}

NodePtr FLNativeParser::ParseVariable() {
  NodePtr target = Take();
  if (At(kOpenBracket)) target = ParseIndex(kVariableSubscript, std::move(target));
  if (!At(kAssignment)) return target;
  if (target->kind == kVariableSubscript) target->kind = kList;
  return ParseAssignment(std::move(target));
}

// The target and its operator stand before an expression, and nest as a prefix operator does.
NodePtr FLNativeParser::ParseAssignment(NodePtr target) {
  const NestingLevel level = NestPrefix();
  return ParseAssignedValue(std::move(target));
}

NodePtr FLNativeParser::ParseIf() {
  const NestingLevel level = NestStatement();
  std::vector<Branch> branches(1);
  Branch& branch = branches.front();
  branch.start = token().span.start;
  Advance();
  branch.condition = Required(ParseExpression());
  ExpectKeyword(kThen, u"then");
  branch.body = Required(ParseStatement());
  NodePtr otherwise = Accept(kElse) ? Required(ParseStatement()) : nullptr;
  return ChainBranches(std::move(branches), std::move(otherwise));
}

NodePtr FLNativeParser::ParseSelect() {
  const NestingLevel level = NestStatement();
  NodePtr selector = NewSelectVariable();
  Advance();
  NodePtr tested = Required(ParseExpression());
  // Without a case there is no value to keep, and the name is free again.
  if (!At(kCase)) Undeclare(selector->variable());
  std::vector<Branch> cases;
  while (At(kCase)) {
    Branch& branch = cases.emplace_back();
    branch.start = token().span.start;
    Advance();
    branch.condition = Required(ParseListExpression());
    branch.body = ParseCaseBody();
  }
  NodePtr otherwise = Accept(kDefault) ? ParseCaseBody() : nullptr;
  return BuildSelect(*selector, std::move(tested), std::move(cases), std::move(otherwise));
}

NodePtr FLNativeParser::ParseCaseBody() {
  Expect(kColon, FLCompileError::kColonExpected);
  return Required(ParseStatement());
}

NodePtr FLNativeParser::ParseReDim() {
  const uint32_t start = token().span.start;
  Advance();
  const FLNodeKind kind = Accept(kPreserve) ? kReDimPreserve : kReDim;
  NodePtr variable = TakeVariable();
  if (!At(kOpenBracket)) ReportError(FLCompileError::kOpenBracketExpected);
  NodePtr redim = ParseIndex(kind, std::move(variable));
  redim->span.start = start;
  return redim;
}

NodePtr FLNativeParser::ParseDeclaration() {
  const uint32_t start = token().span.start;
  const std::optional<FLVariableScope> named_scope = ScopeOfToken();
  if (named_scope) Advance();
  const FLVariableScope scope =
      named_scope.value_or(InCustomFunction() ? FLVariableScope::kLocal : FLVariableScope::kGlobal);
  const FLValueType type = ParseNativeType();
  const bool repeated = At(kVariable) && token().type == type;
  CString name = repeated ? CString(TokenText()) : NewVariableName(FLCompileError::kVariableRedeclared);
  NodePtr variable = NewDeclaration({std::move(name), type, scope}, {start, token().span.end});
  Advance();
  return At(kAssignment) ? ParseAssignment(std::move(variable)) : std::move(variable);
}

FLValueType FLNativeParser::ParseNativeType() {
  const FLValueType type = ParseTypeName();
  return Accept(kArray) ? ToArrayType(type) : type;
}

}  // namespace dictdriver
