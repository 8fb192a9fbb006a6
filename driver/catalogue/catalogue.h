// The records in which a view's tables and fields are described to the host. Each of these fails with
// DB_FAILED when it has nothing to describe. A description is a copy of the help text, empty when that is.
#pragma once

#include "driver/records/layouts.h"
#include "driver/records/record_list.h"

namespace dictdriver {
class DictionaryView;
}

namespace dictdriver::driver {

RecordList<DbTableInfo> FetchTableList(const DictionaryView& view);
Owned<DbTableInfo> FetchTableInfo(const DictionaryView& view, TextView table_name);

// The records point to `table`. One formula that does not compile fails the whole list, and a table that
// cannot be opened says why in `language`.
RecordList<DbFieldInfo> FetchTableFields(const DictionaryView& view, const DbTableInfo& table,
                                         TextView language);

// The one key that any two tables are said to have. Either may be null.
RecordList<DbForeignKeyInfo> FetchForeignKeys(const DbTableInfo* first, const DbTableInfo* second);

}  // namespace dictdriver::driver
