/*
 * Reads bounded integer arguments and ends calls, either with a result in place of the arguments
 * or with an error and its explanation. A result is secured before the arguments that may contain
 * it are popped.
 */
#include "formula/runtime/call.h"

#include "formula/core/formula_texts.h"
#include "formula/runtime/instructions/collections.h"
#include "tolib/message_format.h"

namespace dictdriver {
namespace {

CString Explain(CSErrorCode message, MessageArguments arguments) {
  return FormatMessageTemplate(LoadFormulaText(static_cast<MessageId>(message)), arguments)
      .value_or(CString());
}

}  // namespace

std::optional<int32_t> FLCall::GetIntegerArg(size_t index, int32_t least, int32_t most) const {
  const std::optional<int32_t> integer = GetIntegerArg(index);
  return integer && *integer >= least && *integer <= most ? integer : std::nullopt;
}

bool FLCall::ReturnPart(FLValue& part) {
  FLValue& result = (*this)[0];
  // Argument 0 lies deepest and its slot becomes the result. The part may belong to an argument
  // above it, so it is taken before those are popped. The call needs at least one argument.
  if (&part != &result) result.Take(part);
  runtime_.Pop(count() - 1);
  return true;
}

bool FLCall::ReturnRange(FLValue lower, FLValue upper, FLRangeFlags flags) {
  // The bounds are separate values of this function, so popping the arguments leaves them intact.
  return MakeRange(Finish(), lower, upper, flags);
}

bool FLCall::RaiseArgumentError(TextView function_name, size_t index) const {
  return RaiseError(FLRuntimeError::kInvalidArgument,
                    Explain(FLRuntimeError::kArgumentOutOfDomainText, {index + 1, function_name}));
}

bool FLCall::RaiseArgumentPairError(CSErrorCode message, TextView function_name, size_t index,
                                    size_t other_index) const {
  return RaiseError(FLRuntimeError::kInvalidArgument,
                    Explain(message, {function_name, index + 1, other_index + 1}));
}

}  // namespace dictdriver
