// The metadata component: it supplies the model of a dictionary that is not read from its own tables. None
// ships with the driver; the settings name the module that provides one.
//
// Texts that are passed in are borrowed. Any method may throw std::bad_alloc. A component and all that it
// hands out serve one thread at a time.
#pragma once

#include <cstdint>

#include "dictdriver/automation.h"
#include "platform/component.h"
#include "platform/text.h"

namespace dictdriver {

inline constexpr ComponentClass kMetadataComponentClass = {u"MetadataComponent", u""};

// What the driver tells a new component, and what it then asks it to open.
inline constexpr TextView kMetadataModuleName = u"tesmarq.dll";
inline constexpr TextView kMetadataDocument = u"MetaDataOpen.xml";
inline constexpr int32_t kMetadataOpenFlag = 1;

// The property of a field that names its physical table.
inline constexpr TextView kMetadataTableProperty = u"table";

template <typename Item>
class DB_EXPORT MetadataCollection : public Component {
 public:
  virtual HRESULT GetCount(int32_t& count) = 0;
  virtual HRESULT GetItem(int32_t index, RefPtr<Item>& item) = 0;
};

// Stands between a view and its graphics or links. A view that has none need not have this either.
template <typename Item>
class DB_EXPORT MetadataGroup : public Component {
 public:
  virtual HRESULT GetItems(RefPtr<MetadataCollection<Item>>& items) = 0;
};

class DB_EXPORT MetadataField : public Component {
 public:
  virtual HRESULT GetName(CString& name) = 0;
  virtual HRESULT GetHelpText(CString& text) = 0;
  // The name of its physical field.
  virtual HRESULT GetSourceName(CString& name) = 0;
  virtual HRESULT GetUserType(CString& decimal_number) = 0;
  // `value` arrives empty, and then belongs to the caller.
  virtual HRESULT GetProperty(TextView name, VARIANT* value) = 0;
  // Null for a database field.
  virtual HRESULT GetFormula(RefPtr<Component>& formula) = 0;
};

class DB_EXPORT MetadataTable : public Component {
 public:
  virtual HRESULT GetName(CString& name) = 0;
  virtual HRESULT GetHelpText(CString& text) = 0;
  virtual HRESULT GetFieldCount(uint16_t& count) = 0;
  virtual HRESULT GetFields(RefPtr<MetadataCollection<MetadataField>>& fields) = 0;
  // These two are asked of a table that stands for a physical table.
  virtual HRESULT GetDatabaseFieldCount(uint16_t& count) = 0;
  virtual HRESULT GetDatabaseFields(RefPtr<MetadataCollection<MetadataField>>& fields) = 0;
};

// A parameter of a server table.
class DB_EXPORT MetadataParameter : public Component {
 public:
  virtual HRESULT GetName(CString& name) = 0;
  virtual HRESULT GetTypeCode(CString& decimal_number) = 0;
  virtual HRESULT GetValueLength(uint16_t& bytes) = 0;
  virtual HRESULT GetPrecision(CString& decimal_number) = 0;
  virtual HRESULT GetScale(CString& decimal_number) = 0;
  virtual HRESULT GetValue(CString& value) = 0;
};

class DB_EXPORT MetadataGraphic : public Component {
 public:
  virtual HRESULT GetName(CString& name) = 0;
  // It serves as the graphic's help text too.
  virtual HRESULT GetFileName(CString& file_name) = 0;
  virtual HRESULT GetDirectory(CString& directory) = 0;
};

class DB_EXPORT MetadataNames : public Component {
 public:
  virtual HRESULT GetItem(int32_t index, CString& name) = 0;
};

class DB_EXPORT MetadataLinkSide : public Component {
 public:
  virtual HRESULT GetTableName(CString& name) = 0;
  // On the from side each names a field; on the to side an index, by its key fields: "Name, City".
  virtual HRESULT GetKeyNames(RefPtr<MetadataNames>& names) = 0;
};

class DB_EXPORT MetadataLink : public Component {
 public:
  virtual HRESULT GetHelpText(CString& text) = 0;
  virtual HRESULT GetFromSide(RefPtr<MetadataLinkSide>& side) = 0;
  virtual HRESULT GetToSide(RefPtr<MetadataLinkSide>& side) = 0;
  virtual HRESULT GetFromFieldCount(uint16_t& count) = 0;
  virtual HRESULT GetToIndexCount(uint16_t& count) = 0;
  // A failure of one of these three counts as 0.
  virtual HRESULT GetLookupType(CString& decimal_number) = 0;
  virtual HRESULT GetPartMatch(uint16_t& part_match) = 0;
  virtual HRESULT GetJoinType(CString& decimal_number) = 0;
};

class DB_EXPORT MetadataView : public Component {
 public:
  virtual HRESULT GetName(CString& name) = 0;
  virtual HRESULT GetTables(RefPtr<MetadataCollection<MetadataTable>>& tables) = 0;
  virtual HRESULT GetGraphics(RefPtr<MetadataGroup<MetadataGraphic>>& graphics) = 0;
  virtual HRESULT GetLinks(RefPtr<MetadataGroup<MetadataLink>>& links) = 0;
};

class DB_EXPORT MetadataComponent : public Component {
 public:
  virtual HRESULT SetModuleName(TextView name) = 0;
  virtual HRESULT Open(TextView document, TextView source, TextView path, int32_t flag, bool& opened) = 0;

  // The rest concerns what has been opened. A security text that is not empty marks a secured document.
  virtual HRESULT GetSecurityText(CString& text) = 0;
  // Such as "1.1B".
  virtual HRESULT GetVersionText(CString& text) = 0;
  virtual HRESULT GetViews(RefPtr<MetadataCollection<MetadataView>>& views) = 0;
  // Those of the default view.
  virtual HRESULT GetTables(RefPtr<MetadataCollection<MetadataTable>>& tables) = 0;
  virtual HRESULT GetLinks(RefPtr<MetadataCollection<MetadataLink>>& links) = 0;
};

}  // namespace dictdriver
