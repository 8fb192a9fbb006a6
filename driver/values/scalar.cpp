#include "driver/values/scalar.h"

#include <new>

#include "dictdriver/values.h"
#include "platform/component.h"

namespace dictdriver::driver {

uint32_t DriverValueTypeSize(DbValueType type) {
  switch (type) {
    case DB_TYPE_INT8:
    case DB_TYPE_UINT8: return sizeof(uint8_t);
    case DB_TYPE_INT16:
    case DB_TYPE_UINT16:
    case DB_TYPE_BOOLEAN: return sizeof(uint16_t);
    case DB_TYPE_INT32:
    case DB_TYPE_UINT32:
    case DB_TYPE_FOUR_BYTES: return sizeof(uint32_t);
    case DB_TYPE_NUMBER:
    case DB_TYPE_CURRENCY:
    case DB_TYPE_INT64:
    case DB_TYPE_UINT64: return sizeof(uint64_t);
    case DB_TYPE_DATE:
    case DB_TYPE_TIME:
    case DB_TYPE_DATE_TIME: return sizeof(DbDateTime);
    case DB_TYPE_DECIMAL: return sizeof(DECIMAL);
    case DB_TYPE_BLOB:
    case DB_TYPE_INTERFACE: return sizeof(void*);
    default: return 0;
  }
}

void ReleaseDriverValue(ScalarView value) noexcept {
  if (!value.data) return;
  if (value.type == DB_TYPE_BLOB) GlobalFree(value.As<HGLOBAL>());
  if (value.type == DB_TYPE_INTERFACE) {
    if (auto* component = value.As<Component*>()) component->Release();
  }
  FreeBlock(value.data);
}

size_t StoredSize(ScalarView value) {
  if (!value.data) return 0;
  return IsTextType(value.type) ? (value.Text().size() + 1) * sizeof(char16_t)
                                : DriverValueTypeSize(value.type);
}

Scalar CopyDriverValue(ScalarView value) {
  const size_t size = StoredSize(value);
  if (size == 0) return {value.type, nullptr};
  Block<uint8_t> copy = NewBlock<uint8_t>(size);
  CopyDriverValueInto(value, copy.get());
  return {value.type, std::move(copy)};
}

void CopyDriverValueInto(ScalarView value, void* destination) {
  const size_t size = StoredSize(value);
  if (size == 0 || !destination) return;
  HGLOBAL blob = nullptr;
  if (value.type == DB_TYPE_BLOB) {
    blob = CopyGlobalMemory(value.As<HGLOBAL>());
    value.data = &blob;
  } else if (value.type == DB_TYPE_INTERFACE) {
    if (auto* component = value.As<Component*>()) component->AddRef();
  }
  std::memcpy(destination, value.data, size);
}

HGLOBAL CopyGlobalMemory(HGLOBAL block) {
  const size_t size = GlobalSize(block);
  if (size == 0) return nullptr;
  HGLOBAL copy = GlobalAlloc(size);
  if (!copy) throw std::bad_alloc();
  std::memcpy(GlobalLock(copy), GlobalLock(block), size);
  return copy;
}

}  // namespace dictdriver::driver
