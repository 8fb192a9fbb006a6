// A damaged dictionary through the exports: the logon with its save, the catalogue and a query, and the same
// again from the saved copy. The input is a list of edits.
#include "fuzz/container_edits.h"
#include "fuzz/exploring.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "tests/kit/temporary_directory.h"
#include "tolib/compression.h"

namespace dictdriver::fuzz {
namespace {

bool OpenAndRestore(TextView path, ByteView container) {
  platform::WriteWholeFile(path, container);
  Bytes logon_data;
  {
    kit::HostSession session;
    session.LogOn({kit::DictionaryAt(path)});
    Explore(session);
    logon_data = session.logon_data();
  }
  platform::GetFileSystem().Remove(path);
  return !logon_data.empty() && ExploreRestored(logon_data);
}

// Answers whether the dictionary that `input` makes opens, and comes back from its saved copy.
bool Run(ByteView input) {
  DriverSurroundings::Prepare();
  static ContainerEditor editor(RichDictionary());
  static const CString path = platform::JoinPath(kDictionaryFolder, u"fuzz.dc5");
  return OpenAndRestore(path, editor.Apply(input));
}

}  // namespace

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds(1);
  const auto add = [&](const Edit& edit) { edit.AppendTo(seeds.emplace_back()); };
  for (uint8_t table = 0; table < kTableCount; ++table) {
    add({EditKind::kSetCell, table, 1, 1, 12, "O"});
    add({EditKind::kDropRow, table, 1});
  }
  add({EditKind::kSetCell, static_cast<uint8_t>(TableId::kFormulas), 0, 1, 0, "{C.Twice} + 1"});
  for (const EditKind kind : {EditKind::kCopyRow, EditKind::kPatchFile, EditKind::kCutFile,
                              EditKind::kOmitStream, EditKind::kDamageStream, EditKind::kPatchContainer}) {
    add({kind, 1, 40, 0, 0, "\xFF"});
  }
  // What the expansion refuses: a record that expands past one chunk, and files that pass the limit together.
  // The blanks go behind the header table's file, which reads none of them.
  constexpr std::string_view kBlanks = "                                ";
  const size_t sound_seeds = seeds.size();
  add({EditKind::kGrowFile, 0, 0, 0, kCompressionChunkSize + 1, kBlanks});
  Edit{EditKind::kWholeRecord, 0, 0}.AppendTo(seeds.back());
  add({EditKind::kGrowFile, 0, 0, 0, kCompressionChunkSize, kBlanks});
  Edit{EditKind::kRepeatRecords, 0, 0, 0, (kExpansionLimitMiB << 20) / kCompressionChunkSize}.AppendTo(
      seeds.back());
  for (size_t i = sound_seeds; i < seeds.size(); ++i) {
    Verify(!Run(seeds[i]), "a dictionary that expands too far is refused");
  }
  // The same growth within bounds.
  add({EditKind::kGrowFile, 0, 0, 0, kCompressionChunkSize / 2, kBlanks});
  Edit{EditKind::kWholeRecord, 0, 0}.AppendTo(seeds.back());
  Verify(Run(seeds.back()), "a dictionary within the bounds of the expansion opens");
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool restored = Run({data, size});
  Verify(restored || size > 0, "the sound dictionary opens, and comes back from its saved copy");
  Verify(kit::TemporaryFilesInUse().empty(), "no file outlives its dictionary");
  return 0;
}

}  // namespace dictdriver::fuzz
