#include "driver/bridge/query_engine_bridge.h"

#include <thread>
#include <utility>

#include "dictionary/model/dictionary.h"
#include "driver/bridge/engine_module.h"
#include "driver/bridge/query_builder.h"
#include "driver/errors/engine_calls.h"
#include "platform/variant.h"

namespace dictdriver::driver {
namespace {

const DictionaryView& DefaultViewOf(const DictionaryView& view) {
  return view.GetDictionary().GetViewBinding().GetView();
}

}  // namespace

std::unique_ptr<QueryEngineBridge> QueryEngineBridge::Create(TextView language) {
  RefPtr<engine::IEngine> engine;
  if (const HRESULT result = platform::CreateComponent(engine::kEngineClass, engine); Failed(result)) {
    // A module that was found may have said why itself.
    if (RefPtr<IErrorInfo> explanation = platform::TakeErrorInfo())
      throw Failure(MapEngineError(result), std::move(explanation));
    throw Failure::Explained(MapEngineError(result), DescribeEngineModuleFailure(result));
  }
  Attempt(engine->SetLanguage(language));
  return std::make_unique<QueryEngineBridge>(std::move(engine), language);
}

QueryEngineBridge::QueryEngineBridge(RefPtr<engine::IEngine> engine, TextView language)
    : engine_(std::move(engine)), language_(language), sources_(*engine_) {}

bool QueryEngineBridge::SetEngineProperty(TextView name, const VARIANT& value) {
  RefPtr<engine::IProperties> settings;
  RefPtr<engine::IProperty> setting;
  return Attempt(engine_->GetSettings(settings)) && settings && Attempt(settings->FindItem(name, setting)) &&
         setting && Attempt(setting->SetValue(value));
}

bool QueryEngineBridge::SetThreadSafeMode(bool thread_safe) {
  return SetEngineProperty(engine::kThreadSafeModeSetting, Variant::Boolean(thread_safe));
}

bool QueryEngineBridge::SetRuntimeLocation(DbRuntimeLocation mode) {
  return SetEngineProperty(engine::kRuntimeLocationSetting, Variant::Integer(static_cast<int32_t>(mode)));
}

void QueryEngineBridge::Logon(const DictionaryView& view, HostOffer offer, DbPropertyCollection& wanted) {
  sources_.Logon(DefaultViewOf(view), offer, wanted);
}

void QueryEngineBridge::BuildCommand(const DictionaryView& view, const DbQueryDefinition* definition) {
  query_ = nullptr;
  Require(definition != nullptr);
  WithPlainFailure([&] { tables_.BuildEngineTables(sources_, DefaultViewOf(view)); });
  query_ = QueryBuilder(*engine_, tables_, view, language_).Build(*definition, sources_.GetLinkOrderFlags());
}

RefPtr<engine::IRecordset> QueryEngineBridge::Execute() {
  RefPtr<engine::IRecordset> recordset;
  Check(Required(query_.get()).Execute(engine::ExecuteOption::kAsynchronous, recordset));
  while (Get(Required(recordset.get()), &engine::IRecordset::GetState) ==
         engine::RecordsetState::kExecuting) {
    std::this_thread::yield();
  }
  return recordset;
}

}  // namespace dictdriver::driver
