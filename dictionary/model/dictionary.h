#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "dictionary/model/view_binding.h"
#include "dictionary/storage/dictionary_storage.h"
#include "physdb/schema/dictionary_interface.h"
#include "physdb/schema/table_list.h"
#include "platform/ref_ptr.h"
#include "tolib/compression.h"

namespace dictdriver {

// Why a dictionary whose own records were read would not open. Unlike a file that could not be read, for
// whatever reason, a refused one is the final word on that dictionary: no copy of it may stand in.
enum class DictionaryRefusal : uint8_t {
  kNone,
  kSecured,      // or its security entries could not be read
  kNewerFormat,  // whose security this driver cannot judge
};

// The root of one dictionary's model. It owns the views, the formulas, the physical tables and the temporary
// files that they are loaded from, and lives until its last reference goes.
//
// Dictionaries come from open_dictionaries.h, which shares them. A dictionary and everything in it serve one
// caller at a time.
class Dictionary final : public PhysDbDictionary {
 public:
  // Both are for MakeRef. The first is to be opened once, in one of the three ways below; the second is new
  // and empty.
  Dictionary();
  Dictionary(TextView name, TextView path, TextView help_text, DictionaryVersion version, uint32_t last_id);
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  void AddRef() { ++reference_count_; }
  void Release();

  // After a failure the dictionary is fit only to be released, and says whether it refused itself.
  bool OpenContainer(TextView path);
  bool OpenThroughMetadataComponent(TextView source, TextView path, TextView view_name);
  // `path` is where the dictionary is said to come from.
  bool ReadFromStream(CSRecordStream& stream, TextView path);
  // Loads whatever has not been loaded yet. A failure leaves the records written so far.
  bool WriteToStream(CSRecordStream& stream);
  DictionaryRefusal GetRefusal() const { return refusal_; }
  // Why OpenContainer failed, when the dictionary did not refuse itself.
  ContainerFault GetContainerFault() const {
    return storage_.GetFault() != ContainerFault::kNone ? storage_.GetFault() : load_fault_;
  }
  // The errno of the system call whose refusal led to that fault; 0 when none did.
  int GetSystemError() const {
    return storage_.GetFault() != ContainerFault::kNone ? storage_.GetSystemError() : load_system_error_;
  }
  // The file that OpenContainer read, as it was when it was opened.
  const std::optional<platform::FileStatus>& GetContainerStatus() const {
    return storage_.GetContainerStatus();
  }

  // What a load from the file, the container or the copy in logon data, reads and makes is paid from an
  // allowance of the expansion limit (model_allowance.h), so that the model costs no more than the file's
  // expanded tables may. False, with nothing taken, once it runs out: the file then counts as too large.
  bool ChargeModel(size_t bytes) override { return GetAllowance().Charge(bytes); }
  ModelAllowance& GetAllowance() { return GetTables().GetAllowance(); }

  // The further views; the default view is the binding's. A connection works with the first of these.
  const OwnedList<DictionaryView>& GetViewList() const { return views_; }
  size_t GetViewCount() const { return views_.size(); }
  DictionaryView* GetView(size_t position) const { return views_.At(position); }
  DictionaryView* FindViewByID(uint32_t id) const { return views_.FindByID(id); }
  DictionaryView* FindViewByName(TextView name) const;
  DictionaryView& AddView(std::unique_ptr<DictionaryView> view);
  std::unique_ptr<DictionaryView> RemoveView(const DictionaryView* view);

  DictionaryViewBinding& GetViewBinding() { return binding_; }
  PhysDbTableList& GetPhysicalTableList() { return physical_tables_; }
  DictionaryTableSet& GetTables() override { return storage_.GetTables(); }
  // Empty unless the dictionary came from a container.
  const CString& GetTempBaseName() const { return storage_.GetTempBaseName(); }

  // Deletes a table of the default view, and its physical table. Refused for a table without one, and while a
  // link, another table or a loaded field needs either.
  bool DeleteTable(const DictionaryTable& table);
  // Relates every stored location to the dictionary's directory.
  void RebasePaths();

  const CString& GetName() const { return name_; }
  void SetName(TextView name);
  const CString& GetHelpText() const { return help_text_; }
  void SetHelpText(TextView text);
  DictionaryVersion GetVersion() const override { return version_; }
  const FilePath* GetFilePath() const override { return file_path_ ? &*file_path_ : nullptr; }
  void SetFilePath(FilePath path) { file_path_ = std::move(path); }

  uint32_t NextID() override { return ++last_id_; }
  uint32_t IDOrNext(uint32_t id) { return id == kNewID ? NextID() : id; }

  bool IsModified() const { return modified_; }
  void SetModified() override { modified_ = true; }
  void ClearModified() { modified_ = false; }

  // The write filter: while it is set, WriteToStream leaves out what has no marked field.
  bool GetFlag() const { return write_filter_; }
  void SetFlag(bool write_filter) { write_filter_ = write_filter; }

  // The language of the messages that opening may show.
  const CString& GetLanguage() const { return language_; }
  void SetLanguage(TextView language) { language_ = language; }

  bool HasMetadataComponent() const override { return GetMetadataComponent() != nullptr; }
  MetadataComponent* GetMetadataComponent() const { return component_.get(); }
  // The metadata source; empty for a dictionary that was opened without one.
  const CString& GetSourceString() const { return source_; }
  void SetSourceString(TextView source) { source_ = source; }

 private:
  friend void TermOpenDictionaryList() noexcept;
  ~Dictionary();

  bool LoadFromTables(TextView base_name);
  bool LoadViews(size_t further_view_count);
  bool LoadFromMetadataComponent(TextView view_name);
  // Reports a version that is too new, with `path`.
  bool AcceptHeader(const HeaderRecord& header, TextView path);
  // Keeps the reason, and answers false.
  bool Refuse(DictionaryRefusal refusal);

  // Each of these refers to those before it.
  RefPtr<MetadataComponent> component_;
  DictionaryStorage storage_;
  PhysDbTableList physical_tables_{*this};
  DictionaryViewBinding binding_{*this};
  OwnedList<DictionaryView> views_;

  CString name_;
  CString help_text_;
  CString language_;
  CString source_;
  std::optional<FilePath> file_path_;
  DictionaryVersion version_;
  uint32_t last_id_ = 0;
  uint32_t reference_count_ = 0;
  bool modified_ = false;
  bool write_filter_ = false;
  DictionaryRefusal refusal_ = DictionaryRefusal::kNone;
  ContainerFault load_fault_ = ContainerFault::kNone;  // of tables that unpacked but did not load
  int load_system_error_ = 0;
};

}  // namespace dictdriver
