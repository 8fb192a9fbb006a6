// What the fuzzers that go through the exports have in common.
#pragma once

#include "fuzz/memory_file_system.h"
#include "platform/bytes.h"
#include "tests/kit/dictionary_rows.h"
#include "tests/kit/host_session.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::fuzz {

// Where the fuzzers put the dictionaries that they open. It is held in memory, and not on disk.
constexpr TextView kDictionaryFolder = u"/dictdriver-fuzz";

// Far above what the dictionaries that the fuzzers make expand to.
constexpr uint32_t kExpansionLimitMiB = 1;

// What the driver runs in for the whole process, as in a host that opens one report after another: its
// modules stay loaded and it stays initialised, for unattended use. Files are in memory: kDictionaryFolder,
// and the driver's temporary folder, which is made on disk before the memory takes over and then held by it,
// so that the folder keeps its lock and its clearing while the tables expanded into it never reach the disk.
// There are no settings and no user functions, as on a machine that has none, but for an expansion limit of
// kExpansionLimitMiB: hostile inputs reach it cheaply.
class DriverSurroundings {
 public:
  // Made on the first call, and never destroyed: the exit handlers that would terminate the driver run after
  // some of its own.
  static void Prepare();

 private:
  DriverSurroundings();

  bool prepared_;  // PrepareProcess has run, before anything else is made
  CString temporary_folder_;
  MemoryFileSystem files_;
  kit::FakeSettings settings_;
  kit::HostClient client_;
};

// Has rows in every table that a load reads.
kit::DictionaryRows RichDictionary();

// Asks for the catalogue, and for a query of all its fields. Answers whether there was a catalogue.
bool Explore(const kit::HostSession& session);

// The same after a logon with nothing but `logon_data`.
bool ExploreRestored(const Bytes& logon_data);

}  // namespace dictdriver::fuzz
