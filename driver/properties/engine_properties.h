// Properties on their way to and from the query engine. The engine may leave out or refuse any single
// attribute of a property; only a value that has no counterpart is a failure.
#pragma once

#include "driver/properties/properties.h"
#include "platform/contracts/engine.h"
#include "platform/variant.h"

namespace dictdriver::driver {

Owned<DbProperty> PropertyFromEngine(engine::IProperty& source, Depth depth = {});

// Appends every item that converts, and answers the status of the last item.
DbStatus CollectionFromEngine(engine::IProperties& source, DbPropertyCollection& target);

// These fail with DB_FAILED, and leave what they have copied until then.
void PropertyToEngine(const DbProperty& source, engine::IProperty& target, engine::IEngine& engine,
                      Depth depth = {});
void CollectionToEngine(const DbPropertyCollection* source, engine::IProperties& target,
                        engine::IEngine& engine, Depth depth = {});

// Scalars and arrays only.
Variant PropertyValueToVariant(const DbValue* value, Depth depth = {});

}  // namespace dictdriver::driver
