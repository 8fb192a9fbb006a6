#pragma once

#include <cstdint>
#include <optional>

#include "dictionary/storage/table_files.h"
#include "dictionary/storage/table_set.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "tolib/error_chain.h"

namespace dictdriver {

// Why a container did not unpack, or its tables did not load. None of these is the file's own refusal.
enum class ContainerFault : uint8_t {
  kNone,
  kNotOpened,    // missing, or not to be read
  kNoContainer,  // a file, but no dictionary
  kDamaged,      // cut short, or with records that do not expand or tables that do not read
  kTooLarge,     // it expands past the limit of the settings, which counts as damage
  kNotUnpacked,  // the temporary folder would not take its tables
  // Without one of these modules an intact file cannot be read, nor told from a damaged one.
  kNoCompressionModule,
  kNoXBaseModule,
};

// What a dictionary keeps on disk while it is open: the table files out of its container, and the objects
// that read them. No file outlives it.
//
//   storage.GetTables().SetTablesWithoutFiles(false);
//   if (storage.Unpack(path) && storage.GetTables().OpenHeaderTable(storage.GetTempBaseName())) ...
class DictionaryStorage {
 public:
  // Extracts the container at `path` and makes sure that the tables are all there. A container that cannot be
  // read fails silently, with the fault kept; one that leaves a table out is reported to the user.
  bool Unpack(TextView path);
  ContainerFault GetFault() const { return fault_; }
  // The errno of the system call whose refusal led to the fault; 0 when none did.
  int GetSystemError() const { return system_error_; }
  // The container that Unpack read, as it was before anything was read from it. Nothing before, and where
  // the file system cannot tell.
  const std::optional<platform::FileStatus>& GetContainerStatus() const { return container_status_; }

  bool HasTempBaseName() const { return !GetTempBaseName().empty(); }
  // Empty until Unpack.
  const CString& GetTempBaseName() const { return files_.GetTempBaseName(); }

  DictionaryTableSet& GetTables() { return tables_; }
  const DictionaryTableSet& GetTables() const { return tables_; }

 private:
  // `before` is the thread's chain as it was before the failing step.
  bool Fail(ContainerFault fault, const CSErrorInfoPtr& before);

  TableFiles files_;
  DictionaryTableSet tables_;  // closes its files before `files_` deletes them
  ContainerFault fault_ = ContainerFault::kNone;
  int system_error_ = 0;
  std::optional<platform::FileStatus> container_status_;
};

}  // namespace dictdriver
