#include "modules/engine/query/table.h"

#include "modules/engine/component_list.h"

namespace dictdriver::engine {
namespace {

// Fields and their collection hold the table and are made on demand, so that the table need not hold them.
class Field final : public Implements<IField> {
 public:
  Field(RefPtr<Table> table, size_t index) : table_(std::move(table)), index_(index) {}

  ColumnRef column() const { return {&table_->schema(), index_}; }

  HRESULT GetTable(RefPtr<ITable>& table) override { return Assign(table, table_); }

 private:
  RefPtr<Table> table_;
  size_t index_;
};

class Fields final : public Implements<ICollection<IField>> {
 public:
  explicit Fields(RefPtr<Table> table) : table_(std::move(table)) {}

  HRESULT GetCount(int32_t& count) override { return Assign(count, Count()); }

  HRESULT GetItem(int32_t index, RefPtr<IField>& item) override {
    return index >= 0 && index < Count() ? Assign(item, MakeRef<Field>(table_, index)) : E_INVALIDARG;
  }

  HRESULT FindItem(TextView name, RefPtr<IField>& item) override {
    const std::optional<size_t> index = table_->FindColumn(name);
    return index ? Assign(item, MakeRef<Field>(table_, *index)) : E_INVALIDARG;
  }

 private:
  int32_t Count() const { return static_cast<int32_t>(table_->schema().columns.size()); }

  RefPtr<Table> table_;
};

}  // namespace

Table::Table(DataSource source, const TableNames& names)
    : schema_{.source = std::move(source),
              .full_name = ToUtf8(names.full_name),
              .short_name = ToUtf8(names.short_name),
              .location = ToUtf8(names.location),
              .alias = ToUtf8(names.alias)} {}

std::optional<size_t> Table::FindColumn(TextView name) const {
  const auto found = columns_by_name_.find(CString(name));
  if (found == columns_by_name_.end()) return std::nullopt;
  return found->second;
}

HRESULT Table::GetName(CString& name) { return Assign(name, FromUtf8(schema_.full_name)); }

HRESULT Table::GetAlias(CString& alias) { return Assign(alias, FromUtf8(schema_.alias)); }

HRESULT Table::GetFields(RefPtr<ICollection<IField>>& fields) {
  return Assign(fields, MakeRef<Fields>(RefPtr<Table>(this)));
}

HRESULT Table::AddColumn(TextView name, TextView qualified_name, DbValueType type, uint32_t byte_size,
                         RefPtr<IField>& field) {
  const size_t index = schema_.columns.size();
  schema_.columns.push_back({ToUtf8(name), ToUtf8(qualified_name), type, byte_size});
  columns_by_name_.try_emplace(CString(name), index);
  return Assign(field, MakeRef<Field>(RefPtr<Table>(this), index));
}

ColumnRef ColumnOf(Component* field) { return Own<Field>(field).column(); }

}  // namespace dictdriver::engine
