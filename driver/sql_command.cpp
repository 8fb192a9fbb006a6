#include "driver/sql_command.h"

namespace dictdriver::driver {
namespace {

struct Clause {
  TextView keyword;
  CString SqlCommand::*text;
};

constexpr Clause kClauses[] = {
    {u" SELECT ", &SqlCommand::select_list},
    {u" FROM   ", &SqlCommand::from},
    {u" WHERE  ", &SqlCommand::where},
    {u" GROUP BY ", &SqlCommand::group_by},
    {u" HAVING   ", &SqlCommand::having},
    {u" ORDER BY ", &SqlCommand::order_by},
    {u" ", &SqlCommand::trailer},
};

}  // namespace

std::optional<CString> SqlCommand::GetCommandText(LineBreaks line_breaks) const {
  const TextView line_break = line_breaks == LineBreaks::kNone ? u"" : u"\r\n";
  if (HasWholeText()) return CString(line_break) + whole_text;
  if (select_list.empty()) return std::nullopt;
  CString command;
  for (const Clause& clause : kClauses) {
    const CString& text = this->*clause.text;
    if (!text.empty()) command.append(line_break).append(clause.keyword).append(text);
  }
  return command;
}

}  // namespace dictdriver::driver
