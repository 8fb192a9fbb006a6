// What the host's user is told of a failure inside the dictionary, from the thread's error chain. Call these
// right after the failure, before anything else can record an error.
#pragma once

#include "platform/text.h"

namespace dictdriver {
class Dictionary;
}

namespace dictdriver::driver {

// "error 29128, The keyword 'then' is missing.": the newest code, with its text in `language` if it has one.
// A text too deep for the thread shares its code with any other syntax error, so that also says how much
// of the thread's stack was left.
CString DescribeThreadError(TextView language);

// The formula that the newest error was found in; empty when it was found in none.
CString FailedFormulaName();

// Why the formula named `formula` could not be computed for the current row just now: "The formula "Share"
// fails in this row: error 29314, Division by zero."
CString DescribeFailedRun(TextView formula, TextView language);

// Why the table named `table` of `dictionary` could not be opened just now: "The table "Computed" cannot be
// opened, since its formula "Due" does not compile: error 29128, …". When the load found the dictionary's
// allowance run out, it names the limit, as an open of such a file does.
CString DescribeUnopenedTable(TextView table, Dictionary& dictionary, TextView language);

}  // namespace dictdriver::driver
