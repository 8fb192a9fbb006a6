#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "physdb/schema/dictionary_interface.h"
#include "physdb/schema/driver_modules.h"
#include "physdb/schema/owned_list.h"
#include "physdb/schema/server_logon_info.h"
#include "physdb/schema/table.h"
#include "platform/text.h"

namespace dictdriver {

// The physical tables of one dictionary, in the order in which they were added. It owns them, and they reach
// the dictionary through it.
class PhysDbTableList {
 public:
  explicit PhysDbTableList(PhysDbDictionary& dictionary) : dictionary_(dictionary) {}
  PhysDbTableList(const PhysDbTableList&) = delete;
  PhysDbTableList& operator=(const PhysDbTableList&) = delete;

  PhysDbDictionary& GetDictionary() const { return dictionary_; }
  CString GetDictionaryDirectory() const;
  void SetDictionaryModified() const { dictionary_.SetModified(); }
  ModuleQuirks QuirksOf(const PhysDbTable& table) { return quirks_.Of(table.GetDriverModuleName()); }
  // `id`, or the dictionary's next id in place of 0.
  uint32_t IDOrNext(uint32_t id) const { return id != 0 ? id : dictionary_.NextID(); }

  auto begin() const { return tables_.begin(); }
  auto end() const { return tables_.end(); }
  size_t GetTableCount() const { return tables_.size(); }
  // Null at or beyond the count.
  PhysDbTable* GetTable(size_t position) const { return tables_.At(position); }
  PhysDbTable& AddTable(std::unique_ptr<PhysDbTable> table) { return tables_.Add(std::move(table)); }
  std::unique_ptr<PhysDbTable> RemoveTable(const PhysDbTable* table);

  // Each finds the first match, or null. Names are compared with regard to case.
  PhysDbTable* FindTableByID(uint32_t id) const { return tables_.FindByID(id); }
  PhysDbTable* FindTableByName(TextView name) const;
  PhysDbTable* FindTableByFileName(TextView file_name) const;
  // Loads tables, in order, until one has the field.
  PhysDbField* FindFieldByID(uint32_t id);
  // A table calls this when it gains or loses fields.
  void OnFieldsChanged(const PhysDbTable& table);

  // Adds a table for each record of the dictionary's physical part, which must be open. These two stop at the
  // first table that fails, and keep those before it.
  bool LoadFromDictionary();
  // Adds tables for as long as the stream's next record starts one.
  bool ReadFromStream(CSRecordStream& stream);
  bool WriteToStream(CSRecordStream& stream, bool only_with_marked_fields);

  // The tables on the same server or, for a file table, in the same directory; `table` itself included.
  size_t CountTablesSharingLocation(const PhysDbTable& table) const;
  // Moves the tables, or only those that lie in `old_directory`.
  void SetDirectoryOfFileTables(TextView directory, std::optional<TextView> old_directory = std::nullopt);
  void SetDirectoryOfDictionaryTables(TextView directory,
                                      std::optional<TextView> old_directory = std::nullopt);
  void MoveDirectoryTables(const FilePath& new_location, const FilePath& old_location);
  void MakeTablePathsRelative();
  // Gives every server table, or only those on the server of `filter`, the texts of another server.
  void UpdateServerTables(const ServerLogonTexts& texts,
                          const std::optional<ServerLogonInfo>& filter = std::nullopt);

 private:
  PhysDbField* FindFieldByLoadingAgain(uint32_t id);
  void ForgetSearchedFields();

  PhysDbDictionary& dictionary_;
  OwnedList<PhysDbTable> tables_;
  ModuleQuirksCache quirks_;
  // The tables at the front of the list that FindFieldByID has been through, and their fields.
  std::unordered_set<const PhysDbTable*> searched_tables_;
  std::unordered_map<uint32_t, PhysDbField*> searched_fields_;
};

}  // namespace dictdriver
