#pragma once

#include "physdb/schema/table.h"

namespace dictdriver {

// Holds one use of a physical table, if there is one and it can be loaded.
class PhysicalTableUse {
 public:
  explicit PhysicalTableUse(PhysDbTable* table) : table_(table && table->BeginUse() ? table : nullptr) {}
  PhysicalTableUse(const PhysicalTableUse&) = delete;
  PhysicalTableUse& operator=(const PhysicalTableUse&) = delete;
  ~PhysicalTableUse() {
    if (table_) table_->EndUse();
  }

  explicit operator bool() const { return table_ != nullptr; }
  PhysDbTable* operator->() const { return table_; }

 private:
  PhysDbTable* table_;
};

}  // namespace dictdriver
