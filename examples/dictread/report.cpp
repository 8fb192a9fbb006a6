#include "examples/dictread/report.h"

#include <algorithm>
#include <deque>

#include "examples/dictread/filter.h"
#include "examples/dictread/rowset.h"

namespace dictread {
namespace {

struct FormulaTest {
  size_t column;
  const Filter* filter;
};

// A formula runs at every read and may count its runs, so one that is printed and tested is read only once.
size_t ColumnFor(DbFieldInfo* field, std::vector<DbFieldInfo*>& columns) {
  const size_t column = std::find(columns.begin(), columns.end(), field) - columns.begin();
  if (column == columns.size()) columns.push_back(field);
  return column;
}

}  // namespace

void PrintRows(const Driver& driver, LogonHandle* handle, Catalogue& catalogue, const Options& options,
               CsvWriter& csv) {
  std::vector<DbFieldInfo*> columns;
  for (const std::string& name : options.fields) columns.push_back(catalogue.Find(name));

  std::deque<Filter> filters;
  std::vector<DbConditionNode*> conditions;
  std::vector<FormulaTest> tests;
  for (const Where& where : options.conditions) {
    DbFieldInfo* field = catalogue.Find(where.field);
    Filter& filter = filters.emplace_back(field, where);
    if (field->fieldKind == DB_FIELD_FORMULA) {
      tests.push_back({ColumnFor(field, columns), &filter});
    } else {
      conditions.push_back(filter.node());
    }
  }

  Rowset rows(driver, handle, columns, conditions);
  csv.WriteRow(options.fields);
  std::vector<std::string> cells(columns.size());
  std::vector<bool> has_value(columns.size());
  const auto passes = [&](const FormulaTest& test) {
    return has_value[test.column] && test.filter->Accepts(cells[test.column]);
  };
  while (rows.Next()) {
    for (size_t i = 0; i < cells.size(); ++i) has_value[i] = rows.Read(i, cells[i]);
    if (std::all_of(tests.begin(), tests.end(), passes))
      csv.WriteRow(std::span(cells).first(options.fields.size()));
  }
}

}  // namespace dictread
