// Runs a fuzz target without libFuzzer.
//
//   replay FOLDER                runs the seeds, and the files in FOLDER if there is one
//   replay --write-seeds FOLDER
#include <filesystem>
#include <iostream>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;
using namespace dictdriver;

int main(int argc, char** argv) try {
  const fs::path folder = argv[argc - 1];
  const bool writes_seeds = argc == 3 && argv[1] == std::string_view("--write-seeds");
  fuzz::Verify(argc == 2 || writes_seeds, "a folder is named");

  for (int number = 1; const Bytes& seed : fuzz::Seeds()) {
    if (writes_seeds) {
      platform::WriteWholeFile((folder / ("seed-" + std::to_string(number++))).u16string(), seed);
    } else {
      LLVMFuzzerTestOneInput(seed.data(), seed.size());
    }
  }
  if (writes_seeds || !fs::exists(folder)) return 0;
  for (const fs::path& file : fs::directory_iterator(folder)) {
    std::cerr << file.filename() << '\n';
    const Bytes input = platform::ReadWholeFile(file.u16string());
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
