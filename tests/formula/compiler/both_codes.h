// A formula run from the generator's usual code and from its plain code, whose results must be the same bit
// for bit. The fuzzer uses it too, so it needs no test framework.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "formula/compiler/generator/plain_code.h"
#include "tests/kit/formula_host.h"

namespace dictdriver::kit {

// Of their tags, every number's bits (a NaN's payload, the sign of a zero), texts, flags and elements. What a
// value keeps for a later one does not count.
inline bool AreIdentical(const FLValue& left, const FLValue& right) {
  if (left.tag() != right.tag()) return false;
  switch (left.tag()) {
    case FLValueTag::kNone: return true;
    case FLValueTag::kNumber:
    case FLValueTag::kCurrency:
      return std::bit_cast<uint64_t>(left.number()) == std::bit_cast<uint64_t>(right.number());
    case FLValueTag::kInteger:
    case FLValueTag::kBoolean:
    case FLValueTag::kDate: return left.integer() == right.integer();
    case FLValueTag::kTime: return left.seconds() == right.seconds();
    case FLValueTag::kDateTime: return left.day() == right.day() && left.seconds() == right.seconds();
    case FLValueTag::kString: return left.text() == right.text();
    case FLValueTag::kRange:
      if (left.flags() != right.flags()) return false;
      [[fallthrough]];
    case FLValueTag::kArray:
      if (left.element_tag() != right.element_tag() ||
          left.range_element_tag() != right.range_element_tag() ||
          left.elements().size() != right.elements().size()) {
        return false;
      }
      for (size_t index = 0; index < left.elements().size(); ++index) {
        if (!AreIdentical(left.elements()[index], right.elements()[index])) return false;
      }
      return true;
  }
  return false;
}

// What a compile and a run give. The value counts only when both succeed.
inline bool AreIdentical(const Outcome& left, const Outcome& right) {
  return left.error == right.error && left.compiled == right.compiled &&
         (Failed(left.error) || AreIdentical(left.value, right.value));
}

struct BothCodes {
  Outcome usual;
  Outcome plain;
  bool same_type = true;  // the compiles reported one type
};

// The formula in a host of its own for each code.
template <class Host = FormulaHost>
BothCodes RunBothCodes(std::string_view text, FLSyntax syntax = FLSyntax::kNative) {
  const auto run = [&](DbValueType& type) {
    Host host;
    TestFormula& formula = host.AddFormula({}, text, syntax);
    Outcome outcome = host.Evaluate(formula);
    type = formula.type;
    return outcome;
  };
  BothCodes both;
  DbValueType usual_type{};
  DbValueType plain_type{};
  both.usual = run(usual_type);
  {
    const PlainCodeScope plain;
    both.plain = run(plain_type);
  }
  both.same_type = usual_type == plain_type;
  return both;
}

}  // namespace dictdriver::kit
