/*
 * Loads the driver, takes one journey and lets the module go, again and again, and checks that
 * memory, descriptors, files and loaded modules are as they were after the first round.
 */
#include <dlfcn.h>

#include <gmock/gmock.h>

#include "platform/module.h"
#include "tests/robustness/heap.h"
#include "tests/robustness/main_road.h"

namespace dictdriver::kit {
namespace {

using testing::IsEmpty;

constexpr int kRounds = 1000;

// The platform library and the query engine stay in the process.
constexpr const char* kUnloadedFiles[] = {"dictdriver.so", "implode.dll", "zendrix.dll", "morlane.dll",
                                          "dictdriver_res_en.dll"};

std::vector<std::string> StillLoaded() {
  // The address of VariantClear leads to the platform library's file, and the modules are looked
  // for in the same folder.
  const std::filesystem::path platform_library =
      ToUtf8(platform::ModulePathOf(reinterpret_cast<const void*>(&VariantClear)));
  std::vector<std::string> names;
  for (const char* name : kUnloadedFiles) {
    const std::filesystem::path path = platform_library.parent_path() / name;
    // A name that matches no file would otherwise pass as unloaded.
    EXPECT_TRUE(exists(path)) << path;
    // RTLD_NOLOAD answers a handle only for a library that is already loaded. That handle adds a
    // reference, which must be given back or the check itself would keep the library in the
    // process.
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      names.emplace_back(name);
      dlclose(handle);
    }
  }
  return names;
}

TEST(Unloading, LeavesNoMemoryDescriptorOrFileBehind) {
  const MainRoad road;
  const auto round = [&] {
    // Local to the round, so the module object is gone before StillLoaded looks.
    const auto driver = platform::Module::Load(u"dictdriver.so");
    const Journey journey = road.Travel(FindExports(driver), MainRoad::Route::kFromFile);
    return journey.failures == 0 && journey.wrong.empty();
  };
  // The first round sets up what stays in the process, so the counts are taken after it.
  ASSERT_TRUE(round());
  ASSERT_THAT(StillLoaded(), IsEmpty());
  const size_t descriptors = CountOpenDescriptors();
  const size_t allocations = CountLiveAllocations();

  for (int i = 0; i < kRounds; ++i) ASSERT_TRUE(round()) << "round " << i;

  EXPECT_EQ(CountLiveAllocations(), allocations);
  EXPECT_EQ(CountOpenDescriptors(), descriptors);
  EXPECT_THAT(road.Litter(), IsEmpty());
  EXPECT_THAT(StillLoaded(), IsEmpty());
}

}  // namespace
}  // namespace dictdriver::kit
