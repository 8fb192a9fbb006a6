#pragma once

#include <cstdint>
#include <memory>

#include "dictdriver/dictdriver.h"
#include "driver/bridge/data_sources.h"
#include "driver/bridge/engine_tables.h"
#include "driver/errors/error_records.h"

namespace dictdriver::driver {

// A logon handle's query engine, with what it has been told so far. It serves one dictionary, and every
// `view` below is the connection's.
class QueryEngineBridge {
 public:
  // Makes the engine that the settings name. `language` is that of the host's user.
  static std::unique_ptr<QueryEngineBridge> Create(TextView language);
  QueryEngineBridge(RefPtr<engine::IEngine> engine, TextView language);

  // False when the engine has no such setting, or refuses the value.
  bool SetEngineProperty(TextView name, const VARIANT& value);
  bool SetThreadSafeMode(bool thread_safe);
  bool SetRuntimeLocation(DbRuntimeLocation mode);

  // See DataSources::Logon.
  void Logon(const DictionaryView& view, HostOffer offer, DbPropertyCollection& wanted);

  // What the first source that is waiting wants to know; `answer` stays null when none is waiting.
  DbStatus FetchLogonUIInfo(Owned<DbLogonInfo>& answer, const ErrorReporter& errors);
  // Appends the reply of the first source that is not logged on to `out`, which it makes if need be.
  DbStatus HandleUIPropertyRequest(uint32_t request, TextView name, const DbPropertyCollection* in,
                                   DbPropertyCollection*& out, const ErrorReporter& errors);

  // Replaces the current query. After a failure there is none.
  void BuildCommand(const DictionaryView& view, const DbQueryDefinition* definition);
  // Runs the current query, and waits until its rows can be read.
  RefPtr<engine::IRecordset> Execute();

 private:
  RefPtr<engine::IEngine> engine_;
  CString language_;
  DataSources sources_;
  EngineTables tables_;
  RefPtr<engine::IQuery> query_;
};

}  // namespace dictdriver::driver
