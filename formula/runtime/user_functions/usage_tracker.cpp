#include "formula/runtime/user_functions/usage_tracker.h"

#include <algorithm>
#include <utility>

#include "formula/core/host_environment.h"
#include "formula/runtime/user_functions/manager.h"
#include "formula/runtime/user_functions/morlane_library.h"

namespace dictdriver {

UFUsageTracker::UFUsageTracker(FLHostEnvironment& environment) : environment_(environment) {}

UFUsageTracker::~UFUsageTracker() {
  const MorlaneLibrary* manager = MorlaneLibrary::Instance();
  if (manager && started_) manager->terminate();
}

CSErrorCode UFUsageTracker::Initialize(bool thread_safe) {
  if (const CSErrorCode code = MorlaneLibrary::LoadInstance(); Failed(code)) return code;
  if (const CSErrorCode code{MorlaneLibrary::Instance()->initialize(thread_safe)}; Failed(code)) return code;
  started_ = true;
  use_counts_.resize(UFGetNUserFunctions());
  return CSErrorCode::kOk;
}

void UFUsageTracker::UsingFunction(uint16_t index) {
  if (index >= use_counts_.size()) return;
  ++use_counts_[index];
  if (const MorlaneLibrary* manager = MorlaneLibrary::Instance()) manager->using_function(index);
}

void UFUsageTracker::NotUsingFunction(uint16_t index) {
  if (!IsInUse(index)) return;
  --use_counts_[index];
  if (const MorlaneLibrary* manager = MorlaneLibrary::Instance()) manager->not_using_function(index);
}

void UFUsageTracker::IncrementFormulaCount() { ++formula_count_; }

void UFUsageTracker::DecrementFormulaCount() {
  if (formula_count_ > 0) --formula_count_;
}

void UFUsageTracker::SetInUseLibraries(std::vector<UFUsedFunctionsInUFL> libraries) {
  in_use_libraries_ = std::move(libraries);
}

std::optional<CString> UFUsageTracker::FindLibraryOfFunction(TextView name) const {
  const auto has_the_name = [&](const CString& other) { return EqualsIgnoringAsciiCase(name, other); };
  for (const UFUsedFunctionsInUFL& library : in_use_libraries_) {
    if (std::ranges::any_of(library.function_names, has_the_name)) return library.library_name;
  }
  return std::nullopt;
}

}  // namespace dictdriver
