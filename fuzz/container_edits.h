// Reads fuzz input as a list of edits to a sound dictionary. Mutating the container itself would rarely get
// past its compression.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "tests/kit/container_image.h"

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
  kCount,
};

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

  const kit::DictionaryRows rows_;
  kit::ContainerImage packer_;
  const Streams streams_;
  std::vector<Bytes> packed_;  // of streams_: compressing is most of the work, and few streams change
};

}  // namespace dictdriver::fuzz
