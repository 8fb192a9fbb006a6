// Functions that pick one of their arguments, all of which have been evaluated.
#include <cmath>

#include "formula/runtime/function_families.h"
#include "formula/runtime/instructions/collections.h"

namespace dictdriver {
namespace {

// When nothing is picked: the default of the first value's type.
bool ReturnDefault(FLCall& call) {
  const FLValueType type = call[1].type();
  return PushDefaultValue(call.Finish(), type);
}

bool Choose(FLCall& call) {
  const double index = std::floor(call.GetPlainArg(0));
  const bool in_range = index >= 1 && index < static_cast<double>(call.count());
  return in_range ? call.ReturnPart(call[static_cast<size_t>(index)]) : ReturnDefault(call);
}

bool IIf(FLCall& call) { return call.ReturnPart(call[call.GetBooleanArg(0) ? 1 : 2]); }

bool Switch(FLCall& call) {
  for (size_t index = 0; call.Has(index + 1); index += 2) {
    if (call.GetBooleanArg(index)) return call.ReturnPart(call[index + 1]);
  }
  return ReturnDefault(call);
}

constexpr FLFunction kFunctions[] = {
    {FLFunctionId::kChoose, Choose},
    {FLFunctionId::kIIf, IIf},
    {FLFunctionId::kSwitch, Switch},
};

}  // namespace

FLFunctionFamily ChoiceFunctions() { return kFunctions; }

}  // namespace dictdriver
