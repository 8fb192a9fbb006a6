// Rebuilds the host's condition tree from the engine's objects.
#pragma once

#include "dictdriver/query.h"
#include "driver/bridge/engine_tables.h"
#include "driver/records/host_record.h"
#include "platform/variant.h"

namespace dictdriver::driver {

// An unknown code is taken for equality.
DbComparison MapComparison(DbComparison comparison);

// Here a field or a parameter stands for its name. Fails for a value that the engine has no form for.
Variant ConditionValueToEngine(const DbValue* value, engine::IEngine& engine, Depth depth = {});

class ConditionBuilder {
 public:
  // `language` is that of the host's user.
  ConditionBuilder(engine::IEngine& engine, const EngineTables& tables, const DictionaryView& view,
                   TextView language)
      : engine_(engine), tables_(tables), view_(view), language_(language) {}

  // Fails for a tree that names a formula field or an unknown one, or that has a part missing.
  RefPtr<engine::ICondition> BuildEngineCondition(const DbConditionNode* node, Depth depth = {}) const;

 private:
  void DescribeLeaf(const DbFieldCondition* condition, engine::ICondition& leaf) const;
  RefPtr<engine::IField> EngineFieldOf(const DbFieldInfo* field) const;

  engine::IEngine& engine_;
  const EngineTables& tables_;
  const DictionaryView& view_;
  TextView language_;
};

}  // namespace dictdriver::driver
