#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text.h"
#include "tolib/error_code.h"

namespace dictdriver {

class FLHostEnvironment;
class FLLibraryFunctions;

using UFLibraryFunctionList = std::vector<std::unique_ptr<FLLibraryFunctions>>;

// A user function library, and those of its functions that formulas use.
struct UFUsedFunctionsInUFL {
  CString library_name;
  std::vector<CString> function_names;
};

// Keeps the user function manager running for one environment, and counts what that environment's formulas
// use.
class UFUsageTracker {
 public:
  explicit UFUsageTracker(FLHostEnvironment& environment);
  ~UFUsageTracker();
  UFUsageTracker(const UFUsageTracker&) = delete;
  UFUsageTracker& operator=(const UFUsageTracker&) = delete;

  // Loads the manager if nobody has yet, and starts it. Call once.
  CSErrorCode Initialize(bool thread_safe);

  // A formula starts or stops using a function. Indexes that name none are ignored.
  void UsingFunction(uint16_t index);
  void NotUsingFunction(uint16_t index);

  // A formula starts or stops writing numbers in words.
  void IncrementFormulaCount();
  void DecrementFormulaCount();

  // Tells which libraries the host's formulas used when they were saved, whether or not those are installed.
  void SetInUseLibraries(std::vector<UFUsedFunctionsInUFL> libraries);

  // The library among those that has a function of that name.
  std::optional<CString> FindLibraryOfFunction(TextView name) const;

  // Adds the libraries in use now, then those of SetInUseLibraries, to `libraries`; each name only once.
  CSErrorCode ReadInUseLibraries(std::vector<UFUsedFunctionsInUFL>& libraries, bool& uses_number_words) const;

  // Adds the host's object for each library whose state-keeping functions are in use.
  CSErrorCode CollectLibraryFunctions(UFLibraryFunctionList& list) const;

  // A job holds those objects from its start to its end.
  CSErrorCode StartJob(uint32_t job);
  void EndJob(uint32_t job);

  // Fills `list` with new objects for the libraries of the running job, each of which is renewed with
  // `argument`. On an error the list is empty.
  CSErrorCode RenewLibraryFunctions(UFLibraryFunctionList& list, uint32_t argument) const;

  // Visits each object of `list`; stops at the first error.
  static CSErrorCode ForEachLibraryFunction(uint32_t argument, const UFLibraryFunctionList& list);

 private:
  bool IsInUse(size_t index) const { return index < use_counts_.size() && use_counts_[index] > 0; }
  CSErrorCode AddLibraryFunctions(TextView library_name, UFLibraryFunctionList& list) const;

  FLHostEnvironment& environment_;
  bool started_ = false;
  std::vector<uint32_t> use_counts_;  // by function index
  uint32_t formula_count_ = 0;
  UFLibraryFunctionList library_functions_;
  std::vector<UFUsedFunctionsInUFL> in_use_libraries_;
};

}  // namespace dictdriver
