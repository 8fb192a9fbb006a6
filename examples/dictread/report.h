#pragma once

#include "examples/dictread/catalogue.h"
#include "examples/dictread/options.h"

namespace dictread {

// Prints the fields that the options name, for the rows that meet their conditions.
void PrintRows(const Driver& driver, LogonHandle* handle, Catalogue& catalogue, const Options& options,
               CsvWriter& csv);

}  // namespace dictread
