/*
 * Builds the engine's parts for a host: the usage tracker first, then the compiler front and the
 * runtime front, each of which is handed this environment.
 */
#include "formula/compiler/engine_environment.h"

#include <new>

#include "formula/compiler/compiler_front.h"
#include "formula/runtime/runtime_front.h"
#include "tolib/compression.h"

namespace dictdriver {

FLEngineEnvironment::FLEngineEnvironment() : variable_allowance_(ExpansionLimit()) {}

FLEngineEnvironment::~FLEngineEnvironment() = default;

CSErrorCode FLEngineEnvironment::Init(FLVariableStore* store, const FLFormatOptions& options,
                                      bool thread_safe) {
  try {
    variable_store_ = store;
    SetFormatOptions(options);
    usage_tracker_ = std::make_unique<UFUsageTracker>(*this);
    // Leaves before either front exists, so after this failure their getters return null.
    if (const CSErrorCode code = usage_tracker_->Initialize(thread_safe); Failed(code)) return code;
    compiler_front_ = FLCompilerFront::Create(*this);
    runtime_front_ = std::make_unique<FLRuntimeFront>(*this);
    return CSErrorCode::kOk;
  } catch (const std::bad_alloc&) {
    // Running out of memory is the one exception turned into a code.
    return CSErrorCode::kOutOfMemory;
  }
}

}  // namespace dictdriver
