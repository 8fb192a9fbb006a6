/*
 * Checks how modules are loaded, refused and unloaded, and how texts are chosen from them by
 * language. The fixture copies a built module under different names into its folder, so the file
 * name alone decides which language it serves. The catalogue asks for a module, falls back to
 * built-in English and remembers the outcome until it is unloaded. Error texts and the host's
 * language build on the same lookup and use process-wide state, which those tests put back at the
 * end.
 */
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "tests/kit/temporary_directory.h"
#include "tests/support/helpers.h"
#include "tolib/app.h"
#include "tolib/extras/error_details.h"
#include "tolib/extras/host_language.h"
#include "tolib/library.h"
#include "tolib/resource_strings.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;

class Modules : public testing::Test {
 protected:
  CString Install(TextView name, const char* module = ACCEPTED_MODULE) {
    return folder_.Write(name, platform::ReadWholeFile(FromUtf8(module)));
  }
  CString DatabaseName(TextView language) {
    // A new catalogue for each call, because one that has looked for a module remembers a miss and
    // would not see files installed later.
    ResourceStringManager catalogue;
    catalogue.Initialize(folder_.PathOf(u""), u"app");
    return catalogue.LoadString(message::kDatabaseName, language);
  }

  kit::TemporaryDirectory folder_;
};

struct Holder : CSLibrary {
  using CSLibrary::CSLibrary;
  // Unloading has to happen here: once the base destructor runs, a virtual call no longer reaches
  // this class, and OnUnload would not be counted.
  ~Holder() override { Unload(); }
  CSErrorCode OnLoad() override {
    ++loads;
    return answer;
  }
  void OnUnload() noexcept override { ++unloads; }

  CSErrorCode answer = kOk;
  int loads = 0;
  int unloads = 0;
};

TEST_F(Modules, AMissingOneIsTriedAgain) {
  Holder holder(folder_.PathOf(u"Late.dll"));
  // A file that is not there is no lasting failure, so the same object can load it later. Unload
  // after a failed load must not call OnUnload, which pairs with a successful OnLoad.
  EXPECT_EQ(holder.Load(), kModuleLoadFailed);
  holder.Unload();
  EXPECT_EQ(holder.unloads, 0);

  Install(u"Late.dll");
  EXPECT_EQ(holder.Load(), kOk);
  // Loading again succeeds without a second OnLoad, so loads stays at 1.
  EXPECT_EQ(holder.Load(), kOk);
  EXPECT_EQ(holder.loads, 1);
  EXPECT_TRUE(CSApp::Instance().IsRegistered(holder));
  EXPECT_EQ(holder.GetTitle(), u"late");

  holder.Unload();
  EXPECT_EQ(holder.unloads, 1);
  EXPECT_FALSE(CSApp::Instance().IsRegistered(holder));
  EXPECT_EQ(holder.Find<void()>("GetResDllVersion"), nullptr);
}

TEST_F(Modules, ARefusedOneIsNot) {
  Holder holder(Install(u"module.dll"));
  holder.answer = kNotSupported;
  ClearThreadError();
  // The code returned by OnLoad becomes the cause beneath kModuleRefused. Unlike a missing file, a
  // refusal is remembered: the next Load fails at once and does not ask OnLoad again.
  EXPECT_EQ(holder.Load(), kModuleRefused);
  EXPECT_EQ(ChainCodes(), (Codes{kModuleRefused, kNotSupported}));
  EXPECT_EQ(holder.Load(), kModuleFailedEarlier);
  EXPECT_EQ(holder.loads, 1);
  EXPECT_FALSE(CSApp::Instance().IsRegistered(holder));
}

TEST_F(Modules, TheCatalogueChoosesByLanguageCode) {
  Install(u"app_res_de.dll");
  Install(u"app_res_fr.dll", OUTDATED_MODULE);
  // Puts a module where the code "/../other" would lead if it were simply pasted into the file
  // name. The English answer below then proves that the code itself is rejected, not that a file
  // was missing.
  Install(u"app_res_/../other.dll");
  // Set beforehand to show that failed lookups leave the thread's chain as they found it.
  SetError(kDiskFull);
  // Blanks round the code and its case do not matter, and a region falls back to its language:
  // "de-CH" finds the "de" module.
  for (const TextView code : {u"de", u" DE\t", u"de-CH"}) EXPECT_EQ(DatabaseName(code), u"Datenbankname");
  for (const TextView code : {u"", u"fr", u"it", u"/../other", u"de/x"})
    EXPECT_EQ(DatabaseName(code), u"Database Name");
  EXPECT_EQ(ChainCodes(), Codes{kDiskFull});

  // The xx module serves languages that have none of their own, such as "it". An empty code still
  // gets the built-in English.
  Install(u"app_res_xx.dll");
  EXPECT_EQ(DatabaseName(u"it"), u"Datenbankname");
  EXPECT_EQ(DatabaseName(u""), u"Database Name");
}

TEST_F(Modules, TheCatalogueRemembersUntilItIsUnloaded) {
  ResourceStringManager catalogue;
  EXPECT_EQ(catalogue.LoadString(message::kDatabaseName, u"de"), u"");
  catalogue.Initialize(folder_.PathOf(u""), u"app");
  EXPECT_EQ(catalogue.LoadString(message::kDatabaseName, u"de"), u"Database Name");
  Install(u"app_res_de.dll");
  // The earlier miss is remembered, so the new file stays unnoticed until UnloadAll and another
  // Initialize.
  EXPECT_EQ(catalogue.LoadString(message::kDatabaseName, u"de"), u"Database Name");

  catalogue.UnloadAll();
  catalogue.UnloadAll();
  EXPECT_EQ(catalogue.LoadString(message::kDatabaseName, u"de"), u"");
  catalogue.Initialize(folder_.PathOf(u""), u"app");
  EXPECT_EQ(catalogue.LoadString(message::kDatabaseName, u"de"), u"Datenbankname");
  // The module answers id 3 only; for other ids the built-in text steps in, and an id unknown to
  // both gives an empty string.
  EXPECT_EQ(catalogue.LoadString(message::kUserId, u"de"), u"User ID");
  EXPECT_EQ(catalogue.LoadString(13, u"de"), u"");
}

TEST_F(Modules, TheEnglishOneExplainsAChain) {
  ResourceStringManager::Instance().Initialize();
  SetError(kFileNotFound, kOk, u"a.dbf");
  // Code 999 has no text of its own, so the message and its code come from the next entry down the
  // chain.
  SetErrorWithCause(CSErrorCode{999}, GetThreadError());
  const ErrorMessage message = GetErrorMessage(GetThreadError(), u"en");
  EXPECT_EQ(message.code, kFileNotFound);
  EXPECT_EQ(message.text, u"The file was not found.\nDetails: a.dbf");
  EXPECT_EQ(GetRootCode(GetThreadError()), kFileNotFound);

  const CSErrorInfoPtr ole = std::make_shared<CSOleErrorInfo>(E_FAIL);
  EXPECT_EQ(GetErrorMessage(ole, u"en").text, u"A component reported a failure: OLE Error 0x80004005");
  EXPECT_EQ(FindOleErrorInfo(MakeErrorInfo(kBadPath, ole)), ole.get());
  // The instance is shared by the whole process; without this, later tests would find it
  // initialized.
  ResourceStringManager::Instance().UnloadAll();
}

TEST_F(Modules, TheHostsLanguageCanBeAnnounced) {
  Install(u"app_res_ja.dll");
  const CString prefix = folder_.PathOf(u"app_res_");
  // Announcements outlast the object that made them, so one left behind would decide the result.
  // With Portuguese alone no matching module exists; once both are announced, the Japanese module
  // is found.
  DeleteHostLanguageAtom(HostLanguage::kJapanese);
  AddHostLanguageAtom(HostLanguage::kPortuguese);
  EXPECT_EQ(FindResourceLibrary(prefix).code(), kModuleRefused);
  AddHostLanguageAtom(HostLanguage::kJapanese);
  EXPECT_EQ((*FindResourceLibrary(prefix))->GetTitle(), u"app_res_ja");
  DeleteHostLanguageAtom(HostLanguage::kJapanese);
  DeleteHostLanguageAtom(HostLanguage::kPortuguese);
  EXPECT_EQ(GetHostLanguage(), std::nullopt);
}

}  // namespace
}  // namespace dictdriver
