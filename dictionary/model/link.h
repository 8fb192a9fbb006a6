#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "dictionary/model/scoped_open.h"
#include "platform/ref_ptr.h"
#include "platform/text.h"
#include "tolib/error_code.h"
#include "tolib/object.h"

namespace dictdriver {

class CSRecordStream;
class DictionaryField;
class DictionaryTable;
class DictionaryView;
class MetadataLink;
class PhysDbIndex;
class PhysDbTable;
struct LinkRecord;

// The model carries these as they come; the query builder gives the join type its meaning.
struct LinkCodes {
  static constexpr uint16_t kDefaultJoinType = 3;

  uint16_t lookup_type = 0;
  uint16_t part_match = 0;
  uint16_t join_type = kDefaultJoinType;
};

struct LinkValidation {
  bool valid = true;
  CSErrorCode finding = CSErrorCode::kOk;  // of a valid link: a warning
  std::optional<CString> text;
};

// A join: the values of some fields of the from table are looked up in indexes of the to table. Both tables
// are the default view's, whichever view owns the link; the from table may also be the "Formulas" table.
//
// A link starts with the counts of its fields and indexes only, and finds them at the first Open.
class DictionaryLink final : public CSObjectWithID {
 public:
  using FieldList = std::vector<DictionaryField*>;
  using IndexList = std::vector<PhysDbIndex*>;

  DictionaryLink(DictionaryView& owner, uint32_t id, DictionaryTable* from_table = nullptr,
                 DictionaryTable* to_table = nullptr, FieldList from_fields = {}, IndexList to_indexes = {},
                 LinkCodes codes = {});
  // Keys are loaded by the link's id, so `other` should have been opened once.
  DictionaryLink(DictionaryView& owner, uint32_t id, const DictionaryLink& other);
  ~DictionaryLink() override;

  // Fails, leaving both lists empty, when a table, a field or an index is missing.
  bool Open();
  // Answers the opens that remain.
  uint32_t Close();

  // "From--->To"
  CString GetName() const;
  const CString& GetHelpText() const { return help_text_; }
  void SetHelpText(TextView text);
  void SetModified();

  // Each is null when the dictionary has no such table.
  DictionaryTable* GetFromTable() const { return from_table_; }
  DictionaryTable* GetToTable() const { return to_table_; }
  PhysDbTable* GetFromPhysicalTable() const;
  PhysDbTable* GetToPhysicalTable() const;
  // These empty the list of their side.
  void SetFromTable(DictionaryTable* table);
  void SetToTable(DictionaryTable* table);

  uint16_t GetLookupType() const { return codes_.lookup_type; }
  uint16_t GetPartMatch() const { return codes_.part_match; }
  uint16_t GetJoinType() const { return codes_.join_type; }
  void SetLookupType(uint16_t lookup_type);
  void SetPartMatch(uint16_t part_match);
  void SetJoinType(uint16_t join_type);

  // The getters by position answer null at or beyond the count.
  const FieldList& GetFromFieldList() const { return from_fields_.items; }
  size_t GetFromFieldCount() const { return from_fields_.items.size(); }
  DictionaryField* GetFromField(size_t position) const { return from_fields_.At(position); }
  std::optional<size_t> IndexOfFromField(const DictionaryField* field) const;
  void SetFromFieldList(FieldList fields);
  void AddFromField(DictionaryField& field);
  void RemoveFromField(const DictionaryField* field);
  void ClearFromFields() { from_fields_ = {}; }

  const IndexList& GetToIndexList() const { return to_indexes_.items; }
  size_t GetToIndexCount() const { return to_indexes_.items.size(); }
  PhysDbIndex* GetToIndex(size_t position) const { return to_indexes_.At(position); }
  std::optional<size_t> IndexOfToIndex(const PhysDbIndex* index) const;
  void SetToIndexList(IndexList indexes);
  void AddToIndex(PhysDbIndex& index);
  void RemoveToIndex(const PhysDbIndex* index);
  void ClearToIndexes() { to_indexes_ = {}; }

  // What a designer asks about a link. Those that concern the keys need it open.
  bool IsSameServerLink() const;
  bool IsServerLink() const { return IsSameServerLink(); }
  bool CanJoinOnServer() const;
  bool HasStringKey() const;
  bool HasOtherLinksFromTable() const;
  uint32_t GetFromKeyLength() const;
  uint16_t GetFromKeyType() const;
  uint32_t GetToKeyLength() const;
  bool IsKeyCompatible() const;
  LinkValidation Validate(const DictionaryView& view) const;
  // A sentence that names both tables and both keys; a missing table is named by the empty text. No answer
  // when the sentence's template is missing.
  std::optional<CString> GetFieldListText() const;
  // Whether it belongs in a save that is restricted to the marked fields.
  bool IsUsable();

  // Each of these fills a new link, before its view adds it.
  void LoadFromLinkRecord(const LinkRecord& record);
  bool LoadFromComponent(const RefPtr<MetadataLink>& source);
  // A saved link loses the formulas among its fields, and with the "Formulas" table its from table. One that
  // loses a field or an index does not open.
  bool ReadFromStream(CSRecordStream& stream);
  bool HasBothTables() const { return from_table_ && to_table_; }
  // Fails for a link that cannot be opened, or has more than ten fields or indexes.
  bool WriteToStream(CSRecordStream& stream);

 private:
  // One side's key, and how many parts it has once it is loaded.
  template <typename T>
  struct KeyParts {
    T* At(size_t position) const { return position < items.size() ? items[position] : nullptr; }
    bool IsComplete() const { return items.size() >= declared_count; }
    std::optional<size_t> IndexOf(const T* item) const;
    void Add(T& item);
    void Remove(const T* item);

    std::vector<T*> items;
    size_t declared_count = 0;
  };

  bool LoadKeys();
  std::optional<FieldList> LoadFromFieldsFromTables() const;
  std::optional<IndexList> LoadToIndexesFromTables() const;
  std::optional<FieldList> LoadFromFieldsFromComponent() const;
  std::optional<IndexList> LoadToIndexesFromComponent() const;

  DictionaryView& owner_;
  DictionaryTable* from_table_;
  DictionaryTable* to_table_;
  KeyParts<DictionaryField> from_fields_;
  KeyParts<PhysDbIndex> to_indexes_;
  LinkCodes codes_;
  CString help_text_;
  RefPtr<MetadataLink> component_;
  uint32_t open_count_ = 0;
};

}  // namespace dictdriver
