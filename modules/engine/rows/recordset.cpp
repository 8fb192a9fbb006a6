#include "modules/engine/rows/recordset.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "modules/engine/component_list.h"
#include "modules/engine/engine_error.h"
#include "modules/engine/rows/cell_value.h"
#include "modules/engine/rows/cursor.h"

namespace dictdriver::engine {
namespace {

// Empty once the recordset is closed. Its fields may be held for longer than that.
using SharedCursor = std::shared_ptr<std::optional<Cursor>>;

Cursor& Opened(const SharedCursor& cursor) {
  if (!*cursor) throw EngineError("The recordset is closed.");
  return **cursor;
}

class RowField final : public Implements<IRowField> {
 public:
  RowField(SharedCursor cursor, size_t index, ColumnSchema column)
      : cursor_(std::move(cursor)), index_(index), column_(std::move(column)) {}

  HRESULT GetDefinition(FieldDefinition& definition) override {
    // A dictionary counts one byte for a character.
    const uint32_t unit = column_.type == DB_TYPE_STRING ? sizeof(char16_t) : 1;
    definition = {.name = FromUtf8(column_.name), .type = column_.type, .size = column_.byte_size * unit};
    return S_OK;
  }

  HRESULT GetValue(VARIANT* value) override {
    return Reporting([&] {
      const Row& row = Opened(cursor_).row();
      if (index_ >= row.cell_count()) throw EngineError("There is no current row.");
      if (!ReadCellAs(column_.type, row[index_], *value)) FailToConvert();
    });
  }

 private:
  [[noreturn]] void FailToConvert() const {
    throw EngineError(column_.qualified_name + " holds a value that does not fit its type.",
                      kValueNotConvertible);
  }

  SharedCursor cursor_;
  size_t index_;
  ColumnSchema column_;
};

class RowFields final : public ComponentList<IRowField> {
 public:
  RowFields(std::span<const ColumnRef> columns, const SharedCursor& cursor) {
    for (size_t i = 0; i < columns.size(); ++i) {
      const ColumnSchema& column = columns[i].schema();
      const auto field = MakeRef<RowField>(cursor, i, column);
      ComponentList::Add(field.get());
      // A qualified name goes before an alias that happens to spell the same.
      by_name_.insert_or_assign(column.qualified_name, field);
      by_name_.try_emplace(columns[i].table->alias + "." + column.name, field);
    }
  }

  HRESULT FindItem(TextView name, RefPtr<IRowField>& item) override {
    const auto found = by_name_.find(ToUtf8(name));
    return found == by_name_.end() ? E_INVALIDARG : Assign(item, found->second);
  }

 private:
  std::unordered_map<std::string, RefPtr<IRowField>> by_name_;
};

class Recordset final : public Implements<IRecordset> {
 public:
  Recordset(std::span<const ColumnRef> columns, std::unique_ptr<RowSource> source)
      : cursor_(std::make_shared<std::optional<Cursor>>(std::in_place, std::move(source))),
        fields_(MakeRef<RowFields>(columns, cursor_)) {}

  HRESULT GetState(RecordsetState& state) override {
    return Assign(state, *cursor_ ? RecordsetState::kOpen : RecordsetState::kClosed);
  }

  HRESULT MoveFirst() override { return Move(&Cursor::MoveFirst); }
  HRESULT MoveNext() override { return Move(&Cursor::MoveNext); }
  HRESULT MovePrevious() override { return Move(&Cursor::MovePrevious); }
  HRESULT MoveLast() override { return Move(&Cursor::MoveLast); }

  HRESULT GetBof(bool& before_first) override {
    return Reporting([&] { before_first = Opened(cursor_).IsBeforeFirst(); });
  }

  HRESULT GetEof(bool& after_last) override {
    return Reporting([&] { after_last = Opened(cursor_).IsAfterLast(); });
  }

  HRESULT GetFields(RefPtr<IRowFields>& fields) override { return Assign(fields, fields_); }

  HRESULT GetRecordCount(uint32_t& count) override {
    return Reporting([&] {
      const int64_t rows = Opened(cursor_).Count();
      if (!std::in_range<uint32_t>(rows)) throw EngineError("There are too many rows to count.");
      count = static_cast<uint32_t>(rows);
    });
  }

  HRESULT Close() override {
    cursor_->reset();
    return S_OK;
  }

 private:
  HRESULT Move(void (Cursor::*move)()) {
    return Reporting([&] { (Opened(cursor_).*move)(); });
  }

  SharedCursor cursor_;
  RefPtr<RowFields> fields_;
};

}  // namespace

RefPtr<IRecordset> NewRecordset(std::span<const ColumnRef> columns, std::unique_ptr<RowSource> source) {
  return MakeRef<Recordset>(columns, std::move(source));
}

}  // namespace dictdriver::engine
