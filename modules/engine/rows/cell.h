#pragma once

#include <cstdint>
#include <string_view>

namespace dictdriver::engine {

// A value as its data source gave it, before it has its declared type. It borrows its bytes.
struct Cell {
  enum class Kind : uint8_t { kNull, kInteger, kReal, kText, kBlob };

  static Cell Integer(int64_t value) { return {.kind = Kind::kInteger, .integer = value}; }
  static Cell Real(double value) { return {.kind = Kind::kReal, .real = value}; }
  static Cell Text(std::string_view utf8) { return {.kind = Kind::kText, .bytes = utf8}; }
  static Cell Blob(std::string_view bytes) { return {.kind = Kind::kBlob, .bytes = bytes}; }

  Kind kind = Kind::kNull;
  int64_t integer = 0;
  double real = 0;
  std::string_view bytes;
};

}  // namespace dictdriver::engine
