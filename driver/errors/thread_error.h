// What the host's user is told of a failure inside the dictionary, from the thread's error chain. Call these
// right after the failure, before anything else can record an error.
#pragma once

#include <optional>

#include "driver/errors/failure.h"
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

// Where in its formula's text the newest error lies, in a form that a host may take apart:
//   The error is at character 16 of "Total": {Sales.Copies} 2
//   The error is at characters 1 to 13 of "Total": {Sales.Copie} * 2
//   The error is at the end of "Total": {Sales.Copies} *
// Characters count from 1, and the text follows whole. Nothing when the error knows no place, as a run's
// errors do, or when the compile stopped for lack of stack rather than at the text.
std::optional<CString> DescribeErrorPlace();

// Why the table named `table` of `dictionary` could not be opened just now: "The table "Computed" cannot be
// opened, since its formula "Due" does not compile: error 29128, …". When the load found the dictionary's
// allowance run out, it names the limit, as an open of such a file does.
CString DescribeUnopenedTable(TextView table, Dictionary& dictionary, TextView language);

// The failure of that table: the description above, and where the error of the formula that it names lies.
Failure UnopenedTableFailure(TextView table, Dictionary& dictionary, TextView language);

}  // namespace dictdriver::driver
