// The hosts in this process that have initialised the driver. The first brings its process-wide state into
// being, and the last takes it away. Any thread may call these at any time.
#pragma once

#include "dictdriver/dictdriver.h"

namespace dictdriver::driver {

// What cannot be made now fails later, in whichever export needs it.
void AddClient(const DbInitInfo* info);

// Does nothing when there is no client.
void RemoveClient();

}  // namespace dictdriver::driver
