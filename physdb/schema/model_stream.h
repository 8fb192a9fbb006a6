// The records in which a whole dictionary model is saved. Every class writes and reads its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/text.h"

namespace dictdriver {

class CSRecordStream;

enum class DictionaryModelStreamTag : uint16_t {
  // Optional, and never written by this driver.
  kViewExtension = 16417,
  kTableExtension = 16422,
  kFieldExtension = 16424,

  kDictionaryHeader = 20480,
  kDictionaryName = 20481,
  kDictionaryHelpText = 20482,

  kFileTable = 20483,
  kDictLocTable = 20484,
  kDirLocTable = 20485,
  kServerTable = 20486,
  kPhysicalTableName = 20487,
  kPhysicalTableHelpText = 20488,
  kFileName = 20489,
  kDirectory = 20490,
  kRelativeDirectory = 20491,
  kDriverModuleName = 20492,
  kServerTexts = 20493,
  kDictLocText = 20494,
  kDirLocText = 20497,
  kSessionUserId = 20537,

  kPhysicalField = 20498,
  kPhysicalFieldName = 20499,
  kPhysicalFieldPrefix = 20500,
  kPhysicalFieldHelpText = 20501,

  kPhysicalIndex = 20502,
  kIndexExpression = 20505,
  kIndexTagName = 20506,
  kIndexFileName = 20507,

  kParameter = 20508,

  kFormulaName = 20510,
  kFormulaText = 20511,

  kView = 20512,
  kViewName = 20513,
  kViewHelpText = 20514,

  kTable = 20515,
  kTableName = 20516,
  kTableHelpText = 20517,

  kDatabaseField = 20518,
  kFormulaField = 20519,
  kFieldName = 20521,
  kFieldHelpText = 20522,

  kLink = 20523,
  kLinkHelpText = 20524,
};

// For an object that is about to read its id. With 0 it would use up one of the dictionary's.
inline constexpr uint32_t kProvisionalID = 1;

// The tag of the next record, which stays unread. None at the end of the stream or before a bad header.
std::optional<DictionaryModelStreamTag> PeekModelTag(CSRecordStream& stream);

// The data of the next record. None when it cannot be read, has another tag or is shorter than `min_size`.
std::optional<std::vector<uint8_t>> ReadModelRecord(CSRecordStream& stream, DictionaryModelStreamTag tag,
                                                    size_t min_size = 0);
// The text ends at its first zero byte, or with its record.
std::optional<CString> ReadModelText(CSRecordStream& stream, DictionaryModelStreamTag tag);
// The same into a member, so that a run of reads can be chained. A failure leaves `target` as it was.
bool ReadModelText(CSRecordStream& stream, DictionaryModelStreamTag tag, CString& target);

// Both fail, writing nothing, when the data is too long for a record. An empty text is written too.
bool WriteModelRecord(CSRecordStream& stream, DictionaryModelStreamTag tag, std::span<const uint8_t> data);
bool WriteModelText(CSRecordStream& stream, DictionaryModelStreamTag tag, TextView text);

}  // namespace dictdriver
