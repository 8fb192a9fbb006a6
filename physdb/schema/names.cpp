/*
 * Turns names into a form for the query engine, strips square brackets, and tells a plain name
 * from a path.
 */
#include "physdb/schema/names.h"

#include <algorithm>

#include "platform/path.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

constexpr TextView kRefusedInEngineNames = u".:{}()@&$#^!*~|%\", \t\r\n-+></\\`";

// "data\orders.dbf" counts as a path because a dot follows the last separator; "a/b" and
// "old.data/orders" do not.
bool LooksLikePath(TextView text) {
  if (text.starts_with(u'<')) return false;
  if (text.size() >= 2 && (text[1] == u':' || platform::IsPathSeparator(text[0]))) return true;
  const size_t separator = text.find_last_of(u"\\/");
  return separator != TextView::npos && text.find(u'.', separator) != TextView::npos;
}

}  // namespace

// Distinct names can become equal: "a-b" and "a b" both give "a_b".
CString SanitizeName(TextView name) {
  if (name.find_first_of(kRefusedInEngineNames) == TextView::npos) return CString(name);
  CString sanitized(TrimWhiteSpace(name));
  const auto is_refused = [](char16_t unit) { return kRefusedInEngineNames.find(unit) != TextView::npos; };
  std::replace_if(sanitized.begin(), sanitized.end(), is_refused, u'_');
  return sanitized;
}

bool HasBrackets(TextView name) { return name.starts_with(u'[') && name.ends_with(u']'); }

// "[]" is the shortest name with both brackets, so the size less 2 cannot fall below 0.
TextView WithoutBrackets(TextView name) { return HasBrackets(name) ? name.substr(1, name.size() - 2) : name; }

NameAndDirectory SplitNameOrPath(TextView text) {
  if (!LooksLikePath(text)) return {CString(text), {}};
  return {CString(platform::FileNameOf(text)), CString(platform::FolderOf(text))};
}

}  // namespace dictdriver
