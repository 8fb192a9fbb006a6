// What the module's handles stand for. One number serves as a table's data, index and memo handle.
// An unknown handle throws Failure. The references last until their handle is closed.
#pragma once

#include <memory>
#include <string>

#include "modules/xbase/cursor.h"
#include "modules/xbase/table.h"

namespace dictdriver::xbase {

struct OpenTable {
  OpenTable(TextView path, TextView memo_path) : table(path, memo_path) {}

  Table table;
  uint32_t last_read_in_file = 0;
};

// Several users in one process share the module; the last to leave takes the open tables along.
void AddUser();
void RemoveUser();

XBaseHandle AddTable(std::unique_ptr<OpenTable> table);
OpenTable& TableOf(XBaseHandle handle);
// Closes the table's tags too.
std::unique_ptr<OpenTable> TakeTable(XBaseHandle handle);

XBaseHandle AddCursor(XBaseHandle table, std::string tag_name);
TagCursor& CursorOf(XBaseHandle table, XBaseHandle handle);
void RemoveCursor(XBaseHandle handle);

}  // namespace dictdriver::xbase
