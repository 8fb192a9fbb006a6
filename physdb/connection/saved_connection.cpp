#include "physdb/connection/saved_connection.h"

#include <algorithm>
#include <array>
#include <limits>

#include "dictionary/model/formula_field.h"
#include "dictionary/model/scoped_open.h"
#include "dictionary/model/view.h"
#include "physdb/connection/database.h"
#include "physdb/connection/opened_databases.h"
#include "physdb/connection/stream_tags.h"
#include "tolib/error_chain.h"
#include "tolib/file_record_stream.h"
#include "tolib/string_record.h"

namespace dictdriver {
namespace {

using Tag = DataSourceStreamTag;

// The groups are collected first, since their count is written before them.
struct FieldGroups {
  CSBufferRecordStream records;
  uint16_t count = 0;

  // A group that cannot be written ends those of its table.
  void AddTable(DictionaryTable& table) {
    const ScopedOpen open(table);
    for (const auto& field : table.GetLoadedFields()) {
      if (count == std::numeric_limits<uint16_t>::max()) return;
      if (Failed(WriteFieldMappingRecords(records, PhysDbFieldMapping::Of(*field)))) return;
      ++count;
    }
  }
};

LogonState StateOf(const PhysDbDatabase& database) {
  const CString& path = database.GetDictionaryPath();
  const CString relative_path = database.GetRelativeDictionaryPath();
  return {path, relative_path, database.GetViewID(), path, relative_path};
}

bool WriteConnectionRecords(CSRecordStream& stream, const LogonState& state,
                            const std::optional<CString>& metadata_source, uint16_t field_count) {
  Bytes count;
  AppendLittle<uint16_t>(count, field_count);
  return !Failed(stream.WriteRecord(Tag::kConnection, BuildSavedConnectionRecord(state))) &&
         !Failed(WriteOptionalStringRecord(stream, Tag::kMetadataSource, metadata_source)) &&
         !Failed(stream.WriteRecord(Tag::kFieldCount, count));
}

// A reader copes with the loss of the groups, and with that of the copy.
void WriteFieldMappings(CSRecordStream& stream, const FieldGroups& groups, PhysDbDatabase& database) {
  stream.WriteFramedRecords(groups.records.bytes());
  database.EmbedDictionary(stream);
}

void ReadSavedFieldsAndDictionary(CSRecordStream& stream, uint16_t field_count, PhysDbDatabase& database) {
  for (uint16_t i = 0; i < field_count && stream.NextTagIs(Tag::kFieldName); ++i) {
    CSResult<PhysDbFieldMapping> mapping = ReadFieldMappingGroup(stream);
    if (!mapping) break;
    database.AddFieldMapping(*std::move(mapping));
  }
  if (!Failed(database.RestoreEmbeddedDictionary(stream)) && database.IsRestored())
    database.DeleteFieldMappings();
}

}  // namespace

bool SaveDatabaseToStream(DictionaryView* view, LogonState* state,
                          const std::optional<CString>& metadata_source, TextView report_directory,
                          TextView dictionary_path, CSRecordStream& stream) {
  if (!view) return false;
  const OpenedDatabaseScope scope;
  PhysDbDatabase database;
  database.SetView(view);
  if (state) {
    state->view_id = view->GetID();
    database.SetMetadataSource(metadata_source);
  } else {
    database.SetDictionaryPath(dictionary_path);
    database.SetReportLocation(report_directory);
  }

  // Loading the tables and the links compiles their formulas.
  const FormulaCompileRequest request(*view);
  FieldGroups groups;
  for (const auto& table : view->GetTableList()) groups.AddTable(*table);
  if (!WriteConnectionRecords(stream, state ? *state : StateOf(database), database.GetMetadataSource(),
                              groups.count)) {
    return false;
  }
  WriteFieldMappings(stream, groups, database);
  return true;
}

CSResult<std::optional<CString>> ReadMetadataSourceText(CSRecordStream& stream) {
  const CSResult<RecordHeader> header = stream.PeekHeader();
  if (!header) return SetError(CSErrorCode::kGeneralFailure, header.code());
  if (header->tag != Tag::kMetadataSource) return std::nullopt;
  std::optional<CString> text = TryReadStringRecord(stream, Tag::kMetadataSource);
  if (!text) return SetError(CSErrorCode::kGeneralFailure);
  return text;
}

CSResult<uint16_t> ReadSavedFieldCount(CSRecordStream& stream) {
  std::array<uint8_t, sizeof(uint16_t)> count{};
  const CSResult<size_t> length = ReadExpectedRecordClipped(stream, Tag::kFieldCount, count);
  if (!length) return SetError(CSErrorCode::kGeneralFailure, length.code());
  return LoadLittle<uint16_t>(count);
}

CSResult<RestoredView> RebuildConnectionFromStream(CSRecordStream& stream, uint16_t field_count,
                                                   std::optional<CopyFault>* fault) {
  const OpenedDatabaseScope scope;
  PhysDbDatabase database;
  ReadSavedFieldsAndDictionary(stream, field_count, database);
  DictionaryView* view = database.GetView();
  if (!view) {
    if (fault && database.IsRestored()) *fault = database.GetRestoreFault();
    return SetError(CSErrorCode::kDictionaryNotLoaded);
  }
  return RestoredView{RefPtr<Dictionary>(&view->GetDictionary()), view};
}

}  // namespace dictdriver
