#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "dictionary/storage/file_path.h"
#include "dictionary/storage/physical_records.h"
#include "physdb/schema/field.h"
#include "physdb/schema/index.h"
#include "physdb/schema/model_stream.h"
#include "physdb/schema/owned_list.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

class DictionaryTableSet;
class PhysDbTableList;

enum class PhysDbTableKind : uint8_t { kFile, kDictLoc, kDirLoc, kServer };

// Who opens a file table. Only the user id comes from the dictionary, or goes into a saved model.
struct PhysDbSessionInfo {
  CString user_id;
  CString session_password;
};

// One table of a real data source: where it lives, which driver module serves it, its fields and its indexes.
// The driver never reads its rows; the query engine does.
//
// A table from a dictionary file starts with the counts of its fields and indexes only, and loads them at the
// first BeginUse. From then on they stay.
class PhysDbTable : public CSObjectWithID {
 public:
  virtual PhysDbTableKind GetKind() const = 0;
  // True for the two location kinds as well.
  bool IsFileTable() const { return !IsServerTable(); }
  bool IsDictLocTable() const { return GetKind() == PhysDbTableKind::kDictLoc; }
  bool IsDirLocTable() const { return GetKind() == PhysDbTableKind::kDirLoc; }
  bool IsServerTable() const { return GetKind() == PhysDbTableKind::kServer; }

  PhysDbTableList& GetOwner() const { return owner_; }
  const CString& GetName() const { return name_; }
  void SetName(TextView name) { name_ = name; }
  // Takes the square brackets off the name.
  virtual void NormalizeTableName();
  const CString& GetHelpText() const { return help_text_; }
  void SetHelpText(TextView text) { help_text_ = text; }
  const CString& GetDriverModuleName() const { return driver_module_name_; }
  void SetDriverModuleName(TextView name) { driver_module_name_ = name; }
  bool IsPCDatabaseModule() const;
  uint16_t GetFileType() const { return file_type_; }
  bool HasFileTypeTwo() const { return file_type_ == 2; }
  uint16_t GetRecordLength() const { return record_length_; }
  virtual const PhysDbSessionInfo* GetSessionInfo() const { return nullptr; }

  // For a server table the file name is its name on the server.
  const FilePath& GetFilePath() const { return file_path_; }
  virtual CString MakeFullPath() const { return file_path_.GetFullPath(); }
  virtual bool HasLocationFile() const { return true; }
  // These two mark the dictionary as modified. A server table has no use for the directory.
  void SetPath(TextView file_name, TextView directory);
  void SetDirectory(TextView directory);
  // False for a table that has no paths.
  virtual bool MakePathsRelative(TextView base_directory);

  // Loads the fields and indexes if need be. A failed load leaves the table as it was, and counts no use.
  bool BeginUse();
  void EndUse();
  uint32_t GetUseCount() const { return use_count_; }
  bool IsLoaded() const;

  // Everything about fields and indexes concerns those that are loaded.
  const OwnedList<PhysDbField>& GetFieldArray() const { return fields_; }
  size_t GetFieldCount() const { return fields_.size(); }
  PhysDbField* GetField(size_t position) const { return fields_.At(position); }
  std::optional<size_t> IndexOfField(const PhysDbField* field) const { return fields_.IndexOf(field); }
  // 0 also when there is no such field.
  size_t IndexOfFieldByName(TextView name) const;
  PhysDbField* FindFieldByName(TextView name) const;
  PhysDbField* FindFieldByID(uint32_t id) const { return fields_.FindByID(id); }
  PhysDbField& AddField(std::unique_ptr<PhysDbField> field);
  PhysDbField& InsertField(std::unique_ptr<PhysDbField> field, size_t position);
  std::unique_ptr<PhysDbField> RemoveField(const PhysDbField* field);
  bool HasMarkedField() const;

  const OwnedList<PhysDbIndex>& GetIndexArray() const { return indexes_; }
  size_t GetIndexCount() const { return indexes_.size(); }
  PhysDbIndex* GetIndex(size_t position) const { return indexes_.At(position); }
  std::optional<size_t> IndexOfIndex(const PhysDbIndex* index) const { return indexes_.IndexOf(index); }
  PhysDbIndex* FindIndexByID(uint32_t id) const { return indexes_.FindByID(id); }
  // The first index over exactly the fields of a list such as "Name, City", in any order. An empty list finds
  // the first index.
  PhysDbIndex* FindIndexByKeyFields(TextView names) const;
  PhysDbIndex& AddIndex(std::unique_ptr<PhysDbIndex> index);
  PhysDbIndex& InsertIndex(std::unique_ptr<PhysDbIndex> index, size_t position);
  std::unique_ptr<PhysDbIndex> RemoveIndex(const PhysDbIndex* index);

  // The dictionary's physical part must be open.
  virtual bool LoadFromRecord(const PhysicalTableRecord& record);
  bool ReadFromStream(CSRecordStream& stream);
  // Loads the table first. One that cannot be loaded is written without fields and indexes.
  bool WriteToStream(CSRecordStream& stream);

 protected:
  // An id of 0 takes the next one of the owner's dictionary.
  PhysDbTable(PhysDbTableList& owner, uint32_t id);

  FilePath& MutableFilePath() { return file_path_; }
  // The quirks of the driver module, for the fields that have just come from the dictionary's tables.
  virtual void AdjustLoadedFields(std::span<const std::unique_ptr<PhysDbField>> fields) const = 0;
  // The records that follow those which every kind has.
  virtual bool ReadKindTexts(CSRecordStream& stream) = 0;
  virtual bool WriteKindTexts(CSRecordStream& stream) const = 0;

 private:
  bool LoadFromDictionary();
  bool LoadFieldsFromDictionary(DictionaryTableSet& tables);
  bool LoadIndexesFromDictionary(DictionaryTableSet& tables);
  bool ReadCommonTexts(CSRecordStream& stream);
  bool ReadMembers(CSRecordStream& stream, size_t field_count, size_t index_count);
  bool WriteKindRecord(CSRecordStream& stream) const;
  bool WriteCommonTexts(CSRecordStream& stream) const;
  bool WriteMembers(CSRecordStream& stream) const;

  PhysDbTableList& owner_;
  CString name_;
  CString help_text_;
  CString driver_module_name_;
  FilePath file_path_;
  uint16_t file_type_ = kDefaultFileType;
  uint16_t record_length_ = 0;
  uint32_t use_count_ = 0;
  OwnedList<PhysDbField> fields_;
  OwnedList<PhysDbIndex> indexes_;
  // How many the table has in the dictionary; never fewer than are loaded.
  size_t expected_field_count_ = 0;
  size_t expected_index_count_ = 0;
};

}  // namespace dictdriver
