// Reads fuzz input as a list of edits to a sound dictionary. Mutating the container itself would rarely get
// past its compression.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/memo.h"
#include "platform/bytes.h"
#include "tests/kit/container_image.h"
#include "tolib/compression.h"

namespace dictdriver::fuzz {

enum class EditKind : uint8_t {
  kSetCell,
  kDropRow,
  kCopyRow,
  kPatchFile,
  kCutFile,
  kOmitStream,
  kDamageStream,
  kPatchContainer,
  kGrowFile,       // by `number` bytes, up to kMostGrowth, of `text` over and over
  kWholeRecord,    // the stream's file in one record, however long
  kRepeatRecords,  // the stream's records written `number` times more, up to kMostRepeats
  kCount,
};

// Room for a file to pass one record's expansion. Compressing costs time, so a run of records that passes the
// expansion limit is made by repeating records that are compressed already.
inline constexpr uint32_t kMostGrowth = 2 * kCompressionChunkSize;
inline constexpr uint32_t kMostRepeats = 64;

// Every position wraps around, so any bytes make an edit.
struct Edit {
  static Edit ReadFrom(ByteReader& input);
  void AppendTo(Bytes& input) const;

  EditKind kind;
  uint8_t target;  // a table, or a stream
  uint16_t place;  // a row, or an offset
  uint8_t column = 0;
  uint32_t number = 0;    // for a numeric cell
  std::string_view text;  // for any other cell, or a patch
};

class ContainerEditor {
 public:
  explicit ContainerEditor(kit::DictionaryRows rows);

  // The container after the edits in `input`.
  Bytes Apply(ByteView input);

 private:
  using Streams = std::vector<kit::ContainerImage::Stream>;

  Streams EditRows(const std::vector<Edit>& edits) const;
  Bytes Pack(const kit::ContainerImage::Stream& stream);
  static std::optional<Bytes> PackWhole(const kit::ContainerImage::Stream& stream);
  // The stream at `index` of streams_ with the file that edits gave it, in one record if `whole` and it fits.
  const Bytes& PackEdited(size_t index, const kit::ContainerImage::Stream& stream, bool whole);

  const kit::DictionaryRows rows_;
  kit::ContainerImage packer_;
  const Streams streams_;
  std::vector<Bytes> packed_;  // of streams_: compressing is most of the work, and few streams change
  Memo<Bytes> packed_edited_;  // most inputs edit a stream as an input before them did
};

}  // namespace dictdriver::fuzz
