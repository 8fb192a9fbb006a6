#pragma once

#include "platform/text.h"

namespace dictdriver {

// A text that may never have been set, such as the help text of a model object.
class TextHolder {
 public:
  TextHolder() = default;
  explicit TextHolder(TextView text) : text_(text), has_text_(true) {}

  // True once a text has been given, even an empty one.
  bool HasText() const { return has_text_; }
  // Empty while there is none.
  const CString& GetText() const { return text_; }

  void SetText(TextView text) {
    text_ = text;
    has_text_ = true;
  }

 private:
  CString text_;
  bool has_text_ = false;
};

}  // namespace dictdriver
