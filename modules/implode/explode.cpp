#include <algorithm>
#include <new>
#include <type_traits>

#include "dictdriver/base.h"
#include "modules/implode/channel.h"
#include "modules/implode/codes.h"

namespace dictdriver::dcl {
namespace {

// Past the end of the input it yields zeros, and overran() turns true.
class BitReader {
 public:
  explicit BitReader(const Channel& channel) : channel_(channel) {}

  uint32_t Take(unsigned count) {
    const uint32_t value = Peek() & ((1U << count) - 1);
    overran_ |= count > count_;
    count_ -= std::min(count, count_);
    bits_ >>= count;
    return value;
  }

  template <size_t kSymbols>
  unsigned Decode(const PrefixCode<kSymbols>& code) {
    const unsigned symbol = code.symbol_of[Peek()];
    Take(code.of_symbol[symbol].count);
    return symbol;
  }

  bool overran() const { return overran_; }

 private:
  uint8_t Peek() {
    if (count_ < 8) {
      if (rest_.empty()) rest_ = ByteView(buffer_).first(channel_.Read(buffer_));
      for (; count_ <= 56 && !rest_.empty(); count_ += 8, rest_ = rest_.subspan(1))
        bits_ |= uint64_t{rest_[0]} << count_;
    }
    return static_cast<uint8_t>(bits_);
  }

  Channel channel_;
  std::array<uint8_t, 2048> buffer_;
  ByteView rest_;
  uint64_t bits_ = 0;
  unsigned count_ = 0;
  bool overran_ = false;
};

class Decoder {
 public:
  explicit Decoder(const Channel& channel) : channel_(channel), input_(channel) {}

  DclResult Run() {
    const uint32_t mode = input_.Take(8);
    const uint32_t window_bits = input_.Take(8);
    if (input_.overran()) return DclResult::kBadData;
    if (mode != kImplodeBinary) return DclResult::kBadMode;
    if (window_bits < kLeastWindowBits || window_bits > kMostWindowBits) return DclResult::kBadWindowSize;

    while (!input_.overran()) {
      if (end_ >= 2 * kLargestWindow) Slide();
      if (input_.Take(1) == 0) {
        output_[end_++] = static_cast<uint8_t>(input_.Take(8));
        continue;
      }
      const unsigned symbol = input_.Decode(kLengthCode);
      const unsigned length = kLengthBase[symbol] + input_.Take(kLengthExtraBits[symbol]);
      if (length == kEndOfStream) break;
      const unsigned plain_bits = PlainDistanceBits(length, window_bits);
      const size_t high = size_t{input_.Decode(kDistanceCode)} << plain_bits;
      const size_t distance = (high | input_.Take(plain_bits)) + 1;
      if (distance > end_ && !input_.overran()) return DclResult::kBadData;
      if (distance <= end_) Copy(distance, length);
    }
    if (input_.overran()) return DclResult::kAborted;
    while (end_ > 0) Slide();
    return DclResult::kOk;
  }

 private:
  // A copy may overlap its own output, which then repeats: each piece can be twice as long as the last.
  // Tables are mostly padding, so most of their bytes come this way.
  void Copy(size_t distance, size_t length) {
    uint8_t* to = &output_[end_];
    const uint8_t* from = to - distance;
    if (distance == 1) {
      std::fill_n(to, length, *from);
    } else {
      for (const uint8_t* stop = to + length; to != stop;) {
        to = std::copy_n(from, std::min(to - from, stop - to), to);
      }
    }
    end_ += length;
  }

  // Hands over the oldest window's worth.
  void Slide() {
    const size_t count = std::min(end_, kLargestWindow);
    channel_.Write(MutableBytes(output_).first(count));
    std::copy(output_.data() + count, output_.data() + end_, output_.data());
    end_ -= count;
  }

  Channel channel_;
  BitReader input_;
  std::array<uint8_t, 2 * kLargestWindow + kLongestCopy> output_;
  size_t end_ = 0;
};

static_assert(sizeof(Decoder) <= kExplodeWorkSize && std::is_trivially_destructible_v<Decoder>);

}  // namespace

extern "C" DB_EXPORT ExplodeFunction explode;

DclResult explode(DclRead* read, DclWrite* write, char* work_area, void* parameter) {
  return (new (work_area) Decoder({read, write, parameter}))->Run();
}

}  // namespace dictdriver::dcl
