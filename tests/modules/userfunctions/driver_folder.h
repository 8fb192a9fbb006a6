#pragma once

#include "formula/runtime/user_functions/manager.h"
#include "platform/folders.h"
#include "platform/module.h"

namespace dictdriver {

// A module that the build puts into a folder of its own, and one of its entry points.
struct Landmark {
  const char* path;
  const char* entry_point;
};

inline constexpr Landmark kWithSampleLibrary{TEST_MODULES "/complete/morlane.dll", "MorlaneInitialize"};
inline constexpr Landmark kWithIncompleteManager{TEST_MODULES "/incomplete/morlane.dll", "MorlaneInitialize"};
inline constexpr Landmark kWithoutManager{TEST_MODULES "/complete/userfunctions/sample.so", "UFGetLibrary"};

// While it lives the driver seems to lie beside the landmark, and so looks for the manager there.
class DriverFolder {
 public:
  explicit DriverFolder(Landmark landmark) {
    const platform::Module module = platform::Module::Load(FromUtf8(landmark.path));
    platform::SetDriverPathFrom(reinterpret_cast<const void*>(module.Find<void()>(landmark.entry_point)));
  }
  ~DriverFolder() {
    UFDeleteManager();
    platform::SetDriverPathFrom(nullptr);
  }
  DriverFolder(const DriverFolder&) = delete;
  DriverFolder& operator=(const DriverFolder&) = delete;
};

}  // namespace dictdriver
