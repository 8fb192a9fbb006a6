/*
 * Measures the stack room on a thread of known stack size, once at the top and once below a large
 * frame.
 */
#include "platform/thread_stack.h"

#include <gtest/gtest.h>

#include "tests/kit/small_stack.h"

namespace dictdriver::platform {
namespace {

constexpr size_t kStack = size_t{256} << 10;
constexpr size_t kLocals = size_t{16} << 10;

// The room below a frame that holds `kLocals` bytes.
[[gnu::noinline]] size_t RoomBelowLocals() {
  // Volatile, with both ends touched, so that the array really takes up its room in the frame.
  volatile char locals[kLocals];
  locals[0] = 0;
  const size_t room = StackRoom();
  locals[kLocals - 1] = locals[0];
  return room;
}

TEST(ThreadStack, TheRoomIsWhatIsLeftOfTheThreadsOwnStack) {
  size_t room = 0;
  size_t deeper = 0;
  kit::RunOnThreadWithStack(kStack, [&] {
    room = StackRoom();
    deeper = RoomBelowLocals();
  });
  EXPECT_LT(room, kStack);
  EXPECT_GT(room, kStack / 2);
  // The deeper frame costs at least its locals, and some more for the call itself.
  EXPECT_LE(deeper, room - kLocals);
}

}  // namespace
}  // namespace dictdriver::platform
