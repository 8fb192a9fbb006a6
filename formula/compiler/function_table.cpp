#include "formula/compiler/function_table.h"

#include <algorithm>

namespace dictdriver {
namespace {

using enum FLFunctionId;
using enum FLValueType;
using enum Parameter;

constexpr Parameter N = kNumberValue;
constexpr Parameter I = kCountValue;
constexpr Parameter M = kAmount;
constexpr Parameter B = kTruth;
constexpr Parameter S = kText;
constexpr Parameter D = kDayValue;
constexpr Parameter DT = kMoment;
constexpr Parameter MA = kAmounts;
constexpr Parameter DA = kMoments;
constexpr Parameter SA = kTexts;
constexpr Parameter X = kAnyValue;

constexpr FLValueType kAsFirst = FunctionSignature::kTypeOfFirstArgument;
constexpr FLValueType kByRule = kNone;
constexpr ParameterList kAnyCount = {.is_open = true};

// Each row: id, names, result, {parameters, how many of them may be left out}.
constexpr FunctionSignature kFunctions[] = {
    // Evaluation times and the state of the record.
    {kBeforeReadingRecords, {u"BeforeReadingRecords"}, kNumber},
    {kWhileReadingRecords, {u"WhileReadingRecords"}, kNumber},
    {kWhilePrintingRecords, {u"WhilePrintingRecords"}, kNumber},
    {kEvaluateAfter, {u"EvaluateAfter"}, kNumber, {{X}}},
    {kPreviousValue, {}, kAsFirst, {{X}}},
    {kNextValue, {}, kAsFirst, {{X}}},
    {kPreviousIsNull, {u"PreviousIsNull"}, kBoolean, {{X}}},
    {kIsNull, {u"IsNull"}, kBoolean, {{X}}},
    {kNextIsNull, {u"NextIsNull"}, kBoolean, {{X}}},
    {kInRepeatedGroupHeader, {u"InRepeatedGroupHeader"}, kBoolean},
    {kOnFirstRecord, {u"OnFirstRecord"}, kBoolean},
    {kOnLastRecord, {u"OnLastRecord"}, kBoolean},
    {kDrillDownGroupLevel, {u"DrillDownGroupLevel"}, kNumber},

    // Mathematics.
    {kRemainder, {u"Remainder"}, kAsFirst, {{M, X}}},
    {kAbs, {u"Abs"}, kAsFirst, {{M}}},
    {kInt, {u"Int"}, kAsFirst, {{M}}},
    {kSgn, {u"Sgn"}, kNumber, {{M}}},
    {kSin, {u"Sin"}, kNumber, {{N}}},
    {kCos, {u"Cos"}, kNumber, {{N}}},
    {kTan, {u"Tan"}, kNumber, {{N}}},
    {kAtn, {u"Atn"}, kNumber, {{N}}},
    {kSqr, {u"Sqr"}, kNumber, {{N}}},
    {kExp, {u"Exp"}, kNumber, {{N}}},
    {kLog, {u"Log"}, kNumber, {{N}}},
    {kRnd, {u"Rnd"}, kNumber, {{N}, 1}},

    // Finance.
    {kRoman, {u"Roman"}, kString, {{N, N}, 1}},
    {kDDB, {u"DDB"}, kNumber, {{M, M, N, N, N}, 1}},
    {kFV, {u"FV"}, kNumber, {{N, N, M, M, N}, 2}},
    {kIPmt, {u"IPmt"}, kNumber, {{N, N, N, M, M, N}, 2}},
    {kIRR, {u"IRR"}, kNumber, {{MA, N}, 1}},
    {kMIRR, {u"MIRR"}, kNumber, {{MA, N, N}}},
    {kNPer, {u"NPer"}, kNumber, {{N, M, M, M, N}, 2}},
    {kNPV, {u"NPV"}, kNumber, {{N, MA}}},
    {kPmt, {u"Pmt"}, kNumber, {{N, N, M, M, N}, 2}},
    {kPPmt, {u"PPmt"}, kNumber, {{N, N, N, M, M, N}, 2}},
    {kPV, {u"PV"}, kNumber, {{N, N, M, M, N}, 2}},
    {kRate, {u"Rate"}, kNumber, {{N, M, M, M, N, N}, 3}},
    {kSLN, {u"SLN"}, kNumber, {{M, M, N}}},
    {kDB, {u"DB"}, kNumber, {{M, M, N, N, N}, 1}},
    {kEffect, {u"Effect"}, kNumber, {{N, N}}},
    {kNominal, {u"Nominal"}, kNumber, {{N, N}}},
    {kCUMIPMT, {u"CUMIPMT"}, kNumber, {{N, N, M, N, N, N}}},
    {kCUMPRINC, {u"CUMPRINC"}, kNumber, {{N, N, M, N, N, N}}},
    {kFVSchedule, {u"FVSchedule"}, kNumber, {{M, kNumbers}}},
    {kIntRate, {u"IntRate"}, kNumber, {{D, D, M, M, N}, 1}},
    {kCoupDayBS, {u"CoupDayBS"}, kNumber, {{D, D, N, N}, 1}},
    {kCoupDaysNC, {u"CoupDaysNC"}, kNumber, {{D, D, N, N}, 1}},
    {kCoupDays, {u"CoupDays"}, kNumber, {{D, D, N, N}, 1}},
    {kCoupNCD, {u"CoupNCD"}, kDate, {{D, D, N}}},
    {kCoupPCD, {u"CoupPCD"}, kDate, {{D, D, N}}},
    {kCoupNum, {u"CoupNum"}, kNumber, {{D, D, N}}},
    {kDollarFR, {u"DollarFR"}, kNumber, {{N, N}}},
    {kDollarDE, {u"DollarDE"}, kNumber, {{N, N}}},
    {kISPMT, {u"ISPMT"}, kNumber, {{N, N, N, M}}},
    {kXIRR, {u"XIRR"}, kNumber, {{MA, DA, N}, 1}},
    {kXNPV, {u"XNPV"}, kNumber, {{N, MA, DA}}},
    {kDISC, {u"DISC"}, kNumber, {{D, D, M, M, N}, 1}},
    {kTBillEq, {u"TBillEq"}, kNumber, {{D, D, N}}},
    {kTBillPrice, {u"TBillPrice"}, kNumber, {{D, D, N}}},
    {kTBillYield, {u"TBillYield"}, kNumber, {{D, D, M}}},
    {kACCRINT, {u"ACCRINT"}, kNumber, {{D, D, D, N, M, N, N}, 1}},
    {kACCRINTM, {u"ACCRINTM"}, kNumber, {{D, D, N, M, N}, 1}},
    {kDAYS360, {u"DAYS360"}, kNumber, {{D, D, B}, 1}},
    {kReceived, {u"Received"}, kNumber, {{D, D, M, N, N}, 1}},
    {kDuration, {u"Duration"}, kNumber, {{D, D, N, N, N, N}, 1}},
    {kMDuration, {u"MDuration"}, kNumber, {{D, D, N, N, N, N}, 1}},
    {kPrice, {u"Price"}, kNumber, {{D, D, N, N, M, N, N}, 1}},
    {kPriceDisc, {u"PriceDisc"}, kNumber, {{D, D, N, M, N}, 1}},
    {kPriceMat, {u"PriceMat"}, kNumber, {{D, D, D, N, N, N}, 1}},
    {kYield, {u"Yield"}, kNumber, {{D, D, N, M, M, N, N}, 1}},
    {kYieldDisc, {u"YieldDisc"}, kNumber, {{D, D, M, M, N}, 1}},
    {kYieldMat, {u"YieldMat"}, kNumber, {{D, D, D, N, M, N}, 1}},
    {kYearFrac, {u"YearFrac"}, kNumber, {{D, D, N}, 1}},
    {kAmorLINC, {u"AmorLINC"}, kNumber, {{M, D, D, M, N, N, N}, 1}},
    {kAmorDEGRC, {u"AmorDEGRC"}, kNumber, {{M, D, D, M, N, N, N}, 1}},
    {kVDB, {u"VDB"}, kNumber, {{M, M, N, N, N, N, B}, 2}},
    {kOddFPrice, {u"OddFPrice"}, kNumber, {{D, D, D, D, N, N, M, N, N}, 1}},
    {kOddFYield, {u"OddFYield"}, kNumber, {{D, D, D, D, N, M, M, N, N}, 1}},
    {kOddLPrice, {u"OddLPrice"}, kNumber, {{D, D, D, N, N, M, N, N}, 1}},
    {kOddLYield, {u"OddLYield"}, kNumber, {{D, D, D, N, M, M, N, N}, 1}},
    {kSYD, {u"SYD"}, kNumber, {{M, M, N, N}}},

    // Choices, rounding and range bounds.
    {kChoose, {u"Choose"}, kByRule, kAnyCount},
    {kIIf, {u"IIf"}, kByRule, {{B, X, X}}},
    {kSwitch, {u"Switch"}, kByRule, kAnyCount},
    {kMakeArray, {u"MakeArray"}, kByRule, kAnyCount},
    {kRound, {u"Round"}, kAsFirst, {{M, I}, 1}},
    {kTruncate, {u"Truncate", u"Fix"}, kAsFirst, {{M, I}, 1}},
    {kHasLowerBound, {u"HasLowerBound"}, kBoolean, {{X}}},
    {kHasUpperBound, {u"HasUpperBound"}, kBoolean, {{X}}},
    {kIncludesLowerBound, {u"IncludesLowerBound"}, kBoolean, {{X}}},
    {kIncludesUpperBound, {u"IncludesUpperBound"}, kBoolean, {{X}}},

    // Statistics and summaries.
    {kSum, {u"Sum"}, kByRule, {{X, X, X}, 2}},
    {kAverage, {u"Average"}, kByRule, {{X, X, X}, 2}},
    {kStdDev, {u"StdDev"}, kByRule, {{X, X, X}, 2}},
    {kPopulationStdDev, {u"PopulationStdDev"}, kByRule, {{X, X, X}, 2}},
    {kVariance, {u"Variance"}, kByRule, {{X, X, X}, 2}},
    {kPopulationVariance, {u"PopulationVariance"}, kByRule, {{X, X, X}, 2}},
    {kMaximum, {u"Maximum"}, kByRule, {{X, X, X}, 2}},
    {kMinimum, {u"Minimum"}, kByRule, {{X, X, X}, 2}},
    {kCount, {u"Count"}, kByRule, {{X, X, X}, 2}},
    {kDistinctCount, {u"DistinctCount"}, kByRule, {{X, X, X}, 2}},
    {kCorrelation, {u"Correlation"}, kByRule, {{X, X, X, X}, 2}},
    {kCovariance, {u"Covariance"}, kByRule, {{X, X, X, X}, 2}},
    {kWeightedAverage, {u"WeightedAverage"}, kByRule, {{X, X, X, X}, 2}},
    {kMedian, {u"Median"}, kByRule, {{X, X, X}, 2}},
    {kPthPercentile, {u"PthPercentile"}, kByRule, {{X, X, X, X}, 2}},
    {kNthLargest, {u"NthLargest"}, kByRule, {{X, X, X, X}, 2}},
    {kNthSmallest, {u"NthSmallest"}, kByRule, {{X, X, X, X}, 2}},
    {kMode, {u"Mode"}, kByRule, {{X, X, X}, 2}},
    {kNthMostFrequent, {u"NthMostFrequent"}, kByRule, {{X, X, X, X}, 2}},
    {kPercentOfSum, {u"PercentOfSum"}, kByRule, {{X, X, X, X, X}, 4}},
    {kPercentOfAverage, {u"PercentOfAverage"}, kByRule, {{X, X, X, X, X}, 4}},
    {kPercentOfMaximum, {u"PercentOfMaximum"}, kByRule, {{X, X, X, X, X}, 4}},
    {kPercentOfMinimum, {u"PercentOfMinimum"}, kByRule, {{X, X, X, X, X}, 4}},
    {kPercentOfCount, {u"PercentOfCount"}, kByRule, {{X, X, X, X, X}, 4}},
    {kPercentOfDistinctCount, {u"PercentOfDistinctCount"}, kByRule, {{X, X, X, X, X}, 4}},

    // Dates and times.
    {kCDate, {u"CDate", u"DateValue"}, kDate, {{X, X, X}, 2}},
    {kCTime, {u"CTime", u"TimeValue"}, kTime, {{X, X, X}, 2}},
    {kCDateTime, {u"CDateTime", u"DateTimeValue"}, kDateTime, {{X, X, X, X, X, X}, 5}},
    {kIsDate, {u"IsDate"}, kBoolean, {{kNumberOrText}}},
    {kIsTime, {u"IsTime"}, kBoolean, {{kNumberOrText}}},
    {kIsDateTime, {u"IsDateTime"}, kBoolean, {{kNumberOrText}}},
    {kMonthName, {u"MonthName"}, kString, {{N, B}, 1}},
    {kWeekdayName, {u"WeekdayName"}, kString, {{N, B, N}, 2}},
    {kDateAdd, {u"DateAdd"}, kDateTime, {{S, N, DT}}},
    {kDateDiff, {u"DateDiff"}, kNumber, {{S, DT, DT, N}, 1}},
    {kDatePart, {u"DatePart"}, kNumber, {{S, DT, N, N}, 2}},
    {kDateSerial, {u"DateSerial"}, kDate, {{N, N, N}}},
    {kTimeSerial, {u"TimeSerial"}, kTime, {{N, N, N}}},
    {kTimer, {u"Timer"}, kNumber},
    {kHour, {u"Hour"}, kNumber, {{kTimeOfDay}}},
    {kMinute, {u"Minute"}, kNumber, {{kTimeOfDay}}},
    {kSecond, {u"Second"}, kNumber, {{kTimeOfDay}}},
    {kCurrentTime, {u"CurrentTime", u"PrintTime"}, kTime},
    {kCurrentDate, {u"CurrentDate", u"Today", u"PrintDate"}, kDate},
    {kCurrentDateTime, {u"CurrentDateTime"}, kDateTime},
    {kYear, {u"Year"}, kNumber, {{D}}},
    {kMonth, {u"Month"}, kNumber, {{D}}},
    {kDay, {u"Day"}, kNumber, {{D}}},
    {kDayOfWeek, {u"DayOfWeek", u"Weekday"}, kNumber, {{D, N}, 1}},

    // Text.
    {kLength, {u"Length", u"Len"}, kNumber, {{kOnlyText}}},
    {kTrimLeft, {u"TrimLeft", u"LTrim"}, kString, {{S}}},
    {kTrimRight, {u"TrimRight", u"RTrim"}, kString, {{S}}},
    {kUpperCase, {u"UpperCase", u"UCase"}, kString, {{S}}},
    {kLowerCase, {u"LowerCase", u"LCase"}, kString, {{S}}},
    {kProperCase, {u"ProperCase"}, kString, {{S}}},
    {kIsNumeric, {u"IsNumeric", u"NumericText"}, kBoolean, {{S}}},
    {kToNumber, {u"ToNumber", u"CDbl"}, kNumber, {{kNumberSource}}},
    {kCCur, {u"CCur"}, kCurrency, {{kCurrencySource}}},
    {kToText, {u"ToText", u"CStr"}, kString, {{X, X, X, X, X}, 4}},
    {kCBool, {u"CBool"}, kBoolean, {{M}}},
    {kToWords, {u"ToWords"}, kString, {{M, I, I}, 2}},
    {kReplicateString, {u"ReplicateString"}, kString, {{S, I}}},
    {kMid, {u"Mid"}, kString, {{S, N, N}, 1}},
    {kInStr, {u"InStr"}, kNumber, {{X, X, X, X}, 2}},
    {kSpace, {u"Space"}, kString, {{N}}},
    {kStrCmp, {u"StrCmp"}, kNumber, {{S, S, N}, 1}},
    {kTrim, {u"Trim"}, kString, {{S}}},
    {kLeft, {u"Left"}, kString, {{S, N}}},
    {kRight, {u"Right"}, kString, {{S, N}}},
    {kFilter, {u"Filter"}, kStringArray, {{SA, S, B, N}, 2}},
    {kReplace, {u"Replace"}, kString, {{S, S, S, N, N, N}, 3}},
    {kJoin, {u"Join"}, kString, {{SA, S}, 1}},
    {kSplit, {u"Split"}, kStringArray, {{S, S, N, N}, 3}},
    {kUBound, {u"UBound"}, kNumber, {{kAnyArray}}},
    {kInStrRev, {u"InStrRev"}, kNumber, {{S, S, N, N}, 2}},
    {kStrReverse, {u"StrReverse"}, kString, {{S}}},
    {kVal, {u"Val"}, kNumber, {{S}}},
    {kChr, {u"Chr"}, kString, {{N}}},
    {kChrW, {u"ChrW"}, kString, {{N}}},
    {kAsc, {u"Asc"}, kNumber, {{S}}},
    {kAscW, {u"AscW"}, kNumber, {{S}}},

    // Business days and relative date ranges.
    {kNextNBusinessDays, {u"NextNBusinessDays"}, kDateArray, {{kOnlyNumber}}},
    {kIsBusinessDay, {u"IsBusinessDay"}, kBoolean, {{kOnlyDate}}},
    {kWeekToDateFromSun, {u"WeekToDateFromSun"}, kDateRange},
    {kMonthToDate, {u"MonthToDate"}, kDateRange},
    {kYearToDate, {u"YearToDate"}, kDateRange},
    {kLast7Days, {u"Last7Days"}, kDateRange},
    {kLast4WeeksToSun, {u"Last4WeeksToSun"}, kDateRange},
    {kLastFullWeek, {u"LastFullWeek"}, kDateRange},
    {kLastFullMonth, {u"LastFullMonth"}, kDateRange},
    {kAllDatesToToday, {u"AllDatesToToday"}, kDateRange},
    {kAllDatesToYesterday, {u"AllDatesToYesterday"}, kDateRange},
    {kAllDatesFromToday, {u"AllDatesFromToday"}, kDateRange},
    {kAllDatesFromTomorrow, {u"AllDatesFromTomorrow"}, kDateRange},
    {kAged0To30Days, {u"Aged0To30Days"}, kDateRange},
    {kAged31To60Days, {u"Aged31To60Days"}, kDateRange},
    {kAged61To90Days, {u"Aged61To90Days"}, kDateRange},
    {kOver90Days, {u"Over90Days"}, kDateRange},
    {kNext30Days, {u"Next30Days"}, kDateRange},
    {kNext31To60Days, {u"Next31To60Days"}, kDateRange},
    {kNext61To90Days, {u"Next61To90Days"}, kDateRange},
    {kNext91To365Days, {u"Next91To365Days"}, kDateRange},
    {kCalendar1stQtr, {u"Calendar1stQtr"}, kDateRange},
    {kCalendar2ndQtr, {u"Calendar2ndQtr"}, kDateRange},
    {kCalendar3rdQtr, {u"Calendar3rdQtr"}, kDateRange},
    {kCalendar4thQtr, {u"Calendar4thQtr"}, kDateRange},
    {kCalendar1stHalf, {u"Calendar1stHalf"}, kDateRange},
    {kCalendar2ndHalf, {u"Calendar2ndHalf"}, kDateRange},
    {kLastYearMTD, {u"LastYearMTD"}, kDateRange},
    {kLastYearYTD, {u"LastYearYTD"}, kDateRange},

    // Colours.
    {kColor, {u"Color", u"RGB"}, kNumber, {{N, N, N}}},

    // What only the host knows.
    {kDefaultAttribute, {u"DefaultAttribute"}, kByRule},
    {kCurrentFieldValue, {u"CurrentFieldValue"}, kByRule},
    {kGridRowColumnValue, {u"GridRowColumnValue"}, kByRule, {{X}}},
    {kModificationDate, {u"ModificationDate"}, kByRule},
    {kModificationTime, {u"ModificationTime"}, kByRule},
    {kDataDate, {u"DataDate"}, kByRule},
    {kDataTime, {u"DataTime"}, kByRule},
    {kPageNumber, {u"PageNumber"}, kByRule},
    {kTotalPageCount, {u"TotalPageCount"}, kByRule},
    {kRecordNumber, {u"RecordNumber"}, kByRule},
    {kGroupNumber, {u"GroupNumber"}, kByRule},
    {kReportTitle, {u"ReportTitle"}, kByRule},
    {kReportComments, {u"ReportComments"}, kByRule},
    {kGroupName, {u"GroupName"}, kByRule, {{X, X}, 1}},
    {kRecordSelection, {u"RecordSelection"}, kByRule},
    {kGroupSelection, {u"GroupSelection"}, kByRule},
    {kFilename, {u"Filename"}, kByRule},
    {kFileAuthor, {u"FileAuthor"}, kByRule},
    {kFileCreationDate, {u"FileCreationDate"}, kByRule},
    {kPageNofM, {u"PageNofM"}, kByRule},
    {kIsAlertEnabled, {u"IsAlertEnabled"}, kBoolean, {{X}}},
    {kIsAlertTriggered, {u"IsAlertTriggered"}, kBoolean, {{X}}},
    {kAlertMessage, {u"AlertMessage"}, kString, {{X}}},

    // Functions that are declared elsewhere.
    {kUserFunction, {}, kByRule, kAnyCount},
    {kCustomFunction, {}, kByRule, kAnyCount},
};
static_assert(std::ranges::is_sorted(kFunctions, {}, &FunctionSignature::id));

}  // namespace

std::span<const FunctionSignature> FunctionSignatures() { return kFunctions; }

const FunctionSignature* FindFunctionSignature(FLFunctionId id) {
  const FunctionSignature* found = std::ranges::lower_bound(kFunctions, id, {}, &FunctionSignature::id);
  return found != std::end(kFunctions) && found->id == id ? found : nullptr;
}

}  // namespace dictdriver
