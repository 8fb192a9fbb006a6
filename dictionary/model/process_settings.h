#pragma once

#include "dictdriver/dictdriver.h"

namespace dictdriver {

// What the host says of itself when it initialises the driver. The last caller's values hold.
struct ProcessSettings {
  DbRuntimeLocation runtime_location_mode = DB_LOCATION_DEFAULT;
  bool thread_safe = false;
};

// Any thread may call these.
ProcessSettings GetProcessSettings();
void SetProcessSettings(ProcessSettings settings);

}  // namespace dictdriver
