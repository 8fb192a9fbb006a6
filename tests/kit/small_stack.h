// Threads with the stack that a host may give the driver, which is far less than a program's main thread has.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/thread_stack.h"

namespace dictdriver::kit {

// 256 KB. Sanitised or unoptimised code takes several times the stack for each frame, and gets as many times
// that.
inline constexpr size_t kHostThreadStack = (size_t{256} << 10) * platform::kStackFrameScale;

// Runs `action` on a new thread with that much stack, and waits for it. What it throws is thrown again here.
void RunOnThreadWithStack(size_t stack_size, const std::function<void()>& action);

inline void RunOnHostThread(const std::function<void()>& action) {
  RunOnThreadWithStack(kHostThreadStack, action);
}

}  // namespace dictdriver::kit
