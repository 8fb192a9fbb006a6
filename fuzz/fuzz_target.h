// What each fuzz target defines, and what it may use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"

// Runs one input. A finding is a crash, a sanitizer's report, or a failed Verify.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace dictdriver::fuzz {

// Sound inputs for the search to start from.
std::vector<Bytes> Seeds();

void Verify(bool condition, const char* expectation);

// libFuzzer keeps pointers into every module that it has seen, so none may be unloaded. Also silences the
// message boxes. For the initialiser of a static; answers true.
bool PrepareProcess(std::initializer_list<TextView> modules);

}  // namespace dictdriver::fuzz
