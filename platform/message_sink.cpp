/*
 * Holds the process's current message sink and the default one, which writes to standard error.
 */
#include "platform/message_sink.h"

#include <algorithm>
#include <cstdio>

#include "platform/process_wide.h"
#include "platform/unicode.h"

namespace dictdriver::platform {
namespace {

struct StandardError : MessageSink {
  void Show(MessageSeverity, TextView caption, TextView text) override {
    CString line(caption);
    if (!line.empty()) line += u": ";
    line += text;
    // Done after joining, so that a line break in either part cannot split the message: "Setup"
    // with "a\nb" gives "Setup: a b".
    std::replace_if(line.begin(), line.end(), IsControl, u' ');
    std::fprintf(stderr, "%s\n", ToUtf8(line).c_str());
  }
};

constinit Replaceable<MessageSink, StandardError> current_sink;

}  // namespace

MessageSink& GetMessageSink() { return current_sink.Get(); }
MessageSink* SetMessageSink(MessageSink* sink) { return current_sink.Replace(sink); }

}  // namespace dictdriver::platform
