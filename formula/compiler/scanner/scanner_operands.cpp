/*
 * Scans the tokens that carry a value or a name. Strings, dates and references share
 * ScanDelimited, which strips the enclosing characters; a date is then parsed and a reference
 * looked up in the environment. Words are looked up in a fixed order, in which the variables
 * declared so far take part, so the parser must call Declare and Undeclare at the right moment
 * between tokens.
 */
#include <utility>

#include "formula/compiler/scanner/scanner.h"
#include "formula/compiler/scanner/vocabulary.h"
#include "formula/core/host_environment.h"
#include "formula/core/limits.h"
#include "formula/core/ole_date.h"
#include "formula/core/scaled_number.h"
#include "formula/runtime/user_functions/manager.h"
#include "platform/collation.h"

namespace dictdriver {

// How a text is enclosed. It may not cross a line end.
struct FLScanner::Delimiters {
  char16_t closing;
  bool doubles;  // two closing characters stand for one
  // Counts the characters of the result, so a doubled closing character counts once.
  size_t max_length;
  CSErrorCode too_long;
  CSErrorCode unclosed;
};

namespace {

constexpr size_t kMaxDateLiteralLength = 254;
constexpr size_t kMaxReferenceLength = 256;

// The host knows a custom function by its name after this.
constexpr char16_t kCustomFunctionPrefix = u'!';

// Declare, Undeclare and ClassifyWord must all use this key, or names that differ only in case
// would no longer meet.
std::string KeyOf(TextView name) { return platform::CollationKey(name, Case::kIgnore); }

NodePtr NewFunctionName(FLCallee callee, SourceSpan span) {
  NodePtr node = NewNode(FLNodeKind::kFunctionName, span);
  node->payload = std::move(callee);
  return node;
}

}  // namespace

// Stored formulas rely on the last bits of this arithmetic, which differ from a library conversion's.
NodePtr FLScanner::ScanNumber() {
  constexpr double kBase = 10;
  double digits = 0;
  double divisor = 1;
  const auto take_digit = [&] { digits = digits * kBase + (source_.NextChar() - u'0'); };

  while (IsAsciiDigit(source_.Peek())) take_digit();
  if (source_.Accept(u'.')) {
    // The digits after the point go into the same number, and the divisor makes up for them: 12.5
    // gives 125 and 10. A point without digits after it is accepted, so "1." is 1.
    for (; IsAsciiDigit(source_.Peek()); divisor *= kBase) take_digit();
  }
  return NewLiteral(FLValue::Number(ScaleToNumber(digits / divisor)), SpanOfToken());
}

NodePtr FLScanner::ScanString(char16_t quote) {
  const CSErrorCode unclosed =
      quote == u'"' ? FLCompileError::kUnclosedQuote : FLCompileError::kUnclosedApostrophe;
  CString text =
      ScanDelimited({quote, true, kMaxFormulaTextLength, FLCompileError::kStringLiteralTooLong, unclosed});
  return NewLiteral(FLValue::String(std::move(text)), SpanOfToken());
}

// Always US English, so that a formula means the same on every machine.
NodePtr FLScanner::ScanDateTime() {
  const CString text = ScanDelimited({u'#', true, kMaxDateLiteralLength, FLCompileError::kDateLiteralTooLong,
                                      FLCompileError::kUnclosedDateLiteral});
  // The locale is fixed and not taken from the machine.
  const std::optional<FLOleDate> date = FLOleDate::Parse(text, platform::LocaleId::kUsEnglish);
  if (!date) Fail(FLCompileError::kInvalidDateLiteral, SpanOfToken());
  return NewLiteral(FLValue::DateTime({date->GetDayNumber(), date->GetTimeOfDay()}), SpanOfToken());
}

NodePtr FLScanner::ScanReference() {
  FLHostObject* object = FindObject(ScanDelimited(
      {u'}', false, kMaxReferenceLength, FLCompileError::kReferenceTooLong, FLCompileError::kUnclosedBrace}));
  if (!object) Fail(FLCompileError::kUnknownObject, SpanOfToken());
  return NewHostReference(*object, SpanOfToken());
}

// Gives the text between the enclosing characters, and fails at a line end or at the end of the
// text.
CString FLScanner::ScanDelimited(const Delimiters& delimiters) {
  CString text;
  source_.NextChar();
  while (!source_.AtLineEnd()) {
    const char16_t c = source_.NextChar();
    // With `doubles`, "a""b" gives a"b: the first inner quote finds a second one, which is
    // consumed, and one is kept. The last quote finds none and ends the text. A brace has no such
    // way out, so a reference cannot contain a closing one.
    if (c == delimiters.closing && !(delimiters.doubles && source_.Accept(c))) return text;
    // Tested before the character is added, so a text of exactly the maximum length still passes.
    if (text.size() == delimiters.max_length) Fail(delimiters.too_long, SpanOfToken());
    text += c;
  }
  Fail(delimiters.unclosed, SpanOfToken());
}

NodePtr FLScanner::ScanWord() {
  while (ContinuesWord(source_.Peek())) source_.NextChar();
  // GetToken has only peeked at the first character, so the loop above consumes that one too.
  // Whatever StartsWord accepts must therefore satisfy ContinuesWord, or the scan would stand
  // still.
  const TextView word = source_.TextFrom(token_start_);
  if (word.size() > kMaxWordLength) Fail(FLCompileError::kWordTooLong, SpanOfToken());
  return ClassifyWord(word);
}

// A variable hides a function of its name, but never a keyword or a Boolean.
NodePtr FLScanner::ClassifyWord(TextView word) const {
  const SourceSpan span = SpanOfToken();
  // Null for a word outside the vocabulary. Each get_if below then answers null as well, and the
  // word falls through to the variables and the other functions.
  const WordMeaning* meaning = LookUpName(word, syntax_);
  if (const auto* keyword = std::get_if<FLNodeKind>(meaning)) return NewNode(*keyword, span);
  if (const auto* truth = std::get_if<bool>(meaning)) return NewLiteral(FLValue::Boolean(*truth), span);
  if (const auto found = variables_.find(KeyOf(word)); found != variables_.end())
    return NewVariable(found->second, span);
  if (const auto* id = std::get_if<FLFunctionId>(meaning)) return NewFunctionName({*id}, span);
  // Custom functions come before those of the libraries, so one of the same name hides a library's
  // function.
  if (FLHostFormula* function = FindCustomFunction(word)) {
    return NewFunctionName(
        {.id = FLFunctionId::kCustomFunction, .custom_function = RefPtr<FLHostFormula>(function)}, span);
  }
  if (const std::optional<uint16_t> index = UFLookUpFunction(word)) {
    return NewFunctionName({FLFunctionId::kUserFunction, *index}, span);
  }
  return NewNode(FLNodeKind::kUnknownWord, span);
}

void FLScanner::Declare(const std::shared_ptr<FLVariable>& variable) {
  // `emplace` leaves an existing entry alone, so a second declaration changes nothing.
  variables_.emplace(KeyOf(variable->name), variable);
}

void FLScanner::Undeclare(const FLVariable& variable) {
  const auto found = variables_.find(KeyOf(variable.name));
  // Compared by identity, because a variable whose declaration had no effect must not remove the
  // earlier one of that name.
  if (found != variables_.end() && found->second.get() == &variable) variables_.erase(found);
}

FLHostObject* FLScanner::FindObject(TextView name) const {
  FLHostObject* object = nullptr;
  return Failed(environment_.FindObject(name, object)) ? nullptr : object;
}

// A custom function cannot call itself.
FLHostFormula* FLScanner::FindCustomFunction(TextView name) const {
  FLHostFormula* function = AsFormula(FindObject(kCustomFunctionPrefix + CString(name)));
  // Within its own text a function's name goes on to the library functions, and may end as an
  // unknown word. With a null `formula_` no function is left out.
  return function && function->IsCustomFunction() && function != formula_ ? function : nullptr;
}

}  // namespace dictdriver
