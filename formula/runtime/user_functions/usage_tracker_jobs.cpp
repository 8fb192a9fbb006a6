// The half of UFUsageTracker that serves hosts which save their formulas or run jobs.

#include <algorithm>
#include <utility>

#include "formula/core/host_environment.h"
#include "formula/runtime/user_functions/library_services.h"
#include "formula/runtime/user_functions/manager.h"
#include "formula/runtime/user_functions/morlane_library.h"
#include "formula/runtime/user_functions/usage_tracker.h"
#include "tolib/error_chain.h"
#include "tolib/text_compare.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

// "Twice" of "Number Twice (Number)".
TextView NameInDeclaration(TextView declaration) {
  // Without the trim, "Twice (Number)", which has no type before the name, would find its blank at
  // the end and give an empty name.
  const TextView head = TrimRightWhiteSpace(declaration.substr(0, declaration.find(u'(')));
  const size_t blank = head.find(u' ');
  return blank == TextView::npos ? head : head.substr(blank + 1);
}

// The first entry for a library wins: a later one whose name differs at most in case is dropped,
// its functions included.
void AddOnce(std::vector<UFUsedFunctionsInUFL>& libraries, UFUsedFunctionsInUFL library) {
  const bool listed = std::ranges::any_of(libraries, [&](const UFUsedFunctionsInUFL& other) {
    return CompareTextNoCase(other.library_name, library.library_name) == 0;
  });
  if (!listed && !library.function_names.empty()) libraries.push_back(std::move(library));
}

}  // namespace

// The manager's libraries go in first and so win over those of in_use_libraries_. On a failed
// status the libraries already read stay in the list and uses_number_words is not set.
CSErrorCode UFUsageTracker::ReadInUseLibraries(std::vector<UFUsedFunctionsInUFL>& libraries,
                                               bool& uses_number_words) const {
  const uint16_t count = UFGetNInUseLibraries();
  for (uint16_t n = 0; n < count; ++n) {
    UFLibraryBlock block{.size = sizeof(UFLibraryBlock)};
    uint16_t first_index = 0;
    const UFCallStatus status = MorlaneLibrary::Instance()->describe_library_in_use(n, &first_index, &block);
    if (status != UF_OK) return UFStatusToError(status);

    UFUsedFunctionsInUFL library{.library_name = CString(UpToNul({block.name, std::size(block.name)}))};
    // The block counts its functions from 0, while use counts run across libraries: with
    // first_index 7, function 2 of the block is index 9.
    for (size_t i = 0; i < block.function_count; ++i) {
      if (!IsInUse(first_index + i)) continue;
      library.function_names.emplace_back(NameInDeclaration(ViewOf(block.functions[i].declaration)));
    }
    AddOnce(libraries, std::move(library));
  }
  for (const UFUsedFunctionsInUFL& library : in_use_libraries_) AddOnce(libraries, library);
  uses_number_words = formula_count_ != 0;
  return CSErrorCode::kOk;
}

// Only the last name collected is remembered, so a library gets a single entry as long as no other
// collected library comes between its functions.
CSErrorCode UFUsageTracker::CollectLibraryFunctions(UFLibraryFunctionList& list) const {
  std::optional<CString> last_collected;
  for (size_t index = 0; index < use_counts_.size(); ++index) {
    if (!IsInUse(index)) continue;
    const UFFunctionInfo* info = UFGetFunctionInfo(index);
    if (!info) return SetError(CSErrorCode::kGeneralFailure);
    CString library_name = UFLoadModuleName(index);
    if (!info->keeps_job_state || library_name == last_collected) continue;
    if (const CSErrorCode code = AddLibraryFunctions(library_name, list); Failed(code)) return code;
    last_collected = std::move(library_name);
  }
  return CSErrorCode::kOk;
}

// An error of the environment leaves earlier entries in place, but success with a null result
// counts as out of memory and empties the list.
CSErrorCode UFUsageTracker::AddLibraryFunctions(TextView library_name, UFLibraryFunctionList& list) const {
  std::unique_ptr<FLLibraryFunctions> functions;
  if (const CSErrorCode code = environment_.GetLibraryFunctions(library_name, functions); Failed(code))
    return code;
  if (!functions) {
    list.clear();
    return SetError(CSErrorCode::kOutOfMemory);
  }
  list.push_back(std::move(functions));
  return CSErrorCode::kOk;
}

// The manager is told of the job even when collecting failed; the code is returned afterwards.
// Collecting appends to library_functions_, which EndJob empties, so the two calls belong in
// pairs.
CSErrorCode UFUsageTracker::StartJob(uint32_t job) {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  if (!manager) return CSErrorCode::kOk;
  const CSErrorCode code = CollectLibraryFunctions(library_functions_);
  manager->start_job(job);
  return code;
}

void UFUsageTracker::EndJob(uint32_t job) {
  library_functions_.clear();
  if (const MorlaneLibrary* manager = MorlaneLibrary::Instance()) manager->end_job(job);
}

// Makes new objects for the libraries that StartJob collected and renews them only once all exist.
// The list is empty after a failure. It must not be library_functions_ itself, which would be
// cleared before the loop reads it.
CSErrorCode UFUsageTracker::RenewLibraryFunctions(UFLibraryFunctionList& list, uint32_t argument) const {
  list.clear();
  UFLibraryFunctionList renewed;
  for (const auto& old : library_functions_) {
    if (const CSErrorCode code = AddLibraryFunctions(old->GetLibraryName(), renewed); Failed(code))
      return code;
  }
  for (const auto& functions : renewed) {
    if (const CSErrorCode code = functions->Renew(argument); Failed(code)) return code;
  }
  list = std::move(renewed);
  return CSErrorCode::kOk;
}

CSErrorCode UFUsageTracker::ForEachLibraryFunction(uint32_t argument, const UFLibraryFunctionList& list) {
  for (const auto& functions : list) {
    if (const CSErrorCode code = functions->Visit(argument); Failed(code)) return code;
  }
  return CSErrorCode::kOk;
}

}  // namespace dictdriver
