#include "driver/values/buffer_conversion.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "driver/errors/failure.h"
#include "driver/values/conversion.h"
#include "platform/code_page.h"

namespace dictdriver::driver {
namespace {

using Buffer = std::span<std::byte>;

bool AreConvertible(ScalarView source, DbValueType type) {
  return source.data && type != DB_TYPE_BLOB && type != DB_TYPE_NONE;
}

CString SourceAsText(ScalarView source, SourceText encoding) {
  if (encoding == SourceText::kAnsi) return platform::FromAnsi(static_cast<const char*>(source.data));
  return CString(source.Text());
}

DbStatus StoreText(std::optional<CString> text, Buffer destination) {
  if (!text) return DB_CONVERSION_NOT_SUPPORTED;
  const size_t room = destination.size() / sizeof(char16_t);
  if (room == 0) return DB_OK;
  text->resize(std::min(text->size(), room - 1));
  std::memcpy(destination.data(), text->c_str(), (text->size() + 1) * sizeof(char16_t));
  return DB_OK;
}

DbStatus StoreInteger(ScalarView source, DbValueType type, Buffer destination) {
  static_assert(std::endian::native == std::endian::little, "the low bytes come first");
  std::optional<int64_t> value = ConvertToInteger(source, type);
  if (!value) return DB_CONVERSION_NOT_SUPPORTED;
  if (type == DB_TYPE_BOOLEAN) value = *value != 0;
  std::memcpy(destination.data(), &*value, DriverValueTypeSize(type));
  return DB_OK;
}

template <typename T>
DbStatus Store(const std::optional<T>& value, Buffer destination) {
  const T stored = value.value_or(T{});
  std::memcpy(destination.data(), &stored, sizeof stored);
  return value ? DB_OK : DB_CONVERSION_NOT_SUPPORTED;
}

DbStatus ConvertToOtherType(ScalarView source, DbValueType type, Buffer destination) {
  switch (type) {
    case DB_TYPE_INT8:
    case DB_TYPE_UINT8:
    case DB_TYPE_INT16:
    case DB_TYPE_UINT16:
    case DB_TYPE_INT32:
    case DB_TYPE_UINT32:
    case DB_TYPE_INT64:
    case DB_TYPE_UINT64:
    case DB_TYPE_BOOLEAN: return StoreInteger(source, type, destination);
    case DB_TYPE_NUMBER: return Store(ConvertToNumber(source), destination);
    case DB_TYPE_CURRENCY: return Store(ConvertToCurrency(source), destination);
    case DB_TYPE_DECIMAL: return Store(ConvertToDecimal(source), destination);
    case DB_TYPE_DATE: return Store(ConvertToDate(source), destination);
    case DB_TYPE_TIME: return Store(ConvertToTime(source), destination);
    case DB_TYPE_DATE_TIME: return Store(ConvertToDateTime(source), destination);
    case DB_TYPE_STRING:
    case DB_TYPE_LONG_STRING: return StoreText(FormatDriverValueAsText(source), destination);
    default: return DB_CONVERSION_NOT_SUPPORTED;
  }
}

}  // namespace

DbStatus ConvertDriverValue(ScalarView source, SourceText encoding, DbValueType type, Buffer destination) {
  if (!AreConvertible(source, type)) return DB_INVALID_ARGUMENT;
  if (destination.size() < DriverValueTypeSize(type)) return DB_BUFFER_TOO_SMALL;
  if (IsTextType(source.type)) {
    const CString text = SourceAsText(source, encoding);
    if (IsTextType(type)) return StoreText(text, destination);
    return ConvertToOtherType({DB_TYPE_STRING, text.c_str()}, type, destination);
  }
  if (source.type != type) return ConvertToOtherType(source, type, destination);
  if (DriverValueTypeSize(type) == 0) return DB_CONVERSION_NOT_SUPPORTED;
  CopyDriverValueInto(source, destination.data());
  return DB_OK;
}

size_t ConvertedSizeNeeded(ScalarView source, SourceText encoding, DbValueType type, SizeEstimate estimate) {
  Require(AreConvertible(source, type), DB_INVALID_ARGUMENT);
  if (!IsTextType(type)) return DriverValueTypeSize(type);
  size_t length = kMaxConvertedTextLength;
  if (IsTextType(source.type)) {
    length = SourceAsText(source, encoding).size();
  } else if (estimate == SizeEstimate::kExact) {
    const std::optional<CString> text = FormatDriverValueAsText(source);
    if (!text) throw Failure(DB_CONVERSION_NOT_SUPPORTED);
    length = std::min(length, text->size());
  }
  return (length + 1) * sizeof(char16_t);
}

Scalar ConvertDriverValueToNew(ScalarView source, SourceText encoding, DbValueType type) {
  const size_t size = ConvertedSizeNeeded(source, encoding, type, SizeEstimate::kUpperBound);
  Block<std::byte> buffer = NewBlock<std::byte>(size);
  const DbStatus status = ConvertDriverValue(source, encoding, type, {buffer.get(), size});
  Require(status == DB_OK, status);
  return {type, std::move(buffer)};
}

}  // namespace dictdriver::driver
