#include "driver/errors/thread_error.h"

#include <cstdint>

#include "dictionary/model/dictionary.h"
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
  return FormatMessageTemplate(message, {error.text()}).value_or(message);
}

CString StackNote() {
  constexpr size_t kKilobyte = 1024;
  const size_t room = platform::StackRoom();
  if (room == SIZE_MAX) return {};
  return u" Formulas nest on the calling thread's stack, of which " +
         IntegerText(static_cast<int64_t>(room / kKilobyte)) + u" KB were left.";
}

CString Quoted(TextView text) { return u"\"" + CString(text) + u"\""; }

}  // namespace

CString DescribeThreadError(TextView language) {
  const CSErrorInfoPtr error = GetThreadError();
  if (!error) return u"no cause was recorded.";
  CString description = u"error " + IntegerText(static_cast<int64_t>(error->code()));
  if (const CString text = CodeText(*error, language); !text.empty()) description += u", " + text;
  if (const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(error.get());
      formula_error && formula_error->for_lack_of_stack()) {
    description += StackNote();
  }
  return description;
}

CString FailedFormulaName() {
  const CSErrorInfoPtr error = GetThreadError();
  const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(error.get());
  return formula_error && formula_error->formula() ? formula_error->formula()->GetName() : CString();
}

CString DescribeFailedRun(TextView formula, TextView language) {
  return u"The formula " + Quoted(formula) + u" fails in this row: " + DescribeThreadError(language);
}

std::optional<CString> DescribeErrorPlace() {
  const CSErrorInfoPtr error = GetThreadError();
  const FLFormulaErrorInfo* formula_error = FLFormulaErrorInfo::From(error.get());
  if (!formula_error || !formula_error->formula() || formula_error->for_lack_of_stack()) return std::nullopt;
  const uint32_t start = formula_error->start();
  const uint32_t end = formula_error->end();
  if (start == 0 && end == 0) return std::nullopt;
  const CString text = formula_error->formula()->GetFormulaText();
  if (start > text.size() || end > text.size() || end < start) return std::nullopt;

  // A dictionary keeps its texts in a code page, so each character is one unit.
  CString place;
  if (start == text.size()) {
    place = u"the end";
  } else if (end > start + 1) {
    place = u"characters " + IntegerText(start + 1) + u" to " + IntegerText(end);
  } else {
    place = u"character " + IntegerText(start + 1);
  }
  return u"The error is at " + place + u" of " + Quoted(formula_error->formula()->GetName()) + u": " + text;
}

CString DescribeUnopenedTable(TextView table, Dictionary& dictionary, TextView language) {
  const auto quoted = [](TextView text) { return u"\"" + CString(text) + u"\""; };
  if (dictionary.GetAllowance().HasRunOut()) {
    const FilePath* path = dictionary.GetFilePath();
    return u"The table " + quoted(table) + u" cannot be opened: the dictionary " +
           (path ? path->GetFullPath() : CString()) +
           u" expands to more than the setting ExpansionLimit allows, and counts as damaged.";
  }
  const CString formula = FailedFormulaName();
  const CString cause =
      formula.empty() ? CString(u": ") : u", since its formula " + quoted(formula) + u" does not compile: ";
  return u"The table " + quoted(table) + u" cannot be opened" + cause + DescribeThreadError(language);
}

Failure UnopenedTableFailure(TextView table, Dictionary& dictionary, TextView language) {
  // Taken first, since finding the texts of the description may leave errors of its own.
  std::optional<CString> place = DescribeErrorPlace();
  if (dictionary.GetAllowance().HasRunOut()) place.reset();
  return Failure::Explained(DB_FAILED, DescribeUnopenedTable(table, dictionary, language), std::move(place));
}

}  // namespace dictdriver::driver
