/*
 * Maps message numbers to the driver's built-in texts through one constant table, which is
 * searched from its first entry on. The numbers come from the message constants, from error codes
 * converted to the same type, and from a run of consecutive numbers for the boolean words. Some
 * texts are plain captions or sentences, while others are templates whose numbered placeholders
 * are filled in elsewhere. The views handed out refer to string literals, so they stay valid for
 * the whole run and need no freeing.
 */
#include "tolib/driver_texts.h"

#include <algorithm>
#include <iterator>

#include "tolib/error_code.h"

namespace dictdriver {
namespace {

struct DriverText {
  MessageId id;
  // May hold placeholders, a number and a type letter after a percent sign. "%1s (field %2s) is
  // linked to %3s (%4s %5s)." with Orders, Id, Customers, index and ById becomes "Orders (field
  // Id) is linked to Customers (index ById)." A changed number or letter must match the arguments
  // that callers pass.
  TextView text;
};

using namespace message;

// Error codes and message ids share one range of numbers, so a failure can be looked up by its
// code. A code must therefore not equal the id of another text, or the earlier entry in the table
// would hide the later one.
constexpr MessageId IdOf(CSErrorCode code) { return static_cast<MessageId>(code); }

// Hosts match some of these texts, so all stay letter for letter, slips of the pen included.
constexpr DriverText kDriverTexts[] = {
    {kDriverTypeName, u"Dictionary/Panorel"},
    {kDatabaseName, u"Database Name"},
    {kDatabaseType, u"Database Type"},
    {kUserId, u"User ID"},
    {kSessionPassword, u"Session Password"},
    {kSystemDatabasePath, u"System Database Path"},
    {kDatabasePassword, u"Database Password"},
    {kFileFilter, u"Dictionary/Panorel Files|*.dc5;*.pnr|"},
    {kServerType, u"Server Type"},
    {kServerName, u"Server Name"},
    {kNoTables, u"There are no tables exist in current data source"},
    {kViewEmpty, u"The Dictionary view is empty. Check dictionary definition."},
    {kNoFields, u"Current table does not contain any fields"},
    {kNullServerHandle, u"System error, check with system administrator(server handle is null)"},
    {kNullDictionaryModel, u"System error, check with system administrator(dictionary model is null)"},
    {kBuildQueryFailed, u"Error building query"},
    {kEngineNotInitialized, u"System error, data engine is not initialized."},
    {kFetchRowsetFailed, u"Failed to fetch rowset, check query engine registration"},
    {kNullRowsetHandle, u"System error, check with system administrator(rowset handle returned is null)"},
    {kFetchRowsetFieldsFailed, u"Query engine failed, while fetch rowset fields"},
    {kRecordCountFailed, u"Dictionary driver failed to get number of records from query engine"},
    {kFieldObjectFailed, u"Dictionary driver failed to get field object."},
    {kColumnsFailed, u"Dictionay driver get columns collection failed."},
    {kTableByNameFailed, u"Dictionary get table from view by table name failed."},
    {kEngineError, u"Query engine returned error"},
    {kLogonDataRequired, u"Invalid incoming logon information, binary logon data required but is empty."},
    {kDictionaryLocation, u"Dictionary Location"},
    {kUseCachedDictionary, u"Use Cached Dictionary"},
    {kChooseDictionary, u"Choose Dictionary"},
    {kDatabaseLogOn, u"Database Log On"},
    {kConnection, u"Connection"},
    {kDictionaryNotFound, u"Dictionary Not Found"},
    {kCannotProcessDictionary, u"Can not process the dictionary."},
    {kCannotConnect, u"Can not connect to the datasources or open the database files"},
    {kSecuredDocument, u"Opening Secured Panorels is not allowed."},
    {kLinkNoKey, u"(none)"},
    {kLinkToFields, u"fields"},
    {kLinkToIndex, u"index"},
    {kLinkFromFields, u"%1s (fields %2s) is linked to %3s (%4s %5s)."},
    {kLinkFromField, u"%1s (field %2s) is linked to %3s (%4s %5s)."},
    {IdOf(CSErrorCode::kLinkFieldCountMismatch),
     u"The two sides of the link have different numbers of fields."},
    {IdOf(CSErrorCode::kLinkNeedsIndex), u"The server cannot join these two tables."},
    {IdOf(CSErrorCode::kLinkTableMissing), u"The link needs a table on each side."},
    {IdOf(CSErrorCode::kLinkToSameTable), u"A table cannot be linked to itself."},
    {IdOf(CSErrorCode::kLinkDuplicate), u"The link has no fields, or its tables are linked already."},
    {IdOf(CSErrorCode::kLinkIndexMissing), u"The link needs an index of the table that it leads to."},
    {IdOf(CSErrorCode::kLinkKeyLengthMismatch),
     u"The link's fields are %1l bytes long, but its index key is %2l."},
    {kFirstBooleanText, u"False"},
    {kFirstBooleanText + 1, u"True"},
    {kFirstBooleanText + 2, u"F"},
    {kFirstBooleanText + 3, u"T"},
    {kFirstBooleanText + 4, u"No"},
    {kFirstBooleanText + 5, u"Yes"},
    {kFirstBooleanText + 6, u"N"},
    {kFirstBooleanText + 7, u"Y"},
    {kFirstBooleanText + 8, u"0"},
    {kFirstBooleanText + 9, u"1"},
};

}  // namespace

// The boolean words lie in pairs, false before true, so an even offset from kFirstBooleanText is a
// false word and an odd one a true word. Offset 5 is the true word of the third pair, "Yes".
std::optional<TextView> FindStringResource(MessageId id) {
  const auto* found = std::ranges::find(kDriverTexts, id, &DriverText::id);
  // An unknown id gives no value instead of an empty text, so callers can choose their own
  // fallback.
  if (found == std::end(kDriverTexts)) return std::nullopt;
  return found->text;
}

}  // namespace dictdriver
