// A saved model: the header, the formulas, the physical tables, the default view and the further views.
#include <algorithm>
#include <utility>

#include "dictionary/model/charged_stream.h"
#include "dictionary/model/dictionary.h"
#include "platform/bytes.h"

namespace dictdriver {
namespace {

using Tag = DictionaryModelStreamTag;

// The version, the last id and the number of further views.
constexpr size_t kHeaderRecordSize = 11;

// Reads three records in the order in which WriteHeader writes them: the fixed part, the name and
// the help text. If one of them fails, there is no header at all.
std::optional<HeaderRecord> ReadHeader(CSRecordStream& stream) {
  const auto record = ReadModelRecord(stream, Tag::kDictionaryHeader, kHeaderRecordSize);
  HeaderRecord header;
  if (!record || !ReadModelText(stream, Tag::kDictionaryName, header.name) ||
      !ReadModelText(stream, Tag::kDictionaryHelpText, header.help_text)) {
    return std::nullopt;
  }
  ByteReader reader(*record);
  // Braces evaluate their items from left to right, so the parts come off in stored order. The
  // sizes 2 + 2 + 1 + 4 + 2 make up the 11 bytes of kHeaderRecordSize.
  header.version = {reader.Read<uint16_t>(), reader.Read<uint16_t>(), reader.Read<uint8_t>()};
  header.last_id = reader.Read<uint32_t>();
  header.view_count = reader.Read<uint16_t>();
  return header;
}

// Field order and widths must match ReadHeader, or saved models no longer read back.
bool WriteHeader(CSRecordStream& stream, const HeaderRecord& header) {
  Bytes record;
  AppendLittle<uint16_t>(record, header.version.major);
  AppendLittle<uint16_t>(record, header.version.minor);
  AppendLittle<uint8_t>(record, header.version.letter);
  AppendLittle<uint32_t>(record, header.last_id);
  AppendLittle<uint16_t>(record, header.view_count);
  return WriteModelRecord(stream, Tag::kDictionaryHeader, record) &&
         WriteModelText(stream, Tag::kDictionaryName, header.name) &&
         WriteModelText(stream, Tag::kDictionaryHelpText, header.help_text);
}

}  // namespace

bool Dictionary::ReadFromStream(CSRecordStream& source, TextView path) {
  // Everything below reads through this wrapper, so that records are charged to the allowance;
  // reading from source directly would bypass that.
  ChargedRecordStream stream(source, GetAllowance());
  file_path_.emplace(path);
  const std::optional<HeaderRecord> header = ReadHeader(stream);
  // The version is judged before anything else is read. The formula manager comes before the
  // views, whose database fields look up their physical fields by id.
  if (!header || !AcceptHeader(*header, path) || !binding_.GetFormulaFieldManager().ReadFromStream(stream) ||
      !binding_.GetView().ReadFromStream(stream)) {
    return false;
  }
  for (size_t i = 0; i < header->view_count; ++i) {
    auto view = std::make_unique<DictionaryView>(*this, kProvisionalID);
    // One bad view fails the whole read, whereas LoadViews can pass over it. Views added before
    // the failure stay in the list.
    if (!view->ReadFromStream(stream)) return false;
    AddView(std::move(view));
  }
  return true;
}

// The views are chosen before the header is written, because the header holds their number. With
// the filter set, three further views of which one has no marked field give a count of 2. The
// default view is written whatever the filter says.
bool Dictionary::WriteToStream(CSRecordStream& stream) {
  std::vector<DictionaryView*> views;
  for (const auto& view : views_) {
    if (!write_filter_ || view->GetFieldMark() != 0) views.push_back(view.get());
  }
  // The count has 16 bits in the header, so more than 65535 views fail before a single record is
  // written.
  return std::in_range<uint16_t>(views.size()) &&
         WriteHeader(stream, {name_, help_text_, version_, last_id_, static_cast<uint16_t>(views.size())}) &&
         binding_.GetFormulaFieldManager().WriteToStream(stream) &&
         binding_.GetView().WriteToStream(stream) &&
         std::ranges::all_of(views, [&](DictionaryView* view) { return view->WriteToStream(stream); });
}

}  // namespace dictdriver
