// For tools that work on a parsed tree without running anything. Each turns a call of its function into a
// literal when the arguments are literals that make a valid value, and answers whether it did. Texts are read
// in the user's locale.
#pragma once

#include "formula/compiler/parse_node.h"

namespace dictdriver {

// From a Number, a DateTime or a String, or from year, month and day.
bool FoldDateConstructor(NodePtr& call);
// Only from year, month and day. Three zeros are the null date.
bool FoldYearMonthDay(NodePtr& call);

// From a Number or a String, or from hour, minute and second.
bool FoldTimeConstructor(NodePtr& call);

// From a Number, a Date or a String, from a Date and a Time, or from the three numbers of a date and perhaps
// the three of a time.
bool FoldDateTimeConstructor(NodePtr& call);

}  // namespace dictdriver
