// The interface of the user function manager, the module through which formulas reach user function
// libraries. It numbers their functions from 0, describes and runs them, and writes numbers in words.
// An entry point that allocates may throw std::bad_alloc.
#pragma once

#include <cstdint>

#include "dictdriver/automation.h"
#include "dictdriver/user_functions.h"

namespace dictdriver {

inline constexpr char16_t kUserFunctionManagerFile[] = u"morlane.dll";

// Owned by the manager, and valid for as long as it is initialised.
struct UFFunctionInfo {
  UFResultType result_type;
  uint16_t parameter_count;
  UFArgumentType parameter_types[UF_MAX_PARAMETERS];
  bool needs_printing_time;
  bool keeps_job_state;
  bool calculates_memory;  // MorlaneCallUFMemCalc is worth asking
};

struct UFFunctionEntry {
  const char16_t* declaration;  // "Number Twice (Number)"
};

// Describes one library. The caller sets `size`; the entries belong to the manager.
struct UFLibraryBlock {
  uint16_t size;
  uint16_t function_count;
  const UFFunctionEntry* functions;
  char16_t name[256];
};

// How a number is spelled; the examples are 1125.5 with two decimals.
enum class UFWordsForm : uint32_t {
  kCheque = 0,    // one thousand one hundred twenty-five and 50 / 100
  kTitle = 1,     // One Thousand One Hundred Twenty-Five and 50 / 100
  kCapitals = 2,  // ONE THOUSAND ONE HUNDRED TWENTY-FIVE AND 50 / 100
};

}  // namespace dictdriver

extern "C" {

// Calls nest; each one that answers 0 is paired with one MorlaneTerminate.
DB_EXPORT uint32_t MorlaneInitialize(uint16_t thread_safe);
DB_EXPORT void MorlaneTerminate();
DB_EXPORT uint32_t MorlaneGetVersion();

DB_EXPORT uint32_t MorlaneGetNUserFunctions();
// Names are matched without regard to case. Answers non-zero when there is such a function.
DB_EXPORT uint32_t MorlaneLookUpUF(const char16_t* name, uint16_t* index);
// Null when there is no such function.
DB_EXPORT const dictdriver::UFFunctionInfo* MorlaneGetFunctionInfo(uint16_t index);

// A function's declaration, the name of its library, and an empty call of it. Each text may be null, and is
// given back with MorlaneFreeString.
DB_EXPORT void MorlaneLoadUFText(uint16_t index, char16_t** text);
DB_EXPORT void MorlaneLoadUFModuleName(uint16_t index, char16_t** text);
DB_EXPORT void MorlaneLoadUFTemplate(uint16_t index, char16_t** text);
DB_EXPORT void MorlaneFreeString(char16_t** text);

// A library is in use while a formula uses one of its functions.
DB_EXPORT void MorlaneUsingFunction(uint16_t index);
DB_EXPORT void MorlaneNotUsingFunction(uint16_t index);
DB_EXPORT uint32_t MorlaneGetNInUseUFLs();
DB_EXPORT UFCallStatus MorlaneGetNthInUseUFLInfo(uint16_t n, uint16_t* first_index,
                                                 dictdriver::UFLibraryBlock* block);

DB_EXPORT UFCallStatus MorlaneCallUFEntry(uint16_t index, UFCallRecord* call);
// Answers 0 when the limits in `room` were filled.
DB_EXPORT uint32_t MorlaneCallUFMemCalc(uint16_t index, UFMemCalcRecord* room);
// Why `call` ended with UF_FAILED. The text may be null, and is given back with MorlaneFreeString.
DB_EXPORT void MorlaneErrorHandler(const UFCallRecord* call, UFCallStatus status, char16_t** text);

// These reach the libraries that are in use.
DB_EXPORT void MorlaneStartJob(uint32_t job);
DB_EXPORT void MorlaneEndJob(uint32_t job);
DB_EXPORT UFCallStatus MorlaneSaveUFLState(uint32_t job, uint32_t checkpoint, uint32_t context,
                                           uint32_t options);
DB_EXPORT UFCallStatus MorlaneRestoreUFLState(uint32_t job, uint32_t checkpoint, uint32_t context);

// 0 when numbers can be written in words, otherwise an error code.
DB_EXPORT uint32_t MorlaneGetQVToWordsDLLLoadStatus();
// A zero-terminated text, which the caller frees; null on failure.
DB_EXPORT HGLOBAL MorlaneTranslateNumberToWordsUnicode(double number, uint32_t decimals,
                                                       dictdriver::UFWordsForm form);
}
