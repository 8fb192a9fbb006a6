#pragma once

#include <cstdint>

namespace dictdriver {

// Why an operation failed. A code is also the id of its message. Codes lie in blocks of 64, and the first
// id of a block is the caption of the block's messages.
enum class CSErrorCode : uint32_t {
  kOk = 0,

  // Files. Up to kEndOfFile these follow the causes of CFileException.
  kFileError = 14529,
  kFileGeneric = 14530,
  kFileNotFound = 14531,
  kBadPath = 14532,
  kTooManyOpenFiles = 14533,
  kAccessDenied = 14534,
  kInvalidFile = 14535,  // also: the file is not open
  kRemoveCurrentDirectory = 14536,
  kDirectoryFull = 14537,
  kBadSeek = 14538,
  kHardwareError = 14539,
  kSharingViolation = 14540,
  kLockViolation = 14541,
  kDiskFull = 14542,
  kEndOfFile = 14543,
  kFileExists = 14561,
  kNotOnSearchPath = 14562,
  kBadRecord = 14563,  // a bad header, or a record that is cut short

  kNotSupported = 14593,
  kOutOfMemory = 14594,
  kResourceUnavailable = 14595,
  kGeneralFailure = 14596,  // also: an invalid argument or handle, or a missing object
  kUserDeclined = 14597,

  // Archives. Up to kArchiveBadSchema these follow the causes of CArchiveException.
  kArchiveError = 14657,
  kArchiveGeneric = 14658,
  kArchiveReadOnly = 14659,
  kArchiveEndOfFile = 14660,
  kArchiveWriteOnly = 14661,
  kArchiveBadIndex = 14662,
  kArchiveBadClass = 14663,
  kArchiveBadSchema = 14664,
  kOleError = 14667,

  // Modules.
  kModuleRefused = 14721,
  kModuleLoadFailed = 14722,
  kModuleFailedEarlier = 14723,

  // Dictionaries and their physical tables.
  kDictionaryNotLoaded = 28802,
  kTableNotOpened = 28803,
  kDictionaryTableMissing = 28827,
  kTableNameReplaced = 28836,
  kDictionaryTooNew = 28842,
  kXBaseEntryPointMissing = 28843,
  kXBaseFailure = 28844,
  kUnlinkedTable = 28846,
  kLinkFieldCountMismatch = 28847,
  kLinkNeedsIndex = 28848,
  kLinkTableMissing = 28849,
  kLinkToSameTable = 28850,
  kLinkDuplicate = 28851,
  kLinkIndexMissing = 28852,
  kLinkKeyLengthMismatch = 28854,

  // The values of a row.
  kFieldValueUnavailable = 29889,

  // The manager of user function libraries.
  kUserFunctionEntryPointMissing = 31681,
  kToWordsModuleMissing = 31684,
  kUserFunctionManagerMissing = 31685,
};

constexpr bool Failed(CSErrorCode code) { return code != CSErrorCode::kOk; }

}  // namespace dictdriver
