// This program's operator new, which also serves the driver, its modules and SQLite.
#pragma once

#include <cstddef>

namespace dictdriver::kit {

// Asked before each allocation; true fails it. Null for none.
using AllocationFault = bool (*)();
void SetAllocationFault(AllocationFault fault);

size_t CountLiveAllocations();

}  // namespace dictdriver::kit
