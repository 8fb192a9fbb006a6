/*
 * Translates the engine's HRESULTs into the driver's statuses and settles a failed call in one of
 * two ways. Either a Failure is thrown that carries the thread's error information, or that
 * information is dropped and the caller goes on.
 */
#include "driver/errors/engine_calls.h"

#include "platform/contracts/engine.h"

namespace dictdriver::driver {
namespace {

struct StatusMapping {
  HRESULT result;
  DbStatus status;
};

constexpr StatusMapping kStatusMappings[] = {
    {S_OK, DB_OK},
    {E_INVALIDARG, DB_INVALID_ARGUMENT},
    {E_OUTOFMEMORY, DB_OUT_OF_MEMORY},
    {E_NOTIMPL, DB_NOT_IMPLEMENTED},
    {E_ABORT, DB_ABORTED},
    {engine::kMoreLogonInfoNeeded, DB_MORE_LOGON_INFO_NEEDED},
    {static_cast<HRESULT>(0x80049002), DB_ENGINE_CONDITION_303},
    {static_cast<HRESULT>(0x80049003), DB_ENGINE_CONDITION_400},
    {engine::kValueNotConvertible, DB_CONVERSION_NOT_SUPPORTED},
    {static_cast<HRESULT>(0x80049005), DB_ENGINE_CONDITION_700},
    {static_cast<HRESULT>(0x80049017), DB_ENGINE_CONDITION_224},
    {static_cast<HRESULT>(0x80049100), DB_ENGINE_CONDITION_221},
    {static_cast<HRESULT>(0x80049204), DB_INVALID_LOGON},
};

}  // namespace

DbStatus MapEngineError(HRESULT result) {
  for (const StatusMapping& mapping : kStatusMappings) {
    if (mapping.result == result) return mapping.status;
  }
  // A result without an entry lands here: the E_POINTER that Obtain raises for a null item reaches
  // the host as DB_FAILED.
  return DB_FAILED;
}

void ThrowEngineFailure(HRESULT result) { throw Failure(MapEngineError(result), platform::TakeErrorInfo()); }

void PassOverEngineFailure(HRESULT result) {
  // This has to come before the error information is cleared, so that the Failure can still take
  // it along.
  if (result == E_OUTOFMEMORY) ThrowEngineFailure(result);
  platform::SetErrorInfo(nullptr);
}

}  // namespace dictdriver::driver
