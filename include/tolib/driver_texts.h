// The driver's own string table: what it can say without a language module.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text.h"

namespace dictdriver {

using MessageId = uint32_t;

namespace message {

inline constexpr MessageId kDriverTypeName = 2;
inline constexpr MessageId kDatabaseName = 3;
inline constexpr MessageId kDatabaseType = 4;
inline constexpr MessageId kUserId = 5;
inline constexpr MessageId kSessionPassword = 6;
inline constexpr MessageId kSystemDatabasePath = 7;
inline constexpr MessageId kDatabasePassword = 8;
inline constexpr MessageId kFileFilter = 9;
inline constexpr MessageId kServerType = 10;
inline constexpr MessageId kServerName = 11;
inline constexpr MessageId kNoTables = 12;
inline constexpr MessageId kViewEmpty = 14;
inline constexpr MessageId kNoFields = 15;
inline constexpr MessageId kNullServerHandle = 16;
inline constexpr MessageId kNullDictionaryModel = 17;
inline constexpr MessageId kBuildQueryFailed = 18;
inline constexpr MessageId kEngineNotInitialized = 19;
inline constexpr MessageId kFetchRowsetFailed = 20;
inline constexpr MessageId kNullRowsetHandle = 21;
inline constexpr MessageId kFetchRowsetFieldsFailed = 22;
inline constexpr MessageId kRecordCountFailed = 23;
inline constexpr MessageId kFieldObjectFailed = 24;
inline constexpr MessageId kColumnsFailed = 25;
inline constexpr MessageId kTableByNameFailed = 26;
inline constexpr MessageId kEngineError = 27;
inline constexpr MessageId kLogonDataRequired = 28;
inline constexpr MessageId kDictionaryLocation = 29;
inline constexpr MessageId kUseCachedDictionary = 30;
inline constexpr MessageId kChooseDictionary = 31;
inline constexpr MessageId kDatabaseLogOn = 32;
inline constexpr MessageId kConnection = 33;
inline constexpr MessageId kDictionaryNotFound = 34;
inline constexpr MessageId kCannotProcessDictionary = 35;
inline constexpr MessageId kCannotConnect = 36;
inline constexpr MessageId kSecuredDocument = 17574;

// The parts of the sentence that describes a link.
inline constexpr MessageId kLinkNoKey = 17600;
inline constexpr MessageId kLinkToFields = 17601;
inline constexpr MessageId kLinkToIndex = 17602;
inline constexpr MessageId kLinkFromFields = 17603;
inline constexpr MessageId kLinkFromField = 17604;

// Five pairs of texts, each for false and then for true: False, F, No, N and 0.
inline constexpr MessageId kFirstBooleanText = 20576;

}  // namespace message

// The text lives as long as the library.
std::optional<TextView> FindStringResource(MessageId id);

}  // namespace dictdriver
