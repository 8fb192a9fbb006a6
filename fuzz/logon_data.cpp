// Logon data through the exports: the rebuild from its copy of the dictionary, the catalogue and a query.
//
// Mutations would rarely get past the copy's compression or keep a record's length true. So the input is the
// data with the copy's records expanded in place, and with a separator after each record instead of a length.
#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/exploring.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/memo.h"
#include "physdb/connection/stream_tags.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "tests/kit/container_image.h"
#include "tests/kit/imploded.h"
#include "tests/kit/raw_records.h"
#include "tolib/compression.h"
#include "tolib/file_record_stream.h"

namespace dictdriver::fuzz {
namespace {

constexpr std::string_view kSeparator = "\xFE\xFD";
constexpr uint16_t kCopyTag = DataSourceStreamTag::kEmbeddedDictionary;
constexpr uint16_t kUnaskedTag = 0x7F7F;
constexpr size_t kKeptCopies = 256;

// A record with the copy's tag stays, empty: the records after it are the copy.
void AppendExpanded(Bytes& input, ByteView stream) {
  for (ByteReader reader(stream); !reader.rest().empty();) {
    const auto tag = reader.Read<uint16_t>();
    const ByteView data = reader.Take(reader.Read<uint16_t>());
    AppendLittle<uint16_t>(input, tag);
    if (tag != kCopyTag) AppendBytes(input, data);
    AppendBytes(input, AsBytes(kSeparator));
    if (tag == kCopyTag) AppendExpanded(input, AsBytes(kit::Explode(AsChars(data)).bytes));
  }
}

// Where the run of the copy's records ends in framed logon data.
size_t EndOfCopy(ByteView logon_data) {
  size_t end = 0;
  for (ByteReader reader(logon_data); !reader.rest().empty();) {
    const auto tag = reader.Read<uint16_t>();
    reader.Take(reader.Read<uint16_t>());
    if (tag == kCopyTag) end = logon_data.size() - reader.rest().size();
  }
  return end;
}

Bytes Packed(std::string_view input) {
  kit::RawRecords outer;
  kit::RawRecords copy;
  while (input.size() >= sizeof(uint16_t)) {
    const auto tag = LoadLittle<uint16_t>(AsBytes(input));
    const size_t end = std::min(input.find(kSeparator, sizeof tag), input.size());
    const bool in_copy = !outer.empty() && outer.back().tag == kCopyTag;
    (in_copy ? copy : outer).push_back({tag, std::string(input.substr(sizeof tag, end - sizeof tag))});
    input.remove_prefix(std::min(end + kSeparator.size(), input.size()));
  }
  if (!copy.empty()) {
    // Most inputs leave the copy as an input before them had it.
    static Memo<std::string> imploded(kKeptCopies);
    const std::string framed(AsChars(kit::Framed(copy)));
    outer.back().data = imploded.Get(framed, [&] { return kit::Implode(framed).bytes; });
  }
  return kit::Framed(outer);
}

}  // namespace

std::vector<Bytes> Seeds() {
  DriverSurroundings::Prepare();
  const CString path = platform::JoinPath(kDictionaryFolder, u"gone.dc5");
  platform::WriteWholeFile(path, kit::ContainerImage(RichDictionary()).ToBytes());
  Bytes logon_data;
  {
    // Closed before the seeds are tried: an open dictionary would serve them in place of their copies.
    kit::HostSession session;
    session.LogOn({kit::DictionaryAt(path)});
    logon_data = session.logon_data();
  }
  platform::GetFileSystem().Remove(path);

  Bytes expanded;
  AppendExpanded(expanded, logon_data);
  Verify(ExploreRestored(Packed(AsChars(expanded))), "the seed packs into sound logon data");

  // What the expansion refuses: a copy in one record past one chunk, and a copy that passes the limit in
  // records that nobody asks for.
  Bytes one_long_record = expanded;
  AppendLittle<uint16_t>(one_long_record, kUnaskedTag);
  AppendBytes(one_long_record, Bytes(kCompressionChunkSize + 1, ' '));
  AppendBytes(one_long_record, AsBytes(kSeparator));
  const auto with_blanks = [&](size_t blanks, size_t per_record) {
    CSBufferRecordStream stream;
    const ByteView saved = logon_data;
    const size_t copy_end = EndOfCopy(saved);
    stream.WriteFramedRecords(saved.first(copy_end));
    for (size_t left = blanks, piece = 0; left > 0; left -= piece) {
      piece = std::min(left, per_record);
      Verify(CompressBufferToRecord(stream, kCopyTag, Bytes(piece, ' ')), "blanks compress");
    }
    stream.WriteFramedRecords(saved.subspan(copy_end));
    return stream.TakeBytes();
  };
  const std::vector<Bytes> hostile = {
      Packed(AsChars(one_long_record)), with_blanks(kCompressionChunkSize + 1, kCompressionChunkSize + 1),
      with_blanks((kExpansionLimitMiB << 20) + kCompressionChunkSize, kCompressionChunkSize)};
  for (const Bytes& refused : hostile) {
    Verify(!ExploreRestored(refused), "logon data whose copy expands too far is refused");
  }
  Verify(ExploreRestored(with_blanks(kCompressionChunkSize, kCompressionChunkSize)),
         "blanks behind the copy within the limit are no damage");

  std::vector<Bytes> seeds = {expanded, logon_data, one_long_record};
  seeds.insert(seeds.end(), hostile.begin() + 1, hostile.end());
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DriverSurroundings::Prepare();
  ExploreRestored(Bytes(data, data + size));
  ExploreRestored(Packed(AsChars({data, size})));
  return 0;
}

}  // namespace dictdriver::fuzz
