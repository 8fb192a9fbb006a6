#include "tolib/file.h"

#include <utility>

#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tolib/driver_texts.h"
#include "tolib/error_exceptions.h"
#include "tolib/number_text.h"
#include "tolib/path_text.h"

namespace dictdriver {
namespace {

using platform::Creation;

constexpr MessageId kTempFilePrefixText = 4357;
constexpr size_t kMaxTempPrefixLength = 3;
constexpr int kTempNameAttempts = 100;
constexpr size_t kTempNumberDigits = 4;
constexpr TextView kTempExtension = u".tmp";

constexpr bool Has(OpenFlags flags, OpenFlags flag) { return (flags | flag) == flags; }

constexpr platform::Access AccessOf(OpenFlags flags) {
  if (Has(flags, OpenFlags::kReadWrite)) return platform::Access::kReadWrite;
  return Has(flags, OpenFlags::kWrite) ? platform::Access::kWrite : platform::Access::kRead;
}

CString NumberedTempName(TextView folder, TextView prefix, uint16_t number) {
  return CString(folder)
      .append(u"~")
      .append(prefix)
      .append(FormatHex(number, kTempNumberDigits))
      .append(kTempExtension);
}

}  // namespace

CSErrorCode CSFile::OpenAs(TextView path, OpenFlags flags, Creation creation) noexcept {
  return CatchAsCode([&] {
    CString remembered(path);
    Attach(platform::GetFileSystem().Open(remembered, AccessOf(flags), creation));
    path_ = std::move(remembered);
    return CSErrorCode::kOk;
  });
}

CSErrorCode CSFile::Open(TextView path, OpenFlags flags) {
  return OpenAs(path, flags,
                Has(flags, OpenFlags::kCreate) ? Creation::kCreateOrTruncate : Creation::kOpenExisting);
}

CSErrorCode CSFile::OpenTemp(TextView near_path, OpenFlags flags, std::optional<TextView> prefix) {
  const TextView start = prefix.value_or(GetTempFilePrefix());
  return CatchAsCode([&] {
    if (near_path.empty()) {
      const CString path =
          platform::TemporaryFolder().append(start).append(platform::NewGuidText()).append(kTempExtension);
      return OpenAs(path, flags, Creation::kCreateNew);
    }
    const TextView name = SplitPath(near_path).name;
    uint16_t number = name.empty() ? 0 : name.front();
    CSErrorCode code = CSErrorCode::kFileExists;
    for (int attempt = 0; attempt < kTempNameAttempts && code == CSErrorCode::kFileExists; ++attempt) {
      code = OpenAs(NumberedTempName(platform::FolderOf(near_path), start, number++), flags,
                    Creation::kCreateNew);
    }
    return code;
  });
}

CSResult<std::unique_ptr<CSFileBase>> CSFile::Clone(OpenFlags flags) const {
  return CatchAsCode([&]() -> CSResult<std::unique_ptr<CSFileBase>> {
    auto clone = std::make_unique<CSFile>();
    if (const CSErrorCode code = clone->Open(path_, flags); Failed(code)) return code;
    return clone;
  });
}

TextView GetTempFilePrefix() {
  return FindStringResource(kTempFilePrefixText).value_or(TextView()).substr(0, kMaxTempPrefixLength);
}

CSErrorCode DeleteFileSafe(TextView path) noexcept {
  return CatchAsCode([&] {
    platform::GetFileSystem().Remove(path);
    return CSErrorCode::kOk;
  });
}

CSErrorCode RenameFileSafe(TextView old_path, TextView new_path) noexcept {
  return CatchAsCode([&] {
    platform::GetFileSystem().Rename(old_path, new_path);
    return CSErrorCode::kOk;
  });
}

bool FileExists(TextView path) { return platform::GetFileSystem().Status(path).has_value(); }

}  // namespace dictdriver
