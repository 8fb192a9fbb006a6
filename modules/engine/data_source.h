// Where a table's rows come from.
#pragma once

#include <memory>
#include <variant>

#include "modules/engine/file_locator.h"

namespace dictdriver::engine {

class OdbcConnection;

struct SqliteFile {
  FileLocator locator;
  CString path;  // as the dictionary stores it
};

// Each table names its own file.
struct DbaseFiles {
  FileLocator locator;
};

using Server = std::shared_ptr<OdbcConnection>;

using DataSource = std::variant<SqliteFile, DbaseFiles, Server>;

}  // namespace dictdriver::engine
