/*
 * Turns the thread's error chain, or the error that a table's load has kept, into sentences for
 * the host's user. DescribeError makes the core, a code with its text, and DescribeFormulaFailure
 * sets it into a sentence that names the formulas involved. DescribeErrorPlace works separately
 * and turns an error's offsets into a position in the formula's text. UnopenedTableFailure joins
 * both in one Failure, the sentence as its explanation and the place as its detail.
 */
#include "driver/errors/thread_error.h"

#include <cstdint>
#include <optional>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/table.h"
#include "driver/errors/error_records.h"
#include "formula/core/formula_error.h"
#include "formula/core/host_formula.h"
#include "platform/thread_stack.h"
#include "tolib/error_chain.h"
#include "tolib/message_format.h"

namespace dictdriver::driver {
namespace {

// A template takes the entry's own text, such as the keyword that is missing.
CString CodeText(const CSErrorInfo& error, TextView language) {
  CString message = LoadMessage(static_cast<MessageId>(error.code()), language);
  if (message.find(u'%') == CString::npos) return message;
  // If the template cannot be filled, the user gets it unfilled rather than no text.
  return FormatMessageTemplate(message, {error.text()}).value_or(message);
}

CString StackNote() {
  constexpr size_t kKilobyte = 1024;
  const size_t room = platform::StackRoom();
  if (room == SIZE_MAX) return {};
  // The division rounds down, so 2047 bytes are told as 1 KB.
  return u" Formulas nest on the calling thread's stack, of which " +
         IntegerText(static_cast<int64_t>(room / kKilobyte)) + u" KB were left.";
}

CString DescribeError(const CSErrorInfo* error, TextView language) {
  if (!error) return u"no cause was recorded.";
  CString description = u"error " + IntegerText(static_cast<int64_t>(error->code()));
  // A code without a text in this language is told by its number alone, as in "error 29128".
  if (const CString text = CodeText(*error, language); !text.empty()) description += u", " + text;
  if (const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(error);
      formula_error && formula_error->for_lack_of_stack()) {
    description += StackNote();
  }
  return description;
}

// `own` failed, for the error that `cause` left; either may be unknown.
CString DescribeFormulaFailure(const CString& opening, const CString& own, const CString& cause,
                               const CSErrorInfo* error, TextView language) {
  const auto quoted = [](TextView text) { return u"\"" + CString(text) + u"\""; };
  const CString description = DescribeError(error, language);
  if (own.empty() && cause.empty()) return opening + u": " + description;
  // With `own` "Due" and `cause` "Rate" the sentence names both. When the two are equal, or only
  // one is known, it names a single formula and leaves out the "uses" part.
  CString since = u", since its formula " + quoted(own.empty() ? cause : own);
  if (!own.empty() && !cause.empty() && cause != own) since += u" uses " + quoted(cause) + u", which";
  return opening + since + u" does not compile: " + description;
}

CString Quoted(TextView text) { return u"\"" + CString(text) + u"\""; }

}  // namespace

CString DescribeThreadError(TextView language) { return DescribeError(GetThreadError().get(), language); }

CString FailedFormulaName() {
  const CSErrorInfoPtr error = GetThreadError();
  const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(error.get());
  // Only the newest entry is looked at here, whereas DescribeUncompiledFormula searches the whole
  // chain.
  return formula_error && formula_error->formula() ? formula_error->formula()->GetName() : CString();
}

CString DescribeFailedRun(TextView formula, TextView language) {
  return u"The formula " + Quoted(formula) + u" fails in this row: " + DescribeThreadError(language);
}

std::optional<CString> DescribeErrorPlace(const CSErrorInfo* error) {
  const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(error);
  if (!formula_error || !formula_error->formula() || formula_error->for_lack_of_stack()) return std::nullopt;
  const uint32_t start = formula_error->start();
  const uint32_t end = formula_error->end();
  // Two zeros stand for no place. An error at the very first character still gets through if its
  // end is 1.
  if (start == 0 && end == 0) return std::nullopt;
  const CString text = formula_error->formula()->GetFormulaText();
  // Offsets that do not fit the text give no place rather than a wrong one. A start equal to the
  // size passes, since it means the end of the text.
  if (start > text.size() || end > text.size() || end < start) return std::nullopt;

  // A dictionary keeps its texts in a code page, so each character is one unit.
  CString place;
  // `start` counts from 0 and `end` lies one past the last character. So 0 and 13 become
  // "characters 1 to 13", while 15 and 16 become "character 16", as do 15 and 15.
  if (start == text.size()) {
    place = u"the end";
  } else if (end > start + 1) {
    place = u"characters " + IntegerText(start + 1) + u" to " + IntegerText(end);
  } else {
    place = u"character " + IntegerText(start + 1);
  }
  return u"The error is at " + place + u" of " + Quoted(formula_error->formula()->GetName()) + u": " + text;
}

std::optional<CString> DescribeErrorPlace() { return DescribeErrorPlace(GetThreadError().get()); }

CString DescribeUncompiledFormula(TextView table, TextView formula, TextView language) {
  const CSErrorInfoPtr error = GetThreadError();
  // Entries that name no formula are skipped. The first one that does supplies both the cause's
  // name and the error text, so the two belong together.
  for (CSErrorInfoPtr entry = error; entry; entry = entry->next()) {
    const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(entry.get());
    if (!formula_error || !formula_error->formula()) continue;
    return DescribeFormulaFailure(u"The table \"" + CString(table) + u"\" cannot be opened", CString(formula),
                                  formula_error->formula()->GetName(), entry.get(), language);
  }
  // No entry names a formula, so the sentence rests on `formula` and the newest error.
  return DescribeFormulaFailure(u"The table \"" + CString(table) + u"\" cannot be opened", CString(formula),
                                {}, error.get(), language);
}

CString DescribeUnopenedTable(const DictionaryTable& table, TextView language) {
  const auto quoted = [](TextView text) { return u"\"" + CString(text) + u"\""; };
  const CString opening = u"The table " + quoted(table.GetName()) + u" cannot be opened";
  Dictionary& dictionary = table.GetDictionary();
  // Asked before the load's own finding, so a table that failed to load after the allowance ran
  // out is put down to the limit and not to its definition or formula.
  if (dictionary.GetAllowance().HasRunOut()) {
    const FilePath* path = dictionary.GetFilePath();
    return opening + u": the dictionary " + (path ? path->GetFullPath() : CString()) +
           u" expands to more than the setting ExpansionLimit allows, and counts as damaged.";
  }
  switch (table.GetLoadFailure()) {
    // The load recorded no cause of its own, so the description falls through to the thread's
    // error below.
    case DictionaryTable::LoadFailure::kNone: break;
    case DictionaryTable::LoadFailure::kDefinition:
      return opening +
             u": its fields, or those of its physical table, are not as the dictionary declares them, "
             u"and the dictionary counts as damaged.";
    case DictionaryTable::LoadFailure::kFormula:
      // Uses the error that the table kept from its load, since the thread's newest one may belong
      // to something else by now.
      return DescribeFormulaFailure(opening, table.GetFailedFormulaName(), table.GetCauseFormulaName(),
                                    table.GetFailureError().get(), language);
  }
  return opening + u": " + DescribeThreadError(language);
}

Failure UnopenedTableFailure(const DictionaryTable& table, TextView language) {
  // Taken first, since finding the texts of the description may leave errors of its own.
  std::optional<CString> place;
  // Follows the same cases as DescribeUnopenedTable, so that a place is given only for the error
  // that the description tells of. After a spent allowance or a bad definition `place` stays
  // empty, and the host gets no record for it.
  if (!table.GetDictionary().GetAllowance().HasRunOut()) {
    switch (table.GetLoadFailure()) {
      case DictionaryTable::LoadFailure::kNone: place = DescribeErrorPlace(); break;
      case DictionaryTable::LoadFailure::kDefinition: break;
      case DictionaryTable::LoadFailure::kFormula:
        place = DescribeErrorPlace(table.GetFailureError().get());
        break;
    }
  }
  return Failure::Explained(DB_FAILED, DescribeUnopenedTable(table, language), std::move(place));
}

}  // namespace dictdriver::driver
