/*
 * Checks the life of the user function manager and the bookkeeping of its trackers. Initializing a
 * tracker finds and starts the manager, which loads the libraries; they stay until the last
 * started tracker goes or UFDeleteManager is called. A FormulaHost brings a tracker of its own, so
 * creating and destroying hosts drives the same counting. The manager is shared by the whole
 * process, which is why each test that needs functions sets up a DriverFolder and leaves the
 * cleanup to it.
 */
#include "formula/runtime/user_functions/manager.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>

#include "formula/runtime/user_functions/library_services.h"
#include "formula/runtime/user_functions/usage_tracker.h"
#include "tests/kit/formula_host.h"
#include "tests/kit/platform_fakes.h"
#include "tests/modules/userfunctions/driver_folder.h"
#include "tolib/error_chain.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;
using ::testing::ElementsAre;

// Needs a running manager; value() throws if the name is unknown, so no test goes on with a wrong
// index.
uint16_t IndexOf(TextView name) { return UFLookUpFunction(name).value(); }

TEST(UserFunctionManager, IsSearchedAgainAfterAFailure) {
  FLHostEnvironment environment;
  // This landmark lies one folder below the manager, so looking beside it finds nothing.
  const DriverFolder folder(kWithoutManager);
  EXPECT_EQ(UFUsageTracker(environment).Initialize(false), kUserFunctionManagerMissing);
  EXPECT_EQ(UFLookUpFunction(u"FailWith"), std::nullopt);

  kit::FakeSettings settings;
  // The settings now name the folder that holds the manager. The second tracker must search again
  // and not repeat the remembered failure.
  settings.Set(u"SOFTWARE\\Vostrand\\9.0\\Pelcora", u"CommonFiles", FromUtf8(TEST_MODULES "/complete"));
  EXPECT_EQ(UFUsageTracker(environment).Initialize(false), kOk);
}

TEST(UserFunctionManager, IsRefusedWithoutAllItsEntryPoints) {
  FLHostEnvironment environment;
  const DriverFolder folder(kWithIncompleteManager);
  EXPECT_EQ(UFUsageTracker(environment).Initialize(false), kModuleRefused);
  // The outer error says that the module was refused; the next one in the chain gives the cause.
  EXPECT_EQ(GetThreadError()->next()->code(), kUserFunctionEntryPointMissing);
}

TEST(UserFunctionManager, HasNoFunctionsByDefaultAndMayGoBeforeItsTrackers) {
  FLHostEnvironment environment;
  UFUsageTracker tracker(environment);
  ASSERT_EQ(tracker.Initialize(true), kOk);
  EXPECT_EQ(UFGetNUserFunctions(), 0);
  // The tracker is still alive here, so its destructor runs after the manager has gone and must
  // cope with that.
  UFDeleteManager();
}

TEST(UserFunctionManager, KeepsItsLibrariesUntilTheLastTrackerGoes) {
  const DriverFolder folder(kWithSampleLibrary);
  auto first = std::make_unique<kit::FormulaHost>();
  auto second = std::make_unique<kit::FormulaHost>();
  // One tracker fewer must not unload what the second host still uses.
  first.reset();
  EXPECT_EQ(second->Run("EchoNumber(2)"), "2");
  second.reset();
  EXPECT_EQ(UFGetNUserFunctions(), 0);
}

TEST(UserFunctionManager, IsNotStoppedByATrackerThatNeverStartedIt) {
  const DriverFolder folder(kWithSampleLibrary);
  const kit::FormulaHost host;
  FLHostEnvironment environment;
  // Created and destroyed without Initialize, so it must not be counted as a started tracker that
  // goes.
  std::make_unique<UFUsageTracker>(environment).reset();
  EXPECT_EQ(kit::FormulaHost().Run("EchoNumber(2)"), "2");
  // The temporary host of the line above is gone; the first host alone keeps the functions loaded.
  EXPECT_GT(UFGetNUserFunctions(), 0);
}

TEST(UserFunctionManager, DescribesFunctions) {
  const DriverFolder folder(kWithSampleLibrary);
  const kit::FormulaHost host;
  // Names are found whatever their case.
  EXPECT_EQ(UFLoadFunctionText(IndexOf(u"DESCRIBE")),
            u"String Describe (Amount, AmountRange, String, AmountArray)");
  EXPECT_EQ(UFLoadFunctionTemplate(IndexOf(u"FillRoom")), u"FillRoom (, , )");
  EXPECT_EQ(UFLoadModuleName(0), u"sample");
  // The count is one past the last index, and such an index yields an empty text or null.
  EXPECT_EQ(UFLoadFunctionText(UFGetNUserFunctions()), u"");
  EXPECT_EQ(UFGetFunctionInfo(UFGetNUserFunctions()), nullptr);
}

TEST(UsageTracker, ListsWhatIsInUseAndWhatWasSaved) {
  const DriverFolder folder(kWithSampleLibrary);
  kit::FormulaHost host;
  UFUsageTracker& tracker = *host.GetUsageTracker();
  // Neither an index beyond the functions nor the release of a function that is not in use may
  // change the counts.
  tracker.UsingFunction(0xFFFF);
  tracker.NotUsingFunction(IndexOf(u"FailWith"));
  EXPECT_EQ(UFGetNInUseLibraries(), 0);

  for (const TextView name : {u"FailWith", u"FailWith", u"Describe", u"EchoDate"})
    tracker.UsingFunction(IndexOf(name));
  // FailWith was used twice, so one use remains; Describe drops to none and leaves the list.
  for (const TextView name : {u"FailWith", u"Describe"}) tracker.NotUsingFunction(IndexOf(name));
  tracker.IncrementFormulaCount();
  // The saved entry for SAMPLE gives way to the loaded library's live uses, the one without
  // functions is dropped, and gone survives although no such library is loaded.
  tracker.SetInUseLibraries({{u"SAMPLE", {u"Old"}}, {u"empty", {}}, {u"gone", {u"Lost"}}});

  std::vector<UFUsedFunctionsInUFL> libraries;
  bool uses_number_words = false;
  ASSERT_EQ(tracker.ReadInUseLibraries(libraries, uses_number_words), kOk);
  ASSERT_EQ(libraries.size(), 2U);
  EXPECT_THAT(libraries[0].function_names, ElementsAre(u"FailWith", u"EchoDate"));
  EXPECT_EQ(libraries[1].library_name, u"gone");
  EXPECT_TRUE(uses_number_words);
  // Finds functions of saved libraries that are not loaded, ignoring case; FailWith belongs to a
  // loaded one and so yields nothing.
  EXPECT_EQ(tracker.FindLibraryOfFunction(u"LOST"), u"gone");
  EXPECT_EQ(tracker.FindLibraryOfFunction(u"FailWith"), std::nullopt);
}

// Accepts only the argument 1.
struct JobFunctions : FLLibraryFunctions {
  explicit JobFunctions(TextView library) : name(library) {}

  CString GetLibraryName() const override { return name; }
  CSErrorCode Renew(uint32_t argument) override { return argument == 1 ? kOk : kGeneralFailure; }
  // Shares the rule of Renew, so the argument 2 fails whether the list is being renewed or only
  // visited.
  CSErrorCode Visit(uint32_t argument) override { return Renew(argument); }

  CString name;
};

// Supplies JobFunctions for whichever library the tracker asks about.
struct JobHost : kit::FormulaHost {
  CSErrorCode GetLibraryFunctions(TextView library, std::unique_ptr<FLLibraryFunctions>& functions) override {
    functions = std::make_unique<JobFunctions>(library);
    return kOk;
  }
};

TEST(UsageTracker, RunsJobsInTheLibrariesThatKeepState) {
  const DriverFolder folder(kWithSampleLibrary);
  JobHost host;
  UFUsageTracker& tracker = *host.GetUsageTracker();
  UFLibraryFunctionList list;
  tracker.UsingFunction(IndexOf(u"FailWith"));
  // FailWith keeps no state, so its library is not collected until RunningJob, which does, is in
  // use too.
  EXPECT_EQ(tracker.CollectLibraryFunctions(list), kOk);
  EXPECT_TRUE(list.empty());

  tracker.UsingFunction(IndexOf(u"RunningJob"));
  ASSERT_EQ(tracker.StartJob(7), kOk);
  EXPECT_EQ(host.Run("RunningJob"), "7");
  EXPECT_EQ(UFSaveState(7, 1, 2, 3), kOk);
  // The library accepts only the running job, 7, with its other arguments in rising order; its
  // refusal comes back as kOutOfMemory.
  EXPECT_EQ(UFSaveState(8, 1, 2, 3), kOutOfMemory);
  // The sample library offers no function to restore state, and that counts as success.
  EXPECT_EQ(UFRestoreState(7, 1, 2), kOk);

  ASSERT_EQ(tracker.RenewLibraryFunctions(list, 1), kOk);
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0]->GetLibraryName(), u"sample");
  EXPECT_EQ(UFUsageTracker::ForEachLibraryFunction(2, list), kGeneralFailure);
  EXPECT_EQ(tracker.RenewLibraryFunctions(list, 2), kGeneralFailure);
  // A failed renewal must not leave a partly filled list.
  EXPECT_TRUE(list.empty());

  // The library subtracts the job's number, so only one call with the same 7 brings it back to 0.
  tracker.EndJob(7);
  EXPECT_EQ(host.Run("RunningJob"), "0");
}

}  // namespace
}  // namespace dictdriver
