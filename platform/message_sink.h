// Where message boxes go. Nothing here waits for an answer.
#pragma once

#include "platform/text.h"

namespace dictdriver::platform {

enum class MessageSeverity { kInformation, kWarning, kError };

class MessageSink {
 public:
  virtual ~MessageSink() = default;

  virtual void Show(MessageSeverity severity, TextView caption, TextView text) = 0;
};

// By default, one line on standard error for each message.
MessageSink& GetMessageSink();

// Borrows `sink` until the next call; null restores the default. Answers the previous replacement.
MessageSink* SetMessageSink(MessageSink* sink);

}  // namespace dictdriver::platform
