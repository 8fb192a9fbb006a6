#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "dictionary/model/dictionary.h"
#include "physdb/connection/database_info.h"
#include "physdb/connection/field_mapping.h"
#include "physdb/connection/options_snapshot.h"
#include "physdb/schema/names.h"
#include "platform/ref_ptr.h"
#include "platform/text.h"
#include "tolib/object.h"
#include "tolib/record_stream.h"

namespace dictdriver {

// Why a copy of a dictionary in logon data gave no view.
struct CopyFault {
  DictionaryRefusal refusal = DictionaryRefusal::kNone;
  ContainerFault fault = ContainerFault::kNone;  // none for a copy that was read and holds no view
  DictionaryVersion version;                     // as far as it was read
};

// The runtime database: what a connection consists of while it is saved or rebuilt. It is in the list of
// opened databases for as long as it lives.
class PhysDbDatabase final : public CSObject {
 public:
  explicit PhysDbDatabase(PhysDbDefinitionSet definitions = {});
  ~PhysDbDatabase() override;

  bool HasView() const { return view_ != nullptr; }
  DictionaryView* GetView() const { return view_; }
  // Holds a reference to the view's dictionary. Null keeps the view id.
  void SetView(DictionaryView* view);
  uint32_t GetViewID() const { return view_id_; }
  void SetViewID(uint32_t id) { view_id_ = id; }

  const CString& GetDictionaryPath() const { return dictionary_path_; }
  void SetDictionaryPath(TextView path) { dictionary_path_ = path; }
  CString GetRelativeDictionaryPath() const { return RelativeToReport(dictionary_path_); }

  const NameAndDirectory& GetReportLocation() const { return report_location_; }
  // The report's file, or its directory with a separator at the end.
  void SetReportLocation(TextView path) { report_location_ = SplitNameOrPath(path); }
  // The way from the report's directory to a file; its bare name when there is none.
  CString RelativeToReport(TextView path) const;

  const std::optional<CString>& GetMetadataSource() const { return metadata_source_; }
  void SetMetadataSource(std::optional<CString> source) { metadata_source_ = std::move(source); }

  DatabaseOptionsSnapshot& GetOptions() { return options_; }
  PhysDbDatabaseInfo& GetInfo() { return info_; }
  const PhysDbDatabaseInfo& GetInfo() const { return info_; }

  std::span<const PhysDbFieldMapping> GetFieldMappingList() const { return field_mappings_; }
  void AddFieldMapping(PhysDbFieldMapping mapping) { field_mappings_.push_back(std::move(mapping)); }
  void DeleteFieldMappings() { field_mappings_.clear(); }
  // Of the first mapping with that qualified name.
  std::optional<PhysDbFieldDescription> FindFieldRecordByName(TextView qualified_name) const;
  const PhysDbFieldMapping* FindFieldMappingByRecord(const PhysDbFieldDescription& record) const;

  // Appends the view's whole dictionary, compressed; or nothing, and answers kDictionaryNotLoaded. Without a
  // view there is nothing to write.
  CSErrorCode EmbedDictionary(CSRecordStream& stream);
  // Takes the first view of the copy that comes next: kDictionaryNotLoaded when that is damaged or has none.
  // Does nothing when the database has a view or no copy comes next.
  CSErrorCode RestoreEmbeddedDictionary(CSRecordStream& stream);
  // Whether the last restore found a copy, sound or not.
  bool IsRestored() const { return restored_; }
  // Why the copy that the last restore found gave no view.
  const CopyFault& GetRestoreFault() const { return restore_fault_; }

 private:
  PhysDbDatabaseInfo info_;
  DatabaseOptionsSnapshot options_;
  RefPtr<Dictionary> dictionary_;
  DictionaryView* view_ = nullptr;
  uint32_t view_id_ = 0;
  CString dictionary_path_;
  NameAndDirectory report_location_;
  std::optional<CString> metadata_source_;
  std::vector<PhysDbFieldMapping> field_mappings_;
  bool restored_ = false;
  CopyFault restore_fault_;
};

}  // namespace dictdriver
