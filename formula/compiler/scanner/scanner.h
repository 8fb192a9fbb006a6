#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/parse_node.h"
#include "formula/compiler/scanner/text_source.h"
#include "formula/core/syntax.h"

namespace dictdriver {

class FLHostEnvironment;

// Cuts one formula's text into tokens, and resolves the names among them. Errors are thrown as
// CompileFailure.
//
// It never reads ahead, because what a word means depends on the declarations before it.
class FLScanner {
 public:
  // `formula` is null for a text that belongs to none. There is no token before the first Advance.
  FLScanner(FLHostEnvironment& environment, FLHostFormula* formula, CString text, FLSyntax syntax);
  FLScanner(const FLScanner&) = delete;
  FLScanner& operator=(const FLScanner&) = delete;

  const FLParseNode& token() const { return *token_; }
  TextView TokenText() const { return source_.TextFrom(token_->span.start); }
  bool At(FLNodeKind kind) const { return token_->kind == kind; }

  void Advance() { token_ = GetToken(); }
  // Advances past a token of that kind, if that is what stands here.
  bool Accept(FLNodeKind kind);
  // The same for a token that must stand here. Answers where it ends.
  uint32_t Expect(FLNodeKind kind, CSErrorCode otherwise, TextView argument = {});
  uint32_t ExpectKeyword(FLNodeKind kind, TextView spelling);
  // Advances, and hands out the token as a node, of its own kind or of another.
  NodePtr Take();
  NodePtr Take(FLNodeKind kind);
  // Advances to the end of the line.
  void SkipComment();

  // From now on the name is a variable. A name that is declared again keeps its first meaning.
  void Declare(const std::shared_ptr<FLVariable>& variable);
  // From now on the name means what it meant before `variable` was declared.
  void Undeclare(const FLVariable& variable);

  // Fails at the current token.
  [[noreturn]] void ReportError(CSErrorCode code, TextView argument = {}) const;
  // The same for a syntax error that a deeper stack would not have met.
  [[noreturn]] void ReportLackOfStack() const;

  FLHostFormula* formula() const { return formula_; }
  FLSyntax syntax() const { return syntax_; }
  bool InCustomFunction() const { return formula_ && formula_->IsCustomFunction(); }

 private:
  struct Delimiters;

  // A syntax error at an unknown word may be a call of a function whose library is missing.
  void ReportMissingFunction(CSErrorCode code) const;

  bool IsBasic() const { return syntax_ == FLSyntax::kBasic; }
  SourceSpan SpanOfToken() const { return {token_start_, source_.offset()}; }

  // Characters (scanner.cpp).
  NodePtr GetToken();
  void SkipBlanks();
  void SkipContinuation();
  void SkipToLineEnd();
  bool AtComment() const;
  FLNodeKind ScanSymbol();

  // Literals and names (scanner_operands.cpp).
  NodePtr ScanNumber();
  NodePtr ScanString(char16_t quote);
  NodePtr ScanDateTime();
  NodePtr ScanReference();
  CString ScanDelimited(const Delimiters& delimiters);
  NodePtr ScanWord();
  NodePtr ClassifyWord(TextView word) const;
  FLHostObject* FindObject(TextView name) const;
  FLHostFormula* FindCustomFunction(TextView name) const;

  FLHostEnvironment& environment_;
  FLHostFormula* formula_;
  FLSyntax syntax_;
  CString text_;
  FLTextSource source_;
  uint32_t token_start_ = 0;
  NodePtr token_;
  std::unordered_map<std::string, std::shared_ptr<FLVariable>> variables_;  // by collation key
};

}  // namespace dictdriver
