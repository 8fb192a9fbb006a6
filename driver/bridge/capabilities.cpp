/*
 * Looks up a data source's published capabilities by name and narrows the values to flags, numbers
 * and a join test, the last of which falls back on defaults.
 */
#include "driver/bridge/capabilities.h"

#include "driver/errors/engine_calls.h"

namespace dictdriver::driver {
namespace {

constexpr TextView kSupportedJoinTypes = u"Supported Join Types";
constexpr uint32_t kUsualJoinKinds = DB_JOIN_LEFT_OUTER | DB_JOIN_RIGHT_OUTER;

}  // namespace

Variant ReadDataSourceCapability(TextView name, engine::ILogon& source) {
  Variant value;
  if (const RefPtr<engine::IProperties> capabilities = Get(source, &engine::ILogon::GetCapabilities)) {
    RefPtr<engine::IProperty> capability;
    Check(capabilities->FindItem(name, capability));
    Check(Required(capability.get()).GetValue(&value));
  }
  return value;
}

bool ReadLinkCapabilityFlag(TextView name, engine::ILogon& source) {
  const Variant value = ReadDataSourceCapability(name, source);
  // VARIANT_TRUE is -1, so a boolean that holds 1 counts as false.
  return value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
}

std::optional<uint32_t> ReadLinkCapabilityNumber(TextView name, engine::ILogon& source) {
  const Variant value = ReadDataSourceCapability(name, source);
  // A VT_I4 that is not negative has the same bits as a VT_UI4, so ulVal serves both.
  if (value.vt == VT_UI4 || (value.vt == VT_I4 && value.lVal >= 0)) return value.ulVal;
  return std::nullopt;
}

bool SupportsJoinKind(engine::ILogon& source, DbJoinKind kind) {
  std::optional<uint32_t> kinds;
  // A failed lookup leaves `kinds` empty, and the usual kinds apply; a published 0 is kept and
  // leaves only inner joins.
  StatusOf([&] { kinds = ReadLinkCapabilityNumber(kSupportedJoinTypes, source); });
  return kind == DB_JOIN_INNER || (kinds.value_or(kUsualJoinKinds) & kind) != 0;
}

}  // namespace dictdriver::driver
