// The entry points of the user function manager. One lock serves them all, so a library is never called from
// two threads at once, whatever the host has promised.

#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "modules/userfunctions/declarations.h"
#include "modules/userfunctions/number_words.h"
#include "modules/userfunctions/registry.h"
#include "platform/contracts/user_functions.h"
#include "platform/path.h"

namespace dictdriver::userfunctions {
namespace {

constexpr uint32_t kVersion = 0x0100;
constexpr TextView kLibraryFolder = u"userfunctions";

// The driver's error codes.
constexpr uint32_t kReady = 0;
constexpr uint32_t kOutOfMemory = 14594;

constexpr auto kNoSuchFunction = static_cast<UFCallStatus>(UF_BAD_STRING_SUBSCRIPT + 1);

// Recursive, because a user function may call back into the host.
std::recursive_mutex mutex;
uint32_t clients = 0;
std::optional<Registry> registry;  // while there are clients

template <typename Result, typename Work>
Result WithRegistry(Result otherwise, Work work) {
  const std::scoped_lock lock(mutex);
  return registry ? work(*registry) : otherwise;
}

template <typename Result, typename Work>
Result WithFunction(uint16_t index, Result otherwise, Work work) {
  return WithRegistry(otherwise, [&](Registry& functions) {
    RegisteredFunction* function = functions.At(index);
    return function ? work(*function) : otherwise;
  });
}

char16_t* HandOut(TextView text) {
  auto copy = std::make_unique<char16_t[]>(text.size() + 1);
  text.copy(copy.get(), text.size());
  return copy.release();
}

template <typename Describe>
char16_t* HandOutTextOf(uint16_t index, Describe describe) {
  return WithFunction<char16_t*>(index, nullptr,
                                 [&](RegisteredFunction& function) { return HandOut(describe(function)); });
}

std::vector<LibraryInUse> LibrariesInUse() {
  return registry ? registry->LibrariesInUse() : std::vector<LibraryInUse>();
}

// Calls one hook of each library in use; stops at the first that fails.
template <typename Result, typename... Arguments>
UFCallStatus CallHooks(Result (*UFLibrary::*hook)(Arguments...), Arguments... arguments) {
  const std::scoped_lock lock(mutex);
  for (const LibraryInUse& in_use : LibrariesInUse()) {
    const auto call = in_use.library.description().*hook;
    if (!call) continue;
    if constexpr (std::is_void_v<Result>) {
      call(arguments...);
    } else if (const UFCallStatus status = call(arguments...); status != UF_OK) {
      return status;
    }
  }
  return UF_OK;
}

}  // namespace
}  // namespace dictdriver::userfunctions

using namespace dictdriver;
using namespace dictdriver::userfunctions;

uint32_t MorlaneInitialize(uint16_t /*thread_safe*/) try {
  const std::scoped_lock lock(mutex);
  if (!registry) {
    const CString own_path = platform::ModulePathOf(&clients);
    registry.emplace(platform::JoinPath(platform::FolderOf(own_path), kLibraryFolder));
  }
  ++clients;
  return kReady;
} catch (const std::bad_alloc&) {
  return kOutOfMemory;
}

void MorlaneTerminate() {
  const std::scoped_lock lock(mutex);
  if (clients > 0 && --clients == 0) registry.reset();
}

uint32_t MorlaneGetVersion() { return kVersion; }

uint32_t MorlaneGetNUserFunctions() {
  return WithRegistry<uint16_t>(0, [](Registry& functions) { return functions.function_count(); });
}

uint32_t MorlaneLookUpUF(const char16_t* name, uint16_t* index) {
  return WithRegistry(false, [&](Registry& functions) {
    const std::optional<uint16_t> found = functions.Find(ViewOf(name));
    if (found) *index = *found;
    return found.has_value();
  });
}

const UFFunctionInfo* MorlaneGetFunctionInfo(uint16_t index) {
  return WithFunction<UFFunctionInfo*>(index, nullptr,
                                       [](RegisteredFunction& function) { return &function.info; });
}

void MorlaneLoadUFText(uint16_t index, char16_t** text) {
  *text =
      HandOutTextOf(index, [](RegisteredFunction& function) { return DeclarationOf(function.definition); });
}

void MorlaneLoadUFModuleName(uint16_t index, char16_t** text) {
  *text = HandOutTextOf(index, [](RegisteredFunction& function) { return function.library.name(); });
}

void MorlaneLoadUFTemplate(uint16_t index, char16_t** text) {
  *text = HandOutTextOf(index, [](RegisteredFunction& function) { return TemplateOf(function.definition); });
}

void MorlaneFreeString(char16_t** text) {
  const std::unique_ptr<char16_t[]> taken_back(std::exchange(*text, nullptr));
}

void MorlaneUsingFunction(uint16_t index) {
  WithFunction<uint32_t>(index, 0, [](RegisteredFunction& function) { return ++function.use_count; });
}

void MorlaneNotUsingFunction(uint16_t index) {
  WithFunction<uint32_t>(index, 0, [](RegisteredFunction& function) {
    return function.use_count > 0 ? --function.use_count : 0;
  });
}

uint32_t MorlaneGetNInUseUFLs() {
  const std::scoped_lock lock(mutex);
  return LibrariesInUse().size();
}

UFCallStatus MorlaneGetNthInUseUFLInfo(uint16_t n, uint16_t* first_index, UFLibraryBlock* block) {
  const std::scoped_lock lock(mutex);
  const std::vector<LibraryInUse> in_use = LibrariesInUse();
  if (n >= in_use.size() || block->size < sizeof(UFLibraryBlock)) return UF_BAD_ARRAY_SUBSCRIPT;
  *first_index = in_use[n].first_index;
  in_use[n].library.Describe(*block);
  return UF_OK;
}

UFCallStatus MorlaneCallUFEntry(uint16_t index, UFCallRecord* call) {
  return WithFunction(index, kNoSuchFunction,
                      [&](RegisteredFunction& function) { return function.definition.call(call); });
}

uint32_t MorlaneCallUFMemCalc(uint16_t index, UFMemCalcRecord* room) {
  return WithFunction(index, kNoSuchFunction, [&](RegisteredFunction& function) {
    return function.definition.measure ? function.definition.measure(room) : UF_FAILED;
  });
}

void MorlaneErrorHandler(const UFCallRecord* call, UFCallStatus status, char16_t** text) {
  *text = status == UF_FAILED && call->failure_text ? HandOut(call->failure_text) : nullptr;
}

void MorlaneStartJob(uint32_t job) { CallHooks(&UFLibrary::start_job, job); }

void MorlaneEndJob(uint32_t job) { CallHooks(&UFLibrary::end_job, job); }

UFCallStatus MorlaneSaveUFLState(uint32_t job, uint32_t checkpoint, uint32_t context, uint32_t options) {
  return CallHooks(&UFLibrary::save_state, job, checkpoint, context, options);
}

UFCallStatus MorlaneRestoreUFLState(uint32_t job, uint32_t checkpoint, uint32_t context) {
  return CallHooks(&UFLibrary::restore_state, job, checkpoint, context);
}

uint32_t MorlaneGetQVToWordsDLLLoadStatus() { return kReady; }

HGLOBAL MorlaneTranslateNumberToWordsUnicode(double number, uint32_t decimals, UFWordsForm form) {
  const std::optional<CString> words = NumberInWords(number, decimals, form);
  if (!words) return nullptr;
  HGLOBAL block = GlobalAlloc((words->size() + 1) * sizeof(char16_t));
  if (block) words->copy(static_cast<char16_t*>(GlobalLock(block)), words->size());
  return block;
}
