// The values that the host lends. A null one ends the run early.
#pragma once

#include "formula/core/code_block.h"
#include "formula/core/host_environment.h"
#include "formula/runtime/runtime.h"

namespace dictdriver {

enum class FLRecord { kPrevious, kCurrent, kNext };

// Runs for every field of every row, so a number that the host's reader gives is pushed where the
// instruction is, without a call of its own.
inline bool PushObjectValue(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record);
bool PushObjectIsNull(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record);

// No holder stands for a null value.
bool PushHostObjectValue(FLRuntime& runtime, DbValueType type, const FLHostValue* holder);

// The two halves of PushObjectValue that are not compiled into it: a value of the reader other than a
// number, and every value that is asked of the environment.
bool PushReadValue(FLRuntime& runtime, DbValueType type, const FLHostData& data, CSErrorCode code);
bool AskObjectValue(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record);

inline bool PushObjectValue(FLRuntime& runtime, const FLObjectOperand& operand, FLRecord record) {
  FLHostEnvironment& host = runtime.environment();
  if (record == FLRecord::kCurrent && operand.read_current && operand.reader_host == host.serial())
      [[likely]] {
    FLHostData data;
    const CSErrorCode code = operand.read_current(host, *operand.object, data);
    const double* scaled = std::get_if<double>(&data);
    if (scaled && operand.type == DB_TYPE_NUMBER && !Failed(code)) [[likely]] {
      return runtime.PushNumber(*scaled);
    }
    return PushReadValue(runtime, operand.type, data, code);
  }
  return AskObjectValue(runtime, operand, record);
}

}  // namespace dictdriver
