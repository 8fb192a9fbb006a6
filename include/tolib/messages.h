// Messages and message boxes whose texts come from the driver's own string table, never from a language
// module.
#pragma once

#include <optional>

#include "platform/message_sink.h"
#include "platform/text.h"
#include "tolib/driver_texts.h"
#include "tolib/error_code.h"
#include "tolib/message_format.h"

namespace dictdriver {

// No answer when the table lacks the id or memory runs out.
std::optional<CString> SafeLoadString(MessageId id) noexcept;

// No answer when the table lacks the id, or its template does not suit the arguments.
std::optional<CString> FormatMessageAlloc(MessageId id, MessageArguments arguments = {});
// The same, with an empty text for no answer.
inline CString LoadFormattedMessage(MessageId id, MessageArguments arguments = {}) {
  return FormatMessageAlloc(id, arguments).value_or(CString());
}

// Shows the message of a code under the caption of its block; "Error" and "Error code N" where they are
// missing.
void ReportError(CSErrorCode code, MessageArguments arguments = {});
// The same for kOutOfMemory, without allocating.
void ReportOutOfMemory();

// False, and no box, when the caption or the text cannot be made. A box never waits for an answer, so a
// question is never answered with Yes.
bool MessageBoxFromIds(MessageId caption, MessageId text, platform::MessageSeverity severity,
                       MessageArguments arguments = {});

}  // namespace dictdriver
