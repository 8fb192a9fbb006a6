// Logon data through the exports: the rebuild from its copy of the dictionary, the catalogue and a query.
//
// Mutations would rarely get past the copy's compression or keep a record's length true. So the input is the
// data with the copy's records expanded in place, and with a separator after each record instead of a length.
#include <string>
#include <string_view>

#include "fuzz/exploring.h"
#include "fuzz/fuzz_target.h"
#include "physdb/connection/stream_tags.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "tests/kit/container_image.h"
#include "tests/kit/imploded.h"
#include "tests/kit/raw_records.h"

namespace dictdriver::fuzz {
namespace {

constexpr std::string_view kSeparator = "\xFE\xFD";
constexpr uint16_t kCopyTag = DataSourceStreamTag::kEmbeddedDictionary;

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
  if (!copy.empty()) outer.back().data = kit::Implode(AsChars(kit::Framed(copy))).bytes;
  return kit::Framed(outer);
}

}  // namespace

std::vector<Bytes> Seeds() {
  DriverSurroundings::Prepare();
  const CString path = platform::JoinPath(kDictionaryFolder, u"gone.dc5");
  platform::WriteWholeFile(path, kit::ContainerImage(RichDictionary()).ToBytes());
  kit::HostSession session;
  session.LogOn({kit::DictionaryAt(path)});
  platform::GetFileSystem().Remove(path);

  Bytes expanded;
  AppendExpanded(expanded, session.logon_data());
  Verify(ExploreRestored(Packed(AsChars(expanded))), "the seed packs into sound logon data");
  return {expanded, session.logon_data()};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DriverSurroundings::Prepare();
  ExploreRestored(Bytes(data, data + size));
  ExploreRestored(Packed(AsChars({data, size})));
  return 0;
}

}  // namespace dictdriver::fuzz
