// What the host's user is told of a failure inside the dictionary, from the thread's error chain. Call these
// right after the failure, before anything else can record an error.
#pragma once

#include <optional>

#include "driver/errors/failure.h"
#include "platform/text.h"
#include "tolib/error_chain.h"

namespace dictdriver {
class DictionaryTable;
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

// Where in its formula's text `error` lies, in a form that a host may take apart:
//   The error is at character 16 of "Total": {Sales.Copies} 2
//   The error is at characters 1 to 13 of "Total": {Sales.Copie} * 2
//   The error is at the end of "Total": {Sales.Copies} *
// Characters count from 1, and the text follows whole. Nothing when the error knows no place, as a run's
// errors do, or when the compile stopped for lack of stack rather than at the text.
std::optional<CString> DescribeErrorPlace(const CSErrorInfo* error);
// Of the newest error.
std::optional<CString> DescribeErrorPlace();

// Why `table` could not be opened just now, from what its own load found: "The table "Computed" cannot be
// opened, since its formula "Due" does not compile: error 29128, …", and where that formula failed for
// another that it uses, "… since its formula "Due" uses "Rate", which does not compile: …". A table whose
// definition could not be read says so. When the load found the dictionary's allowance run out, it names
// the limit, as an open of such a file does.
CString DescribeUnopenedTable(const DictionaryTable& table, TextView language);

// The failure of that table: the description above, and where the error of the formula that it names lies.
Failure UnopenedTableFailure(const DictionaryTable& table, TextView language);

// Right after the compile of `formula` failed, where `table` had opened but a compile of its formula in
// another request fails: the same sentence as above.
CString DescribeUncompiledFormula(TextView table, TextView formula, TextView language);

}  // namespace dictdriver::driver
