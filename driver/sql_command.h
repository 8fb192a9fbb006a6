#pragma once

#include <optional>

#include "platform/text.h"

namespace dictdriver::driver {

// An SQL command, as one whole text or as clauses without their keywords. The driver runs none itself.
struct SqlCommand {
  enum class LineBreaks : bool { kNone, kBeforeEachClause };

  bool HasWholeText() const { return !whole_text.empty(); }

  // The whole text if there is one, or else the clauses that are not empty. Nothing without a select list.
  std::optional<CString> GetCommandText(LineBreaks line_breaks) const;

  CString select_list;
  CString from;
  CString where;
  CString group_by;
  CString having;
  CString order_by;
  CString trailer;
  CString whole_text;
};

}  // namespace dictdriver::driver
