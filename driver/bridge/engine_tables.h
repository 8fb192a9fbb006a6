#pragma once

#include <unordered_map>

#include "platform/contracts/engine.h"

namespace dictdriver {
class DictionaryView;
class PhysDbField;
class PhysDbTable;
}  // namespace dictdriver

namespace dictdriver::driver {

class DataSources;

// How a physical table is described to the engine.
struct EngineTableTexts {
  explicit EngineTableTexts(const PhysDbTable& table);

  CString full_name;
  CString short_name;  // what follows the last dot of the full name
  CString location;
  CString alias;
};

// The engine's counterparts of a dictionary's physical tables and fields. They serve all queries of a logon.
class EngineTables {
 public:
  // Creates those that are still missing, each on the logon of its own source. A table whose source is not
  // logged on, or whose fields cannot be loaded, is left out, so that only a query that needs it fails.
  void BuildEngineTables(const DataSources& sources, const DictionaryView& default_view);

  // Fails with DB_FAILED when there is none, as for a null field.
  RefPtr<engine::IField> FindEngineField(const PhysDbField* field) const;

 private:
  void CreateTable(const PhysDbTable& table, engine::ILogon& logon);

  std::unordered_map<const PhysDbTable*, RefPtr<engine::ITable>> tables_;
  std::unordered_map<const PhysDbField*, RefPtr<engine::IField>> fields_;
};

}  // namespace dictdriver::driver
