// Ways for a client to hold on to a field or a table that it does not own. Once the object has gone, a
// watcher answers with empty texts, zeros and false.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dictionary/model/field.h"
#include "dictionary/model/name_entry.h"
#include "dictionary/model/named_object.h"

namespace dictdriver {

class DictionaryView;

template <typename Watched>
class Watcher : public CSObject {
 public:
  explicit Watcher(Watched* watched) : watched_(watched) {
    if (watched_) watched_->AddDependent(*this);
  }
  Watcher(const Watcher& other) : Watcher(other.watched_) {}
  Watcher& operator=(const Watcher&) = delete;
  ~Watcher() override { Forget(); }

  // Null once it has gone.
  Watched* GetWatched() const { return watched_; }

  void OnNotify(CSObject& sender, Notification code, uint32_t) override {
    if (code == Notification::kGoingAway && &sender == watched_) Forget();
  }

 private:
  void Forget() {
    if (watched_) watched_->RemoveDependent(*this);
    watched_ = nullptr;
  }

  Watched* watched_;
};

class FieldWatcher final : public Watcher<DictionaryField> {
 public:
  using Watcher::Watcher;

  CString GetName() const;
  CString GetQualifiedName() const;
  // The qualified name up to its last dot.
  CString GetTablePart() const;
  bool IsDatabaseField() const { return GetWatched() && GetWatched()->IsDatabaseField(); }
  DbValueType GetValueType() const { return GetWatched() ? GetWatched()->GetValueType() : DB_TYPE_NONE; }
  uint32_t GetValueSize() const { return GetWatched() ? GetWatched()->GetValueSize() : 0; }
  uint16_t GetFileType() const { return GetWatched() ? GetWatched()->GetFileType() : 0; }
  std::optional<QualifiedNameEntry> MakeNameEntry() const;
};

class TableWatcher final : public Watcher<DictionaryNamedObject> {
 public:
  using Watcher::Watcher;

  bool IsDictionaryTable() const { return GetWatched() && GetWatched()->IsDictionaryTable(); }
  CString GetName() const;
  CString GetDisplayName() const;
  bool Open() const { return GetWatched() && GetWatched()->Open(); }
  void Close() const;
  // Loads the fields if need be.
  std::vector<std::unique_ptr<FieldWatcher>> GetFieldWatchers() const;
};

// One for each table of the view.
std::vector<std::unique_ptr<TableWatcher>> GetTableWatchers(const DictionaryView& view);

}  // namespace dictdriver
