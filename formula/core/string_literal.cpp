/*
 * Doubles inner quotes in a copy before adding the outer ones, which stay single.
 */
#include "formula/core/string_literal.h"

#include "tolib/text_util.h"

namespace dictdriver {

CString ToStringLiteral(TextView text) {
  CString escaped(text);
  ReplaceAll(escaped, u"\"", u"\"\"");
  return u'"' + escaped + u'"';
}

}  // namespace dictdriver
