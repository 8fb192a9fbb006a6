/*
 * Turns the rows of a dictionary into table files and these into the compressed records of one
 * container. The constructor encodes all files at once; tests may then omit, damage or edit
 * streams, and ToBytes compresses what is left in the order of the list.
 */
#include "tests/kit/container_image.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "dictionary/storage/container.h"
#include "tests/kit/table_image.h"
#include "tolib/compression.h"
#include "tolib/file_record_stream.h"

namespace dictdriver::kit {
namespace {

// No imploded stream starts with this literal mode.
constexpr uint8_t kNoImplodedStream[] = {0xEE, 0xEE, 0xEE, 0xEE};

// For a damaged stream the bad record goes in first and the real file's records follow, so a
// reader meets the bad one at the start.
bool WriteStream(CSRecordStream& container, const ContainerImage::Stream& stream) {
  const DictionaryStreamId id = StreamIdOf(stream.id);
  if (!stream.expandable && Failed(container.WriteRecord(id, kNoImplodedStream))) return false;
  CSMemoryFile file(stream.file);
  return CompressFileToRecords(container, id, file);
}

}  // namespace

ContainerImage::ContainerImage(DictionaryRows rows) {
  std::vector<TableImage> tables;
  rows.ForEachTable([&](TableId id, auto& rows_of_table) {
    TableImage& table = tables.emplace_back(GetTableSchema(id));
    for (auto& row : rows_of_table) table.Add(row);
  });
  // The table id serves as an index here, so ForEachTable must have visited the tables in the
  // order of their ids.
  for (const TableFileId& file : AllTableFiles()) {
    streams_.push_back({file, tables[static_cast<size_t>(file.table)].File(file.kind)});
  }
}

std::vector<ContainerImage::Stream>::iterator ContainerImage::Find(TableId table, TableFileKind kind) {
  const auto found = std::ranges::find(streams_, TableFileId{table, kind}, &Stream::id);
  if (found == streams_.end()) throw std::invalid_argument("the container has no such stream");
  return found;
}

ContainerImage& ContainerImage::Omit(TableId table, TableFileKind kind) {
  streams_.erase(Find(table, kind));
  return *this;
}

ContainerImage& ContainerImage::Damage(TableId table, TableFileKind kind) {
  // Just a mark: the file's bytes stay as they are, and WriteStream acts on it.
  Find(table, kind)->expandable = false;
  return *this;
}

Bytes ContainerImage::ToBytes() const {
  CSBufferRecordStream container;
  const bool written =
      std::ranges::all_of(streams_, [&](const Stream& stream) { return WriteStream(container, stream); });
  // This comes before the throw, so the library is unloaded after a failure too.
  UnloadCompressionLibrary();
  if (!written) throw std::runtime_error("the container could not be compressed");
  return container.TakeBytes();
}

void ContainerImage::WriteTo(const std::filesystem::path& path) const {
  std::ofstream file(path, std::ios::binary);
  // Without the flush, an error in writing buffered bytes could come after the check below.
  file << AsChars(ToBytes()) << std::flush;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace dictdriver::kit
