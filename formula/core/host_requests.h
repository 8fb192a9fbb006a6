// The vocabulary in which the compiler asks a host for summaries, groups and special fields.
#pragma once

#include <cstdint>

#include "formula/core/host_object.h"

namespace dictdriver {

enum class FLSummaryOperation : uint32_t {
  kSum = 0,
  kAverage = 1,
  kVariance = 2,
  kStdDev = 3,
  kMaximum = 4,
  kMinimum = 5,
  kCount = 6,
  kPopulationVariance = 7,
  kPopulationStdDev = 8,
  kDistinctCount = 9,
  kCorrelation = 10,
  kCovariance = 11,
  kWeightedAverage = 12,
  kMedian = 13,
  kPthPercentile = 14,
  kNthLargest = 15,
  kNthSmallest = 16,
  kMode = 17,
  kNthMostFrequent = 18,
};

enum class FLSpecialFieldCode : uint32_t {
  kPrintDate = 0,
  kPrintTime = 1,
  kModificationDate = 2,
  kModificationTime = 3,
  kDataDate = 4,
  kDataTime = 5,
  kRecordNumber = 6,
  kPageNumber = 7,
  kGroupNumber = 8,
  kTotalPageCount = 9,
  kReportTitle = 10,
  kReportComments = 11,
  kRecordSelection = 12,
  kGroupSelection = 13,
  kFilename = 14,
  kFileAuthor = 15,
  kFileCreationDate = 16,
  kPageNofM = 17,
};

// The objects in these two are lent for the call.
struct FLSummaryRequest {
  FLHostGroup* group = nullptr;
  FLHostObject* field = nullptr;
  FLSummaryOperation operation = FLSummaryOperation::kSum;
  FLHostObject* second_field = nullptr;
  int32_t argument = 0;               // the N or the percentile
  FLHostGroup* base_group = nullptr;  // what a percentage is taken of
  bool is_percentage = false;
};

struct GroupConditionDescriptor {
  FLHostObject* field = nullptr;
  uint32_t condition = 0;
};

}  // namespace dictdriver
