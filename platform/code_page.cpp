/*
 * Converts between code page bytes and UTF-16 through tables that are filled once per code page
 * from an ICU converter and then kept for the whole process. Conversions reach their tables
 * through Find, which first replaces kSystemCodePage by the number that SystemCodePage remembers
 * or reads from the settings. Pure ASCII text skips the tables. A character takes one or two bytes
 * and exactly one UTF-16 unit.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <map>
#include <unordered_map>

#include <unicode/ucnv.h>

#include "platform/process_wide.h"
#include "platform/setting_notices.h"
#include "platform/settings.h"

namespace dictdriver::platform {
namespace {

constexpr uint32_t kDefaultCodePage = 1252;
constexpr TextView kCodePageKey = u"CodePage";
constexpr unsigned kFirstNonAscii = 0x80;
constexpr unsigned kByteValues = 0x100;

// A byte without a character stands for the control character of its code, else for one in this private
// range.
constexpr char16_t kUnassignedBytes = 0xF700;
constexpr unsigned kFirstAfterControls = 0xA0;

// A character's bytes as one number; a lead byte is the high one.
using Code = uint16_t;

// Tries names such as "windows-1252" and then "cp1252". It accepts only table-based converters of
// at most two bytes a character, since a Code has 16 bits, and answers null when neither name
// gives one.
icu::LocalUConverterPointer OpenConverter(uint32_t code_page) {
  for (const char* family : {"windows-", "cp"}) {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUConverterPointer converter(ucnv_open((family + std::to_string(code_page)).c_str(), &status));
    if (U_FAILURE(status)) continue;
    const UConverterType type = ucnv_getType(converter.getAlias());
    const bool is_table = type == UCNV_SBCS || type == UCNV_MBCS || type == UCNV_LATIN_1;
    if (!is_table || ucnv_getMaxCharSize(converter.getAlias()) > 2) continue;
    // Without this, ICU would put a substitute character for bytes it cannot convert, and CodePage
    // could not tell them from assigned ones.
    ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return converter;
  }
  return icu::LocalUConverterPointer();
}

// The characters beyond ASCII. Tables, because ICU's converters cannot be shared between threads.
class CodePage {
 public:
  explicit CodePage(UConverter* converter) {
    for (unsigned byte = kFirstNonAscii; byte < kByteValues; ++byte) {
      const UErrorCode status = Learn(converter, static_cast<Code>(byte));
      // A lone lead byte is reported as a character cut short, which is how lead bytes are
      // recognised. It gets no entry of its own.
      lead_bytes_[byte] = status == U_TRUNCATED_CHAR_FOUND;
      if (lead_bytes_[byte]) {
        for (unsigned trail = 1; trail < kByteValues; ++trail)
          Learn(converter, static_cast<Code>(byte << 8 | trail));
      } else if (U_FAILURE(status)) {
        // An unassigned 0x81 becomes U+0081 and an unassigned 0xFF becomes U+F7FF. Having an entry
        // in both tables lets such bytes survive a round trip.
        Add(static_cast<Code>(byte),
            static_cast<char16_t>(byte < kFirstAfterControls ? byte : kUnassignedBytes + byte));
      }
    }
  }

  bool IsLead(uint8_t byte) const { return lead_bytes_[byte]; }
  char16_t UnitOf(Code code) const { return Lookup(units_, code); }
  Code CodeOf(char16_t unit) const { return Lookup(codes_, unit); }

 private:
  using Table = std::unordered_map<uint16_t, uint16_t>;

  // The question mark has the same number as a character and as a byte, so one fallback serves
  // both directions.
  static uint16_t Lookup(const Table& table, uint16_t key) {
    const auto found = table.find(key);
    return found == table.end() ? u'?' : found->second;
  }

  UErrorCode Learn(UConverter* converter, Code code) {
    const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    const int length = code < kByteValues ? 1 : 2;
    char16_t unit = 0;
    UErrorCode status = U_ZERO_ERROR;
    // A one-byte code is read from the second array element. The single unit of room makes longer
    // results fail with an overflow, so they are not added; a result that just fills it counts as
    // success, with a warning about the missing terminator.
    ucnv_toUChars(converter, &unit, 1, std::end(bytes) - length, length, &status);
    if (U_SUCCESS(status)) Add(code, unit);
    return status;
  }

  // emplace keeps an existing entry, so when several codes mean the same character, CodeOf answers
  // the one learned first.
  void Add(Code code, char16_t unit) {
    units_.emplace(code, unit);
    codes_.emplace(unit, code);
  }

  std::bitset<kByteValues> lead_bytes_;
  Table units_;
  Table codes_;
};

// References handed out stay valid after the lock is released, because map nodes do not move and
// nothing is erased. The tables do not change once built, so reading them needs no lock.
struct CodePages {
  const CodePage& Numbered(uint32_t number) {
    const std::lock_guard lock(mutex);
    if (const auto found = loaded.find(number); found != loaded.end()) return found->second;
    icu::LocalUConverterPointer converter = OpenConverter(number);
    // The default's tables are stored under the number asked for, so an unknown code page is
    // looked for only once.
    if (converter.isNull()) converter = OpenConverter(kDefaultCodePage);
    if (converter.isNull()) throw std::bad_alloc();
    return loaded.try_emplace(number, converter.getAlias()).first->second;
  }

  std::mutex mutex;
  std::map<uint32_t, CodePage> loaded;
};

// Holds kSystemCodePage until the setting has been read.
std::atomic<uint32_t> system_code_page = kSystemCodePage;

const CodePage& Find(uint32_t code_page) {
  return ProcessWide<CodePages>().Numbered(code_page == kSystemCodePage ? SystemCodePage() : code_page);
}

template <typename Text>
bool IsAscii(Text text) {
  // Where char is signed, a byte from 0x80 up turns into a huge unsigned number and so still fails
  // the test.
  return std::all_of(text.begin(), text.end(),
                     [](auto unit) { return static_cast<unsigned>(unit) < kFirstNonAscii; });
}

}  // namespace

uint32_t SystemCodePage() {
  uint32_t number = system_code_page;
  if (number != kSystemCodePage) return number;
  const CString setting = ReadSetting(kSystemSection, kCodePageKey);
  const std::string digits = ToUtf8(setting);
  // When the text does not start with a number, or the number is too large, `number` keeps
  // kSystemCodePage and the test below picks the default.
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (number == kSystemCodePage || OpenConverter(number).isNull()) {
    number = kDefaultCodePage;
    // A setting that is absent or empty takes the default without a notice.
    if (!setting.empty()) {
      NoteIneffectiveSetting(kCodePageKey, SettingPlace(kSystemSection, kCodePageKey, setting) +
                                               u" names no code page of one or two bytes a character, so " +
                                               IntegerText(kDefaultCodePage) + u" holds.");
    }
  } else {
    ClearIneffectiveSetting(kCodePageKey);
  }
  return system_code_page = number;
}

void SetSystemCodePage(uint32_t code_page) { system_code_page = code_page; }

CString FromAnsi(std::string_view bytes, uint32_t code_page) {
  if (IsAscii(bytes)) return {bytes.begin(), bytes.end()};
  const CodePage& page = Find(code_page);
  CString text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    Code code = static_cast<uint8_t>(bytes[i]);
    // A lead byte at the very end has no partner. It is looked up alone, is not in the table and
    // becomes "?".
    if (page.IsLead(static_cast<uint8_t>(code)) && i + 1 < bytes.size()) {
      code = static_cast<Code>(code << 8 | static_cast<uint8_t>(bytes[++i]));
    }
    text += code < kFirstNonAscii ? static_cast<char16_t>(code) : page.UnitOf(code);
  }
  return text;
}

std::string ToAnsi(TextView text, uint32_t code_page) {
  if (IsAscii(text)) return {text.begin(), text.end()};
  const CodePage& page = Find(code_page);
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t unit : text) {
    const Code code = unit < kFirstNonAscii ? unit : page.CodeOf(unit);
    if (code >= kByteValues) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code);
  }
  return bytes;
}

bool IsLeadByte(uint8_t byte, uint32_t code_page) {
  return byte >= kFirstNonAscii && Find(code_page).IsLead(byte);
}

std::string_view AnsiPrefix(std::string_view bytes, size_t limit, uint32_t code_page) {
  if (bytes.size() <= limit) return bytes;
  const CodePage& page = Find(code_page);
  // The walk starts at the front because a trail byte can have the value of a lead byte. With two
  // double-byte characters and a limit of 3, `length` reaches 2, the next step would reach 4, and
  // two bytes are returned. `length` stays within the limit, so the index is in range.
  for (size_t length = 0;;) {
    const size_t next = length + (page.IsLead(static_cast<uint8_t>(bytes[length])) ? 2 : 1);
    if (next > limit) return bytes.substr(0, length);
    length = next;
  }
}

}  // namespace dictdriver::platform
