#include <utility>

#include "formula/compiler/parser/basic_parser.h"

namespace dictdriver {

using enum FLNodeKind;

NodePtr FLBasicParser::ParseIf() {
  const NestingLevel level = NestStatement();
  std::vector<Branch> branches;
  branches.push_back(ParseIfHeader());
  NodePtr otherwise;
  if (At(kLineEnd)) {
    branches.back().body = ParseBranchBlock();
    while (At(kElseIf)) {
      branches.push_back(ParseIfHeader());
      branches.back().body = ParseBranchBlock();
    }
    if (Accept(kElse)) otherwise = ParseBranchBlock();
    ExpectEnd(kIf, u"End If");
  } else {
    branches.back().body = AppendTrueStatement(ParseStatementList(kColon));
    if (Accept(kElse)) otherwise = AppendTrueStatement(ParseStatementList(kColon));
  }
  return ChainBranches(std::move(branches), std::move(otherwise));
}

FLParser::Branch FLBasicParser::ParseIfHeader() {
  Branch branch{.start = token().span.start};
  Advance();
  branch.condition = Required(ParseExpression());
  ExpectKeyword(kThen, u"Then");
  return branch;
}

NodePtr FLBasicParser::ParseSelect() {
  const NestingLevel level = NestStatement();
  const NodePtr selector = NewSelectVariable();
  Advance();
  ExpectKeyword(kCase, u"Case");
  NodePtr tested = Required(ParseExpression());
  do {
    ExpectLineEnd();
  } while (At(kLineEnd));

  std::vector<Branch> cases;
  NodePtr otherwise;
  while (!otherwise && At(kCase)) {
    const uint32_t start = token().span.start;
    Advance();
    if (Accept(kElse)) {
      otherwise = ParseBranchBlock();
    } else {
      cases.push_back({start, Required(ParseListExpression())});
      cases.back().body = ParseBranchBlock();
    }
  }
  // Without a case there is no value to keep, and the name is free again.
  if (cases.empty()) Undeclare(selector->variable());
  const uint32_t end = ExpectEnd(kSelect, u"End Select");
  NodePtr select = BuildSelect(*selector, std::move(tested), std::move(cases), std::move(otherwise));
  select->span.end = end;
  return select;
}

NodePtr FLBasicParser::ParseBranchBlock() {
  ExpectLineEnd();
  return AppendTrueStatement(ParseBlock());
}

NodePtr FLBasicParser::ParseDoLoop() {
  const NestingLevel level = NestStatement();
  NodePtr loop = Take(kDoLoop);
  if (At(kLineEnd)) {
    loop->first = ParseBlock();
    ExpectKeyword(kLoop, u"Loop");
    loop->second = ParseLoopCondition();
    loop->span.end = loop->second->span.end;
  } else {
    loop->kind = kWhileLoop;
    loop->first = ParseLoopCondition();
    ExpectLineEnd();
    loop->second = ParseBlock();
    loop->span.end = ExpectKeyword(kLoop, u"Loop");
  }
  return loop;
}

NodePtr FLBasicParser::ParseLoopCondition() {
  const bool until = Accept(kUntil);
  if (!until) ExpectKeyword(kWhile, u"While");
  NodePtr condition = Required(ParseExpression());
  if (until) WrapNode(condition, kNot);
  return condition;
}

NodePtr FLBasicParser::ParseWhileLoop() {
  const NestingLevel level = NestStatement();
  NodePtr loop = Take(kWendLoop);
  loop->first = Required(ParseExpression());
  ExpectLineEnd();
  loop->second = ParseBlock();
  loop->span.end = ExpectKeyword(kWend, u"Wend");
  return loop;
}

NodePtr FLBasicParser::ParseForLoop() {
  const NestingLevel level = NestStatement();
  NodePtr loop = ParseForHeader();
  ExpectLineEnd();
  loop->second = ParseBlock();
  ExpectKeyword(kNext, u"Next");
  if (At(kVariable)) {
    if (&token().variable() != &ForCounter(*loop)) ReportError(FLCompileError::kWrongNextVariable);
    Advance();
  }
  return loop;
}

NodePtr FLBasicParser::ParseExitStatement() {
  NodePtr exit = Take(kExitLoop);
  if (InCustomFunction() && Accept(kFunction)) {
    exit->kind = kExitFunction;
  } else if (Accept(kFor)) {
    exit->kind = kExitFor;
  } else {
    ExpectKeyword(kDo, u"Do");
  }
  return exit;
}

NodePtr FLBasicParser::AppendTrueStatement(NodePtr statements) const {
  NodePtr value = NewLiteral(FLValue::Boolean(true), statements ? statements->span : token().span);
  return JoinStatements(std::move(statements), std::move(value));
}

void FLBasicParser::ExpectLineEnd() { Expect(kLineEnd, FLCompileError::kLineEndExpected); }

uint32_t FLBasicParser::ExpectEnd(FLNodeKind keyword, TextView statement) {
  Expect(kEnd, FLCompileError::kEndStatementExpected, statement);
  return ExpectKeyword(keyword, statement.substr(statement.find(u' ') + 1));
}

}  // namespace dictdriver
