/*
 * Opens dictionaries from files, from streams or through the metadata component, and shares models
 * that are already open. A request first searches the list of open dictionaries by path; only when
 * nothing there may be shared is a new dictionary made and loaded. Failures come back as a
 * DictionaryOpening that carries the reasons copied from the failed dictionary. The list exists
 * between InitOpenDictionaryList and TermOpenDictionaryList. Outside that time dictionaries can
 * still be opened, but none is registered or shared.
 */
#include "dictionary/model/open_dictionaries.h"

#include <optional>
#include <utility>
#include <vector>

#include "dictionary/storage/xbase_module.h"
#include "platform/file_system.h"
#include "tolib/path_text.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

struct OpenDictionary {
  Dictionary* dictionary;
  bool is_from_file = false;
  // How the file was when it was opened. Without it, a model from a file is not shared.
  std::optional<platform::FileStatus> file;
};

// It holds no references of its own.
std::optional<std::vector<OpenDictionary>> open_dictionaries;

struct PathAndView {
  TextView path;
  TextView view_name;
};

PathAndView SplitOffViewName(TextView text) {
  // "a.dct", a line feed and "Orders" give the path "a.dct" and the view "Orders". Only the first
  // line feed splits, and text without one is all path.
  const size_t line_feed = text.find(u'\n');
  if (line_feed == TextView::npos) return {text, {}};
  return {text.substr(0, line_feed), text.substr(line_feed + 1)};
}

// A ".dct" file holds no tables: it opens only through the metadata component or from a saved model.
void ChooseTableMode(Dictionary& dictionary, TextView path) {
  // The view name has to be cut off first, or it would end up in the extension and ".dct" would
  // not match.
  const TextView extension = SplitPath(SplitOffViewName(path).path).extension;
  dictionary.GetTables().SetTablesWithoutFiles(CompareTextNoCase(extension, u".dct") == 0);
}

RefPtr<Dictionary> MakeDictionary(TextView path, TextView language) {
  RefPtr<Dictionary> dictionary = MakeRef<Dictionary>();
  dictionary->SetLanguage(language);
  ChooseTableMode(*dictionary, path);
  return dictionary;
}

// A file can be replaced, rewritten or deleted under an open model, which then no longer speaks for it.
bool IsStillTheFile(const platform::FileStatus& opened, TextView path) {
  // A file that no longer has a status, for instance because it was deleted, counts as changed.
  const std::optional<platform::FileStatus> now = platform::GetFileSystem().Status(path);
  return now && platform::IsSameEdition(*now, opened);
}

enum class Origin : uint8_t { kFileOnly, kFileOrStream };

bool CanBeSharedAs(const OpenDictionary& open, TextView path, Origin origin) {
  const Dictionary& dictionary = *open.dictionary;
  // Models loaded through the component are never shared, nor are those that have no path yet.
  if (!dictionary.GetFilePath() || dictionary.HasMetadataComponent()) return false;
  if (CompareTextNoCase(dictionary.GetFilePath()->GetFullPath(), path) != 0) return false;
  // A model from a file needs a recorded status that still matches. An entry not marked as from a
  // file has nothing to compare and is shared only with callers that accept a stream's model.
  if (open.is_from_file) return open.file && IsStillTheFile(*open.file, path);
  return origin == Origin::kFileOrStream;
}

RefPtr<Dictionary> FindShared(TextView path, Origin origin) {
  if (!open_dictionaries) return nullptr;
  // The list is searched in the order of registration, so with several fitting models for one path
  // the earliest is shared.
  for (const OpenDictionary& open : *open_dictionaries) {
    if (CanBeSharedAs(open, path, origin)) return RefPtr<Dictionary>(open.dictionary);
  }
  return nullptr;
}

void RecordOpenedFile(const Dictionary& dictionary) {
  if (!open_dictionaries) return;
  for (OpenDictionary& open : *open_dictionaries) {
    if (open.dictionary != &dictionary) continue;
    open.is_from_file = true;
    // The status may be absent. That is why is_from_file is set separately: without the flag, such
    // an entry would be shared as if it came from a stream.
    open.file = dictionary.GetContainerStatus();
  }
}

}  // namespace

void InitOpenDictionaryList() noexcept {
  // A second call keeps the existing list and its entries.
  if (!open_dictionaries) open_dictionaries.emplace();
}

void TermOpenDictionaryList() noexcept {
  // The loop relies on each deletion taking the dictionary's entry out of the list; otherwise it
  // would not end. The list must therefore still exist while it runs and is reset only afterwards.
  if (!open_dictionaries) return;
  while (!open_dictionaries->empty()) delete open_dictionaries->back().dictionary;
  open_dictionaries.reset();
  UnloadXBaseModule();
}

RefPtr<Dictionary> OpenDictionaryByPath(TextView path, TextView language,
                                        std::optional<TextView> metadata_source) {
  return OpenDictionaryAt(path, language, metadata_source).dictionary;
}

DictionaryOpening OpenDictionaryAt(TextView path, TextView language,
                                   std::optional<TextView> metadata_source) {
  // A request with a metadata source skips the search and always loads a model of its own.
  if (!metadata_source) {
    if (RefPtr<Dictionary> shared = FindOpenDictionary(path)) return {std::move(shared)};
  }
  RefPtr<Dictionary> dictionary = MakeDictionary(path, language);
  const PathAndView parts = SplitOffViewName(path);
  // The details are copied out while the dictionary still lives, as it may be released when this
  // function returns. It is called only after an attempt to open has failed.
  const auto failure = [&] {
    return DictionaryOpening{.refusal = dictionary->GetRefusal(),
                             .fault = dictionary->GetContainerFault(),
                             .version = dictionary->GetVersion(),
                             .system_error = dictionary->GetSystemError()};
  };
  if (metadata_source) {
    if (!dictionary->OpenThroughMetadataComponent(*metadata_source, parts.path, parts.view_name)) {
      return failure();
    }
    return {std::move(dictionary)};
  }
  // The container gets the path with its view name still attached, whereas the component above
  // gets the two parts separately.
  if (!dictionary->OpenContainer(path)) return failure();
  // Recorded only after a successful open, when the container's status describes the file that was
  // really read. This needs the dictionary to be in the list by then.
  RecordOpenedFile(*dictionary);
  return {std::move(dictionary)};
}

RefPtr<Dictionary> OpenDictionaryFromStream(CSRecordStream& stream, TextView language, TextView path,
                                            DictionarySharing sharing) {
  return ReadDictionaryFromStream(stream, language, path, sharing).dictionary;
}

DictionaryOpening ReadDictionaryFromStream(CSRecordStream& stream, TextView language, TextView path,
                                           DictionarySharing sharing) {
  // Unless the caller asks to reuse an open model, the stream is read even if the same path is
  // open. When a model is shared, nothing is read from the stream.
  if (sharing == DictionarySharing::kReuseOpen) {
    if (RefPtr<Dictionary> shared = FindShared(path, Origin::kFileOrStream)) return {std::move(shared)};
  }
  RefPtr<Dictionary> dictionary = MakeDictionary(path, language);
  if (dictionary->ReadFromStream(stream, path)) return {std::move(dictionary)};
  const DictionaryRefusal refusal = dictionary->GetRefusal();
  ContainerFault fault = ContainerFault::kNone;
  // A refusal explains the failure by itself, so the fault stays kNone. Otherwise an exhausted
  // allowance means the model was too large, and any other failure counts as damage.
  if (refusal == DictionaryRefusal::kNone)
    fault = dictionary->GetAllowance().HasRunOut() ? ContainerFault::kTooLarge : ContainerFault::kDamaged;
  return {.refusal = refusal, .fault = fault, .version = dictionary->GetVersion()};
}

bool OpenDictionaryByPathSimple(Dictionary& dictionary, TextView path) {
  // The mode is set before the container is opened, as MakeDictionary does for the other ways of
  // opening. Here the caller owns the dictionary, and no open model is searched for.
  ChooseTableMode(dictionary, path);
  return dictionary.OpenContainer(path);
}

// Models read from a stream are left out: a caller with only a path gets one that was opened from
// that file and still matches it.
RefPtr<Dictionary> FindOpenDictionary(TextView path) { return FindShared(path, Origin::kFileOnly); }

size_t GetOpenDictionaryCount() { return open_dictionaries ? open_dictionaries->size() : 0; }

Dictionary* GetOpenDictionary(size_t position) {
  // Without a list the count is 0, so every position gives null and the list is not touched.
  return position < GetOpenDictionaryCount() ? (*open_dictionaries)[position].dictionary : nullptr;
}

void RegisterOpenDictionary(Dictionary& dictionary) {
  // A new entry starts as not from a file; RecordOpenedFile changes that once the container has
  // been opened.
  if (open_dictionaries) open_dictionaries->push_back({.dictionary = &dictionary});
}

void UnregisterOpenDictionary(const Dictionary& dictionary) noexcept {
  // Does nothing once the list is gone, so a dictionary that outlives it can still be destroyed.
  if (open_dictionaries) {
    std::erase_if(*open_dictionaries,
                  [&](const OpenDictionary& open) { return open.dictionary == &dictionary; });
  }
}

}  // namespace dictdriver
