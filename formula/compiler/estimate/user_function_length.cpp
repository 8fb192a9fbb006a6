/*
 * Finds the text size of a user function by asking the function itself, if it calculates its
 * memory. It is shown a linked list of descriptors, one for each argument, with the type, the text
 * size and the value of a literal. Without a usable answer, UF_TEXT_SIZE stands.
 */
#include "formula/compiler/estimate/user_function_length.h"

#include <limits>

#include "formula/compiler/compile_failure.h"
#include "formula/compiler/estimate/text_size.h"
#include "formula/runtime/user_functions/manager.h"
#include "formula/runtime/user_functions/type_codes.h"
#include "formula/runtime/user_functions/value_blocks.h"

namespace dictdriver {
namespace {

UFArgumentDescriptor Describe(const FLParseNode& argument, UFCallMemory& memory) {
  UFArgumentDescriptor descriptor = {.size = sizeof(UFArgumentDescriptor),
                                     .availability = UF_VALUE_AT_RUN_TIME,
                                     .type = MapValueTypeToUFType(argument.type)};
  if (argument.type == FLValueType::kString) {
    // The field has 16 bits, so larger sizes stop at 65535; a plain cast would turn 65536 into 0.
    descriptor.text_size =
        static_cast<uint16_t>(std::min<uint32_t>(argument.max_size, std::numeric_limits<uint16_t>::max()));
  }
  if (argument.IsLiteral()) {
    descriptor.availability = UF_VALUE_GIVEN;
    descriptor.value = ToUFValue(argument.value(), memory);
  }
  if (argument.IsLiteral(FLValueTag::kRange)) {
    // The descriptor holds a pointer to the flags, so they go into the call's memory, which
    // outlives this function.
    uint8_t& flags = memory.Allocate<uint8_t>(1).front();
    flags = argument.value().flags().bits;
    descriptor.range_flags = &flags;
  }
  return descriptor;
}

// In ANSI bytes with the terminator.
uint32_t AskForTextSize(uint16_t function, const std::vector<const FLParseNode*>& arguments) {
  // Owns the descriptors and what they point to, so it must live until UFCallMemCalc has returned.
  UFCallMemory memory;
  const std::span<UFArgumentDescriptor> descriptors = memory.Allocate<UFArgumentDescriptor>(arguments.size());
  for (size_t index = 0; index < arguments.size(); ++index) {
    descriptors[index] = Describe(*arguments[index], memory);
    if (index > 0) descriptors[index - 1].next = &descriptors[index];
  }
  UFMemCalcRecord room = {.size = sizeof(UFMemCalcRecord),
                          .phase = UF_PHASE_COMPILING,
                          .max_text_size = UF_TEXT_SIZE,
                          .descriptors = descriptors.empty() ? nullptr : descriptors.data()};
  // The function can lower the limit but not raise it.
  return UFCallMemCalc(function, room) ? std::min<uint32_t>(room.max_text_size, UF_TEXT_SIZE)
                                       : uint32_t{UF_TEXT_SIZE};
}

}  // namespace

uint32_t EstimateUserFunctionLength(const FLParseNode& call) {
  const uint16_t function = call.first->callee().user_function;
  const UFFunctionInfo* info = UFGetFunctionInfo(function);
  if (!info) Fail(FLCompileError::kUnsupportedConstruct, call);
  const uint32_t units =
      info->calculates_memory ? AskForTextSize(function, ListElements(call.second)) : uint32_t{UF_TEXT_SIZE};
  // Each ANSI byte counts as one UTF-16 unit, terminator included: an answer of 11 becomes 22
  // bytes.
  return ClampSize(units * kCharacterSize);
}

}  // namespace dictdriver
