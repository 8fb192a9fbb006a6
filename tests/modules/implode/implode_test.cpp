/*
 * Checks the compressor and the expander against a known stream, against each other and against
 * malformed input. MixedBytes supplies repeatable data for the round trips, which vary the window
 * and the size of the pieces passed through.
 */
#include <random>

#include <gtest/gtest.h>

#include "tests/kit/imploded.h"

namespace dictdriver {
namespace {

using namespace std::string_view_literals;
using kit::Explode;
using kit::Implode;

// The suffix keeps the length: the stream starts with a zero byte, at which a plain C string would
// end.
constexpr std::string_view kKnownStream = "\x00\x04\x82\x24\x25\x8F\x80\x7F"sv;

// Noise, runs and repeats from every distance, also from beyond the window.
std::string MixedBytes(size_t size) {
  std::mt19937 random(7);
  std::string bytes;
  while (bytes.size() < size) {
    bytes += static_cast<char>(random());
    // A byte has just been added, so the divisor is at least 1 and the distance never reaches back
    // before the start.
    const size_t distance = 1 + random() % std::min<size_t>(bytes.size(), random() % 2 ? 5000 : 8);
    // Usually 0 to 4 bytes, but up to 699 about one time in eight. Copying byte by byte lets a
    // copy overlap itself, so distance 1 gives a run.
    for (size_t length = random() % (random() % 8 ? 5 : 700); length > 0; --length)
      bytes += bytes[bytes.size() - distance];
  }
  bytes.resize(size);
  return bytes;
}

TEST(Implode, AgreesWithAKnownStream) {
  EXPECT_EQ(Explode(kKnownStream).bytes, "AIAIAIAIAIAIA");
  EXPECT_EQ(Implode("AIAIAIAIAIAIA", 1024).bytes, kKnownStream);
}

TEST(Implode, RoundTripsWhateverTheWindowAndThePieces) {
  for (const size_t size : {0, 1, 2, 519, 8192, 12807, 100'000}) {
    const std::string plain = MixedBytes(size);
    for (const auto& [window, piece] : {std::pair(1024U, 1U), {2048U, 777U}, {4096U, 1U << 20}}) {
      const kit::DclOutput expanded = Explode(Implode(plain, window, piece).bytes, piece);
      EXPECT_EQ(expanded.result, DclResult::kOk);
      EXPECT_TRUE(expanded.bytes == plain) << size << " bytes, window " << window;
    }
  }
}

TEST(Implode, FindsRepeatsAcrossTheWholeWindow) {
  std::string noise(4096, '\0');
  std::generate(noise.begin(), noise.end(), std::mt19937(1));
  // Each repeat lies exactly 4096 bytes back. The first 4096 bytes cost about 4608 as literals of
  // 9 bits, which leaves under 300 bytes for the other 16384.
  EXPECT_LT(Implode(noise + noise + noise + noise + noise).bytes.size(), 4900U);
}

TEST(Implode, RefusesWhatIsMalformed) {
  EXPECT_EQ(Implode("x", 512).result, DclResult::kBadWindowSize);
  EXPECT_EQ(Explode("\x01\x04\x01\xFF"sv).result, DclResult::kBadMode);
  EXPECT_EQ(Explode("\x00\x07\x01\xFF"sv).result, DclResult::kBadWindowSize);
  EXPECT_EQ(Explode("\x00\x04\x1F\x02\xFE\x01"sv).result, DclResult::kBadData) << "a copy before any output";
  // Tries each proper prefix, the empty one included; none may pass for a complete stream.
  for (size_t length = 0; length < kKnownStream.size(); ++length) {
    EXPECT_NE(Explode(kKnownStream.substr(0, length)).result, DclResult::kOk) << length;
  }
}

}  // namespace
}  // namespace dictdriver
