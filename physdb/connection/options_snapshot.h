#pragma once

#include <cstdint>

namespace dictdriver {

// The options that a database puts in force for the whole process while it reads.
struct AppliedOptions {
  bool dos_string = false;
  bool dos_memo = false;
  uint16_t convert_date_time_option = 0;
  bool runtime_database_flag = true;
  bool case_sensitive_sql_data = true;
  bool cartesian_product = false;
  bool do_async_query = false;

  bool operator==(const AppliedOptions&) const = default;
};

struct DatabaseOptionValues {
  AppliedOptions applied;
  bool index_speed = true;
  bool convert_null_to_default = false;
  bool browse_distinct = true;

  // Of the report's view.
  uint16_t view_value = 1;
  bool auto_arrange_lines = false;
  bool create_group_tree = true;
};

// One database's own copy of the process-wide options, taken when it is made.
class DatabaseOptionsSnapshot {
 public:
  DatabaseOptionsSnapshot();
  DatabaseOptionsSnapshot(const DatabaseOptionsSnapshot&) = delete;
  DatabaseOptionsSnapshot& operator=(const DatabaseOptionsSnapshot&) = delete;

  DatabaseOptionValues& values() { return values_; }
  const DatabaseOptionValues& values() const { return values_; }
  // The values only: what has to be restored stays this snapshot's own.
  void Assign(const DatabaseOptionsSnapshot& other) { values_ = other.values_; }

  // Pairs of these nest, and only the outermost changes the process's options. That change is seen by every
  // thread, and takes no lock. A restore without an apply does nothing.
  void ApplyOptions();
  void RestoreOptions();

 private:
  DatabaseOptionValues values_;
  AppliedOptions replaced_;
  int apply_depth_ = 0;
};

}  // namespace dictdriver
