#pragma once

#include <filesystem>
#include <vector>

#include "dictionary/storage/table_files.h"
#include "platform/bytes.h"
#include "tests/kit/dictionary_rows.h"

namespace dictdriver::kit {

// The files of a dictionary's tables, on their way into a container. This is where a test does its damage.
class ContainerImage {
 public:
  struct Stream {
    TableFileId id;
    Bytes file;
    bool expandable = true;
  };

  explicit ContainerImage(DictionaryRows rows);

  // In the order in which they are written.
  std::vector<Stream>& Streams() { return streams_; }
  // The bytes of a .dbf, .mdx or .dbt file.
  Bytes& File(TableId table, TableFileKind kind) { return Find(table, kind)->file; }
  ContainerImage& Omit(TableId table, TableFileKind kind);
  // The stream's first record is there, but is no imploded stream.
  ContainerImage& Damage(TableId table, TableFileKind kind);

  Bytes ToBytes() const;
  void WriteTo(const std::filesystem::path& path) const;

 private:
  std::vector<Stream>::iterator Find(TableId table, TableFileKind kind);

  std::vector<Stream> streams_;
};

}  // namespace dictdriver::kit
