/*
 * Follows failures through the per-thread error chain and through exceptions in both directions.
 * SetError records codes, ChainCodes lists them from the newest down, the throwing functions turn
 * them into exceptions, and CatchAsCode turns an exception back into a code and a chain. A chain
 * stays until it is replaced or cleared, so stale entries matter here.
 */
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/helpers.h"
#include "tolib/app.h"
#include "tolib/error_exceptions.h"

namespace dictdriver {
namespace {

using enum CSErrorCode;

TEST(ErrorChain, ReadsFromTheNewestFailureToItsRoot) {
  SetError(kDiskFull);
  EXPECT_EQ(SetError(kFileNotFound, kOk, u"a.dbf"), kFileNotFound);
  EXPECT_EQ(ChainCodes(), Codes{kFileNotFound});

  // The named cause matches the newest entry, so the new code goes on top of it and the file name
  // is kept.
  SetError(kDictionaryTableMissing, kFileNotFound);
  EXPECT_EQ(ChainCodes(), (Codes{kDictionaryTableMissing, kFileNotFound}));
  EXPECT_EQ(GetThreadError()->next()->text(), u"a.dbf");

  SetErrorCode(kOk);
  SetError(kDictionaryTableMissing, kBadPath);
  EXPECT_EQ(ChainCodes(), (Codes{kDictionaryTableMissing, kBadPath}));
}

TEST(ErrorChain, MayBeLongerThanTheStackIsDeep) {
  for (int i = 0; i < 300'000; ++i) SetErrorCode(i % 2 ? kBadPath : kDiskFull);
  // Releasing 300000 linked entries through nested destructor calls would exhaust the stack, so
  // clearing must not nest.
  ClearThreadError();
  EXPECT_FALSE(GetThreadError());
}

TEST(ErrorChain, BelongsToOneThreadAndEndsWithItsContext) {
  CSApp& app = CSApp::Instance();
  SetError(kDiskFull);
  std::thread([&] {
    EXPECT_EQ(app.GetThreadContext(), nullptr);
    SetError(kBadPath);
    EXPECT_EQ(ChainCodes(), Codes{kBadPath});
    // Attaching gives the thread a context with an empty chain; before that its errors are kept
    // without one.
    EXPECT_TRUE(app.AttachThread());
    EXPECT_EQ(ChainCodes(), Codes{});
    app.DetachThread();
    EXPECT_EQ(app.GetThreadContext(), nullptr);
  }).join();
  EXPECT_EQ(ChainCodes(), Codes{kDiskFull});
}

TEST(ErrorExceptions, EveryExceptionBecomesAFailure) {
  const auto code_of = [](const auto& exception) {
    // A stale failure is planted first; afterwards the chain must hold the exception's code alone.
    SetError(kUserDeclined);
    const CSErrorCode code = CatchAsCode([&]() -> CSErrorCode { throw exception; });
    EXPECT_EQ(ChainCodes(), Codes{code});
    return code;
  };
  EXPECT_EQ(code_of(CFileException(FileError::kNotFound)), kFileNotFound);
  EXPECT_EQ(code_of(CArchiveException(ArchiveError::kBadSchema)), kArchiveBadSchema);
  EXPECT_EQ(code_of(CInvalidArgException()), kGeneralFailure);
  EXPECT_EQ(code_of(std::range_error("")), kGeneralFailure);
  EXPECT_EQ(code_of(CSReturnException(nullptr)), kGeneralFailure);
  EXPECT_EQ(code_of(COleException(E_FAIL)), kOleError);
  EXPECT_EQ(GetThreadError()->text(), u"OLE Error 0x80004005");
  EXPECT_EQ(code_of(std::bad_alloc()), kOutOfMemory);
  EXPECT_EQ(GetThreadError().use_count(), 0) << "the entry that threads share is not counted";
}

TEST(ErrorExceptions, AChainSurvivesBeingThrown) {
  for (const CSErrorCode code :
       {kInvalidFile, kBadRecord, kArchiveReadOnly, kResourceUnavailable, kDictionaryTooNew}) {
    ClearThreadError();
    EXPECT_EQ(CatchAsCode([&] {
                ThrowError(code);
                return kOk;
              }),
              code);
  }
  SetError(kInvalidFile);
  EXPECT_THROW(ThrowThreadError(), CFileException);
  // The exception type follows the out-of-memory cause, not the newest code.
  SetError(kDictionaryTableMissing, kOutOfMemory);
  EXPECT_THROW(ThrowThreadError(), std::bad_alloc);
  EXPECT_NO_THROW(ThrowErrorInfo(nullptr));
}

}  // namespace
}  // namespace dictdriver
