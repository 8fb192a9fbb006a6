/*
 * Turns a plan, in which things refer to one another by name, into flat records that refer to one
 * another by number. One counter hands out ids as the rows are made, so the order of the steps
 * matters: physical tables come first because links and views look their columns up by name, links
 * come before views because a view row lists the link ids, and the header comes last because it
 * stores the final counter. Shuffle is a separate step on finished rows, which changes their order
 * but not their contents.
 */
#include "tests/kit/dictionary_rows.h"

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <utility>

#include "dictionary/storage/file_path.h"

namespace dictdriver::kit {
namespace {

// Lies below whatever NextID gives, since that starts at 11, so the default view keeps the lowest
// id although its row is made late.
constexpr uint32_t kDefaultViewID = 1;
// A saved link takes the table id 2 for "none", so the ids start well above it.
constexpr uint32_t kLastReservedID = 10;
constexpr uint16_t kFileType = 1;

// Used for a column whose plan gives no size. A type not listed here takes 4 bytes.
uint16_t DefaultSizeOf(DbValueType type) {
  switch (type) {
    case DB_TYPE_INT8:
    case DB_TYPE_UINT8: return 1;
    case DB_TYPE_INT16:
    case DB_TYPE_UINT16:
    case DB_TYPE_BOOLEAN: return 2;
    case DB_TYPE_NUMBER:
    case DB_TYPE_CURRENCY:
    case DB_TYPE_DATE_TIME:
    case DB_TYPE_INT64:
    case DB_TYPE_UINT64:
    case DB_TYPE_BLOB: return 8;
    case DB_TYPE_DECIMAL: return 16;
    case DB_TYPE_STRING:
    case DB_TYPE_TRANSIENT_STRING:
    case DB_TYPE_LONG_STRING: return 255;
    default: return 4;
  }
}

// The count fields are 16 bits wide, so a list of more than 65535 items would wrap.
template <typename Items>
uint16_t CountOf(const Items& items) {
  return static_cast<uint16_t>(items.size());
}

// Returns a reference into the map, const or not as the map is. Names must match exactly, and a
// missing one throws.
template <typename Map>
auto& Lookup(Map& map, const CString& name) {
  const auto found = map.find(name);
  if (found == map.end()) throw std::invalid_argument("the dictionary plan lacks " + ToUtf8(name));
  return found->second;
}

// Writes one row for each member, with its place in the list as a tag from 0. For the ids {12, 15}
// the rows are (owner, 12, 0) and (owner, 15, 1), so the order can be read back after a shuffle.
// An empty list adds no rows.
void AddMembers(std::vector<MemberRecord>& rows, uint32_t owner_id, const std::vector<uint32_t>& member_ids) {
  uint16_t position = 0;
  for (const uint32_t id : member_ids) rows.push_back({owner_id, id, position++});
}

class RowMaker {
 public:
  // Callable on a temporary only, because it moves the rows out and leaves the maker spent.
  DictionaryRows Make(const DictionaryPlan& plan) && {
    // Collects every physical table shown whole, followed by the extra tables of the plan. Its row
    // is made only after the links, since AddView writes out link_ids_.
    ViewPlan default_view;
    for (const TablePlan& table : plan.tables) {
      AddPhysicalTable(table);
      default_view.tables.push_back(ShowWhole(table));
    }
    for (const ViewTablePlan& table : plan.default_view_tables) default_view.tables.push_back(table);
    for (const FormulaPlan& formula : plan.formulas) {
      rows_.formulas.push_back({formula.name, formula.text, formula.column_name, formula.help_text});
    }
    for (const LinkPlan& link : plan.links) link_ids_.push_back(AddLink(link));
    AddView(kDefaultViewID, default_view);
    for (const ViewPlan& view : plan.views) AddView(NextID(), view);
    // The view count leaves out the default view: a plan with two views gives three view rows and
    // a header that says 2. last_id_ is final only here, after the last NextID.
    rows_.header = {{plan.name, plan.help_text, plan.version, last_id_, CountOf(plan.views)}};
    return std::move(rows_);
  }

 private:
  // What later steps need to know of a table once its row is stored. The row is kept as an index,
  // since a pointer would dangle when the vector grows.
  struct KnownTable {
    uint32_t id;
    size_t row;
    std::map<CString, uint32_t> column_ids;
  };

  // One of the two is set.
  struct FieldSource {
    uint32_t physical_field_id = 0;
    CString formula_name;
  };

  // Shared by all kinds of rows, so no two of them get the same id from it. The first one is 11.
  uint32_t NextID() { return ++last_id_; }

  // Builds the row in a local variable, because AddColumn still adds to its record length, and
  // stores it once the columns are done. The table becomes known to Lookup only at the end.
  void AddPhysicalTable(const TablePlan& plan) {
    PhysicalTableRecord row = plan.source.location;
    row.id = NextID();
    row.name = plan.name;
    row.help_text = plan.help_text;
    row.field_count = CountOf(plan.columns);
    // The location of the plan wins; only an empty file name or a zero file type is filled in.
    if (row.file_name.empty()) row.file_name = plan.name;
    if (row.file_type == 0) row.file_type = kFileType;
    // The server gets a row of its own, and the one new id goes both there and into the table row.
    // Without a server, the id stays as the location gave it.
    if (plan.source.server) row.server_id = rows_.servers.emplace_back(*plan.source.server).id = NextID();

    // The size before the push is the index that the row will get, so nothing else may be added to
    // physical_tables until then.
    KnownTable table{row.id, rows_.physical_tables.size()};
    std::vector<uint32_t> field_ids;
    for (const ColumnPlan& column : plan.columns) {
      field_ids.push_back(AddColumn(row, column));
      // With two columns of the same name both get rows, but lookups find the first, since emplace
      // does not replace an entry.
      table.column_ids.emplace(column.name, field_ids.back());
    }
    AddMembers(rows_.physical_table_fields, row.id, field_ids);
    rows_.physical_tables.push_back(std::move(row));
    // Must follow the push above, because AddIndex raises index_count in the stored row.
    for (const IndexPlan& index : plan.indexes) AddIndex(table, index);
    tables_.emplace(plan.name, std::move(table));
  }

  // Places the column at the current end of the record and then moves that end. From a length of
  // 0, a number followed by a string gets the offsets 0 and 8, and the record length becomes 263.
  uint32_t AddColumn(PhysicalTableRecord& table, const ColumnPlan& plan) {
    const uint16_t size = plan.size.value_or(DefaultSizeOf(plan.type));
    rows_.field_descriptions.push_back({.id = NextID(),
                                        .name = plan.name,
                                        .help_text = plan.help_text,
                                        .prefix = table.name,
                                        .value_type = static_cast<uint16_t>(plan.type),
                                        .byte_size = size,
                                        .file_type = table.file_type,
                                        .sortable = 1,
                                        .native_offset = table.record_length,
                                        .native_byte_size = size});
    table.record_length += size;
    return last_id_;
  }

  // Looks up the key columns before any row is added, so an unknown column throws with no index
  // row left behind.
  uint32_t AddIndex(const KnownTable& table, const IndexPlan& plan) {
    const uint32_t id = NextID();
    std::vector<uint32_t> key_ids;
    for (const CString& column : plan.columns) key_ids.push_back(Lookup(table.column_ids, column));
    AddMembers(rows_.index_fields, id, key_ids);
    rows_.indexes.push_back({.id = id,
                             .unique = plan.unique,
                             .expression = plan.expression,
                             .key_field_count = CountOf(key_ids),
                             .ascending = 1});
    // The old count serves as the position: the first index gets 0 and leaves a count of 1.
    rows_.physical_table_indexes.push_back({table.id, id, rows_.physical_tables[table.row].index_count++});
    return id;
  }

  // Reads a source in one of three forms: a formula, which is not checked against the plan, a
  // column of the given table, or "table.column" for another table.
  FieldSource Resolve(const CString& table, const CString& source) const {
    if (source.starts_with(kFormulaPrefix)) return {0, source.substr(1)};
    const size_t dot = source.find(u'.');
    const auto own = tables_.find(table);
    // A column of the table itself wins even if its name has a dot. Otherwise the text is split at
    // the first dot, so "A.B.C" means column "B.C" of table "A".
    if (dot == CString::npos || (own != tables_.end() && own->second.column_ids.contains(source))) {
      return {Lookup(Lookup(tables_, table).column_ids, source)};
    }
    return {Lookup(Lookup(tables_, source.substr(0, dot)).column_ids, source.substr(dot + 1))};
  }

  // Zero stands for no table, as in a view table without a source.
  uint32_t PhysicalIDOf(const CString& table) const { return table.empty() ? 0 : Lookup(tables_, table).id; }

  uint32_t AddLink(const LinkPlan& plan) {
    const uint32_t id = NextID();
    uint16_t position = 0;
    for (const CString& column : plan.from_columns) {
      const FieldSource source = Resolve(plan.from_table, column);
      rows_.link_fields.push_back({id, source.physical_field_id, source.formula_name, position++});
    }
    std::vector<uint32_t> index_ids;
    for (const CString& column : plan.to_columns) {
      // Each target column gets a new index of its own, even if the plan already has one on it. A
      // link on two columns thus adds two to the index count of the target table.
      index_ids.push_back(AddIndex(Lookup(tables_, plan.to_table), {.columns = {column}}));
    }
    AddMembers(rows_.link_indexes, id, index_ids);
    rows_.links.push_back({.id = id,
                           .help_text = plan.help_text,
                           .from_physical_table_id = PhysicalIDOf(plan.from_table),
                           .to_physical_table_id = PhysicalIDOf(plan.to_table),
                           .join_type = static_cast<uint16_t>(plan.join),
                           .from_field_count = position,
                           .index_count = CountOf(index_ids)});
    return id;
  }

  // Fields of a view have ids of their own, apart from those of the physical columns they point
  // to. A field without a source is looked up under its own name.
  uint32_t AddViewTable(const ViewTablePlan& plan) {
    const uint32_t id = NextID();
    std::vector<uint32_t> field_ids;
    for (const ViewFieldPlan& field : plan.fields) {
      const FieldSource source = Resolve(plan.source, field.source.empty() ? field.name : field.source);
      field_ids.push_back(NextID());
      rows_.fields.push_back({.id = field_ids.back(),
                              .name = field.name,
                              .help_text = field.help_text,
                              .physical_field_id = source.physical_field_id,
                              .formula_name = source.formula_name});
    }
    AddMembers(rows_.table_fields, id, field_ids);
    rows_.tables.push_back({id, PhysicalIDOf(plan.source), plan.name, plan.help_text, CountOf(field_ids)});
    return id;
  }

  std::vector<uint32_t> AddDocuments(std::vector<DocumentRecord>& rows,
                                     const std::vector<DocumentPlan>& plans) {
    std::vector<uint32_t> ids;
    for (const DocumentPlan& plan : plans) {
      const FilePath path(plan.path);
      ids.push_back(NextID());
      rows.push_back({ids.back(), plan.name, plan.help_text, path.GetFileName(), path.GetDirectory()});
    }
    return ids;
  }

  void AddView(uint32_t id, const ViewPlan& plan) {
    std::vector<uint32_t> table_ids;
    for (const ViewTablePlan& table : plan.tables) table_ids.push_back(AddViewTable(table));
    AddMembers(rows_.view_tables, id, table_ids);
    AddMembers(rows_.view_queries, id, AddDocuments(rows_.queries, plan.queries));
    AddMembers(rows_.view_graphics, id, AddDocuments(rows_.graphics, plan.graphics));
    // Links belong to the whole plan, so every view lists all of them.
    AddMembers(rows_.view_links, id, link_ids_);
    rows_.views.push_back({.id = id,
                           .name = plan.name,
                           .help_text = plan.help_text,
                           .table_count = CountOf(table_ids),
                           .query_count = CountOf(plan.queries),
                           .graphic_count = CountOf(plan.graphics),
                           .link_count = CountOf(link_ids_)});
  }

  DictionaryRows rows_;
  uint32_t last_id_ = kLastReservedID;
  std::map<CString, KnownTable> tables_;
  std::vector<uint32_t> link_ids_;
};

}  // namespace

// One generator runs on through all the tables, so the order of one depends on the sizes of those
// before it. The same seed and rows give the same order again with the same standard library.
void DictionaryRows::Shuffle(uint32_t seed) {
  std::mt19937 random(seed);
  ForEachTable([&](TableId table, auto& rows) {
    if (table != TableId::kSecurity) std::shuffle(rows.begin(), rows.end(), random);
  });
}

DictionaryRows MakeRows(const DictionaryPlan& plan) { return RowMaker().Make(plan); }

}  // namespace dictdriver::kit
