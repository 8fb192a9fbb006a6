#include "support/streams/compression_library.h"

#include <algorithm>
#include <memory>
#include <mutex>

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
std::shared_ptr<CSLibrary> shared_library;  // also one that failed to load

// Null when there is no usable module. The reference keeps the module loaded while it works.
std::shared_ptr<const CSLibrary> AcquireLibrary() {
  const std::lock_guard lock(library_mutex);
  if (!shared_library) {
    const CSResult<CString> path = CSFileFinder(kImplodeModuleName, {}, kModulePlaces).FindNext();
    if (!path) {
      ClearThreadError();
      return nullptr;
    }
    auto library = std::make_shared<CSLibrary>(*path);
    if (Failed(library->Load())) {
      MessageBoxFromIds(kLoadFailedCaption, kLoadFailedText, platform::MessageSeverity::kWarning,
                        {kImplodeModuleName});
    }
    shared_library = std::move(library);
  }
  return shared_library->IsLoaded() ? shared_library : nullptr;
}

// What the module's callbacks work on. It gathers their small pieces into large writes.
class DclMemoryState {
 public:
  // The callbacks allocate nothing, since no exception may pass through the module's frames.
  DclMemoryState(ByteView input, CSFileBase& sink) : input_(input), sink_(sink) {
    output_.reserve(kMaxRecordLength);
  }

  static uint32_t DclReadFromBuffer(char* buffer, uint32_t* size, void* parameter) {
    auto& state = *static_cast<DclMemoryState*>(parameter);
    const size_t count = std::min<size_t>(*size, state.input_.size());
    std::copy_n(AsChars(state.input_).data(), count, buffer);
    state.input_ = state.input_.subspan(count);
    return static_cast<uint32_t>(count);
  }

  static void DclWriteToFile(char* buffer, uint32_t* size, void* parameter) {
    auto& state = *static_cast<DclMemoryState*>(parameter);
    if (state.output_.size() + *size >= kMaxRecordLength) state.Flush();
    AppendBytes(state.output_, AsBytes({buffer, *size}));
  }

  // After a failure the input ends, which stops the module.
  bool Flush() {
    sink_ok_ = sink_ok_ && !Failed(sink_.Write(output_));
    output_.clear();
    if (!sink_ok_) input_ = {};
    return sink_ok_;
  }

 private:
  ByteView input_;
  CSFileBase& sink_;
  Bytes output_;
  bool sink_ok_ = true;
};

template <typename Function, typename... Settings>
bool RunEntry(const char* name, size_t work_size, ByteView input, CSFileBase& sink, Settings... settings) {
  const std::shared_ptr<const CSLibrary> library = AcquireLibrary();
  Function* const entry = library ? library->Find<Function>(name) : nullptr;
  if (!entry) return false;
  std::vector<char> work_area(work_size);
  DclMemoryState state(input, sink);
  const DclResult result = entry(DclMemoryState::DclReadFromBuffer, DclMemoryState::DclWriteToFile,
                                 work_area.data(), &state, &settings...);
  return result == DclResult::kOk && state.Flush();
}

}  // namespace

bool LoadCompressionLibrary() { return AcquireLibrary() != nullptr; }

void UnloadCompressionLibrary() noexcept {
  const std::lock_guard lock(library_mutex);
  shared_library.reset();
}

bool CompressWithLibrary(ByteView input, CSFileBase& sink) {
  return RunEntry<ImplodeFunction>(kImplodeEntryName, kImplodeWorkSize, input, sink, kImplodeBinary,
                                   kImplodeWindowSize);
}

bool ExpandWithLibrary(ByteView input, CSFileBase& sink) {
  return RunEntry<ExplodeFunction>(kExplodeEntryName, kExplodeWorkSize, input, sink);
}

}  // namespace dictdriver
