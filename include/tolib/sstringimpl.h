// A string whose copies share their characters until one of them changes. Copies may live on different
// threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace dictdriver {

// What the two forms know about their characters. The narrow one is in the system's ANSI code page.
template <typename Char>
struct CSStringTraits {
  using View = std::basic_string_view<Char>;

  // The units that the first character takes.
  static size_t FirstCharSize(View text);
  static bool IsSpace(View character);
  // The wide form changes only A to Z; the narrow one every letter of the code page.
  static std::basic_string<Char> Lower(View text);
  static std::basic_string<Char> Upper(View text);
};

// Positions and counts are in units, and are cut back to the length.
template <typename Char>
class CSStringT {
 public:
  using View = std::basic_string_view<Char>;

  CSStringT() = default;
  explicit CSStringT(View text) : block_(text.empty() ? nullptr : std::make_shared<Block>(text)) {}

  // Both are valid until the next change.
  View view() const { return block_ ? View(*block_) : View(); }
  const Char* c_str() const { return block_ ? block_->c_str() : &kTerminator; }
  size_t size() const { return view().size(); }

  CSStringT Left(size_t count) const { return Mid(0, count); }
  CSStringT Right(size_t count) const { return Mid(size() - Clamped(count), count); }
  CSStringT Mid(size_t start, size_t count) const { return CSStringT(view().substr(Clamped(start), count)); }

  // A match begins at a character, never at the second byte of one.
  std::optional<size_t> Find(View text) const { return Search(text, false); }
  std::optional<size_t> FindLast(View text) const { return Search(text, true); }

  // With the terminator. False, with nothing copied, when that does not fit.
  bool CopyTo(std::span<Char> buffer) const {
    if (buffer.size() <= size()) return false;
    std::copy_n(c_str(), size() + 1, buffer.begin());
    return true;
  }

  void Empty() { block_.reset(); }
  void Reserve(size_t count) { Unshared().reserve(count); }
  void Append(View text) { Insert(size(), text); }
  void Insert(size_t position, View text) {
    if (!text.empty()) Unshared().insert(Clamped(position), text);
  }
  void Delete(size_t position, size_t count) { Unshared().erase(Clamped(position), count); }
  void MakeLower() { *this = CSStringT(Traits::Lower(view())); }
  void MakeUpper() { *this = CSStringT(Traits::Upper(view())); }

  void TrimLeft() {
    size_t start = 0;
    while (start < size() && Traits::IsSpace(CharAt(start))) start += CharAt(start).size();
    if (start > 0) *this = Mid(start, size());
  }
  void TrimRight() {
    size_t end = 0;
    for (size_t at = 0; at < size(); at += CharAt(at).size()) {
      if (!Traits::IsSpace(CharAt(at))) end = at + CharAt(at).size();
    }
    if (end < size()) *this = Left(end);
  }
  void Trim() {
    TrimRight();
    TrimLeft();
  }

  // By code.
  bool operator==(const CSStringT& other) const { return view() == other.view(); }
  auto operator<=>(const CSStringT& other) const { return view() <=> other.view(); }

 private:
  using Block = std::basic_string<Char>;
  using Traits = CSStringTraits<Char>;
  static constexpr Char kTerminator = 0;

  size_t Clamped(size_t position) const { return std::min(position, size()); }
  View CharAt(size_t position) const {
    return view().substr(position, Traits::FirstCharSize(view().substr(position)));
  }

  Block& Unshared() {
    if (block_.use_count() != 1) block_ = std::make_shared<Block>(view());
    return *block_;
  }

  std::optional<size_t> Search(View text, bool last) const {
    std::optional<size_t> found;
    for (size_t at = 0; at < size() && (last || !found); at += CharAt(at).size()) {
      if (view().substr(at).starts_with(text)) found = at;
    }
    return found;
  }

  std::shared_ptr<Block> block_;  // null for an empty string
};

using CSStringW = CSStringT<char16_t>;
using CSStringA = CSStringT<char>;

CSStringW ToWide(const CSStringA& text);
CSStringA ToNarrow(const CSStringW& text);

}  // namespace dictdriver
