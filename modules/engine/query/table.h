// A table as the dictionary describes it. Nothing is checked against the data until a query runs.
#pragma once

#include <optional>
#include <unordered_map>

#include "modules/engine/engine_error.h"
#include "modules/engine/sql/select.h"
#include "platform/contracts/engine.h"

namespace dictdriver::engine {

class Table final : public Implements<ITable> {
 public:
  Table(DataSource source, const TableNames& names);

  const TableSchema& schema() const { return schema_; }
  std::optional<size_t> FindColumn(TextView name) const;

  HRESULT GetName(CString& name) override;
  HRESULT GetAlias(CString& alias) override;
  HRESULT GetFields(RefPtr<ICollection<IField>>& fields) override;
  HRESULT AddColumn(TextView name, TextView qualified_name, DbValueType type, uint32_t byte_size,
                    RefPtr<IField>& field) override;

 private:
  TableSchema schema_;
  std::unordered_map<CString, size_t> columns_by_name_;
};

// The column behind a field. It is valid for as long as the field lives. Throws EngineError for null, and for
// anything that is no field of this engine.
ColumnRef ColumnOf(Component* field);

// The class behind an interface that came back from the driver. Throws EngineError as ColumnOf does.
template <typename Class>
const Class& Own(Component* object) {
  if (const auto* own = dynamic_cast<const Class*>(object)) return *own;
  throw EngineError("A part of the query is missing or of the wrong kind.", E_INVALIDARG);
}

}  // namespace dictdriver::engine
