/*
 * Turns the records of a dBASE file, and the memos beside it, into cells. The constructor matches
 * the wanted columns by name with those in the file; SkipDeleted and Read then work on record
 * numbers from 0 and add 1 for the DbfReader, which counts from 1. Decoded and IsoDate put their
 * text into the one buffer `text_`, so a cell has to be used before the next is read. Access to
 * the files goes through Reading, which turns their errors into EngineError.
 */
#include "modules/engine/sqlite/dbase_reader.h"

#include <cfloat>
#include <charconv>

#include "modules/engine/engine_error.h"
#include "modules/xbase/format/damaged_file.h"
#include "platform/code_page.h"
#include "platform/path.h"

namespace dictdriver::engine {
namespace {

using xbase::ColumnType;

constexpr size_t kDateDigits = 8;

// Other exceptions pass through unchanged, among them an EngineError thrown by the action itself.
template <typename Action>
auto Reading(const CString& path, const Action& action) {
  try {
    return action();
  } catch (const xbase::DamagedFile& damage) {
    throw EngineError(ToUtf8(path) + ": " + damage.what());
  } catch (const CFileException&) {
    throw EngineError("The file " + ToUtf8(path) + " cannot be read.");
  }
}

std::unique_ptr<platform::File> Open(const CString& path) {
  return Reading(path, [&] {
    return platform::GetFileSystem().Open(path, platform::Access::kRead, platform::Creation::kOpenExisting);
  });
}

template <typename Number>
std::optional<Number> Parsed(std::string_view digits) {
  Number number{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole text has to be a number: "12a" stops at the "a" and gives nothing, as do an empty
  // text and one out of range.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// What a double would round stays text, as does what is no number.
Cell NumberCell(std::string_view digits) {
  // "42" becomes an integer. "42.50" stops at the point and becomes a double. A number of 20
  // digits overflows int64_t, is longer than the 15 characters allowed for a double, and so stays
  // text.
  if (const auto integer = Parsed<int64_t>(digits)) return Cell::Integer(*integer);
  const auto real = digits.size() <= DBL_DIG ? Parsed<double>(digits) : std::nullopt;
  return real ? Cell::Real(*real) : Cell::Text(digits);
}

}  // namespace

DbaseReader::DbaseReader(const CString& path, std::span<const ColumnRef> columns)
    : path_(path), table_(Reading(path, [&] { return xbase::DbfReader(Open(path)); })) {
  for (const ColumnRef& column : columns) {
    const std::string& name = column.schema().name;
    const xbase::Column* stored = table_.layout().Find(platform::ToAnsi(FromUtf8(name)));
    if (!stored) throw EngineError("The file " + ToUtf8(path) + " has no column " + name + ".");
    // Appended in the order of `columns`, since Read takes a position in that list.
    columns_.push_back({*stored, FamilyOf(column.schema().type)});
    if (stored->type == ColumnType::kMemo && !memos_) {
      Reading(path,
              [&] { memos_.emplace(Open(platform::WithExtension(path, u".dbt")), table_.layout().version); });
    }
  }
}

// The bound is tested before the read, so no record past the last is asked for, and an empty file
// gives 0 at once.
uint32_t DbaseReader::SkipDeleted(uint32_t record) {
  return Reading(path_, [&] {
    while (record < record_count() && table_.Read(record + 1).IsDeleted()) ++record;
    return record;
  });
}

Cell DbaseReader::Read(uint32_t record, size_t column) {
  return Reading(path_, [&] { return ReadValue(table_.Read(record + 1), columns_[column]); });
}

Cell DbaseReader::ReadValue(xbase::Record record, const Column& column) {
  const xbase::Column& stored = column.stored;
  const std::string_view trimmed = Trimmed(record.Text(stored), " ");
  switch (stored.type) {
    case ColumnType::kCharacter: return Decoded(record.Text(stored), column.declared);
    case ColumnType::kNumeric:
    case ColumnType::kFloat:
      // A blank field holds no number, and must not turn into 0.
      if (trimmed.empty()) return {};
      // Declared as text, "007" keeps its zeros; as a number it becomes 7.
      return column.declared == TypeFamily::kText ? Decoded(trimmed, column.declared) : NumberCell(trimmed);
    case ColumnType::kDate: return IsoDate(trimmed);
    case ColumnType::kLogical: {
      const std::optional<bool> truth = record.Logical(stored);
      return truth ? Cell::Integer(*truth) : Cell();
    }
    case ColumnType::kMemo: {
      const uint32_t block = record.MemoBlock(stored);
      // Block 0 stands for no memo. `memos_` is set here, because the constructor opened it on
      // meeting the first memo column.
      return block == 0 ? Cell() : Decoded(memos_->Read(block), column.declared);
    }
  }
  throw EngineError(ToUtf8(path_) + ": the type of column " + stored.name + " is not supported.");
}

Cell DbaseReader::Decoded(std::string_view ansi, TypeFamily declared) {
  if (declared == TypeFamily::kBlob) return Cell::Blob(text_ = ansi);
  return Cell::Text(text_ = ToUtf8(platform::FromAnsi(ansi)));
}

// Some writers put zeros for no date.
Cell DbaseReader::IsoDate(std::string_view digits) {
  // True for a blank date as well, since an empty text has no other character either.
  if (digits.find_first_not_of('0') == std::string_view::npos) return {};
  text_ = digits;
  // The later position goes first, so that the earlier one does not shift: "20240131" becomes
  // "202401-31", then "2024-01-31". A text of another length is passed on as it stands.
  if (text_.size() == kDateDigits) text_.insert(6, 1, '-').insert(4, 1, '-');
  return Cell::Text(text_);
}

}  // namespace dictdriver::engine
