#pragma once

#include "tests/kit/dictionary_builder.h"

namespace dictdriver::kit {

// How the last table of a chain computes its formula.
enum class ChainEnd {
  kField,   // from the source's column "x"
  kBroken,  // from a text that does not compile
  kCycle,   // from the first table's formula
};

// Tables T0 … T(length − 1) over `source`, each showing one formula, "F", which is the next table's, named
// `mentions` times and added up, followed by `step`. The default view and the one view, "Main", have them
// all, and "Main" the source too. Loading any of them loads the rest of the chain.
DictionaryBuilder TableChain(const TablePlan& source, int length, ChainEnd end, TextView step = u" + 1",
                             int mentions = 1);

}  // namespace dictdriver::kit
