// The files that a view lists beside its tables. The driver carries their names, and never opens them.
#pragma once

#include <cstdint>
#include <optional>

#include "dictionary/storage/file_path.h"
#include "platform/ref_ptr.h"
#include "platform/text.h"
#include "tolib/object.h"

namespace dictdriver {

// Declarations are enough here, since this header uses these types only by reference or as a
// template argument.
class DictionaryView;
class MetadataGraphic;
struct DocumentRecord;

// What queries and graphics have in common. A document refers to its view without owning it, so
// the view must outlive it.
class DictionaryDocument : public CSObjectWithID {
 public:
  // Given kNewID, the document takes the next id of the owner's dictionary; another id is kept.
  DictionaryDocument(DictionaryView& owner, uint32_t id);
  // Without a name it is called after its file.
  DictionaryDocument(DictionaryView& owner, uint32_t id, std::optional<TextView> name, TextView help_text,
                     TextView path);
  // Copies name, help text and location, but takes its owner and id from the arguments, so a copy
  // can go to another view.
  DictionaryDocument(DictionaryView& owner, uint32_t id, const DictionaryDocument& other);

  const CString& GetName() const { return name_; }
  void SetName(TextView name);
  const CString& GetHelpText() const { return help_text_; }
  void SetHelpText(TextView text);
  void SetModified();

  const FilePath& GetLocation() const { return location_; }
  // The empty middle argument is the relative directory. Unlike the setters above, this does not
  // mark the view as modified.
  void SetLocation(TextView file_name, TextView directory) { location_ = FilePath(file_name, {}, directory); }
  void MakeLocationRelative(TextView base_directory) { location_.MakeRelativeTo(base_directory); }

 protected:
  // Replaces the id given at construction with the stored one.
  void LoadFromRecord(const DocumentRecord& record);

 private:
  DictionaryView& owner_;
  CString name_;
  CString help_text_;
  FilePath location_;
};

class DictionaryQuery final : public DictionaryDocument {
 public:
  using DictionaryDocument::DictionaryDocument;

  void LoadFromQueryRecord(const DocumentRecord& record) { LoadFromRecord(record); }
};

class DictionaryGraphic final : public DictionaryDocument {
 public:
  using DictionaryDocument::DictionaryDocument;

  void LoadFromGraphicRecord(const DocumentRecord& record) { LoadFromRecord(record); }
  bool LoadFromComponent(const RefPtr<MetadataGraphic>& source);
};

}  // namespace dictdriver
