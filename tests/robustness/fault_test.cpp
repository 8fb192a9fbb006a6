// The main road, with each allocation and each file operation failing in turn.
#include <gmock/gmock.h>

#include "tests/kit/faulty_file_system.h"
#include "tests/kit/platform_fakes.h"
#include "tests/robustness/heap.h"
#include "tests/robustness/main_road.h"

namespace dictdriver::kit {
namespace {

using testing::IsEmpty;

// The turns are dealt out to this many tests, which can run side by side.
constexpr size_t kShares = 8;

// A lasting shortage also meets the code that cleans up.
enum class Shortage : bool { kPassing, kLasting };

// Counts the driver's operations, and says which of them fail.
struct Turnstile {
  bool Fails() {
    if (!IsInsideDriver()) return false;
    const size_t turn = count++;
    return turn == first_failure || (turn > first_failure && shortage == Shortage::kLasting);
  }

  size_t first_failure = SIZE_MAX;
  Shortage shortage = Shortage::kPassing;
  size_t count = 0;
};

Turnstile turnstile;

struct SilentMessages : Replacement<platform::MessageSink, platform::SetMessageSink> {
  void Show(platform::MessageSeverity, TextView, TextView) override {}
};

class Faults : public testing::TestWithParam<std::tuple<Shortage, size_t>> {
 protected:
  ~Faults() override { SetAllocationFault(nullptr); }

  void FailEachInTurn() {
    const auto travel = [&](Turnstile faults) {
      turnstile = faults;
      return road_.Travel(driver_, MainRoad::Route::kAlsoFromCache);
    };
    // The first journey fills the caches that belong to the process.
    travel({});
    ASSERT_EQ(travel({}).failures, 0);
    const size_t turns = turnstile.count;
    printf("turns %zu\n", turns);
    const size_t descriptors = CountOpenDescriptors();

    int failures = 0;
    for (size_t turn = std::get<size_t>(GetParam()); turn < turns; turn += kShares) {
      const size_t allocations = CountLiveAllocations();
      const Journey journey = travel({turn, std::get<Shortage>(GetParam())});
      failures += journey.failures;
      EXPECT_THAT(journey.wrong, IsEmpty()) << "turn " << turn;
      EXPECT_EQ(CountLiveAllocations(), allocations) << "turn " << turn;
      ASSERT_THAT(road_.Litter(), IsEmpty()) << "turn " << turn;
      ASSERT_EQ(CountOpenDescriptors(), descriptors) << "turn " << turn;
    }
    EXPECT_GT(failures, 0);
    EXPECT_EQ(travel({}).failures, 0);
  }

 private:
  const platform::Module module_ = platform::Module::Load(u"dictdriver.so");
  const Exports driver_ = FindExports(module_);
  MainRoad road_;
  SilentMessages messages_;
};

TEST_P(Faults, OfMemoryGiveAStatusAndLeaveNothingBehind) {
  SetAllocationFault([] { return turnstile.Fails(); });
  FailEachInTurn();
}

TEST_P(Faults, OfFilesGiveAStatusAndLeaveNothingBehind) {
  const FaultyFileSystem files([](FileOperation, TextView) {
    return turnstile.Fails() ? std::optional(FileError::kHardwareIo) : std::nullopt;
  });
  FailEachInTurn();
}

INSTANTIATE_TEST_SUITE_P(EachTurn, Faults,
                         testing::Combine(testing::Values(Shortage::kPassing, Shortage::kLasting),
                                          testing::Range(size_t{0}, kShares)));

}  // namespace
}  // namespace dictdriver::kit
