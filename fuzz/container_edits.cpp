/*
 * Reads fuzz input as edits and applies them to a sound dictionary at three depths: its rows, the
 * files of its streams, and the finished container. Apply rebuilds the files of tables whose rows
 * changed, edits the files, joins the packed streams and then patches the joined bytes. Each pass
 * takes the edits of its own kinds in input order, so a file patch lands on a file rebuilt from
 * edited rows wherever it stands in the input. The sound rows and streams never change, so one
 * input's edits do not reach the next.
 */
#include "fuzz/container_edits.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "dictionary/storage/container.h"
#include "platform/code_page.h"
#include "tests/kit/table_image.h"
#include "tolib/compression.h"
#include "tolib/file_record_stream.h"

namespace dictdriver::fuzz {
namespace {

constexpr size_t kMostEdits = 32;
constexpr uint32_t kNumberLimit = 100'000'000;  // a numeric column has eight digits
constexpr size_t kKeptPackings = 1024;

// Serves the numeric columns, where 123,456,789 is stored as 23,456,789. For a uint8_t the
// overload below wins over this template.
template <typename Number>
void SetValue(Number& value, const Edit& edit, const ColumnSchema&) {
  value = static_cast<Number>(edit.number % kNumberLimit);
}

void SetValue(uint8_t& letter, const Edit& edit, const ColumnSchema&) {
  letter = static_cast<uint8_t>(edit.number);
}

void SetValue(CString& value, const Edit& edit, const ColumnSchema& column) {
  value = platform::FromAnsi(column.IsMemo() ? edit.text : edit.text.substr(0, column.width));
}

template <typename Row>
void EditRow(std::vector<Row>& rows, const TableSchema& schema, const Edit& edit) {
  // A table without rows gets a blank one first, which keeps the modulo below from dividing by
  // zero. Dropping from an empty table thus leaves it empty, and copying leaves two rows.
  if (rows.empty()) rows.emplace_back();
  const auto row = rows.begin() + edit.place % rows.size();
  if (edit.kind == EditKind::kDropRow) {
    rows.erase(row);
  } else if (edit.kind == EditKind::kCopyRow) {
    rows.push_back(Row(*row));
  } else {
    const size_t wanted = edit.column % schema.columns.size();
    size_t column = 0;
    // Called for the columns in order, counting as it goes, since they differ in type and cannot
    // be indexed at run time.
    const auto set = [&](auto& value) {
      if (column++ == wanted) SetValue(value, edit, schema.columns[wanted]);
    };
    std::apply([&](auto&... values) { (set(values), ...); }, row->Columns());
  }
}

void Patch(Bytes& bytes, const Edit& edit) {
  if (bytes.empty()) return;
  // In 10 bytes, place 18 gives offset 8, and a text of 5 is cut to its first 2, so a patch never
  // lengthens the bytes.
  const size_t offset = edit.place % bytes.size();
  std::ranges::copy(edit.text.substr(0, bytes.size() - offset), bytes.data() + offset);
}

void EditStream(kit::ContainerImage::Stream& stream, const Edit& edit) {
  switch (edit.kind) {
    case EditKind::kPatchFile: Patch(stream.file, edit); break;
    case EditKind::kCutFile: stream.file.resize(edit.place % (stream.file.size() + 1)); break;
    case EditKind::kOmitStream: stream.file.clear(); break;  // an empty file gives no record
    case EditKind::kDamageStream: stream.expandable = false; break;
    case EditKind::kGrowFile: {
      const size_t growth = edit.number % (kMostGrowth + 1);
      // The text to double must not be empty, or the loop would never end. Growing by 7 with abc
      // doubles it to 12 characters and appends abcabca.
      std::string grown(edit.text.empty() ? std::string_view(" ") : edit.text);
      while (grown.size() < growth) grown += grown;
      AppendBytes(stream.file, AsBytes(std::string_view(grown).substr(0, growth)));
      break;
    }
    default: break;
  }
}

std::vector<Edit> ReadEdits(ByteView input) {
  std::vector<Edit> edits;
  for (ByteReader reader(input); !reader.rest().empty() && edits.size() < kMostEdits;) {
    edits.push_back(Edit::ReadFrom(reader));
  }
  return edits;
}

}  // namespace

Edit Edit::ReadFrom(ByteReader& input) {
  const auto kind = static_cast<EditKind>(input.Read<uint8_t>() % static_cast<uint8_t>(EditKind::kCount));
  // The braces make the reads run from left to right, in the order in which AppendTo writes. The
  // text points into the input, so an edit must not outlive it.
  Edit edit{kind, input.Read<uint8_t>(), input.Read<uint16_t>(), input.Read<uint8_t>(),
            input.Read<uint32_t>()};
  const size_t length = input.Read<uint8_t>();
  edit.text = AsChars(input.Take(std::min(length, input.rest().size())));
  return edit;
}

void Edit::AppendTo(Bytes& input) const {
  AppendLittle<uint8_t>(input, static_cast<uint8_t>(kind));
  AppendLittle<uint8_t>(input, target);
  AppendLittle<uint16_t>(input, place);
  AppendLittle<uint8_t>(input, column);
  AppendLittle<uint32_t>(input, number);
  AppendLittle<uint8_t>(input, text.size());
  AppendBytes(input, AsBytes(text));
}

// packer_ is declared before streams_, so its sound streams are copied before Pack overwrites
// them.
ContainerEditor::ContainerEditor(kit::DictionaryRows rows)
    : rows_(std::move(rows)), packer_(rows_), streams_(packer_.Streams()), packed_edited_(kKeptPackings) {
  for (const auto& stream : streams_) packed_.push_back(Pack(stream));
}

Bytes ContainerEditor::Pack(const kit::ContainerImage::Stream& stream) {
  packer_.Streams() = {stream};
  return packer_.ToBytes();
}

std::optional<Bytes> ContainerEditor::PackWhole(const kit::ContainerImage::Stream& stream) {
  CSBufferRecordStream records;
  if (!LoadCompressionLibrary() || !CompressBufferToRecord(records, StreamIdOf(stream.id), stream.file)) {
    return std::nullopt;
  }
  return records.TakeBytes();
}

const Bytes& ContainerEditor::PackEdited(size_t index, const kit::ContainerImage::Stream& stream,
                                         bool whole) {
  // The three leading bytes have a fixed length, so a file's bytes cannot be mistaken for them,
  // and the same file packed in another way gets its own entry.
  std::string key = {static_cast<char>(index), static_cast<char>(stream.expandable),
                     static_cast<char>(whole)};
  key += AsChars(stream.file);
  return packed_edited_.Get(key, [&] {
    // A file that does not compress into one record is packed as any other.
    std::optional<Bytes> packed = whole ? PackWhole(stream) : std::nullopt;
    return packed ? std::move(*packed) : Pack(stream);
  });
}

ContainerEditor::Streams ContainerEditor::EditRows(const std::vector<Edit>& edits) const {
  Streams streams = streams_;
  kit::DictionaryRows(rows_).ForEachTable([&](TableId table, auto& rows) {
    bool changed = false;
    for (const Edit& edit : edits) {
      // Counts on the row edits being the first kinds of the enum, up to kCopyRow.
      if (edit.kind > EditKind::kCopyRow || static_cast<TableId>(edit.target % kTableCount) != table)
        continue;
      EditRow(rows, GetTableSchema(table), edit);
      changed = true;
    }
    if (!changed) return;
    kit::TableImage image(GetTableSchema(table));
    for (auto& row : rows) image.Add(row);
    for (auto& stream : streams) {
      if (stream.id.table == table) stream.file = image.File(stream.id.kind);
    }
  });
  return streams;
}

Bytes ContainerEditor::Apply(ByteView input) {
  const std::vector<Edit> edits = ReadEdits(input);
  Streams streams = EditRows(edits);
  std::vector<bool> whole(streams.size());
  std::vector<uint32_t> repeats(streams.size());
  for (const Edit& edit : edits) {
    const size_t stream = edit.target % streams.size();
    EditStream(streams[stream], edit);
    if (edit.kind == EditKind::kWholeRecord) whole[stream] = true;
    if (edit.kind == EditKind::kRepeatRecords) {
      // Edits to one stream add up to the limit: 60 and then 10 make 64, for 65 copies in all.
      repeats[stream] = std::min(repeats[stream] + edit.number % (kMostRepeats + 1), kMostRepeats);
    }
  }

  Bytes container;
  for (size_t i = 0; i < streams.size(); ++i) {
    // Compares files, not edits, so an edit that changes nothing still finds the packing made at
    // construction.
    const bool is_unchanged = streams[i].expandable && streams[i].file == streams_[i].file;
    const bool is_whole = whole[i] && streams[i].expandable && !streams[i].file.empty();
    const Bytes& packed = is_unchanged && !is_whole ? packed_[i] : PackEdited(i, streams[i], is_whole);
    for (uint32_t copy = 0; copy <= repeats[i]; ++copy) AppendBytes(container, packed);
  }
  for (const Edit& edit : edits) {
    if (edit.kind == EditKind::kPatchContainer) Patch(container, edit);
  }
  return container;
}

}  // namespace dictdriver::fuzz
