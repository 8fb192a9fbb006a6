#pragma once

#include <memory>

#include "dictdriver/logon.h"
#include "driver/bridge/query_engine_bridge.h"
#include "driver/logon/dictionary_connection.h"

// What the host holds from DbLogonServer to DbLogoffServer.
struct LogonHandle {
  dictdriver::driver::DictionaryConnection connection;
  dictdriver::CString language;  // of the first logon; the handle's messages are in it
  std::unique_ptr<dictdriver::driver::QueryEngineBridge> bridge;  // null when the engine could not be made
};
