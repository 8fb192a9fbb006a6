/*
 * Shorthands that fill in the location part of a table's plan, each setting only the columns that
 * its kind of source needs, and one that derives a view table from a physical table.
 */
#include "tests/kit/dictionary_plan.h"

#include "dictionary/storage/file_path.h"

namespace dictdriver::kit {

SourcePlan OnServer(TextView driver_module, TextView server, TextView database, TextView user_id) {
  // The server's id is 0 for now, since ids are handed out by the builder.
  return {{.driver_module = CString(driver_module)},
          ServerRecord{0, CString(server), CString(database), CString(user_id)}};
}

SourcePlan InEmbeddedDatabase(TextView database) { return OnServer(u"lglite", u"local", database); }

SourcePlan InFile(TextView path, TextView driver_module) {
  // The path is split because the row keeps directory and file name in separate columns.
  const FilePath file(path);
  return {{.file_name = file.GetFileName(),
           .directory = file.GetDirectory(),
           .driver_module = CString(driver_module)}};
}

SourcePlan AtDictionaryLocation(TextView location, TextView driver_module) {
  return {{.dictionary_location = CString(location), .driver_module = CString(driver_module)}};
}

SourcePlan AtDirectoryLocation(TextView location, TextView driver_module, TextView user_id) {
  return {{.session_user_id = CString(user_id),
           .directory_location = CString(location),
           .driver_module = CString(driver_module)}};
}

ViewTablePlan ShowWhole(const TablePlan& table) {
  ViewTablePlan shown{table.name, table.name, {}, table.help_text};
  // Only the name is given, so each field's source defaults to the column of that name.
  for (const ColumnPlan& column : table.columns) shown.fields.push_back({column.name});
  return shown;
}

}  // namespace dictdriver::kit
