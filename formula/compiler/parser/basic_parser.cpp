/*
 * Parses the Basic syntax by recursive descent into the shared parse tree. ParseFormula declares
 * the result variable, parses either a plain body or a whole function definition, and appends a
 * read of that variable as the value of the formula. ParseStatement picks a method by the current
 * token, and each method leaves the first token it does not use for its caller. Errors go through
 * ReportError and the Expect helpers of the base class.
 */
#include "formula/compiler/parser/basic_parser.h"

#include <utility>

#include "formula/compiler/scanner/vocabulary.h"

namespace dictdriver {

using enum FLNodeKind;

NodePtr FLBasicParser::ParseFormula() {
  CString name = InCustomFunction() ? formula()->GetName() : CString(kResultVariableName);
  // Declared before Advance reads the first token, because ParseFunctionDefinition expects the
  // function's own name to arrive as a kVariable token.
  NodePtr result = NewDeclaration({.name = std::move(name), .role = FLVariable::Role::kResult}, {});
  Advance();
  NodePtr tree = InCustomFunction() ? ParseFunctionDefinition(result->variable()) : ParseBody();
  Expect(kEndOfText, FLCompileError::kTextAfterFormula);
  if (!tree) return nullptr;
  // An empty span at the end of the tree, so the sequence built from both covers exactly the tree.
  result->span = {tree->span.end, tree->span.end};
  return NewBinary(kSequence, std::move(tree), std::move(result));
}

NodePtr FLBasicParser::ParseBody() {
  SkipBlankLines(/*and_colons=*/true);
  NodePtr option = At(kOption) ? ParseOptionStatement() : nullptr;
  // Without a separator after the option statement no block is parsed. ParseFormula then accepts
  // only the end of the text.
  if (option && !At(kLineEnd) && !At(kColon)) return option;
  return JoinStatements(std::move(option), ParseBlock());
}

NodePtr FLBasicParser::ParseFunctionDefinition(FLVariable& result) {
  SkipBlankLines(/*and_colons=*/false);
  NodePtr function = NewNode(kFunction, token().span);
  ExpectKeyword(kFunction, u"Function");
  // Nothing else has been declared yet.
  Expect(kVariable, FLCompileError::kOwnFunctionNameExpected, result.name);
  if (Accept(kOpenParenthesis)) {
    if (!At(kCloseParenthesis)) function->first = ParseParameterList();
    Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected);
  }
  // Sets the type on the shared declaration, so the variable read at the end of the formula refers
  // to it too. Without `As` the type stays undetermined.
  if (At(kAs)) result.type = ParseBasicType();
  ExpectLineEnd();
  function->second = AppendTrueStatement(ParseBlock());
  ExpectEnd(kFunction, u"End Function");
  // Blank lines, colons and comments may follow `End Function`; they have to go before
  // ParseFormula checks for the end of the text.
  SkipBlankLines(/*and_colons=*/true);
  return function;
}

// The name is taken before Advance, while its token is still the current one. Unlike in a
// declaration, `As` and a type are required here.
NodePtr FLBasicParser::ParseParameter(uint32_t start) {
  CString name = NewVariableName(FLCompileError::kNameAlreadyDeclared);
  Advance();
  const bool is_array = Accept(kOpenParenthesis);
  if (is_array) Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected);
  const FLValueType type = ParseBasicType();
  return NewDeclaration({std::move(name), is_array ? ToArrayType(type) : type}, {start, token().span.end});
}

// Null means that no statement starts here. Separators and the keywords that continue or close a
// block are left in place for the method that parses the block; a comment is consumed.
NodePtr FLBasicParser::ParseStatement() {
  switch (token().kind) {
    case kEndOfText:
    case kLineEnd:
    case kColon:
    case kElse:
    case kElseIf:
    case kEnd:
    case kLoop:
    case kWend:
    case kNext:
    case kCase: return nullptr;
    case kRem: SkipComment(); return nullptr;
    case kFunctionName:
    case kCallKeyword: return ParseCallStatement();
    case kVariable:
    case kLet: return ParseAssignment();
    case kShared:
    case kGlobal:
    case kLocal:
    case kDim: return ParseDeclaration();
    case kReDim: return ParseReDim();
    case kIf: return ParseIf();
    case kSelect: return ParseSelect();
    case kDo: return ParseDoLoop();
    case kWhile: return ParseWhileLoop();
    case kFor: return ParseForLoop();
    case kExit: return ParseExitStatement();
    default: ReportError(FLCompileError::kStatementExpected);
  }
}

NodePtr FLBasicParser::ParsePrimary() {
  if (At(kVariable)) return Take();
  return At(kOpenParenthesis) ? ParseBracketed() : ParseCommonPrimary();
}

NodePtr FLBasicParser::ParseBracketed() {
  // Held until the method returns, so that it covers the nested ParseExpression.
  const NestingLevel level = NestBrackets();
  const uint32_t start = token().span.start;
  Advance();
  NodePtr inner = Required(ParseExpression());
  // Parentheses leave no node behind, only a wider span: for `(a)` at offset 4 the variable's span
  // grows from 5-6 to 4-7.
  inner->span = {start, Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected)};
  return inner;
}

NodePtr FLBasicParser::ParseCallStatement() {
  Accept(kCallKeyword);
  if (!At(kFunctionName)) ReportError(FLCompileError::kFunctionNameExpected);
  return ParseCall();
}

NodePtr FLBasicParser::ParseAssignment() {
  const uint32_t start = token().span.start;
  Accept(kLet);
  NodePtr target = TakeVariable();
  // An element as target becomes a kList of variable and index, the form that kElementAssignment
  // has as its first child.
  if (At(kOpenParenthesis)) target = ParseIndex(kList, std::move(target));
  NodePtr assignment = ParseAssignedValue(std::move(target));
  assignment->span.start = start;
  return assignment;
}

NodePtr FLBasicParser::ParseDeclaration() {
  const FLVariableScope scope = ScopeOfToken().value_or(FLVariableScope::kLocal);
  std::vector<NodePtr> declarators;
  do {
    declarators.push_back(ParseDeclarator(scope));
  } while (At(kList));
  return NewChain(kSequence, std::move(declarators));
}

// Starts at the keyword or comma before the name.
NodePtr FLBasicParser::ParseDeclarator(FLVariableScope scope) {
  const uint32_t start = token().span.start;
  Advance();
  CString name = NewVariableName(FLCompileError::kNameAlreadyDeclared);
  Advance();
  const bool is_array = Accept(kOpenParenthesis);
  // Empty parentheses give a null size and declare an array without one. `Dim a(5) As Number`
  // gives a kReDimPreserve of a and 5, whereas a size without `As` is an error.
  NodePtr size = is_array ? ParseExpression() : nullptr;
  if (is_array) Expect(kCloseParenthesis, FLCompileError::kCloseParenthesisExpected);
  if (size && !At(kAs)) ReportError(FLCompileError::kArraySizeWithoutType);
  const FLValueType type = At(kAs) ? ParseBasicType() : FLValueType::kUndetermined;
  NodePtr variable = NewDeclaration({std::move(name), is_array ? ToArrayType(type) : type, scope},
                                    {start, token().span.end});
  return size ? NewBinary(kReDimPreserve, std::move(variable), std::move(size)) : std::move(variable);
}

NodePtr FLBasicParser::ParseReDim() {
  uint32_t start = token().span.start;
  Advance();
  const FLNodeKind kind = Accept(kPreserve) ? kReDimPreserve : kReDim;
  std::vector<NodePtr> items;
  do {
    NodePtr variable = TakeVariable();
    if (!At(kOpenParenthesis)) ReportError(FLCompileError::kOpenParenthesisExpected);
    items.push_back(ParseIndex(kind, std::move(variable)));
    // The first item's span starts at the keyword and each later one at its comma. In `ReDim a(3),
    // b(4)` they start at 0 and 10.
    items.back()->span.start = std::exchange(start, token().span.start);
  } while (Accept(kList));
  return NewChain(kSequence, std::move(items));
}

FLValueType FLBasicParser::ParseBasicType() {
  ExpectKeyword(kAs, u"As");
  return ParseTypeName();
}

void FLBasicParser::SkipBlankLines(bool and_colons) {
  do {
    // The comment goes first, so one on the last line, with no line end behind it, is skipped as
    // well.
    if (At(kRem)) SkipComment();
  } while (Accept(kLineEnd) || (and_colons && Accept(kColon)));
}

}  // namespace dictdriver
