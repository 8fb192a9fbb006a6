#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "dictionary/model/value_provider.h"
#include "platform/contracts/engine.h"
#include "platform/variant.h"

namespace dictdriver {
class PhysDbField;
}

namespace dictdriver::driver {

// The column of a physical field, by either of its qualified names. Null when the rows have none.
RefPtr<engine::IRowField> FindRowField(engine::IRowFields& fields, const PhysDbField& field);

// Gives formulas the values of a recordset's current row. Each field's column is looked for once.
class DSRecordsetValueProvider final : public DSValueProvider {
 public:
  explicit DSRecordsetValueProvider(RefPtr<engine::IRowFields> fields) : fields_(std::move(fields)) {}

  CSErrorCode GetFieldValue(const DictionaryField& field, FLHostData& value) override;

 private:
  // Where a field's values come from, and the latest of them, which keeps a text alive for the formula.
  struct DSFieldDataValue {
    RefPtr<engine::IRowField> column;
    DbValueType type;
    uint32_t size;
    Variant latest;
  };

  CSErrorCode AddField(const DictionaryField& field);

  RefPtr<engine::IRowFields> fields_;
  std::unordered_map<const DictionaryField*, DSFieldDataValue> values_;
};

}  // namespace dictdriver::driver
