// Opening dictionaries, and the process-wide list through which those who open the same file share one. The
// list is not locked: it serves one caller at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "dictionary/model/dictionary.h"
#include "platform/ref_ptr.h"
#include "platform/text.h"

namespace dictdriver {

// Without the list dictionaries still open, but are not shared.
void InitOpenDictionaryList() noexcept;
// Deletes every dictionary in the list, whoever still refers to it, and unloads the xBase module.
void TermOpenDictionaryList() noexcept;

// Null on any failure, which leaves no file behind. With a metadata source the model comes from the metadata
// component, `path` may end with a line feed and the name of a view, and the dictionary is never shared.
RefPtr<Dictionary> OpenDictionaryByPath(TextView path, TextView language,
                                        std::optional<TextView> metadata_source = std::nullopt);

struct DictionaryOpening {
  RefPtr<Dictionary> dictionary;
  // Without a dictionary: whether it refused itself, which is final, or else why it could not be read.
  DictionaryRefusal refusal = DictionaryRefusal::kNone;
  ContainerFault fault = ContainerFault::kNone;
  DictionaryVersion version;  // as far as it was read
  int system_error = 0;       // the errno of a system call whose refusal led to the fault, or 0
};

// The same, with the reasons when it fails.
DictionaryOpening OpenDictionaryAt(TextView path, TextView language,
                                   std::optional<TextView> metadata_source = std::nullopt);

enum class DictionarySharing : uint8_t { kReuseOpen, kAlwaysNew };

// Reads a model that Dictionary::WriteToStream has saved. `path` is where it is said to come from. Sharing
// takes a model read the same way, as well as one that FindOpenDictionary would give.
RefPtr<Dictionary> OpenDictionaryFromStream(CSRecordStream& stream, TextView language, TextView path,
                                            DictionarySharing sharing);
// The same, with the reasons when it fails: a model that cannot be read is damaged, or too large when it ran
// out of its allowance.
DictionaryOpening ReadDictionaryFromStream(CSRecordStream& stream, TextView language, TextView path,
                                           DictionarySharing sharing);

// Opens a new `dictionary` from its container, without looking for one that is open.
bool OpenDictionaryByPathSimple(Dictionary& dictionary, TextView path);

// A dictionary that was opened from the container at `path`, while that is still the very file that was read,
// and nobody has written to it or set its times since it was opened. Paths are compared without regard to
// case, unless they name two different files.
RefPtr<Dictionary> FindOpenDictionary(TextView path);

size_t GetOpenDictionaryCount();
// Null at or beyond the count.
Dictionary* GetOpenDictionary(size_t position);

// Every dictionary does this for itself.
void RegisterOpenDictionary(Dictionary& dictionary);
void UnregisterOpenDictionary(const Dictionary& dictionary) noexcept;

}  // namespace dictdriver
