// The calling thread's stack, for code whose depth its input decides.
#pragma once

#include <cstddef>

namespace dictdriver::platform {

// Sanitised or unoptimised code takes several times the stack for each frame, so what is measured in bytes
// of stack scales by this.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DICTDRIVER_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(DICTDRIVER_ADDRESS_SANITIZER)
inline constexpr size_t kStackFrameScale = 4;
#elif defined(__OPTIMIZE__)
inline constexpr size_t kStackFrameScale = 1;
#else
inline constexpr size_t kStackFrameScale = 2;
#endif

// The bytes between the caller's frame and the end of its thread's stack. The largest size_t where that end
// is not known, or the caller runs on a stack of its own making (then only the callers' counts of their
// depth apply).
size_t StackRoom();

}  // namespace dictdriver::platform
