#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "formula/core/value_type.h"
#include "platform/text.h"

namespace dictdriver {

// Only the compiler looks inside the trees. A shared_ptr lets a host destroy them without knowing their type.
class FLParseNode;

struct FunctionParameter {
  CString name;
  FLValueType type = FLValueType::kNone;
  std::shared_ptr<FLParseNode> default_value;  // a constant, or null when the argument is required
};

// What the compile of a custom function leaves with its formula, for the formulas that call it.
struct FunctionDeclaration {
  // The parameters before the first that has a default value.
  size_t RequiredParameterCount() const {
    const auto is_optional = [](const FunctionParameter& parameter) {
      return parameter.default_value != nullptr;
    };
    return std::find_if(parameters.begin(), parameters.end(), is_optional) - parameters.begin();
  }

  FLValueType result_type = FLValueType::kNone;
  std::vector<FunctionParameter> parameters;
  std::shared_ptr<FLParseNode> definition;  // kept only for text results, whose length each call estimates
};

}  // namespace dictdriver
