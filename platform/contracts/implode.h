// The compression module: two C entry points that write and read imploded (DCL) streams.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/text.h"

namespace dictdriver {

constexpr TextView kImplodeModuleName = u"implode.dll";
constexpr char kImplodeEntryName[] = "implode";
constexpr char kExplodeEntryName[] = "explode";

// The caller lends the module a work area of this many bytes, aligned for any type.
constexpr size_t kImplodeWorkSize = 36312;
constexpr size_t kExplodeWorkSize = 12596;

constexpr uint32_t kImplodeBinary = 0;         // the only literal mode there is here
constexpr uint32_t kImplodeWindowSize = 4096;  // 1024 and 2048 are allowed too

enum class DclResult : uint32_t { kOk, kBadWindowSize, kBadMode, kBadData, kAborted };

// Either callback may throw: the module holds nothing that would have to be released.
// Delivers at most *size bytes and answers how many; 0 ends the input.
using DclRead = uint32_t(char* buffer, uint32_t* size, void* parameter);
// Takes *size bytes, never more than 4096 at a time.
using DclWrite = void(char* buffer, uint32_t* size, void* parameter);

using ImplodeFunction = DclResult(DclRead* read, DclWrite* write, char* work_area, void* parameter,
                                  uint32_t* mode, uint32_t* window_size);
// kAborted: the input ended before the stream did.
using ExplodeFunction = DclResult(DclRead* read, DclWrite* write, char* work_area, void* parameter);

}  // namespace dictdriver
