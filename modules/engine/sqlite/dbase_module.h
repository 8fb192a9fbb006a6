#pragma once

#include <string>

#include "modules/engine/sqlite/dbase_reader.h"
#include "modules/engine/sqlite/stored_table.h"

namespace dictdriver::engine {

// Shows what `reader` reads as the virtual table `name`. `column_list` names the reader's columns, quoted and
// in order. The connection takes the reader over; no SQL statement can point it at another file.
void CreateVirtualTable(SqliteDatabase& database, const SqliteTableName& name, const std::string& column_list,
                        DbaseReader reader);

}  // namespace dictdriver::engine
