/*
 * Produces the tokens of a text one at a time, on demand from a parser. GetToken skips blanks and
 * comments, notes where the token starts and chooses a scan by the next character; the parser
 * looks at the result in `token_` and moves on with Advance, Accept, Expect or Take. The two
 * syntaxes share this path but differ in comments, line ends and some symbols. Errors are reported
 * at the current token, after a check whether a missing function library explains them better.
 */
#include "formula/compiler/scanner/scanner.h"

#include <utility>

#include "formula/compiler/scanner/vocabulary.h"
#include "formula/core/host_environment.h"
#include "formula/runtime/user_functions/usage_tracker.h"
#include "tolib/text_compare.h"

namespace dictdriver {

using enum FLNodeKind;

namespace {

// One or two characters: ScanSymbol compares only the first and the last.
struct Symbol {
  TextView text;
  FLNodeKind kind;
  bool native_only = false;
};

// A symbol stands before those that it begins with.
constexpr Symbol kSymbols[] = {
    {u"(", kOpenParenthesis},
    {u")", kCloseParenthesis},
    {u",", kList},
    {u"+", kAdd},
    {u"-", kSubtract},
    {u"*", kMultiply},
    {u"/", kDivide},
    {u"\\", kIntegerDivide},
    {u"^", kPower},
    {u"&", kConcatenate},
    {u"=", kEqual},
    {u"<=", kLessOrEqual},
    {u"<>", kNotEqual},
    {u"<", kLess},
    {u">=", kGreaterOrEqual},
    {u">", kGreater},
    {u":=", kAssignment, true},
    {u":", kColon},
    {u";", kSequence, true},
    {u"[", kOpenBracket, true},
    {u"]", kCloseBracket, true},
    {u"$", kToCurrency, true},
    {u"%", kPercent, true},
    {u"\n", kLineEnd},
};

// The one user function library whose absence has a message of its own.
constexpr TextView kRavdexLibrary = u"ravdex";

bool AcceptBlank(FLTextSource& source) { return source.Accept(u' ') || source.Accept(u'\t'); }

bool MayBeMissingFunction(CSErrorCode code) {
  return code == FLCompileError::kSyntaxError || code == FLCompileError::kTextAfterFormula ||
         code == FLCompileError::kFunctionNameExpected;
}

std::optional<CString> FindLibraryOfFunction(FLHostEnvironment& environment, TextView name) {
  // An override takes the place of the usual tracker entirely; the two are not searched in turn.
  const UFUsageTracker* tracker = environment.GetUFUsageTrackerOverride();
  if (!tracker) tracker = environment.GetUsageTracker();
  return tracker ? tracker->FindLibraryOfFunction(name) : std::nullopt;
}

}  // namespace

FLScanner::FLScanner(FLHostEnvironment& environment, FLHostFormula* formula, CString text, FLSyntax syntax)
    : environment_(environment), formula_(formula), syntax_(syntax), text_(std::move(text)), source_(text_) {}

bool FLScanner::Accept(FLNodeKind kind) {
  if (!At(kind)) return false;
  Advance();
  return true;
}

uint32_t FLScanner::Expect(FLNodeKind kind, CSErrorCode otherwise, TextView argument) {
  // ReportError throws, so the token below is of the expected kind.
  if (!At(kind)) ReportError(otherwise, argument);
  return Take()->span.end;
}

uint32_t FLScanner::ExpectKeyword(FLNodeKind kind, TextView spelling) {
  return Expect(kind, FLCompileError::kKeywordExpected, spelling);
}

// The next token is scanned before the current one is replaced, so a scan that throws leaves the
// current token in place.
NodePtr FLScanner::Take() { return std::exchange(token_, GetToken()); }

NodePtr FLScanner::Take(FLNodeKind kind) {
  NodePtr node = Take();
  node->kind = kind;
  return node;
}

// Call this while the comment word is the current token, as the source then stands right behind
// it. The next token is the line end itself, or the end of the text.
void FLScanner::SkipComment() {
  SkipToLineEnd();
  Advance();
}

void FLScanner::ReportError(CSErrorCode code, TextView argument) const {
  // Throws a more telling error if there is one, and otherwise returns, so it has to come first.
  ReportMissingFunction(code);
  Fail(code, token_->span, argument);
}

void FLScanner::ReportLackOfStack() const {
  ReportMissingFunction(FLCompileError::kSyntaxError);
  FailForLackOfStack(token_->span);
}

void FLScanner::ReportMissingFunction(CSErrorCode code) const {
  if (!At(kUnknownWord) || !MayBeMissingFunction(code)) return;
  if (const std::optional<CString> library = FindLibraryOfFunction(environment_, TokenText())) {
    if (CompareTextNoCase(*library, kRavdexLibrary) == 0)
      Fail(FLCompileError::kMissingRavdexFunction, token_->span);
    Fail(FLCompileError::kMissingLibraryFunction, token_->span, *library);
  }
}

NodePtr FLScanner::GetToken() {
  // A comment may be followed by blanks and another comment. In native syntax this runs across
  // lines, while in Basic it stops at the line end, which is a token there.
  for (SkipBlanks(); AtComment(); SkipBlanks()) SkipToLineEnd();
  token_start_ = source_.offset();

  const char16_t c = source_.Peek();
  if (c == FLTextSource::kEnd) return NewNode(kEndOfText, SpanOfToken());
  // In Basic an apostrophe does not get this far, since it has been skipped as the start of a
  // comment.
  if (c == u'"' || c == u'\'') return ScanString(c);
  if (c == u'#') return ScanDateTime();
  if (c == u'{') return ScanReference();
  // ".5" is a number, but a point without a digit after it falls through to the symbols.
  if (IsAsciiDigit(c) || (c == u'.' && IsAsciiDigit(source_.PeekSecond()))) return ScanNumber();
  if (StartsWord(c)) return ScanWord();
  const FLNodeKind kind = ScanSymbol();
  return NewNode(kind, SpanOfToken());
}

void FLScanner::SkipBlanks() {
  if (IsBasic()) {
    while (AcceptBlank(source_)) SkipContinuation();
  } else {
    while (AcceptBlank(source_) || source_.Accept(FLTextSource::kLineEnd)) continue;
  }
}

// An underscore between a blank and the end of its line joins the next line on.
void FLScanner::SkipContinuation() {
  // Looks ahead on a copy, which replaces the source only if a line end follows. In "a _b" the
  // source stays before the underscore.
  FLTextSource ahead = source_;
  if (!ahead.Accept(u'_')) return;
  while (AcceptBlank(ahead)) continue;
  if (ahead.Accept(FLTextSource::kLineEnd)) source_ = ahead;
}

void FLScanner::SkipToLineEnd() {
  while (!source_.AtLineEnd()) {
    // A Basic comment goes on in the next line too if it ends in a blank and an underscore.
    if (IsBasic() && AcceptBlank(source_)) {
      SkipContinuation();
    } else {
      source_.NextChar();
    }
  }
}

bool FLScanner::AtComment() const {
  return IsBasic() ? source_.Peek() == u'\'' : source_.Peek() == u'/' && source_.PeekSecond() == u'/';
}

FLNodeKind FLScanner::ScanSymbol() {
  // Taken even if no symbol matches, so the scan moves on and the kNothing token spans one
  // character.
  const char16_t c = source_.NextChar();
  for (const Symbol& symbol : kSymbols) {
    if (symbol.text.front() != c || (symbol.native_only && IsBasic())) continue;
    // For "<5" the entries "<=" and "<>" fail at their second character, which stays unread, and
    // "<" matches. In Basic ":=" gives a colon and then an equal sign.
    if (symbol.text.size() == 1 || source_.Accept(symbol.text.back())) return symbol.kind;
  }
  return kNothing;
}

}  // namespace dictdriver
