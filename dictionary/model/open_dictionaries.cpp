#include "dictionary/model/open_dictionaries.h"

#include <utility>
#include <vector>

#include "dictionary/storage/xbase_module.h"
#include "platform/file_system.h"
#include "tolib/path_text.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

// It holds no references of its own.
std::optional<std::vector<Dictionary*>> open_dictionaries;

struct PathAndView {
  TextView path;
  TextView view_name;
};

PathAndView SplitOffViewName(TextView text) {
  const size_t line_feed = text.find(u'\n');
  if (line_feed == TextView::npos) return {text, {}};
  return {text.substr(0, line_feed), text.substr(line_feed + 1)};
}

// A ".dct" file holds no tables: it opens only through the metadata component or from a saved model.
void ChooseTableMode(Dictionary& dictionary, TextView path) {
  const TextView extension = SplitPath(SplitOffViewName(path).path).extension;
  dictionary.GetTables().SetTablesWithoutFiles(CompareTextNoCase(extension, u".dct") == 0);
}

RefPtr<Dictionary> MakeDictionary(TextView path, TextView language) {
  RefPtr<Dictionary> dictionary = MakeRef<Dictionary>();
  dictionary->SetLanguage(language);
  ChooseTableMode(*dictionary, path);
  return dictionary;
}

bool AreDifferentFiles(TextView a, TextView b) {
  if (a == b) return false;
  const auto first = platform::GetFileSystem().Status(a);
  const auto second = platform::GetFileSystem().Status(b);
  return first && second && first->identity != second->identity;
}

bool CanBeSharedAs(const Dictionary& dictionary, TextView path) {
  if (!dictionary.GetFilePath() || dictionary.HasMetadataComponent()) return false;
  const CString own_path = dictionary.GetFilePath()->GetFullPath();
  return CompareTextNoCase(own_path, path) == 0 && !AreDifferentFiles(own_path, path);
}

}  // namespace

void InitOpenDictionaryList() noexcept {
  if (!open_dictionaries) open_dictionaries.emplace();
}

void TermOpenDictionaryList() noexcept {
  if (!open_dictionaries) return;
  while (!open_dictionaries->empty()) delete open_dictionaries->back();
  open_dictionaries.reset();
  UnloadXBaseModule();
}

RefPtr<Dictionary> OpenDictionaryByPath(TextView path, TextView language,
                                        std::optional<TextView> metadata_source) {
  return OpenDictionaryAt(path, language, metadata_source).dictionary;
}

DictionaryOpening OpenDictionaryAt(TextView path, TextView language,
                                   std::optional<TextView> metadata_source) {
  if (path.size() > kMaxDictionaryPathLength) return {};
  if (!metadata_source) {
    if (RefPtr<Dictionary> shared = FindOpenDictionary(path)) return {std::move(shared)};
  }
  RefPtr<Dictionary> dictionary = MakeDictionary(path, language);
  const PathAndView parts = SplitOffViewName(path);
  const bool opened = metadata_source ? dictionary->OpenThroughMetadataComponent(*metadata_source, parts.path,
                                                                                 parts.view_name)
                                      : dictionary->OpenContainer(path);
  if (!opened) return {.refusal = dictionary->GetRefusal()};
  return {std::move(dictionary)};
}

RefPtr<Dictionary> OpenDictionaryFromStream(CSRecordStream& stream, TextView language, TextView path,
                                            DictionarySharing sharing) {
  if (sharing == DictionarySharing::kReuseOpen) {
    if (RefPtr<Dictionary> shared = FindOpenDictionary(path)) return shared;
  }
  RefPtr<Dictionary> dictionary = MakeDictionary(path, language);
  return dictionary->ReadFromStream(stream, path) ? dictionary : nullptr;
}

bool OpenDictionaryByPathSimple(Dictionary& dictionary, TextView path) {
  ChooseTableMode(dictionary, path);
  return dictionary.OpenContainer(path);
}

RefPtr<Dictionary> FindOpenDictionary(TextView path) {
  if (!open_dictionaries) return nullptr;
  for (Dictionary* dictionary : *open_dictionaries) {
    if (CanBeSharedAs(*dictionary, path)) return RefPtr<Dictionary>(dictionary);
  }
  return nullptr;
}

size_t GetOpenDictionaryCount() { return open_dictionaries ? open_dictionaries->size() : 0; }

Dictionary* GetOpenDictionary(size_t position) {
  return position < GetOpenDictionaryCount() ? (*open_dictionaries)[position] : nullptr;
}

void RegisterOpenDictionary(Dictionary& dictionary) {
  if (open_dictionaries) open_dictionaries->push_back(&dictionary);
}

void UnregisterOpenDictionary(const Dictionary& dictionary) noexcept {
  if (open_dictionaries) std::erase(*open_dictionaries, &dictionary);
}

}  // namespace dictdriver
