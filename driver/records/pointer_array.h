// The arrays behind the lists of interface records. A list has no member for its capacity, so every array
// that the driver makes has room for the next power of two. That lets a list grow in linear time.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "driver/records/block.h"

namespace dictdriver::driver {

template <typename Element>
Block<Element*> NewPointerArray(size_t count) {
  return NewBlock<Element*>(std::bit_ceil(count));
}

// Appends to a list that the driver made, which then owns the element. A failure leaves the list as it was.
template <typename Element, typename Deleter>
void Append(uint32_t& count, Element**& array, std::unique_ptr<Element, Deleter> element) {
  if (count == 0 || std::has_single_bit(count)) {
    Block<Element*> larger = NewPointerArray<Element>(size_t{count} + 1);
    std::copy_n(array, count, larger.get());
    FreeBlock(array);
    array = larger.release();
  }
  array[count++] = element.release();
}

}  // namespace dictdriver::driver
