/*
 * Translates between the bytes of a dBASE table and values that callers can use. A layout comes
 * either from DbfLayout::Parse, which checks a header and throws DamagedFile where it contradicts
 * itself, or from DbfLayout::For, which plans a new table. Both run PlaceColumns, so a Column can
 * be used on a record only once it sits in a layout. Record then cuts fields out of borrowed bytes
 * by those offsets, and PutText and PutNumber fill them in. Encode joins the header and finished
 * records into a complete file.
 */
#include "modules/xbase/format/dbf.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "modules/xbase/format/damaged_file.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace dictdriver::xbase {
namespace {

namespace header {
// Byte offsets from the start of the file. The first column descriptor follows at kSize.
constexpr size_t kDate = 1;
constexpr size_t kRecordCount = 4;
constexpr size_t kLength = 8;
constexpr size_t kRecordLength = 10;
constexpr size_t kHasIndex = 28;
constexpr size_t kSize = 32;
}  // namespace header

namespace descriptor {
// Byte offsets within one column descriptor. The name takes the 11 bytes before kType.
constexpr size_t kType = 11;
constexpr size_t kWidth = 16;
constexpr size_t kDecimals = 17;
constexpr size_t kSize = 32;
}  // namespace descriptor

constexpr uint8_t kEndOfDescriptors = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;

// The common kind of number, read quickly: blanks, and then only digits, few enough for a double to be exact.
std::optional<uint64_t> PlainInteger(std::string_view field) {
  // Fifteen digits stay below 2^53, up to which a double holds whole numbers exactly; sixteen may
  // not.
  constexpr size_t kMostDigits = 15;
  const size_t start = field.find_first_not_of(' ');
  if (start == field.npos || field.size() - start > kMostDigits) return std::nullopt;
  uint64_t number = 0;
  for (const char digit : field.substr(start)) {
    if (!IsAsciiDigit(digit)) return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  return number;
}

// Answers the length of a record, which begins with its deletion mark.
size_t PlaceColumns(std::vector<Column>& columns) {
  // Offset 0 is the deletion mark. Widths 10 and 8 give offsets 1 and 11 and a record of 19 bytes.
  uint32_t offset = 1;
  for (Column& column : columns) {
    column.offset = offset;
    offset += column.width;
  }
  return offset;
}

// Takes the text only as a whole: from_chars skips no blanks, and `stop == end` refuses leftovers,
// so "12x" and an empty text both give nothing.
template <typename T>
std::optional<T> Parse(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

}  // namespace

DbfLayout DbfLayout::Parse(ByteView start, uint64_t file_size) {
  Require(start.size() > header::kSize, FileKind::kTable);
  DbfLayout layout{.version = DbfVersion{start[0]},
                   .has_index = (start[header::kHasIndex] & 1) != 0,
                   .record_count = LoadLittle<uint32_t>(start, header::kRecordCount),
                   .header_length = LoadLittle<uint16_t>(start, header::kLength),
                   .record_length = LoadLittle<uint16_t>(start, header::kRecordLength)};
  // Keeps the spans below within the bytes that were read, with at least one byte for rest[0].
  Require(layout.header_length > header::kSize && layout.header_length <= start.size(), FileKind::kTable);

  for (ByteView rest = start.first(layout.header_length).subspan(header::kSize); rest[0] != kEndOfDescriptors;
       rest = rest.subspan(descriptor::kSize)) {
    // Strictly more than a descriptor must remain, because the loop then reads the byte after it.
    // Two columns take 32 + 2 * 32 + 1 = 97 bytes, the last being the end mark.
    Require(rest.size() > descriptor::kSize, FileKind::kTable);
    layout.columns.push_back(
        {.name = std::string(Trimmed(TerminatedChars(rest.first(descriptor::kType)), " ")),
         .type = static_cast<ColumnType>(rest[descriptor::kType]),
         .width = rest[descriptor::kWidth],
         .decimals = rest[descriptor::kDecimals]});
  }
  // A record may be longer than its columns need but not shorter, or Record would reach outside
  // it. Having a column also makes record_length at least 1, and DbfReader divides by it.
  Require(!layout.columns.empty() && PlaceColumns(layout.columns) <= layout.record_length, FileKind::kTable);
  // Multiplied in 64 bits, since a 32-bit count times a 16-bit length can overflow 32. Bytes after
  // the last record are allowed.
  Require(layout.header_length + uint64_t{layout.record_count} * layout.record_length <= file_size,
          FileKind::kTable);
  return layout;
}

std::optional<DbfLayout> DbfLayout::For(std::vector<Column> columns, bool has_index) {
  // The 1 is the end mark. The 16-bit header length thus leaves room for 2046 columns: 33 + 2046 *
  // 32 = 65505.
  const size_t header_length = header::kSize + columns.size() * descriptor::kSize + 1;
  const size_t record_length = PlaceColumns(columns);
  if (columns.empty() || header_length > kLongestHeader || record_length > UINT16_MAX) return std::nullopt;
  DbfVersion version = DbfVersion::kPlain;
  for (Column& column : columns) {
    // Ten characters leave a zero at the end of the 11-byte name field.
    if (column.name.empty() || column.name.size() > kLongestName || column.width == 0) return std::nullopt;
    std::transform(column.name.begin(), column.name.end(), column.name.begin(), ToAsciiUpper<char>);
    if (column.type == ColumnType::kMemo) version = DbfVersion::kLevel4Memos;
  }
  return DbfLayout{.version = version,
                   .has_index = has_index,
                   .header_length = static_cast<uint16_t>(header_length),
                   .record_length = static_cast<uint16_t>(record_length),
                   .columns = std::move(columns)};
}

const Column* DbfLayout::Find(std::string_view name) const {
  const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& column) {
    return EqualsIgnoringAsciiCase(column.name, name);
  });
  return found == columns.end() ? nullptr : &*found;
}

// Counts the records in `records` and ignores record_count, so a layout from For works as it is.
// record_length must not be 0.
Bytes DbfLayout::Encode(ByteView records) const {
  Bytes file(header_length);
  file[0] = static_cast<uint8_t>(version);
  StoreToday(file, header::kDate);
  StoreLittle<uint32_t>(file, header::kRecordCount, static_cast<uint32_t>(records.size() / record_length));
  StoreLittle<uint16_t>(file, header::kLength, header_length);
  StoreLittle<uint16_t>(file, header::kRecordLength, record_length);
  file[header::kHasIndex] = has_index;

  MutableBytes rest = MutableBytes(file).subspan(header::kSize);
  for (const Column& column : columns) {
    std::copy(column.name.begin(), column.name.end(), rest.begin());
    rest[descriptor::kType] = static_cast<uint8_t>(column.type);
    rest[descriptor::kWidth] = column.width;
    rest[descriptor::kDecimals] = column.decimals;
    rest = rest.subspan(descriptor::kSize);
  }
  // Written before the append, which may move the file's bytes and leave `rest` dangling.
  rest[0] = kEndOfDescriptors;
  AppendBytes(file, records);
  file.push_back(kEndOfFile);
  return file;
}

// Cuts at the first zero byte, then after the last character that is not a blank; leading blanks
// stay. For an all-blank field npos + 1 wraps to 0, which gives an empty text.
std::string_view Record::Text(const Column& column) const {
  std::string_view text = Raw(column);
  text = text.substr(0, text.find('\0'));
  constexpr std::string_view kBlanks = "        ";  // as many as one comparison takes
  while (text.ends_with(kBlanks)) text.remove_suffix(kBlanks.size());
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::optional<double> Record::Number(const Column& column) const {
  if (const std::optional<uint64_t> whole = PlainInteger(Raw(column))) return static_cast<double>(*whole);
  std::string_view text = Trimmed(Text(column), " ");
  // from_chars takes a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  const std::optional<double> number = Parse<double>(text);
  // from_chars also reads "inf" and "nan", which do not count as numbers here.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<platform::CivilDate> Record::Date(const Column& column) const {
  const int digits = Parse<int>(Text(column)).value_or(0);
  // 19991231 splits into 1999, 12 and 31. A field that is not a whole number becomes 0, 0, 0 and
  // is left to OleDayFromDate to judge.
  const platform::CivilDate date{digits / 10000, digits / 100 % 100, digits % 100};
  return platform::OleDayFromDate(date) ? std::optional(date) : std::nullopt;
}

std::optional<bool> Record::Logical(const Column& column) const {
  const std::string_view letter = Raw(column).substr(0, 1);
  if (letter.find_first_of("TtYy") == 0) return true;
  if (letter.find_first_of("FfNn") == 0) return false;
  return std::nullopt;
}

uint32_t Record::MemoBlock(const Column& column) const {
  const std::string_view digits = Trimmed(Text(column), " ");
  const std::optional<uint32_t> block = Parse<uint32_t>(digits);
  // Blank means no memo, but other text that is not a block number is damage: answering 0 would
  // silently lose the memo.
  Require(block || digits.empty(), FileKind::kTable);
  return block.value_or(0);
}

bool PutText(MutableBytes record, const Column& column, std::string_view text) {
  if (text.size() > column.width) return false;
  const MutableBytes field = record.subspan(column.offset, column.width);
  // Blanks the rest of the field, so that nothing of a longer earlier value remains.
  std::fill(std::copy(text.begin(), text.end(), field.begin()), field.end(), ' ');
  return true;
}

bool PutNumber(MutableBytes record, const Column& column, double number) {
  const std::optional<std::string> text = NumberText(number, column.width, column.decimals);
  return text && PutText(record, column, *text);
}

std::optional<std::string> NumberText(double number, size_t width, int decimals) {
  std::string text(width, ' ');
  // The buffer ends at `width`, so a number that needs more characters gives an error instead of
  // being cut short.
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + width, number, std::chars_format::fixed, decimals);
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  // Brings the unused blanks to the front: 12.5 in width 8 with 2 decimals goes from "12.50   " to
  // "   12.50".
  std::rotate(text.data(), end, text.data() + width);
  return text;
}

void StoreToday(MutableBytes header, size_t offset) {
  // The year is stored as years since 1900, so 2024 becomes 124.
  const platform::CivilDate today = platform::GetClock().LocalNow().date;
  for (const int part : {today.year - 1900, today.month, today.day})
    header[offset++] = static_cast<uint8_t>(part);
}

}  // namespace dictdriver::xbase
