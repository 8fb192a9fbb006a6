#include "tolib/extras/text_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/bytes.h"

namespace dictdriver {
namespace {

constexpr size_t kGroupBytes = 3;
constexpr size_t kGroupCharacters = 4;
constexpr size_t kMaxLength = 0xFFFFFF;

// The 64 characters from "0" on, scrambled; a character stands for its position here.
constexpr TextView kAlphabet = u";`EjO4Y>cHmR7\\AfK0U:_DiN3X=bGlQ6[@eJoT9^ChM2W<aFkP5Z?dInS8]BgL1V";

constexpr size_t RoundedUpToGroups(size_t bytes) {
  return (bytes + kGroupBytes - 1) / kGroupBytes * kGroupBytes;
}

void AppendGroup(CString& out, uint8_t a, uint8_t b, uint8_t c) {
  for (const int value : {a & 0x3F, (a >> 6) << 4 | (b & 0xF), (c >> 6) << 4 | b >> 4, c & 0x3F})
    out += kAlphabet[value];
}

void AppendGroup(Bytes& out, TextView group) {
  std::array<size_t, kGroupCharacters> values{};
  std::ranges::transform(group, values.begin(), [](char16_t c) { return kAlphabet.find(c); });
  const auto [first, second, third, fourth] = values;
  for (const size_t byte :
       {first | (second >> 4) << 6, (second & 0xF) | (third & 0xF) << 4, fourth | (third >> 4) << 6}) {
    out.push_back(static_cast<uint8_t>(byte));
  }
}

}  // namespace

std::optional<CString> EncodeText(TextView text) {
  if (text.size() > kMaxLength || std::ranges::any_of(text, [](char16_t c) { return c > UINT8_MAX; }))
    return std::nullopt;
  Bytes bytes;
  AppendLittle<uint32_t>(bytes, static_cast<uint32_t>(text.size()));
  bytes.resize(kGroupBytes);
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.resize(RoundedUpToGroups(bytes.size()));

  CString encoded;
  for (size_t i = 0; i < bytes.size(); i += kGroupBytes)
    AppendGroup(encoded, bytes[i], bytes[i + 1], bytes[i + 2]);
  return encoded;
}

std::optional<CString> DecodeText(TextView encoded) {
  if (encoded.empty() || encoded.size() % kGroupCharacters != 0) return std::nullopt;
  if (encoded.find_first_not_of(kAlphabet) != TextView::npos) return std::nullopt;
  Bytes bytes;
  for (size_t i = 0; i < encoded.size(); i += kGroupCharacters)
    AppendGroup(bytes, encoded.substr(i, kGroupCharacters));

  const size_t length = LoadLittle<uint16_t>(bytes) | bytes[2] << 16;
  const ByteView units = ByteView(bytes).subspan(kGroupBytes);
  if (RoundedUpToGroups(length) != units.size()) return std::nullopt;
  return CString(units.data(), units.data() + length);
}

}  // namespace dictdriver
