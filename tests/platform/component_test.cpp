/*
 * Checks that components are created from the module that the settings name, that modules load
 * only by a full path, and that error details stay with their thread until taken. The first two
 * tests use the component module at TEST_COMPONENT.
 */
#include "platform/component.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/error_info.h"
#include "platform/module.h"
#include "platform/path.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::platform {
namespace {

// An interface that the test component does not offer.
struct IOther : Component {};

TEST(Component, ComesFromTheModuleThatTheSettingsName) {
  constexpr ComponentClass kEcho{u"Test.Echo", {}};
  kit::FakeSettings settings;
  RefPtr<IErrorInfo> echo;
  EXPECT_EQ(CreateComponent(kEcho, echo), REGDB_E_CLASSNOTREG);

  settings.Set(u"Components", kEcho.id, TEST_COMPONENT);
  ASSERT_EQ(CreateComponent(kEcho, echo), S_OK);
  EXPECT_EQ(echo->GetDescription(), u"Test.Echo");
  RefPtr<IOther> other;
  EXPECT_EQ(CreateComponent(kEcho, other), E_NOINTERFACE);
}

TEST(Module, IsNeverLoadedFromTheCurrentFolder) {
  const kit::TemporaryDirectory folder;
  // A folder really called "C:", in which "C:\planted.so" would be found if the drive were taken
  // for a relative folder.
  std::filesystem::create_directory(folder.path() / "C:");
  std::filesystem::copy_file(TEST_COMPONENT, folder.path() / "planted.so");
  std::filesystem::copy_file(TEST_COMPONENT, folder.path() / "C:/planted.so");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());

  for (const TextView name : {u"planted.so", u"./planted.so", u"C:\\planted.so", u""}) {
    EXPECT_FALSE(Module::Load(name)) << ToUtf8(name);
  }
  // The full path loads even in another letter case, so the refusals above are due to the names
  // and not to the module.
  EXPECT_TRUE(Module::Load(folder.PathOf(u"PLANTED.so")));
  std::filesystem::current_path(before);
}

TEST(ErrorInfo, BelongsToOneThreadAndExplainsOneFailure) {
  SetErrorInfo(u"source", u"why");
  std::thread([] { EXPECT_FALSE(TakeErrorInfo()); }).join();
  EXPECT_EQ(TakeErrorInfo()->GetDescription(), u"why");
  // Taking the details clears them, so a later failure cannot be explained by an old text.
  EXPECT_FALSE(TakeErrorInfo());
}

}  // namespace
}  // namespace dictdriver::platform
