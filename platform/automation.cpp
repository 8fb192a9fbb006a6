/*
 * Implements the Automation memory types: BSTR texts, VARIANT values, SAFEARRAY vectors and global
 * blocks. Copying and clearing mirror each other: VariantCopy reaches CopyArray, VariantClear
 * reaches SafeArrayDestroy, and both come back for elements that are themselves variants, so
 * nesting is handled by recursion. What a copy allocates or references, the matching clear must
 * give back. Global blocks stand apart, in a process-wide table of sizes behind a mutex. Running
 * out of memory is reported as null or E_OUTOFMEMORY.
 */
#include "dictdriver/automation.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <unordered_map>

#include "platform/process_wide.h"
#include "platform/variant.h"

namespace dictdriver {
namespace {

// A BSTR points behind its length in bytes.
using BstrLength = uint32_t;

// The data pointer is untyped, so a caller must have checked the element type first.
template <typename Element>
std::span<Element> ElementsOf(const SAFEARRAY& array) {
  return {static_cast<Element*>(array.data), array.count};
}

bool IsComponentType(VARTYPE type) { return type == VT_UNKNOWN || type == VT_DISPATCH; }

// The flags are removed before the size is looked up: VT_ARRAY | VT_BSTR is judged as VT_BSTR.
bool IsKnownType(VARTYPE type) {
  return type == VT_EMPTY || type == VT_NULL || ElementSize(type & ~(VT_ARRAY | VT_BYREF)) != 0;
}

// `target` is zeroed. A failure leaves it fit to be destroyed.
bool CopyElements(SAFEARRAY& target, const SAFEARRAY& source) {
  for (uint32_t i = 0; source.elementType == VT_VARIANT && i < source.count; ++i) {
    // If the third of five elements fails, the last three are still zero, that is VT_EMPTY, and
    // SafeArrayDestroy can go over all five.
    if (Failed(VariantCopy(&ElementsOf<VARIANT>(target)[i], &ElementsOf<VARIANT>(source)[i]))) return false;
  }
  for (uint32_t i = 0; source.elementType == VT_BSTR && i < source.count; ++i) {
    const char16_t* text = ElementsOf<BSTR>(source)[i];
    // A null text stays null, while an empty one that is not null gets a block of its own.
    if (text && !(ElementsOf<BSTR>(target)[i] = SysAllocStringLen(text, SysStringLen(text)))) return false;
  }
  if (source.elementType == VT_VARIANT || source.elementType == VT_BSTR || source.count == 0) return true;

  // Plain values are complete after this. Object pointers now have a second holder, hence the
  // AddRef for each below; SafeArrayDestroy releases them again.
  std::memcpy(target.data, source.data, size_t{target.count} * target.elementSize);
  if (IsComponentType(target.elementType)) {
    for (Component* object : ElementsOf<Component*>(target)) {
      if (object) object->AddRef();
    }
  }
  return true;
}

SAFEARRAY* CopyArray(const SAFEARRAY& source) {
  SAFEARRAY* copy = SafeArrayCreateVector(source.elementType, source.lowerBound, source.count);
  // Also passes on the null of a failed creation.
  if (!copy || CopyElements(*copy, source)) return copy;
  SafeArrayDestroy(copy);
  return nullptr;
}

// Gives a bitwise copy its own text, array or reference.
bool TakeOwnership(VARIANT& value) {
  // Values by reference only borrow, so their pointer is copied as it is. A null text, array or
  // object needs nothing either.
  if (!Variant::MayOwnMemory(value.vt) || (value.vt & VT_BYREF) || !value.byref) return true;
  // The array flag is tested first, since the element type of an array says nothing about the
  // pointer held here. Only the local copy is overwritten; the source keeps its own array.
  if (value.vt & VT_ARRAY) return (value.parray = CopyArray(*value.parray)) != nullptr;
  if (value.vt == VT_BSTR)
    return (value.bstrVal = SysAllocStringLen(value.bstrVal, SysStringLen(value.bstrVal))) != nullptr;
  value.punkVal->AddRef();
  return true;
}

// Handles come from hosts, so each is looked up before it is trusted.
struct GlobalBlocks {
  std::mutex mutex;
  std::unordered_map<const void*, size_t> sizes;
};

// An unknown block and one of size 0 are told apart: GlobalLock answers the latter with its
// address, though GlobalSize gives 0 for both.
std::optional<size_t> SizeOfBlock(HGLOBAL block) {
  auto& blocks = platform::ProcessWide<GlobalBlocks>();
  const std::lock_guard lock(blocks.mutex);
  const auto found = blocks.sizes.find(block);
  return found == blocks.sizes.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace
}  // namespace dictdriver

using namespace dictdriver;

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
  // The size in bytes has to fit the 32-bit prefix: 0x80000000 units would wrap round to a size of
  // 0.
  if (length > std::numeric_limits<BstrLength>::max() / sizeof(char16_t)) return nullptr;
  const BstrLength size = length * BstrLength{sizeof(char16_t)};
  // For "ab" this is 4 bytes of length, 4 of text and 2 for the closing zero. The caller gets the
  // address behind the length.
  auto* block = static_cast<char*>(operator new(sizeof size + size + sizeof(char16_t), std::nothrow));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  auto* units = reinterpret_cast<BSTR>(block + sizeof size);
  *(text ? std::copy_n(text, length, units) : std::fill_n(units, length, u'\0')) = u'\0';
  return units;
}

// Counts by the prefix and not up to a zero, so texts with zeros inside keep their full length.
// The pointer must come from SysAllocStringLen; null counts as 0.
uint32_t SysStringLen(const char16_t* text) {
  BstrLength size = 0;
  if (text) std::memcpy(&size, reinterpret_cast<const char*>(text) - sizeof size, sizeof size);
  return size / sizeof(char16_t);
}

void SysFreeString(BSTR text) {
  // The allocation starts at the prefix, not at the address the caller holds.
  if (text) operator delete(reinterpret_cast<char*>(text) - sizeof(BstrLength));
}

// Releases nothing, so it suits fresh memory; a value in use needs VariantClear.
void VariantInit(VARIANT* value) {
  if (value) *value = {};
}

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_INVALIDARG;
  // The variant is emptied before anything is released. Should a Release lead back to this
  // variant, it finds it empty and does not free the content twice.
  const VARIANT old = std::exchange(*value, {});
  if (old.vt == VT_BSTR) {
    SysFreeString(old.bstrVal);
  } else if (IsComponentType(old.vt)) {
    if (old.punkVal) old.punkVal->Release();
  } else if ((old.vt & (VT_ARRAY | VT_BYREF)) == VT_ARRAY && IsKnownType(old.vt)) {
    SafeArrayDestroy(old.parray);
  }
  // Values by reference match none of the branches and are merely emptied.
  return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  if (!target || !source) return E_INVALIDARG;
  if (!IsKnownType(source->vt)) return DISP_E_BADVARTYPE;
  VARIANT copy = *source;
  // The copy is complete before the target is cleared. A failure therefore leaves the target as it
  // was, and a variant can be copied onto itself.
  if (!TakeOwnership(copy)) return E_OUTOFMEMORY;
  VariantClear(target);
  *target = copy;
  return S_OK;
}

// Header and elements share one block, so a single delete frees both. The elements start as zero,
// which CopyElements relies on. An element type without a size gives null, a count of 0 a valid
// empty array.
SAFEARRAY* SafeArrayCreateVector(VARTYPE element_type, int32_t lower_bound, uint32_t count) {
  static_assert(sizeof(SAFEARRAY) % alignof(VARIANT) == 0, "the elements follow the header");
  const uint32_t element_size = ElementSize(element_type);
  const size_t size = size_t{count} * element_size;
  void* block = element_size == 0 ? nullptr : operator new(sizeof(SAFEARRAY) + size, std::nothrow);
  if (!block) return nullptr;
  void* data = std::memset(static_cast<SAFEARRAY*>(block) + 1, 0, size);
  return new (block) SAFEARRAY{1, element_type, element_size, lower_bound, count, data};
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  if (array->elementType == VT_VARIANT) {
    for (VARIANT& value : ElementsOf<VARIANT>(*array)) VariantClear(&value);
  } else if (array->elementType == VT_BSTR) {
    for (BSTR text : ElementsOf<BSTR>(*array)) SysFreeString(text);
  } else if (IsComponentType(array->elementType)) {
    for (Component* object : ElementsOf<Component*>(*array)) {
      // Null objects are skipped here; VariantClear and SysFreeString check for null themselves.
      if (object) object->Release();
    }
  }
  operator delete(array);
  return S_OK;
}

HGLOBAL GlobalAlloc(size_t size) try {
  // The pointer owns the bytes until the table has taken their address, so they are freed if that
  // insertion throws.
  auto bytes = std::make_unique<uint8_t[]>(size);
  auto& blocks = platform::ProcessWide<GlobalBlocks>();
  const std::lock_guard lock(blocks.mutex);
  blocks.sizes.emplace(bytes.get(), size);
  return reinterpret_cast<HGLOBAL>(bytes.release());
} catch (const std::bad_alloc&) {
  return nullptr;
}

void* GlobalLock(HGLOBAL block) { return SizeOfBlock(block) ? block : nullptr; }

size_t GlobalSize(HGLOBAL block) { return SizeOfBlock(block).value_or(0); }

void GlobalFree(HGLOBAL block) {
  auto& blocks = platform::ProcessWide<GlobalBlocks>();
  const std::lock_guard lock(blocks.mutex);
  // Only an address still in the table is deleted, so a second call for the same block, or one
  // with null, does nothing.
  if (blocks.sizes.erase(block) != 0) delete[] reinterpret_cast<uint8_t*>(block);
}
