// Runs a fuzz target without libFuzzer.
//
//   replay FOLDER                runs the seeds, and the files in FOLDER if there is one
//   replay --write-seeds FOLDER
//
// A run fails as well when it makes a file on disk in the driver's temporary folder: the fuzzers keep their
// files in memory, and one that reaches the disk slows the search down several times over.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/folder_watch.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/temporary_files.h"

namespace fs = std::filesystem;
using namespace dictdriver;

namespace {

// Throws std::runtime_error, naming `what` ran.
void ExpectNothingOnDisk(fuzz::FolderWatch& temporary_folder, const std::string& what) {
  const std::vector<std::string> names = temporary_folder.NewNames();
  if (!names.empty())
    throw std::runtime_error(what + " made " + names.front() + " on disk in the temporary folder");
}

}  // namespace

int main(int argc, char** argv) try {
  const fs::path folder = argv[argc - 1];
  const bool writes_seeds = argc == 3 && argv[1] == std::string_view("--write-seeds");
  fuzz::Verify(argc == 2 || writes_seeds, "a folder is named");

  // Made here, before a target replaces the file system, it is the folder that the target finds.
  fuzz::FolderWatch temporary_folder(platform::NativePath(platform::TemporaryFolder()));
  const std::vector<Bytes> seeds = fuzz::Seeds();
  ExpectNothingOnDisk(temporary_folder, "making the seeds");
  for (int number = 1; const Bytes& seed : seeds) {
    const std::string name = "seed-" + std::to_string(number++);
    if (writes_seeds) {
      platform::WriteWholeFile((folder / name).u16string(), seed);
    } else {
      LLVMFuzzerTestOneInput(seed.data(), seed.size());
      ExpectNothingOnDisk(temporary_folder, name);
    }
  }
  if (writes_seeds || !fs::exists(folder)) return 0;
  for (const fs::path& file : fs::directory_iterator(folder)) {
    std::cerr << file.filename() << '\n';
    const Bytes input = platform::ReadWholeFile(file.u16string());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ExpectNothingOnDisk(temporary_folder, file.filename().string());
  }
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
