// The kinds of data source, and what it takes to log on to each.
#pragma once

#include <span>

#include "modules/engine/data_source.h"

namespace dictdriver::engine {

// What a logon's driver name and properties say, apart from the password.
struct LogonRequest {
  CString driver;
  CString server;
  CString database;
  CString user;
};

struct SourceDriver {
  TextView name;

  // The properties that a dialog should ask for.
  std::span<const TextView> dialog;

  // Whether a logon made for `granted` also serves `wanted`.
  bool (*serves)(const LogonRequest& granted, const LogonRequest& wanted);

  // Opens no file. Throws EngineError.
  DataSource (*log_on)(const LogonRequest& request, TextView password, const FileLocator& locator);
};

// Null for a name that is not known.
const SourceDriver* FindSourceDriver(TextView name);

}  // namespace dictdriver::engine
