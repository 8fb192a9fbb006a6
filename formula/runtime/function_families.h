// The functions of the library, one table for each source file. The dispatch joins them.
#pragma once

#include "formula/runtime/call.h"

namespace dictdriver {

FLFunctionFamily ChoiceFunctions();
FLFunctionFamily HostFunctions();
FLFunctionFamily MathFunctions();
FLFunctionFamily RangeFunctions();
FLFunctionFamily StatisticsFunctions();

// Dates.
FLFunctionFamily CalendarFunctions();
FLFunctionFamily DateConversionFunctions();
FLFunctionFamily CurrentDateFunctions();
FLFunctionFamily RelativeDateRangeFunctions();

// Finance.
FLFunctionFamily AnnuityFunctions();
FLFunctionFamily BondFunctions();
FLFunctionFamily CashFlowFunctions();
FLFunctionFamily CouponFunctions();
FLFunctionFamily DepreciationFunctions();
FLFunctionFamily DiscountFunctions();
FLFunctionFamily RateFunctions();

// Text.
FLFunctionFamily TextBuildingFunctions();
FLFunctionFamily CharacterFunctions();
FLFunctionFamily NumeralFunctions();
FLFunctionFamily SubstringFunctions();
FLFunctionFamily FormattingFunctions();

// The one id under which every user function is called.
FLFunctionFamily UserFunctions();

}  // namespace dictdriver
