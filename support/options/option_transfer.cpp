/*
 * Converts option values to profile text and back. Most typed methods format the current value,
 * pass it through a text or integer entry and parse what comes back. In reading, the formatted
 * value serves as the default; in writing, it is what gets stored.
 */
#include "support/options/option_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tolib/number_text.h"
#include "tolib/profile.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

constexpr TextView kYes = u"Yes";
constexpr TextView kNo = u"No";
constexpr uint32_t kMillisecondsPerSecond = 1000;

}  // namespace

void OptionTransfer::Entry(TextView key, CString& value) {
  if (direction_ == Direction::kRead) {
    value = GetAppProfileString(section_, key, value);
  } else if (!WriteAppProfileString(section_, key, value)) {
    ok_ = false;
  }
}

void OptionTransfer::Entry(TextView key, uint32_t& value) {
  if (direction_ == Direction::kRead) {
    // The casts carry the bits through a signed number: 3000000000 travels as -1294967296 and
    // comes back unchanged.
    value = GetAppProfileInt(section_, key, static_cast<int32_t>(value));
  } else if (!WriteAppProfileInt(section_, key, static_cast<int32_t>(value))) {
    ok_ = false;
  }
}

void OptionTransfer::Entry(TextView key, uint16_t& value) {
  uint32_t wide = value;
  Entry(key, wide);
  value = static_cast<uint16_t>(wide);
}

void OptionTransfer::Entry(TextView key, bool& value) {
  CString text(value ? kYes : kNo);
  Entry(key, text);
  // Any other text, even "yes", leaves the value alone.
  if (text == kYes || text == kNo) value = text == kYes;
}

void OptionTransfer::Entry(TextView key, OptionRect& value) {
  CString text;
  for (const int32_t edge : value) text += (text.empty() ? u"" : u",") + IntegerText(edge);
  Entry(key, text);
  // Four edges need exactly three commas, so "1,2,3" changes nothing.
  if (std::ranges::count(text, u',') + 1 != std::ssize(value)) return;
  TextView rest = text;
  for (int32_t& edge : value) {
    edge = ParseIntText(rest);
    // After the last edge, find returns npos; adding 1 wraps to 0, so nothing is removed.
    rest.remove_prefix(rest.find(u',') + 1);
  }
}

void OptionTransfer::Colour(TextView key, uint32_t& value) {
  CString text = u"0x" + FormatHex(value);
  Entry(key, text);
  const std::string digits = ToUtf8(text);
  char* end = nullptr;
  const auto number = static_cast<uint32_t>(std::strtol(digits.c_str(), &end, 0));
  // The end pointer stays at the start when no number was read.
  if (end != digits.c_str()) value = number;
}

void OptionTransfer::Seconds(TextView key, uint32_t& milliseconds) {
  uint32_t seconds = milliseconds / kMillisecondsPerSecond;
  // 2500 milliseconds are stored as 2 and come back as 2000.
  Entry(key, seconds);
  milliseconds = seconds * kMillisecondsPerSecond;
}

size_t OptionTransfer::NameIndex(TextView key, size_t index, std::span<const TextView> names) {
  // Reading starts from empty text, so a missing entry selects the first name, not the current
  // value.
  CString text(direction_ == Direction::kWrite && index < names.size() ? names[index] : TextView());
  Entry(key, text);
  const auto found = std::ranges::find_if(names, [&](TextView name) { return CompareText(name, text) == 0; });
  return found == names.end() ? 0 : found - names.begin();
}

}  // namespace dictdriver
