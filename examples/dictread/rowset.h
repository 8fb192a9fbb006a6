#pragma once

#include <string>
#include <vector>

#include "examples/dictread/driver.h"

namespace dictread {

// The rows of a query, read once from first to last. Throws std::runtime_error.
class Rowset {
 public:
  // The fields must outlive the rowset. All the conditions must hold.
  Rowset(const Driver& driver, LogonHandle* handle, std::vector<DbFieldInfo*> fields,
         std::vector<DbConditionNode*> conditions);

  // False after the last row.
  bool Next();

  // Replaces `text` with the column's value as it is printed. False for a null.
  bool Read(size_t column, std::string& text) const;

 private:
  const Driver& driver_;
  std::vector<DbFieldInfo*> fields_;
  Owned<DbRowset> rowset_;
  std::vector<Owned<DbFieldBinding>> bindings_;
  size_t row_number_ = 0;
};

}  // namespace dictread
