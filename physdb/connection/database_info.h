#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "physdb/schema/definitions/definition_set.h"
#include "tolib/object.h"

namespace dictdriver {

// What a database knows of its tables when there is no dictionary behind it.
class PhysDbDatabaseInfo {
 public:
  explicit PhysDbDatabaseInfo(PhysDbDefinitionSet definitions) : definitions_(std::move(definitions)) {}
  ~PhysDbDatabaseInfo() {
    for (const auto& object : objects_) object->NotifyDependents(Notification::kGoingAway);
  }

  PhysDbDefinitionSet& GetDefinitions() { return definitions_; }
  const PhysDbDefinitionSet& GetDefinitions() const { return definitions_; }

  // It lives as long as the database, and its dependents hear when that ends.
  CSObjectWithDependencies& AddObject(std::unique_ptr<CSObjectWithDependencies> object) {
    return *objects_.emplace_back(std::move(object));
  }

 private:
  PhysDbDefinitionSet definitions_;
  std::vector<std::unique_ptr<CSObjectWithDependencies>> objects_;
};

}  // namespace dictdriver
