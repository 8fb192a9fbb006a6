// The frame of every export that can fail.
#pragma once

#include <new>

#include "driver/errors/failure.h"

namespace dictdriver::driver {

// No exception reaches the host.
template <typename Body>
DbStatus Guarded(Body body) noexcept {
  try {
    return body();
  } catch (const Failure& failure) {
    return failure.status();
  } catch (const std::bad_alloc&) {
    return DB_OUT_OF_MEMORY;
  } catch (...) {
    return DB_FAILED;
  }
}

}  // namespace dictdriver::driver
