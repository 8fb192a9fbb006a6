#pragma once

#include <cstdint>
#include <vector>

#include "dictionary/storage/physical_records.h"
#include "dictionary/storage/table_schemas.h"
#include "dictionary/storage/view_records.h"
#include "tests/kit/dictionary_plan.h"

namespace dictdriver::kit {

// The rows of all 26 tables. Edit them for what a plan cannot say, such as a count that lies.
struct DictionaryRows {
  std::vector<HeaderRecord> header;
  std::vector<ViewRecord> views;  // the default view has the lowest id
  std::vector<MemberRecord> view_tables;
  std::vector<MemberRecord> view_queries;
  std::vector<MemberRecord> view_graphics;
  std::vector<MemberRecord> view_links;
  std::vector<TableRecord> tables;
  std::vector<DocumentRecord> queries;
  std::vector<DocumentRecord> graphics;
  std::vector<LinkRecord> links;
  std::vector<MemberRecord> table_fields;
  std::vector<LinkFieldRecord> link_fields;
  std::vector<MemberRecord> link_indexes;
  std::vector<FieldRecord> fields;
  std::vector<PhysicalTableRecord> physical_tables;
  std::vector<ServerRecord> servers;
  std::vector<MemberRecord> physical_table_fields;
  std::vector<MemberRecord> physical_table_indexes;
  std::vector<IndexRecord> indexes;
  std::vector<MemberRecord> index_fields;
  std::vector<PhysicalFieldRecord> field_descriptions;
  std::vector<FormulaRecord> formulas;
  std::vector<ParameterRecord> parameters;
  std::vector<MemberRecord> physical_table_params;
  std::vector<SecurityRecord> security;
  std::vector<BrowseRecord> browse_data;

  // Calls visit(TableId, rows) for each table.
  template <typename Visitor>
  void ForEachTable(Visitor visit) {
    size_t table = 0;
    const auto visit_all = [&](auto&... rows) { (visit(static_cast<TableId>(table++), rows), ...); };
    visit_all(header, views, view_tables, view_queries, view_graphics, view_links, tables, queries, graphics,
              links, table_fields, link_fields, link_indexes, fields, physical_tables, servers,
              physical_table_fields, physical_table_indexes, indexes, index_fields, field_descriptions,
              formulas, parameters, physical_table_params, security, browse_data);
  }

  // Afterwards only the order of the tags reads the tables right. The security entries keep their order,
  // since it decides among those with equal keys.
  void Shuffle(uint32_t seed);
};

// Throws std::invalid_argument for a name that the plan does not define.
DictionaryRows MakeRows(const DictionaryPlan& plan);

}  // namespace dictdriver::kit
