/*
 * Maps function ids to the names shown in error messages, through one constant table and a linear
 * search.
 */
#include "formula/runtime/functions/finance/function_names.h"

#include <algorithm>
#include <iterator>

namespace dictdriver {
namespace {

using enum FLFunctionId;

// The name is a view of a string literal, which lasts as long as the program, so callers may keep
// it.
struct FunctionName {
  FLFunctionId id;
  TextView name;
};

// clang-format off
constexpr FunctionName kNames[] = {
    {kACCRINT, u"ACCRINT"}, {kACCRINTM, u"ACCRINTM"}, {kAmorDEGRC, u"AmorDEGRC"},
    {kAmorLINC, u"AmorLINC"}, {kCoupDayBS, u"CoupDayBS"}, {kCoupDays, u"CoupDays"},
    {kCoupDaysNC, u"CoupDaysNC"}, {kCoupNCD, u"CoupNCD"}, {kCoupNum, u"CoupNum"},
    {kCoupPCD, u"CoupPCD"}, {kCUMIPMT, u"CumIPMT"}, {kCUMPRINC, u"CumPRINC"},
    {kDAYS360, u"DAYS360"}, {kDB, u"DB"}, {kDDB, u"DDB"},
    {kDISC, u"DISC"}, {kDollarDE, u"DollarDE"}, {kDollarFR, u"DollarFR"},
    {kDuration, u"Duration"}, {kEffect, u"Effect"}, {kFV, u"FV"},
    {kFVSchedule, u"FVSchedule"}, {kIntRate, u"IntRate"}, {kIPmt, u"IPmt"},
    {kIRR, u"IRR"}, {kISPMT, u"ISPMT"}, {kMDuration, u"MDuration"},
    {kMIRR, u"MIRR"}, {kNominal, u"Nominal"}, {kNPer, u"NPer"},
    {kNPV, u"NPV"}, {kOddFPrice, u"OddFPrice"}, {kOddFYield, u"OddFYield"},
    {kOddLPrice, u"OddLPrice"}, {kOddLYield, u"OddLYield"}, {kPmt, u"Pmt"},
    {kPPmt, u"PPmt"}, {kPrice, u"Price"}, {kPriceDisc, u"PriceDisc"},
    {kPriceMat, u"PriceMat"}, {kPV, u"PV"}, {kRate, u"Rate"},
    {kReceived, u"Received"}, {kSLN, u"SLN"}, {kSYD, u"SYD"},
    {kTBillEq, u"TBillEq"}, {kTBillPrice, u"TBillPrice"}, {kTBillYield, u"TBillYield"},
    {kVDB, u"VDB"}, {kXIRR, u"XIRR"}, {kXNPV, u"XNPV"},
    {kYearFrac, u"YearFrac"}, {kYield, u"Yield"}, {kYieldDisc, u"YieldDisc"},
    {kYieldMat, u"YieldMat"},
};
// clang-format on

}  // namespace

// The rows may stand in any order, since the search compares each id in turn. The spelling comes
// from the table and not from the id, as with kCUMIPMT and CumIPMT. A function without a row gets
// an empty name, so a new one needs its row here.
TextView FinancialFunctionName(FLFunctionId id) {
  const auto* row = std::ranges::find(kNames, id, &FunctionName::id);
  return row == std::end(kNames) ? TextView() : row->name;
}

}  // namespace dictdriver
