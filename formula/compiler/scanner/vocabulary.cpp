/*
 * Gathers the fixed words of a syntax from constant tables here and from the function and constant
 * tables elsewhere, then serves lookups from a hash index keyed by lower-cased name. WordsOf
 * builds the one list that both the index and BuildReservedWordList start from, so a word added
 * there reaches both. The list's order counts, because the index keeps the first meaning it meets
 * for a name. Each syntax has an index of its own, built on first use and unchanged afterwards.
 */
#include "formula/compiler/scanner/vocabulary.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formula/compiler/function_table.h"
#include "formula/compiler/named_constants.h"
#include "formula/runtime/user_functions/manager.h"
#include "platform/unicode.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

using enum FLNodeKind;
using Id = FLFunctionId;

// A spelling and its meaning. The name is only a view, so the table behind it must last until
// MakeIndex has copied the lower-cased name into its key.
struct Word {
  TextView name;
  WordMeaning meaning;
};

// clang-format off
constexpr Word kCommonWords[] = {
    {u"shared", kShared}, {u"global", kGlobal}, {u"local", kLocal}, {u"range", kRange}, {u"not", kNot},
    {u"to", kTo}, {u"_to", kToExcludingLower}, {u"to_", kToExcludingUpper}, {u"_to_", kToExcludingBoth},
    {u"upTo", kUpTo}, {u"upTo_", kUpToExcluding}, {u"upFrom", kUpFrom}, {u"upFrom_", kUpFromExcluding},
    {u"is", kIs}, {u"in", kIn}, {u"and", kAnd}, {u"or", kOr}, {u"xor", kXor}, {u"eqv", kEqv}, {u"imp", kImp},
    {u"mod", kModulo}, {u"if", kIf}, {u"then", kThen}, {u"else", kElse}, {u"do", kDo}, {u"for", kFor},
    {u"while", kWhile}, {u"exit", kExit}, {u"step", kStep}, {u"select", kSelect}, {u"case", kCase},
    {u"startsWith", kStartsWith}, {u"like", kLike}, {u"redim", kReDim}, {u"preserve", kPreserve},
    {u"function", kFunction}, {u"optional", kOptional}, {u"option", kOption}, {u"loop", kLoop},
    {u"True", true}, {u"False", false}, {u"Yes", true}, {u"No", false},
};

// The same word may differ between the syntaxes: here "Date" is a function and "Next" another,
// while in Basic "date" is a type and "next" a keyword.
constexpr Word kNativeWords[] = {
    {u"numberVar", kNumberType}, {u"currencyVar", kCurrencyType}, {u"booleanVar", kBooleanType},
    {u"dateVar", kDateType}, {u"timeVar", kTimeType}, {u"dateTimeVar", kDateTimeType},
    {u"stringVar", kStringType}, {u"array", kArray}, {u"default", kDefault},
    {u"Date", Id::kCDate}, {u"Time", Id::kCTime}, {u"DateTime", Id::kCDateTime},
    {u"Previous", Id::kPreviousValue}, {u"Next", Id::kNextValue},
};

// Two spellings may share a meaning: "number" and "double" both give kNumberType. "Array" is a
// function here, but a keyword in the native list.
constexpr Word kBasicWords[] = {
    {u"dim", kDim}, {u"as", kAs}, {u"number", kNumberType}, {u"double", kNumberType},
    {u"currency", kCurrencyType}, {u"boolean", kBooleanType}, {u"date", kDateType}, {u"time", kTimeType},
    {u"dateTime", kDateTimeType}, {u"string", kStringType}, {u"elseIf", kElseIf}, {u"end", kEnd},
    {u"until", kUntil}, {u"wend", kWend}, {u"next", kNext}, {u"rem", kRem}, {u"let", kLet},
    {u"call", kCallKeyword},
    {u"Array", Id::kMakeArray}, {u"PreviousValue", Id::kPreviousValue}, {u"NextValue", Id::kNextValue},
};
// clang-format on

// The runs of constants that the native syntax also knows without their prefix, in the order it lists them.
constexpr TextView kConstantPrefix = u"qv";
// Each pair names the first and the last constant of a run, both included, so {kLongYear,
// kLongYear} is a run of one.
constexpr std::pair<Id, Id> kShortConstants[] = {
    {Id::kBlack, Id::kNoColor},
    {Id::kDefaultHorAligned, Id::kDayMonthYear},
    {Id::kLongYear, Id::kLongYear},
    {Id::kShortYear, Id::kShortYear},
    {Id::kNoYear, Id::kAMPMAfter},
    {Id::kNoNegativeSign, Id::kBracketedNegatives},
    {Id::kTrueOrFalse, Id::kOneOrZero},
    {Id::kLeadingCurrencyInsideNegative, Id::kFloatingCurrencySymbol},
    {Id::kShortDayOfWeek, Id::kTrailingDayOfWeek},
    {Id::kShortEra, Id::kJapaneseCalendar},
};

// Walks the ids from 0 to kFunctionIdCount - 1. An id without a named constant must have a
// signature, since the pointer is followed without a test.
void AppendFunctionNames(std::vector<Word>& words) {
  for (size_t number = 0; number < kFunctionIdCount; ++number) {
    const auto id = static_cast<Id>(number);
    if (const NamedConstant* constant = FindNamedConstant(id)) {
      words.push_back({constant->name, id});
      continue;
    }
    // A signature may leave some of its names blank. Without the test a blank would become a word
    // of its own, and the empty text would be found in the index.
    for (const TextView name : FindFunctionSignature(id)->names) {
      if (!name.empty()) words.push_back({name, id});
    }
  }
}

// Adds the unprefixed spelling beside the full one that AppendFunctionNames has taken, with the
// constant's own id. The two ends of a run must lie in one contiguous table, the first not after
// the last, because the span is made from their addresses.
void AppendShortConstants(std::vector<Word>& words) {
  for (const auto& [first, last] : kShortConstants) {
    for (const NamedConstant& constant : std::span(FindNamedConstant(first), FindNamedConstant(last) + 1)) {
      words.push_back({constant.name.substr(kConstantPrefix.size()), constant.id});
    }
  }
}

// Common words come first, then functions and constants, then the words of the syntax. In a clash
// of names the earlier one decides what LookUpName returns.
std::vector<Word> WordsOf(FLSyntax syntax) {
  std::vector<Word> words(std::begin(kCommonWords), std::end(kCommonWords));
  AppendFunctionNames(words);
  if (syntax == FLSyntax::kBasic) {
    words.insert(words.end(), std::begin(kBasicWords), std::end(kBasicWords));
  } else {
    words.insert(words.end(), std::begin(kNativeWords), std::end(kNativeWords));
    AppendShortConstants(words);
  }
  return words;
}

using WordIndex = std::unordered_map<CString, WordMeaning>;

WordIndex MakeIndex(FLSyntax syntax) {
  WordIndex index;
  // emplace leaves an existing key alone, so of two words that differ only in case the first in
  // the list wins.
  for (const Word& word : WordsOf(syntax)) index.emplace(platform::ToLower(word.name), word.meaning);
  return index;
}

// The static locals are initialized once, even if several threads ask at the same time, and a
// syntax that is not asked for costs nothing.
const WordIndex& IndexOf(FLSyntax syntax) {
  if (syntax == FLSyntax::kBasic) {
    static const WordIndex basic = MakeIndex(FLSyntax::kBasic);
    return basic;
  }
  static const WordIndex native = MakeIndex(FLSyntax::kNative);
  return native;
}

}  // namespace

// The result points into an index that does not change once built, so callers may keep it without
// owning it.
const WordMeaning* LookUpName(TextView word, FLSyntax syntax) {
  const WordIndex& index = IndexOf(syntax);
  const auto found = index.find(platform::ToLower(word));
  return found == index.end() ? nullptr : &found->second;
}

bool StartsWord(char16_t c) { return c == u'_' || IsAlphaChar(c); }

bool ContinuesWord(char16_t c) { return c == u'_' || IsAlphaNumericChar(c); }

// The test for empty text must come first, as front() needs a character. A lone underscore is
// refused although StartsWord accepts it, and a text of 254 characters passes where one of 255
// fails.
bool IsIdentifier(TextView text) {
  return !text.empty() && text != u"_" && text.size() <= kMaxWordLength && StartsWord(text.front()) &&
         std::ranges::all_of(text, ContinuesWord);
}

// Tests both syntaxes whichever one the caller uses, so "wend" is reserved for a native formula
// too. The result variable needs its own test because the word tables here do not hold it.
bool IsReservedWord(TextView word) {
  return LookUpName(word, FLSyntax::kNative) || LookUpName(word, FLSyntax::kBasic) ||
         EqualsIgnoringAsciiCase(word, kResultVariableName) || UFLookUpFunction(word);
}

// A constant gives its full name, prefix included. A function whose first name is blank gives an
// empty view even if it has a second one.
TextView FunctionNameFromId(FLFunctionId id) {
  if (const NamedConstant* constant = FindNamedConstant(id)) return constant->name;
  const FunctionSignature* signature = FindFunctionSignature(id);
  return signature ? signature->names.front() : TextView();
}

// Takes the words from the list and not from the index, so they keep their case and a name listed
// twice appears twice. Each word is added with a blank before it, and the first blank is cut off
// at the end; the common words ensure that there is one.
CString BuildReservedWordList(FLSyntax syntax) {
  CString list;
  for (const Word& word : WordsOf(syntax)) list.append(u" ").append(word.name);
  if (syntax == FLSyntax::kBasic) list.append(u" ").append(platform::ToLower(kResultVariableName));
  return list.substr(1);
}

}  // namespace dictdriver
