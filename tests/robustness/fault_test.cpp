// The main road, with each allocation and each file operation failing in turn.
#include <execinfo.h>

#include <cstdlib>
#include <span>
#include <unordered_set>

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
constexpr size_t kMostTurns = 100000;
constexpr size_t kNever = SIZE_MAX;

// A lasting shortage also meets the code that cleans up.
enum class Shortage : bool { kPassing, kLasting };

size_t HashOfCallers() {
  constexpr int kFrames = 12;
  void* frames[kFrames] = {};
  backtrace(frames, kFrames);
  return std::hash<std::string_view>()({reinterpret_cast<const char*>(frames), sizeof frames});
}

// Counts the driver's operations, and says which of them fail. It never allocates.
struct Turnstile {
  bool Fails() {
    if (!IsInsideDriver()) return false;
    const size_t turn = count++;
    if (turn < callers.size()) callers[turn] = HashOfCallers();
    return turn == first_failure || (turn > first_failure && shortage == Shortage::kLasting);
  }

  size_t first_failure = kNever;
  Shortage shortage = Shortage::kPassing;
  std::span<size_t> callers;  // filled for as many turns as it has room
  size_t count = 0;
};

Turnstile turnstile;

// Most allocations repeat an earlier one from the same callers, for another table or field. Failing those as
// well takes some minutes, and is done when DICTDRIVER_TEST_EVERY_TURN is set.
std::vector<size_t> TurnsWorthFailing(std::span<const size_t> callers, bool every_turn) {
  std::vector<size_t> turns;
  std::unordered_set<size_t> seen;
  for (size_t turn = 0; turn < callers.size(); ++turn) {
    if (seen.insert(callers[turn]).second || every_turn) turns.push_back(turn);
  }
  return turns;
}

struct SilentMessages : Replacement<platform::MessageSink, platform::SetMessageSink> {
  void Show(platform::MessageSeverity, TextView, TextView) override {}
};

class Faults : public testing::TestWithParam<std::tuple<Shortage, size_t>> {
 protected:
  ~Faults() override { SetAllocationFault(nullptr); }

  void FailEachInTurn(bool every_turn) {
    const auto travel = [&](Turnstile faults) {
      turnstile = faults;
      return road_.Travel(driver_, MainRoad::Route::kAlsoFromCache);
    };
    // The first journey fills the caches that belong to the process.
    travel({});
    std::vector<size_t> callers(kMostTurns);
    ASSERT_EQ(travel({.callers = callers}).failures, 0);
    ASSERT_LE(turnstile.count, kMostTurns);
    callers.resize(turnstile.count);
    const std::vector<size_t> turns = TurnsWorthFailing(callers, every_turn);
    const size_t descriptors = CountOpenDescriptors();

    int failures = 0;
    for (size_t i = std::get<size_t>(GetParam()); i < turns.size(); i += kShares) {
      const size_t turn = turns[i];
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
  FailEachInTurn(std::getenv("DICTDRIVER_TEST_EVERY_TURN") != nullptr);
}

TEST_P(Faults, OfFilesGiveAStatusAndLeaveNothingBehind) {
  const FaultyFileSystem files([](FileOperation, TextView) {
    return turnstile.Fails() ? std::optional(FileError::kHardwareIo) : std::nullopt;
  });
  FailEachInTurn(/*every_turn=*/true);
}

INSTANTIATE_TEST_SUITE_P(EachTurn, Faults,
                         testing::Combine(testing::Values(Shortage::kPassing, Shortage::kLasting),
                                          testing::Range(size_t{0}, kShares)));

}  // namespace
}  // namespace dictdriver::kit
