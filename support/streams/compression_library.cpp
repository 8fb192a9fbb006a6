#include "support/streams/compression_library.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/contracts/implode.h"
#include "tolib/compression.h"
#include "tolib/error_chain.h"
#include "tolib/file_finder.h"
#include "tolib/library.h"
#include "tolib/messages.h"

namespace dictdriver {
namespace {

constexpr SearchPlaces kModulePlaces = {.module_directory = true,
                                        .registry_key = u"software\\vostrand\\pelcora\\hostide",
                                        .registry_value = u"hostide7",
                                        .system_folders = true};
constexpr MessageId kLoadFailedCaption = 14850;
constexpr MessageId kLoadFailedText = 12289;

std::mutex library_mutex;
std::shared_ptr<CSLibrary> shared_library;  // once loaded
// A module that did not load is sought and tried again by the next call, since what kept it from loading (the
// process out of descriptors or memory, say) may have passed. The user is told of it once.
bool load_failure_shown = false;

// Null when there is no usable module. The reference keeps the module loaded while it works.
std::shared_ptr<const CSLibrary> AcquireLibrary() {
  const std::lock_guard lock(library_mutex);
  if (shared_library) return shared_library;
  const CSResult<CString> path = CSFileFinder(kImplodeModuleName, {}, kModulePlaces).FindNext();
  if (!path) {
    ClearThreadError();
    return nullptr;
  }
  auto library = std::make_shared<CSLibrary>(*path);
  if (Failed(library->Load())) {
    if (!std::exchange(load_failure_shown, true)) {
      MessageBoxFromIds(kLoadFailedCaption, kLoadFailedText, platform::MessageSeverity::kWarning,
                        {kImplodeModuleName});
    }
    return nullptr;
  }
  shared_library = std::move(library);
  return shared_library;
}

// What the module's callbacks work on: the input, and the output up to a most.
class DclMemoryState {
 public:
  // The callbacks allocate nothing, since no exception may pass through the module's frames.
  DclMemoryState(ByteView input, Bytes& output, size_t most) : input_(input), output_(output), most_(most) {
    output_.clear();
    output_.reserve(most_);
  }

  static uint32_t DclReadFromBuffer(char* buffer, uint32_t* size, void* parameter) {
    auto& state = *static_cast<DclMemoryState*>(parameter);
    const size_t count = std::min<size_t>(*size, state.input_.size());
    std::copy_n(AsChars(state.input_).data(), count, buffer);
    state.input_ = state.input_.subspan(count);
    return static_cast<uint32_t>(count);
  }

  // Output beyond the most is dropped, and the input ends, so that the module stops soon.
  static void DclWriteToBuffer(char* buffer, uint32_t* size, void* parameter) {
    auto& state = *static_cast<DclMemoryState*>(parameter);
    state.overflowed_ = state.overflowed_ || *size > state.most_ - state.output_.size();
    if (state.overflowed_) {
      state.input_ = {};
      return;
    }
    AppendBytes(state.output_, AsBytes({buffer, *size}));
  }

  bool overflowed() const { return overflowed_; }

 private:
  ByteView input_;
  Bytes& output_;
  size_t most_;
  bool overflowed_ = false;
};

template <typename Function, typename... Settings>
bool RunEntry(const char* name, size_t work_size, ByteView input, Bytes& output, size_t most,
              Settings... settings) {
  const std::shared_ptr<const CSLibrary> library = AcquireLibrary();
  Function* const entry = library ? library->Find<Function>(name) : nullptr;
  if (!entry) return false;
  std::vector<char> work_area(work_size);
  DclMemoryState state(input, output, most);
  const DclResult result = entry(DclMemoryState::DclReadFromBuffer, DclMemoryState::DclWriteToBuffer,
                                 work_area.data(), &state, &settings...);
  return result == DclResult::kOk && !state.overflowed();
}

}  // namespace

bool LoadCompressionLibrary() { return AcquireLibrary() != nullptr; }

std::vector<CString> CompressionModuleFolders() { return SearchFolders({}, kModulePlaces); }

void UnloadCompressionLibrary() noexcept {
  const std::lock_guard lock(library_mutex);
  shared_library.reset();
  load_failure_shown = false;
}

bool CompressWithLibrary(ByteView input, Bytes& output, size_t most) {
  return RunEntry<ImplodeFunction>(kImplodeEntryName, kImplodeWorkSize, input, output, most, kImplodeBinary,
                                   kImplodeWindowSize);
}

bool ExpandWithLibrary(ByteView input, Bytes& output, size_t most) {
  return RunEntry<ExplodeFunction>(kExplodeEntryName, kExplodeWorkSize, input, output, most);
}

}  // namespace dictdriver
