// How dictread shows a failure of the driver's to a person.
#pragma once

#include <string>
#include <vector>

namespace dictread {

// The driver's messages, as the driver puts them, in the order in which a person reads them: the cause first,
// what failed after it. The record that says where in a formula's text an error lies follows the record
// that it explains, as the line of the text with a mark under that place. The lines are not yet escaped for
// the terminal; the marks allow for the escapes.
std::vector<std::string> CauseFirst(const std::vector<std::string>& messages);

}  // namespace dictread
