/*
 * Turns message ids and error codes into finished texts and shows them through the platform's
 * message sink. Templates are looked up in the driver's table and then filled with the arguments.
 */
#include "tolib/messages.h"

#include <new>

namespace dictdriver {
namespace {

constexpr MessageId kMessageIdMask = 0xFFFF;
// Clears the low six bits, so 64 neighbouring codes share the caption stored at the start of their
// block: 0x1275 looks up 0x1240.
constexpr MessageId kBlockMask = 0xFFC0;
constexpr TextView kDefaultCaption = u"Error";
// A constant, so that this report need not build its text when memory has run out.
constexpr TextView kOutOfMemoryText = u"Error code 14594";

void ShowError(CSErrorCode code, TextView text) {
  const TextView caption =
      FindStringResource(static_cast<MessageId>(code) & kBlockMask).value_or(kDefaultCaption);
  platform::GetMessageSink().Show(platform::MessageSeverity::kWarning, caption, text);
}

}  // namespace

std::optional<CString> SafeLoadString(MessageId id) noexcept {
  try {
    return std::optional<CString>(FindStringResource(id));
  } catch (const std::bad_alloc&) {
    // Copying the text can throw, which must not leave a noexcept function.
    return std::nullopt;
  }
}

std::optional<CString> FormatMessageAlloc(MessageId id, MessageArguments arguments) {
  const std::optional<TextView> message_template = FindStringResource(id & kMessageIdMask);
  return message_template ? FormatMessageTemplate(*message_template, arguments) : std::nullopt;
}

void ReportError(CSErrorCode code, MessageArguments arguments) {
  const MessageId id = static_cast<MessageId>(code) & kMessageIdMask;
  // The numbered text covers both an unknown id and arguments that do not fit the template.
  ShowError(code, FormatMessageAlloc(id, arguments).value_or(u"Error code " + IntegerText(id)));
}

void ReportOutOfMemory() { ShowError(CSErrorCode::kOutOfMemory, kOutOfMemoryText); }

bool MessageBoxFromIds(MessageId caption, MessageId text, platform::MessageSeverity severity,
                       MessageArguments arguments) {
  const std::optional<TextView> caption_text = FindStringResource(caption);
  const std::optional<CString> message = FormatMessageAlloc(text, arguments);
  // Checked before showing, so a false result means that nothing appeared.
  if (!caption_text || !message) return false;
  platform::GetMessageSink().Show(severity, *caption_text, *message);
  return true;
}

}  // namespace dictdriver
