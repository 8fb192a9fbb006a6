// The three kinds of physical tables whose data lies in files.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "dictionary/storage/file_path.h"
#include "physdb/schema/table.h"
#include "platform/text.h"

namespace dictdriver {

// A table that is a file of its own.
class PhysDbFileTable : public PhysDbTable {
 public:
  PhysDbFileTable(PhysDbTableList& owner, uint32_t id) : PhysDbTable(owner, id) {}

  PhysDbTableKind GetKind() const override { return PhysDbTableKind::kFile; }
  // The file to which the query engine logs on.
  virtual const FilePath& GetDataSourcePath() const { return GetFilePath(); }

 protected:
  void AdjustLoadedFields(std::span<const std::unique_ptr<PhysDbField>> fields) const override;
  bool ReadKindTexts(CSRecordStream&) override { return true; }
  bool WriteKindTexts(CSRecordStream&) const override { return true; }
};

// A table that is found through a second path, the location path.
class PhysDbLocatedTable : public PhysDbFileTable {
 public:
  const FilePath& GetDataSourcePath() const override { return location_path_; }
  const FilePath& GetLocationPath() const { return location_path_; }
  const CString& GetLocationText() const { return location_text_; }

  // These mark the dictionary as modified.
  void SetLocationDirectory(TextView directory);
  void SetLocationFileName(TextView file_name);
  void SetLocationText(TextView text);

  bool MakePathsRelative(TextView base_directory) override;

 protected:
  using PhysDbFileTable::PhysDbFileTable;

  void InitLocation(TextView text, TextView path, TextView relative_directory);
  bool ReadLocation(CSRecordStream& stream, DictionaryModelStreamTag text_tag);
  bool WriteLocation(CSRecordStream& stream, DictionaryModelStreamTag text_tag) const;

 private:
  FilePath location_path_;
  CString location_text_;
};

// Its location path names a data dictionary of the data source.
class PhysDbDictLocTable final : public PhysDbLocatedTable {
 public:
  PhysDbDictLocTable(PhysDbTableList& owner, uint32_t id) : PhysDbLocatedTable(owner, id) {}

  PhysDbTableKind GetKind() const override { return PhysDbTableKind::kDictLoc; }
  bool HasLocationFile() const override { return !GetFilePath().GetFileName().empty(); }
  bool LoadFromRecord(const PhysicalTableRecord& record) override;

 private:
  bool ReadKindTexts(CSRecordStream& stream) override;
  bool WriteKindTexts(CSRecordStream& stream) const override;
};

// Its location path names a file that holds a directory of tables.
class PhysDbDirLocTable final : public PhysDbLocatedTable {
 public:
  PhysDbDirLocTable(PhysDbTableList& owner, uint32_t id) : PhysDbLocatedTable(owner, id) {}

  PhysDbTableKind GetKind() const override { return PhysDbTableKind::kDirLoc; }
  const PhysDbSessionInfo* GetSessionInfo() const override { return &session_; }
  bool LoadFromRecord(const PhysicalTableRecord& record) override;

 private:
  bool ReadKindTexts(CSRecordStream& stream) override;
  bool WriteKindTexts(CSRecordStream& stream) const override;

  PhysDbSessionInfo session_;
};

}  // namespace dictdriver
