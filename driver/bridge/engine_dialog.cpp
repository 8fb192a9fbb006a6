// The engine's share in the host's logon dialog.
#include <algorithm>

#include "driver/bridge/query_engine_bridge.h"
#include "driver/errors/engine_collections.h"
#include "driver/properties/engine_properties.h"

namespace dictdriver::driver {
namespace {

using engine::ILogon;

// A failing call of the engine gets an error record; the statuses that `step` answers itself get none.
template <typename Step>
DbStatus ExplainingFailure(const ErrorReporter& errors, Step step) {
  try {
    return step();
  } catch (const Failure& failure) {
    return errors.GetEngineErrorText(failure);
  }
}

bool IsWaiting(const RefPtr<ILogon>& logon) {
  return Get(*logon, &ILogon::GetState) != engine::LogonState::kLoggedOn;
}

}  // namespace

DbStatus QueryEngineBridge::FetchLogonUIInfo(Owned<DbLogonInfo>& answer, const ErrorReporter& errors) {
  return ExplainingFailure(errors, [&] {
    const auto items = ItemsOf(*Obtain(*engine_, &engine::IEngine::GetLogonItems));
    // This status comes from the step itself, so the host gets no error text with it.
    if (items.empty()) return DB_FAILED;
    for (const auto& item : items) {
      const RefPtr<ILogon> logon = Get(Required(item.get()), &engine::ILogonItem::GetLogon);
      // The first item that has a logon fills the answer. If none has one, the answer stays as it
      // came in and the result is still DB_OK.
      if (!logon) continue;
      const RefPtr<engine::IProperties> properties = Obtain(*logon, &ILogon::GetDialogProperties);
      answer = NewRecord<DbLogonInfo>();
      CollectionFromEngine(*properties, *answer->properties);
      break;
    }
    return DB_OK;
  });
}

DbStatus QueryEngineBridge::HandleUIPropertyRequest(uint32_t request, TextView name,
                                                    const DbPropertyCollection* in,
                                                    DbPropertyCollection*& out, const ErrorReporter& errors) {
  const auto logons = sources_.logon_objects();
  if (logons.empty()) return DB_FAILED;
  return ExplainingFailure(errors, [&] {
    // The list holds failed logons too, in the order of their making, so this picks the earliest
    // that is not logged on. With none waiting there is nothing to ask, and `out` is left
    // untouched.
    const auto waiting = std::find_if(logons.begin(), logons.end(), IsWaiting);
    if (waiting == logons.end()) return DB_OK;

    // The engine makes a collection only as the children of a property.
    const RefPtr<engine::IProperty> holder = Obtain(*engine_, &engine::IEngine::CreateProperty);
    RefPtr<engine::IProperties> current;
    // A failure here is let pass, since without `in` the request can go ahead with a null
    // collection. With `in`, Required turns the missing collection into a failure below.
    Attempt(holder->GetChildren(current));
    if (in) {
      // StatusOf makes a plain status of the failure, so it does not reach ExplainingFailure and
      // gets no error record.
      const DbStatus copied = StatusOf([&] { CollectionToEngine(in, Required(current.get()), *engine_); });
      if (copied != DB_OK) return copied;
    }

    RefPtr<engine::IProperties> reply;
    Check((*waiting)->RequestUiProperties(static_cast<int32_t>(request), name, current.get(), reply));
    if (!reply) return DB_OK;
    // A collection that the host passed in is filled as it is; a new one is released into `out`
    // and belongs to the caller from then on.
    if (!out) out = NewRecord<DbPropertyCollection>().release();
    return CollectionFromEngine(*reply, *out);
  });
}

}  // namespace dictdriver::driver
