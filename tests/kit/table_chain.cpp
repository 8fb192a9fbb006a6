/*
 * Builds a dictionary whose tables depend on one another through their formulas, for a chain of
 * chosen length and ending. With length 2, one mention and the step " + 1", F0 is "{T1.F} + 1" and
 * F1, ending in the source, adds 1 to x; where x is 1, T1.F is 2 and T0.F is 3.
 */
#include "tests/kit/table_chain.h"

namespace dictdriver::kit {
namespace {

CString TableName(int number) { return u"T" + IntegerText(number); }

CString LastText(const TablePlan& source, ChainEnd end, TextView step) {
  switch (end) {
    case ChainEnd::kField: return u'{' + source.name + u".x}" + CString(step);
    // The missing operand is what stops it compiling, so the step is left off: " + 1" after it
    // could complete the expression.
    case ChainEnd::kBroken: return u"1 +";
    case ChainEnd::kCycle: return u"{T0.F}" + CString(step);
  }
  return {};
}

}  // namespace

DictionaryBuilder TableChain(const TablePlan& source, int length, ChainEnd end, TextView step, int mentions) {
  DictionaryBuilder builder;
  builder.AddTable(source);
  ViewPlan shown{u"Main", {ShowWhole(source)}};
  for (int number = 0; number < length; ++number) {
    const CString formula = u"F" + IntegerText(number);
    const bool last = number + 1 == length;
    CString next;
    for (int mention = 0; mention < mentions; ++mention)
      next += (mention > 0 ? u" + {" : u"{") + TableName(number + 1) + u".F}";
    // The last table has no successor, so the mentions gathered in `next` are dropped for it.
    builder.AddFormula({formula, last ? LastText(source, end, step) : next + CString(step)});
    const ViewTablePlan table{TableName(number), source.name, {{u"F", u'@' + formula}}};
    builder.AddToDefaultView(table);
    shown.tables.push_back(table);
  }
  return builder.AddView(shown);
}

}  // namespace dictdriver::kit
