#include "modules/engine/rows/cell_value.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <new>
#include <utility>

#include "platform/decimal.h"
#include "platform/variant.h"

namespace dictdriver::engine {
namespace {

struct TruthWord {
  std::string_view word;
  bool truth;
};

constexpr TruthWord kTruthWords[] = {{"1", true}, {"0", false}, {"true", true}, {"false", false},
                                     {"t", true}, {"f", false}, {"yes", true},  {"no", false},
                                     {"y", true}, {"n", false}, {"-1", true}};

// The form in which a numeric type is handed out; VT_EMPTY for the other types.
VARTYPE NumberFormOf(DbValueType type) {
  switch (type) {
    case DB_TYPE_INT8: return VT_I1;
    case DB_TYPE_UINT8: return VT_UI1;
    case DB_TYPE_INT16: return VT_I2;
    case DB_TYPE_UINT16: return VT_UI2;
    case DB_TYPE_INT32: return VT_I4;
    case DB_TYPE_UINT32:
    case DB_TYPE_FOUR_BYTES: return VT_UI4;
    case DB_TYPE_NUMBER: return VT_R8;
    case DB_TYPE_CURRENCY: return VT_CY;
    case DB_TYPE_DECIMAL: return VT_DECIMAL;
    case DB_TYPE_INT64: return VT_I8;
    case DB_TYPE_UINT64: return VT_UI8;
    default: return VT_EMPTY;
  }
}

// Most texts are ASCII, and widen without a copy in between.
Variant TextVariant(std::string_view utf8) {
  constexpr unsigned char kLastAscii = 0x7F;
  if (std::any_of(utf8.begin(), utf8.end(), [](unsigned char byte) { return byte > kLastAscii; })) {
    return Variant::Text(FromUtf8(utf8));
  }
  Variant text;
  text.bstrVal = SysAllocStringLen(nullptr, static_cast<uint32_t>(utf8.size()));
  if (!text.bstrVal) throw std::bad_alloc();
  text.vt = VT_BSTR;
  std::copy(utf8.begin(), utf8.end(), text.bstrVal);
  return text;
}

// What a cell says when it is read as text or as bytes.
class CellText {
 public:
  explicit CellText(const Cell& cell) : text_(cell.bytes) {
    if (cell.kind == Cell::Kind::kInteger) Write(cell.integer);
    if (cell.kind == Cell::Kind::kReal) Write(cell.real, std::chars_format::general, DBL_DIG);
  }
  CellText(const CellText&) = delete;
  CellText& operator=(const CellText&) = delete;

  std::string_view view() const { return text_; }

 private:
  template <typename Number, typename... Format>
  void Write(Number number, Format... format) {
    text_ = {digits_, std::to_chars(std::begin(digits_), std::end(digits_), number, format...).ptr};
  }

  char digits_[32];
  std::string_view text_;
};

Variant Untyped(const Cell& cell) {
  if (cell.kind == Cell::Kind::kInteger) return Variant::Decimal(platform::DecimalFromInt64(cell.integer));
  return cell.kind == Cell::Kind::kReal ? Variant::Number(cell.real) : TextVariant(cell.bytes);
}

std::optional<Variant> NumberOf(const Cell& cell, VARTYPE form) {
  Variant number = Untyped(cell);
  const HRESULT result = VariantChangeType(number, number, form);
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
  if (Failed(result)) return std::nullopt;
  if (form == VT_I8) return Variant::Decimal(platform::DecimalFromInt64(number.llVal));
  if (form == VT_UI8) return Variant::Decimal(platform::DecimalFromUInt64(number.ullVal));
  return number;
}

std::optional<Variant> Convert(const Cell& cell, DbValueType type) {
  if (cell.kind == Cell::Kind::kNull) return Variant::Null();
  const TypeFamily family = FamilyOf(type);
  if (family == TypeFamily::kText) return TextVariant(CellText(cell).view());
  if (family == TypeFamily::kBlob) return Variant::ByteArray(AsBytes(CellText(cell).view()));
  if (cell.kind == Cell::Kind::kText && Trimmed(cell.bytes, " ").empty()) return Variant::Null();
  if (family == TypeFamily::kNumber) return NumberOf(cell, NumberFormOf(type));
  if (family == TypeFamily::kTruth) {
    if (const std::optional<bool> truth = TruthOf(cell)) return Variant::Boolean(*truth);
  } else if (const std::optional<Moment> moment = MomentOf(cell, type)) {
    return Variant::Date(moment->ToOleDate());
  }
  return std::nullopt;
}

bool Deliver(Variant&& result, VARIANT& value) {
  value = result.Detach();
  return true;
}

}  // namespace

TypeFamily FamilyOf(DbValueType type) {
  switch (type) {
    case DB_TYPE_BOOLEAN: return TypeFamily::kTruth;
    case DB_TYPE_DATE:
    case DB_TYPE_TIME:
    case DB_TYPE_DATE_TIME: return TypeFamily::kMoment;
    case DB_TYPE_BLOB: return TypeFamily::kBlob;
    default: return NumberFormOf(type) == VT_EMPTY ? TypeFamily::kText : TypeFamily::kNumber;
  }
}

bool ReadCellAs(DbValueType type, const Cell& cell, VARIANT& value) {
  // Nearly every cell is stored as it is declared, and takes one of these short cuts.
  if (cell.kind == Cell::Kind::kInteger) {
    if (type == DB_TYPE_NUMBER) return Deliver(Variant::Number(static_cast<double>(cell.integer)), value);
    if (type == DB_TYPE_INT32 && std::in_range<int32_t>(cell.integer)) {
      return Deliver(Variant::Integer(static_cast<int32_t>(cell.integer)), value);
    }
  }
  if (cell.kind == Cell::Kind::kReal && type == DB_TYPE_NUMBER)
    return Deliver(Variant::Number(cell.real), value);
  if (cell.kind == Cell::Kind::kText && type == DB_TYPE_STRING)
    return Deliver(TextVariant(cell.bytes), value);

  std::optional<Variant> converted = Convert(cell, type);
  return converted && Deliver(std::move(*converted), value);
}

std::optional<bool> TruthOf(const Cell& cell) {
  if (cell.kind == Cell::Kind::kInteger) return cell.integer != 0;
  if (cell.kind == Cell::Kind::kReal) return cell.real != 0;
  for (const TruthWord& entry : kTruthWords) {
    if (EqualsIgnoringAsciiCase(entry.word, Trimmed(cell.bytes, " "))) return entry.truth;
  }
  return std::nullopt;
}

std::optional<Moment> MomentOf(const Cell& cell, DbValueType type) {
  const std::optional<Moment> moment = Moment::FromIsoText(cell.bytes);
  if (!moment) return std::nullopt;
  return moment->As(type);
}

}  // namespace dictdriver::engine
