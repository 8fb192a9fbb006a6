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

}  // namespace dictdriver::driver
