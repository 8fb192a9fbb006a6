#include "physdb/schema/server_logon_info.h"

#include "tolib/text_compare.h"
#include "tolib/text_util.h"

namespace dictdriver {
namespace {

using LogonText = std::optional<CString>;

constexpr TextView kUnnamedServer = u"New";

bool IsFilled(const LogonText& text) { return text && !text->empty(); }

bool StandsForEmpty(const LogonText& text) {
  return text && (EqualsIgnoringAsciiCase(*text, u"NULL") || EqualsIgnoringAsciiCase(*text, u"QVXNull"));
}

bool SameText(const LogonText& a, const LogonText& b) {
  return a && b ? CompareTrimmedNoCase(*a, *b) == 0 : a.has_value() == b.has_value();
}

}  // namespace

bool ServerLogonInfo::Matches(const ServerLogonInfo& other, LogonMatch level) const {
  return owner_id_ == other.owner_id_ && SameText(texts_.server_name, other.texts_.server_name) &&
         (level < LogonMatch::kDatabase || SameText(texts_.database_name, other.texts_.database_name)) &&
         (level < LogonMatch::kUser || SameText(texts_.user_id, other.texts_.user_id));
}

void ServerLogonInfo::SetTexts(const ServerLogonTexts& texts) {
  using T = ServerLogonTexts;
  for (const auto text : {&T::server_type, &T::server_name, &T::database_name, &T::user_id, &T::password}) {
    if (IsFilled(texts.*text)) texts_.*text = texts.*text;
  }
}

void ServerLogonInfo::Update(const ServerLogonTexts& texts) {
  if (texts_.server_type == kUnnamedServer && texts_.server_name == kUnnamedServer) {
    if (texts.server_type) texts_.server_type = texts.server_type;
    if (texts.server_name) texts_.server_name = texts.server_name;
  }
  SetTexts(texts);
  const bool names_no_database = !IsFilled(texts.database_name) || StandsForEmpty(texts.database_name);
  if (names_no_database && texts_.database_name) texts_.database_name->clear();
  if (StandsForEmpty(texts.user_id)) texts_.user_id = CString();
}

int CompareTrimmedNoCase(TextView a, TextView b) {
  return CompareTextNoCase(TrimWhiteSpace(a), TrimWhiteSpace(b));
}

}  // namespace dictdriver
