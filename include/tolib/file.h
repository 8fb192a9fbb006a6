// Files on disk.
#pragma once

#include <memory>

#include "platform/text.h"
#include "tolib/file_impl.h"

namespace dictdriver {

// Made closed, and closed by its destructor. It can be opened again.
class CSFile final : public CSFileImpl {
 public:
  static constexpr CRuntimeClass kRuntimeClass{"CSFile", &CSFileImpl::kRuntimeClass};
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }

  CSErrorCode Open(TextView path, OpenFlags flags);

  // Creates a file that did not exist, for the owner only: "~<prefix><number>.tmp" beside `near_path`, or
  // "<prefix>{GUID}.tmp" in the temporary folder when that is empty. The caller deletes it.
  CSErrorCode OpenTemp(TextView near_path = {}, OpenFlags flags = OpenFlags::kReadWrite,
                       std::optional<TextView> prefix = std::nullopt);

  // Of the last successful opening, also after Close.
  const CString& GetPath() const { return path_; }

  CSResult<std::unique_ptr<CSFileBase>> Clone(OpenFlags flags = OpenFlags::kReadWrite) const override;

 private:
  CSErrorCode OpenAs(TextView path, OpenFlags flags, platform::Creation creation) noexcept;

  CString path_;
};

// The prefix of temporary files whose maker names none.
TextView GetTempFilePrefix();

CSErrorCode DeleteFileSafe(TextView path) noexcept;
CSErrorCode RenameFileSafe(TextView old_path, TextView new_path) noexcept;
// A folder counts. Records no error.
bool FileExists(TextView path);

}  // namespace dictdriver
