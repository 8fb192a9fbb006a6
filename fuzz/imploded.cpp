// Any bytes can be offered as an imploded stream, and any bytes survive being made into one.
#include "tests/kit/imploded.h"

#include "fuzz/fuzz_target.h"

namespace dictdriver::fuzz {

std::vector<Bytes> Seeds() {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::to_string(i * i % 977) + ' ';
  std::vector<Bytes> seeds;
  for (const std::string& seed : {text, kit::Implode(text).bytes, kit::Implode("aaaaaab", 1024).bytes}) {
    seeds.emplace_back(seed.begin(), seed.end());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = AsChars({data, size});
  const size_t piece = 1 + size * size % 5000;
  kit::Explode(input, piece);

  const kit::DclOutput expanded = kit::Explode(kit::Implode(input, 1024U << size % 3, piece).bytes);
  Verify(expanded.result == DclResult::kOk && expanded.bytes == input, "imploded bytes expand to themselves");
  return 0;
}

}  // namespace dictdriver::fuzz
