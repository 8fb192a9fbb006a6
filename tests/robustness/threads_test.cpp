// Clients that come and go on several threads. The preset "threads" runs this under the thread sanitizer.
#include <thread>

#include <gmock/gmock.h>

#include "tests/robustness/main_road.h"

namespace dictdriver::kit {
namespace {

constexpr int kThreads = 4;
constexpr int kJourneys = 20;

// Takes the status of an ordinary export as the sign. The string is freed even if the call failed
// and left it null.
bool IsInitialised() {
  char16_t* name = nullptr;
  const DbStatus status = Driver().DbFetchDatabaseType(u"en", &name, 0);
  Driver().DbFreeString(name);
  return status == DB_OK;
}

TEST(Threads, ClientsComeAndGoWithoutDisturbingTheOneThatWorks) {
  const MainRoad road;
  {
    // Declared in an inner block: at its end each jthread is asked to stop and is joined, so no
    // visitor is left when the checks below run.
    std::vector<std::jthread> visitors;
    visitors.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
      visitors.emplace_back([](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
          { const HostClient client; }
          std::this_thread::yield();
        }
      });
    }
    for (int i = 0; i < kJourneys; ++i) {
      const Journey journey = road.Travel(Driver(), MainRoad::Route::kAlsoFromCache);
      EXPECT_EQ(journey.failures, 0);
      EXPECT_THAT(journey.wrong, testing::IsEmpty());
    }
  }
  // Holds only if each initialisation, the visitors' included, was matched by a termination.
  EXPECT_FALSE(IsInitialised());
  EXPECT_THAT(road.Litter(), testing::IsEmpty());
}

}  // namespace
}  // namespace dictdriver::kit
