// The query engine: a component that logs on to data sources, is told a query and hands back its rows.
//
// Texts and VARIANTs that are passed in are borrowed. A VARIANT* that is filled is overwritten, not cleared,
// and then belongs to the caller. A failing method may leave error information on the calling thread, and any
// method may throw std::bad_alloc. An engine and all that it hands out serve one thread at a time.
#pragma once

#include <cstdint>

#include "dictdriver/query_codes.h"
#include "dictdriver/value_types.h"
#include "platform/component.h"
#include "platform/error_info.h"
#include "platform/text.h"

namespace dictdriver::engine {

inline constexpr ComponentClass kEngineClass = {u"QueryEngine", u"queryengine.dll"};

inline constexpr HRESULT kMoreLogonInfoNeeded = static_cast<HRESULT>(0x80049000);
inline constexpr HRESULT kValueNotConvertible = static_cast<HRESULT>(0x80049004);

// The engine's settings.
inline constexpr TextView kThreadSafeModeSetting = u"ThreadSafe Mode";
inline constexpr TextView kRuntimeLocationSetting = u"Runtime Location";
// Two paths, by which data files are found: the dictionary that the host's properties name, and the one that
// was opened. Either may stay unset. A logon goes by the values they have when it logs on.
inline constexpr TextView kNamedDictionarySetting = u"Named Dictionary";
inline constexpr TextView kOpenedDictionarySetting = u"Opened Dictionary";

// The properties of a logon.
inline constexpr TextView kUserIdProperty = u"UserId";
inline constexpr TextView kPasswordProperty = u"Password";
inline constexpr TextView kServerTypeProperty = u"PreQEServerType";
inline constexpr TextView kServerNameProperty = u"PreQEServerName";
inline constexpr TextView kDatabaseNameProperty = u"PreQEDatabaseName";
inline constexpr TextView kDataFileProperty = u"Data File";

// The capabilities of a logon that ask for an order of the links.
inline constexpr TextView kApplyInnerJoinsFirst = u"Apply Inner Joins First";
inline constexpr TextView kSortLinksByJoinType = u"Sort Links By Join Type";
inline constexpr TextView kSortLinksByLevel = u"Sort Links By Level";

// An index out of range and a name that is not there both answer E_INVALIDARG.
template <typename Item>
class DB_EXPORT ICollection : public Component {
 public:
  virtual HRESULT GetCount(int32_t& count) = 0;
  virtual HRESULT GetItem(int32_t index, RefPtr<Item>& item) = 0;
  virtual HRESULT FindItem(TextView name, RefPtr<Item>& item) = 0;
};

template <typename Item>
class DB_EXPORT IList : public ICollection<Item> {
 public:
  virtual HRESULT Add(Item* item) = 0;
  virtual HRESULT Remove(int32_t index) = 0;
  virtual HRESULT RemoveAll() = 0;
};

class IProperty;
using IProperties = IList<IProperty>;

class DB_EXPORT IProperty : public Component {
 public:
  virtual HRESULT GetName(CString& name) = 0;
  virtual HRESULT SetName(TextView name) = 0;
  virtual HRESULT GetAlias(CString& alias) = 0;
  virtual HRESULT SetAlias(TextView alias) = 0;
  virtual HRESULT GetDescription(CString& description) = 0;
  virtual HRESULT SetDescription(TextView description) = 0;
  virtual HRESULT GetValue(VARIANT* value) = 0;
  virtual HRESULT SetValue(const VARIANT& value) = 0;
  virtual HRESULT GetType(DbValueType& type) = 0;
  virtual HRESULT SetType(DbValueType type) = 0;
  virtual HRESULT GetFlags(uint32_t& flags) = 0;
  virtual HRESULT SetFlags(uint32_t flags) = 0;
  virtual HRESULT GetChildren(RefPtr<IProperties>& children) = 0;
};

// Describing a query.

class IField;

class DB_EXPORT ITable : public Component {
 public:
  // The full name and the alias that the table was created with.
  virtual HRESULT GetName(CString& name) = 0;
  virtual HRESULT GetAlias(CString& alias) = 0;
  // The columns, found by their bare names.
  virtual HRESULT GetFields(RefPtr<ICollection<IField>>& fields) = 0;
  virtual HRESULT AddColumn(TextView name, TextView qualified_name, DbValueType type, uint32_t byte_size,
                            RefPtr<IField>& field) = 0;
};

// A column of a table.
class DB_EXPORT IField : public Component {
 public:
  virtual HRESULT GetTable(RefPtr<ITable>& table) = 0;
};

// The other kind of link end: one that stands for whole tables.
class DB_EXPORT ITableGroup : public Component {
 public:
  virtual HRESULT GetTables(RefPtr<ICollection<ITable>>& tables) = 0;
};

class DB_EXPORT ILink : public Component {
 public:
  // An end is an IField or an ITableGroup.
  virtual HRESULT GetFromEnd(RefPtr<Component>& end) = 0;
  virtual HRESULT GetToEnd(RefPtr<Component>& end) = 0;
  virtual HRESULT SetFromField(IField* field) = 0;
  virtual HRESULT SetToField(IField* field) = 0;
  virtual HRESULT GetOperator(DbLinkOperator& link_operator) = 0;
  virtual HRESULT SetOperator(DbLinkOperator link_operator) = 0;
  virtual HRESULT GetJoinKind(DbJoinKind& kind) = 0;
  virtual HRESULT SetJoinKind(DbJoinKind kind) = 0;
};

// A bound that is VT_EMPTY leaves its end open.
class DB_EXPORT IRange : public Component {
 public:
  virtual HRESULT SetLowerValue(const VARIANT& value) = 0;
  virtual HRESULT SetUpperValue(const VARIANT& value) = 0;
  virtual HRESULT SetLowerInclusive(bool inclusive) = 0;
  virtual HRESULT SetUpperInclusive(bool inclusive) = 0;
};

class DB_EXPORT ICondition : public Component {
 public:
  virtual HRESULT SetKind(DbNodeKind kind) = 0;
  virtual HRESULT SetField(IField* field) = 0;
  virtual HRESULT SetOperator(DbComparison comparison) = 0;
  // A scalar, an IField or IRange as VT_DISPATCH, or a VT_ARRAY | VT_VARIANT of these.
  virtual HRESULT SetValue(const VARIANT& value) = 0;
  virtual HRESULT GetChildren(RefPtr<IList<ICondition>>& children) = 0;
};

// Reading rows.

struct FieldDefinition {
  CString name;  // without its table
  CString description;
  DbValueType type = DB_TYPE_NONE;
  uint32_t size = 0;
  uint32_t attributes = 0;
};

// A column of a recordset. It follows the cursor, and keeps the last row's value when that leaves the rows.
class DB_EXPORT IRowField : public Component {
 public:
  virtual HRESULT GetDefinition(FieldDefinition& definition) = 0;
  // VT_NULL, or a value of the declared type. Fails until the cursor has been on a row.
  virtual HRESULT GetValue(VARIANT* value) = 0;
};

// Found by qualified name, or by the table's alias, a dot and the column's name.
using IRowFields = ICollection<IRowField>;

enum class RecordsetState : uint32_t { kClosed = 0, kOpen = 1, kExecuting = 2 };

// The cursor starts before the first row. Moving past either end succeeds and sets that end's flag; a
// recordset without rows has both set. A recordset outlives its query.
class DB_EXPORT IRecordset : public Component {
 public:
  virtual HRESULT GetState(RecordsetState& state) = 0;
  virtual HRESULT MoveFirst() = 0;
  virtual HRESULT MoveNext() = 0;
  virtual HRESULT MovePrevious() = 0;
  virtual HRESULT MoveLast() = 0;
  virtual HRESULT GetBof(bool& before_first) = 0;
  virtual HRESULT GetEof(bool& after_last) = 0;
  // The same collection, of the same fields, for every row.
  virtual HRESULT GetFields(RefPtr<IRowFields>& fields) = 0;
  virtual HRESULT GetRecordCount(uint32_t& count) = 0;
  virtual HRESULT Close() = 0;
};

// With kAsynchronous the engine may answer while the recordset is still RecordsetState::kExecuting.
enum class ExecuteOption : uint32_t { kNone = 0, kAsynchronous = 4 };

class DB_EXPORT IQuery : public Component {
 public:
  virtual HRESULT GetResultFields(RefPtr<IList<IField>>& fields) = 0;
  virtual HRESULT GetLinks(RefPtr<IList<ILink>>& links) = 0;
  virtual HRESULT SetCondition(ICondition* condition) = 0;
  virtual HRESULT Execute(ExecuteOption option, RefPtr<IRecordset>& recordset) = 0;
};

// Logging on.

enum class LogonState : uint32_t { kLoggedOn = 0, kLoggedOff = 1 };

struct TableNames {
  TextView short_name;
  TextView location;
  TextView full_name;
  TextView alias;
};

// One data source.
class DB_EXPORT ILogon : public Component {
 public:
  virtual HRESULT SetDriverName(TextView name) = 0;
  virtual HRESULT GetProperties(RefPtr<IProperties>& properties) = 0;
  // kMoreLogonInfoNeeded when the properties do not say where the data is, or the server refuses them.
  virtual HRESULT LogOn() = 0;
  virtual HRESULT GetState(LogonState& state) = 0;
  virtual HRESULT GetCapabilities(RefPtr<IProperties>& capabilities) = 0;
  // What a logon dialog should ask for.
  virtual HRESULT GetDialogProperties(RefPtr<IProperties>& properties) = 0;
  virtual HRESULT RequestUiProperties(int32_t request, TextView name, IProperties* current,
                                      RefPtr<IProperties>& answer) = 0;
  virtual HRESULT CreateTable(const TableNames& names, RefPtr<ITable>& table) = 0;
};

// A data source that the engine has met.
class DB_EXPORT ILogonItem : public Component {
 public:
  // Null unless the source is waiting for more information.
  virtual HRESULT GetLogon(RefPtr<ILogon>& logon) = 0;
};

class DB_EXPORT IEngine : public Component {
 public:
  virtual HRESULT SetLanguage(TextView language) = 0;
  virtual HRESULT GetSettings(RefPtr<IProperties>& settings) = 0;
  virtual HRESULT GetLogonItems(RefPtr<ICollection<ILogonItem>>& items) = 0;
  // The logged-on logon that serves the data source which `wanted` describes. Fails when there is none.
  virtual HRESULT FindLogon(ILogon* wanted, RefPtr<ILogon>& found) = 0;
  virtual HRESULT CreateLogon(RefPtr<ILogon>& logon) = 0;
  virtual HRESULT CreateProperty(RefPtr<IProperty>& property) = 0;
  virtual HRESULT CreateQuery(RefPtr<IQuery>& query) = 0;
  virtual HRESULT CreateLink(RefPtr<ILink>& link) = 0;
  virtual HRESULT CreateCondition(RefPtr<ICondition>& condition) = 0;
  virtual HRESULT CreateRange(RefPtr<IRange>& range) = 0;
};

// Error information that reports several failures at once.
class DB_EXPORT IErrorRecords : public IErrorInfo {
 public:
  virtual HRESULT GetRecordCount(int32_t& count) = 0;
  virtual HRESULT GetRecord(int32_t index, RefPtr<IErrorInfo>& record) = 0;
};

}  // namespace dictdriver::engine
