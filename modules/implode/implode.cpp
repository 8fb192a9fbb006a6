#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "dictdriver/base.h"
#include "modules/implode/channel.h"
#include "modules/implode/codes.h"

namespace dictdriver::dcl {
namespace {

constexpr unsigned kLiteralBits = 9;

// Each length with the flag bit before it and its extra bits behind it.
constexpr auto kLengthBits = [] {
  std::array<Bits, kEndOfStream + 1> table{};
  for (size_t symbol = 0; symbol < kLengthBase.size(); ++symbol) {
    const Bits code = kLengthCode.of_symbol[symbol];
    for (uint32_t extra = 0; extra < 1U << kLengthExtraBits[symbol]; ++extra) {
      table[kLengthBase[symbol] + extra] = {(extra << code.count | code.value) << 1 | 1,
                                            1 + code.count + kLengthExtraBits[symbol]};
    }
  }
  return table;
}();

class BitWriter {
 public:
  explicit BitWriter(const Channel& channel) : channel_(channel) {}

  void Put(Bits more) {
    bits_ |= more.value << count_;
    for (count_ += more.count; count_ >= 8; count_ -= 8, bits_ >>= 8) {
      if (size_ == buffer_.size()) Flush();
      buffer_[size_++] = static_cast<uint8_t>(bits_);
    }
  }

  void Finish() {
    if (count_ > 0) Put({0, 8 - count_});
    Flush();
  }

 private:
  void Flush() { channel_.Write(MutableBytes(buffer_).first(std::exchange(size_, 0))); }

  Channel channel_;
  std::array<uint8_t, 2048> buffer_;
  size_t size_ = 0;
  uint32_t bits_ = 0;
  unsigned count_ = 0;
};

struct Match {
  unsigned length = 0;
  unsigned distance = 0;
  int saving = 0;  // in bits, against literals
};

// Finds copies through chains of the places that begin with the same two bytes, and defers a copy when a
// better one starts at the next byte.
class Encoder {
 public:
  Encoder(const Channel& channel, unsigned window_bits)
      : channel_(channel), output_(channel), window_bits_(window_bits) {}

  void Run() {
    output_.Put({kImplodeBinary, 8});
    output_.Put({window_bits_, 8});
    for (Match match; Refill(), position_ < end_;) {
      if (match.length == 0) match = FindMatch(position_);
      const bool may_improve = match.length != 0 && match.length < kGoodEnough;
      if (const Match next = may_improve ? FindMatch(position_ + 1) : Match{};
          match.length == 0 || next.saving > match.saving) {
        output_.Put({uint32_t{input_[position_++]} << 1, kLiteralBits});
        match = next;
      } else {
        output_.Put(kLengthBits[match.length]);
        output_.Put(DistanceBits(match.length, match.distance));
        position_ += std::exchange(match, {}).length;
      }
    }
    output_.Put(kLengthBits[kEndOfStream]);
    output_.Finish();
  }

 private:
  // An index into input_ plus one, so that 0 can end a chain.
  using Link = uint16_t;

  static constexpr unsigned kHashBits = 12;
  static constexpr int kLongestChain = 16;
  static constexpr unsigned kGoodEnough = 64;
  static constexpr size_t kLookAhead = kLongestCopy + 1;

  void Refill() {
    while (!exhausted_ && end_ - position_ < kLookAhead) {
      if (end_ == input_.size()) Slide();
      const size_t count = channel_.Read(MutableBytes(input_).subspan(end_));
      end_ += count;
      exhausted_ = count == 0;
    }
  }

  // By a multiple of the window, so that each place keeps its slot in previous_.
  void Slide() {
    constexpr size_t kStep = 2 * kLargestWindow;
    std::copy(input_.begin() + kStep, input_.end(), input_.begin());
    const auto moved = [](Link link) { return static_cast<Link>(link > kStep ? link - kStep : 0); };
    std::transform(latest_.begin(), latest_.end(), latest_.begin(), moved);
    std::transform(previous_.begin(), previous_.end(), previous_.begin(), moved);
    position_ -= kStep;
    chained_ -= kStep;
    end_ -= kStep;
  }

  Link& LatestLike(size_t place) {
    constexpr uint32_t kGoldenRatio = 0x9E3779B1;
    return latest_[LoadLittle<uint16_t>(input_, place) * kGoldenRatio >> (32 - kHashBits)];
  }

  Bits DistanceBits(unsigned length, unsigned distance) const {
    const unsigned plain_bits = PlainDistanceBits(length, window_bits_);
    const Bits code = kDistanceCode.of_symbol[(distance - 1) >> plain_bits];
    return {((distance - 1) & ((1U << plain_bits) - 1)) << code.count | code.value, code.count + plain_bits};
  }

  Match FindMatch(size_t place) {
    Match best;
    const size_t longest = std::min<size_t>(kLongestCopy, end_ - place);
    if (longest < kShortestCopy) return best;
    for (; chained_ < place; ++chained_) {
      previous_[chained_ % kLargestWindow] =
          std::exchange(LatestLike(chained_), static_cast<Link>(chained_ + 1));
    }

    const uint8_t* here = &input_[place];
    Link link = LatestLike(place);
    for (int tries = kLongestChain; link != 0 && tries > 0 && best.length < longest; --tries) {
      const size_t start = link - 1U;
      const auto distance = static_cast<unsigned>(place - start);
      if (distance > WindowSize(window_bits_)) break;
      link = previous_[start % kLargestWindow];
      if (input_[start + best.length] != here[best.length]) continue;

      const auto length =
          static_cast<unsigned>(std::mismatch(here, here + longest, &input_[start]).first - here);
      if (length < kShortestCopy || distance > WindowSize(PlainDistanceBits(length, window_bits_))) continue;
      const int saving = static_cast<int>(length * kLiteralBits - kLengthBits[length].count -
                                          DistanceBits(length, distance).count);
      if (saving > best.saving) best = {length, distance, saving};
    }
    return best;
  }

  Channel channel_;
  BitWriter output_;
  unsigned window_bits_;
  std::array<uint8_t, 3 * kLargestWindow + kLookAhead> input_;
  std::array<Link, 1 << kHashBits> latest_{};
  std::array<Link, kLargestWindow> previous_{};
  size_t position_ = 0;
  size_t chained_ = 0;  // the places before it are in the chains
  size_t end_ = 0;
  bool exhausted_ = false;
};

static_assert(sizeof(Encoder) <= kImplodeWorkSize && std::is_trivially_destructible_v<Encoder>);

}  // namespace

extern "C" DB_EXPORT ImplodeFunction implode;

DclResult implode(DclRead* read, DclWrite* write, char* work_area, void* parameter, uint32_t* mode,
                  uint32_t* window_size) {
  if (*mode != kImplodeBinary) return DclResult::kBadMode;
  for (unsigned bits = kLeastWindowBits; bits <= kMostWindowBits; ++bits) {
    if (WindowSize(bits) != *window_size) continue;
    (new (work_area) Encoder({read, write, parameter}, bits))->Run();
    return DclResult::kOk;
  }
  return DclResult::kBadWindowSize;
}

}  // namespace dictdriver::dcl
