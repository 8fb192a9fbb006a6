// What a DictionaryBuilder is told. Everything refers to everything else by name; the builder hands out the
// ids.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dictdriver/value_types.h"
#include "dictionary/storage/dictionary_version.h"
#include "dictionary/storage/physical_records.h"
#include "platform/text.h"

namespace dictdriver::kit {

// Where a column is expected, marks the name of a formula.
constexpr char16_t kFormulaPrefix = u'@';

// Where a table's data is: the location columns of its row, and the row of its server.
struct SourcePlan {
  PhysicalTableRecord location;  // an empty file name stands for the table's name
  std::optional<ServerRecord> server;
};

SourcePlan OnServer(TextView driver_module, TextView server, TextView database, TextView user_id = {});
// A table of the SQLite file `database`.
SourcePlan InEmbeddedDatabase(TextView database);
// A table that is a file of its own: by default a dBASE file.
SourcePlan InFile(TextView path, TextView driver_module = u"lgxbase");
// A table that is found through the data dictionary, or the directory file, at `location`.
SourcePlan AtDictionaryLocation(TextView location, TextView driver_module = u"lgxbase");
SourcePlan AtDirectoryLocation(TextView location, TextView driver_module = u"lgxbase", TextView user_id = {});

struct ColumnPlan {
  CString name;
  DbValueType type = DB_TYPE_STRING;
  std::optional<uint16_t> size;  // by default that of the type; 255 for a string
  CString help_text;
};

struct IndexPlan {
  std::vector<CString> columns;
  CString expression;
  bool unique = false;
};

// A physical table. The default view shows it under the same name, with all of its columns.
struct TablePlan {
  CString name;
  SourcePlan source;
  std::vector<ColumnPlan> columns;
  std::vector<IndexPlan> indexes;
  CString help_text;
};

// The join types of a dictionary. Those from kGreater on are inner joins, with the from column on the left.
enum class LinkJoin : uint16_t {
  kInner = 3,
  kLeftOuter,
  kRightOuter,
  kFullOuter,
  kGreater,
  kLess,
  kGreaterOrEqual,
  kLessOrEqual,
  kNotEqual,
};

// The builder gives the to table an index over each of `to_columns`. A from column "@Name" is that formula.
struct LinkPlan {
  CString from_table;
  std::vector<CString> from_columns;
  CString to_table;
  std::vector<CString> to_columns;
  LinkJoin join = LinkJoin::kInner;
  CString help_text;
};

struct FormulaPlan {
  CString name;
  CString text;
  CString column_name;  // by default `name`
  CString help_text;
};

struct ViewFieldPlan {
  CString name;
  // A column of the view table's source, "Table.Column", or "@Name" for a formula. By default `name`.
  CString source;
  CString help_text;
};

struct ViewTablePlan {
  CString name;
  CString source;  // the physical table; empty for none
  // With none, the table declares no fields, and shows all those of its physical table.
  std::vector<ViewFieldPlan> fields;
  CString help_text;
};

// The table under its own name, with a declared field for each of its columns.
ViewTablePlan ShowWhole(const TablePlan& table);

// A query or a graphic.
struct DocumentPlan {
  CString name;
  CString path;
  CString help_text;
};

// A view besides the default one. Every view has all the links.
struct ViewPlan {
  CString name;
  std::vector<ViewTablePlan> tables;
  std::vector<DocumentPlan> queries;
  std::vector<DocumentPlan> graphics;
  CString help_text;
};

struct DictionaryPlan {
  CString name = u"Dictionary";
  CString help_text;
  DictionaryVersion version = kNewestDictionaryVersion;
  std::vector<TablePlan> tables;
  std::vector<LinkPlan> links;
  std::vector<FormulaPlan> formulas;
  // Tables that the default view has beyond the physical ones.
  std::vector<ViewTablePlan> default_view_tables;
  std::vector<ViewPlan> views;
};

}  // namespace dictdriver::kit
