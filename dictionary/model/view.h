#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dictionary/model/document.h"
#include "dictionary/model/link.h"
#include "dictionary/model/table.h"

namespace dictdriver {

class FormulaFieldManager;
class MetadataComponent;
class MetadataView;
struct ViewRecord;

// The tables, links, queries and graphics that a dictionary presents under one name. It owns them all.
//
// Getters by position answer null at or beyond the count, finders the first match or null, and removers null
// for what the view does not hold. Names are compared with regard to case.
class DictionaryView final : public CSObjectWithID {
 public:
  DictionaryView(Dictionary& dictionary, uint32_t id, TextView name = {}, TextView help_text = {});

  Dictionary& GetDictionary() const { return dictionary_; }
  FormulaFieldManager& GetFormulaFieldManager() const;
  void SetModified();

  const CString& GetName() const { return name_; }
  void SetName(TextView name);
  const CString& GetHelpText() const { return help_text_; }
  void SetHelpText(TextView text);

  const OwnedList<DictionaryTable>& GetTableList() const { return tables_; }
  size_t GetTableCount() const { return tables_.size(); }
  DictionaryTable* GetTable(size_t position) const { return tables_.At(position); }
  DictionaryTable* FindTableByID(uint32_t id) const { return tables_.FindByID(id); }
  DictionaryTable* FindTableByName(TextView name) const { return tables_by_name_.Find(tables_, name); }
  DictionaryTable* FindTableByPhysicalTableID(uint32_t id) const;
  DictionaryTable& AddTable(std::unique_ptr<DictionaryTable> table);
  // Formulas that refer to its fields lose their code; links are not told.
  std::unique_ptr<DictionaryTable> RemoveTable(const DictionaryTable* table);
  void OnTableRenamed();

  const OwnedList<DictionaryLink>& GetLinkList() const { return links_; }
  size_t GetLinkCount() const { return links_.size(); }
  DictionaryLink* GetLink(size_t position) const { return links_.At(position); }
  std::optional<size_t> IndexOfLink(const DictionaryLink* link) const { return links_.IndexOf(link); }
  DictionaryLink& AddLink(std::unique_ptr<DictionaryLink> link);
  DictionaryLink& InsertLink(std::unique_ptr<DictionaryLink> link, size_t position);
  std::unique_ptr<DictionaryLink> RemoveLink(const DictionaryLink* link);
  // Both count `link` itself when the view holds it and it qualifies.
  size_t CountParallelLinks(const DictionaryLink& link) const;
  size_t CountLinksFromTable(const DictionaryLink& link, bool include_same_to_table) const;

  size_t GetQueryCount() const { return queries_.size(); }
  DictionaryQuery* GetQuery(size_t position) const { return queries_.At(position); }
  DictionaryQuery* FindQueryByName(TextView name) const;
  DictionaryQuery& AddQuery(std::unique_ptr<DictionaryQuery> query);
  DictionaryQuery& InsertQuery(std::unique_ptr<DictionaryQuery> query, size_t position);
  std::unique_ptr<DictionaryQuery> RemoveQuery(const DictionaryQuery* query);

  size_t GetGraphicCount() const { return graphics_.size(); }
  DictionaryGraphic* GetGraphic(size_t position) const { return graphics_.At(position); }
  DictionaryGraphic& AddGraphic(std::unique_ptr<DictionaryGraphic> graphic);
  DictionaryGraphic& InsertGraphic(std::unique_ptr<DictionaryGraphic> graphic, size_t position);
  std::unique_ptr<DictionaryGraphic> RemoveGraphic(const DictionaryGraphic* graphic);
  // Relates the queries and graphics to the dictionary's directory.
  void MakeLocationsRelative();

  // Screens are a client's own objects; they are neither loaded nor saved.
  size_t GetScreenCount() const { return screens_.size(); }
  CSObjectWithID* GetScreen(size_t position) const { return screens_.At(position); }
  CSObjectWithID& AddScreen(std::unique_ptr<CSObjectWithID> screen);
  std::unique_ptr<CSObjectWithID> RemoveScreen(const CSObjectWithID* screen);

  // These three load the tables that they search. The first searches them all unless `table_id` names one.
  DictionaryField* FindFieldByID(uint32_t field_id, uint32_t table_id) const;
  // "Table.Field", split at the first dot.
  DictionaryField* FindFieldByQualifiedName(TextView name) const;
  // The counterpart of another view's field: by qualified name, else by source.
  DictionaryField* FindMatchingField(const DictionaryField& field) const;

  // A placeholder for a field that the view no longer has.
  static std::unique_ptr<DictionaryField> CreateDetachedField(uint32_t id);
  static bool IsDetachedField(const DictionaryField& field) { return !field.GetTable(); }
  static void DeleteDetachedField(std::unique_ptr<DictionaryField>& field);

  // The sources of the loaded fields, each once, in order of first use: of database fields only, or of all.
  std::vector<PhysDbTable*> CollectPhysicalTables() const;
  std::vector<PhysDbTable*> CollectFieldPhysicalTables() const;

  uint16_t GetFieldMark() const { return field_mark_; }
  // A mark that differs from the last one becomes the kind of every field.
  void SetFieldMark(uint16_t mark);

  // Each of these fills a new view. One that fails leaves what it has added so far.
  bool LoadFromViewRecord(const ViewRecord& record);
  bool LoadFromComponent(MetadataView& source);
  // For the default view, which comes from the component itself.
  bool LoadFromComponent2(MetadataComponent& source);
  bool ReadFromStream(CSRecordStream& stream);
  // Queries and graphics are not saved.
  bool WriteToStream(CSRecordStream& stream);

 private:
  template <typename T>
  T& Insert(OwnedList<T>& list, std::unique_ptr<T> member, size_t position);
  template <typename T>
  std::unique_ptr<T> Remove(OwnedList<T>& list, const T* member);

  bool CompileFormulas();
  bool ReadTables(CSRecordStream& stream, size_t count);
  bool ReadLinks(CSRecordStream& stream, size_t count);

  Dictionary& dictionary_;
  CString name_;
  CString help_text_;
  OwnedList<DictionaryTable> tables_;
  NameIndex<DictionaryTable> tables_by_name_;
  ListIndex<DictionaryTable, std::optional<uint32_t>> tables_by_physical_id_;
  OwnedList<CSObjectWithID> screens_;
  OwnedList<DictionaryQuery> queries_;
  OwnedList<DictionaryGraphic> graphics_;
  OwnedList<DictionaryLink> links_;
  uint16_t field_mark_ = 0;
};

}  // namespace dictdriver
