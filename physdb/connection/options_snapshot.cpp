/*
 * Copies the process-wide options into a snapshot, and lends part of them back to the process
 * between an apply and its restore.
 */
#include "physdb/connection/options_snapshot.h"

#include "tolib/options.h"

namespace dictdriver {
namespace {

// Turns the index round: 0 gives a view value of 2, and 2 gives 0.
constexpr uint16_t kHighestMagnificationIndex = 2;

DatabaseOptions& ProcessOptions() { return DesignerOptions::Instance().GetDatabaseOptions(); }

// Serves saving, applying and restoring alike, so a new member of AppliedOptions must be added
// here to take part.
template <typename From, typename To>
void CopyAppliedOptions(const From& from, To& to) {
  to.dos_string = from.dos_string;
  to.dos_memo = from.dos_memo;
  to.convert_date_time_option = from.convert_date_time_option;
  to.runtime_database_flag = from.runtime_database_flag;
  to.case_sensitive_sql_data = from.case_sensitive_sql_data;
  to.cartesian_product = from.cartesian_product;
  to.do_async_query = from.do_async_query;
}

}  // namespace

DatabaseOptionsSnapshot::DatabaseOptionsSnapshot() {
  const DatabaseOptions& database = ProcessOptions();
  const NewReportOptions& report = DesignerOptions::Instance().GetNewReportOptions();
  values_ = {.index_speed = database.index_speed,
             .convert_null_to_default = database.convert_null_to_default,
             .browse_distinct = database.browse_distinct,
             .view_value = static_cast<uint16_t>(kHighestMagnificationIndex - report.magnification_index),
             .auto_arrange_lines = report.auto_arrange_lines,
             .create_group_tree = report.create_group_tree};
  CopyAppliedOptions(database, values_.applied);
}

void DatabaseOptionsSnapshot::ApplyOptions() {
  // The depth belongs to one snapshot. If two snapshots overlap, the later one has to be restored
  // first, or it puts the other's values back.
  if (apply_depth_++ > 0) return;
  CopyAppliedOptions(ProcessOptions(), replaced_);
  CopyAppliedOptions(values_.applied, ProcessOptions());
}

void DatabaseOptionsSnapshot::RestoreOptions() {
  // Only the step from 1 to 0 writes, and it overwrites changes made to these options since the
  // outermost apply.
  if (apply_depth_ > 0 && --apply_depth_ == 0) CopyAppliedOptions(replaced_, ProcessOptions());
}

}  // namespace dictdriver
