#pragma once

#include <memory>

#include "formula/core/host_environment.h"
#include "formula/runtime/user_functions/usage_tracker.h"

namespace dictdriver {

// The environment from which hosts derive: it owns the engine's three long-lived parts.
class FLEngineEnvironment : public FLHostEnvironment {
 public:
  FLEngineEnvironment();
  ~FLEngineEnvironment() override;

  // Call once; an environment for which it fails is good only to be destroyed. `store` stays the host's.
  // The flag goes to the manager of user function libraries, which the first environment loads.
  CSErrorCode Init(FLVariableStore* store, const FLFormatOptions& options, bool thread_safe);

  FLCompilerFront* GetCompilerFront() final { return compiler_front_.get(); }
  FLRuntimeFront* GetRuntimeFront() final { return runtime_front_.get(); }
  UFUsageTracker* GetUsageTracker() final { return usage_tracker_.get(); }
  FLVariableStore* GetVariableStore() final { return variable_store_; }
  // As much as the setting ExpansionLimit allows a dictionary's model.
  FLVariableAllowance* GetVariableAllowance() final { return &variable_allowance_; }

  // As UFUsageTracker's, after Init.
  void SetInUseLibraries(std::vector<UFUsedFunctionsInUFL> libraries) {
    usage_tracker_->SetInUseLibraries(std::move(libraries));
  }
  CSErrorCode ReadInUseLibraries(std::vector<UFUsedFunctionsInUFL>& libraries,
                                 bool& uses_number_words) const {
    return usage_tracker_->ReadInUseLibraries(libraries, uses_number_words);
  }

 private:
  FLVariableAllowance variable_allowance_;  // first, so that it outlives every value
  FLVariableStore* variable_store_ = nullptr;
  std::unique_ptr<UFUsageTracker> usage_tracker_;
  std::unique_ptr<FLRuntimeFront> runtime_front_;
  std::unique_ptr<FLCompilerFront> compiler_front_;
};

}  // namespace dictdriver
