// The options of the driver's private profile file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace dictdriver {

enum class FieldDisplay : uint16_t { kName, kDescription, kNameAndDescription };
enum class LinkMethod : uint16_t { kByName, kByKey };

// Left, top, right, bottom.
using OptionRect = std::array<int32_t, 4>;

struct OptionGroup {
  virtual ~OptionGroup() = default;

  // Replaces each value by the profile's, where that has one.
  virtual void Load() = 0;
  virtual bool Save() const = 0;
};

struct DatabaseOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  bool aliases = true;
  bool auto_smart_link_when_enter_gl = true;
  bool case_sensitive_sql_data = false;
  bool convert_null_to_default = false;
  CString database_selector = u"*.mdb;*.db;*.dbf;*.ddf";
  bool runtime_database_flag = true;  // not kept in the profile
  CString data_directory;
  CString default_dictionary;
  bool dos_memo = true;
  bool dos_string = true;
  CString index_selector = u"*.*";
  bool index_speed = true;
  bool grouping_on_server = false;  // only with index_speed
  bool save_data_with_report = true;
  bool save_summaries_with_report = true;  // only with save_data_with_report
  bool skip_server_type_dialog = false;
  FieldDisplay display_db_field_by = FieldDisplay::kName;
  bool sort_field_names = false;
  bool sort_table_names = true;
  CString database_dll_path;
  CString command_dll_path;
  bool cartesian_product = false;
  bool suppress_printing_if_no_records_selected = false;
  bool view_out_of_place_subreports = true;
  bool do_async_query = false;
  bool browse_distinct = true;
  bool show_all_headers_on_drill_down = false;
  bool always_sort_locally = false;
  LinkMethod link_method = LinkMethod::kByName;

  CString server_type;
  CString server_name;
  CString database_name;
  CString user_id;
  CString dict_file;
  CString data_file;
  uint16_t convert_date_time_option = 2;
  bool count_n_records_before_reading = false;
  uint16_t n_records_threshold = 500;
  uint32_t max_n_browse_values = 500;
  uint32_t browse_timeout = 5000;  // milliseconds; the profile has seconds

  bool include_base_table = true;
  bool include_view = true;
  bool include_system_table = false;
  bool include_synonym = false;
  bool include_stored_procedure = false;
  bool include_alias = false;
  CString table_name_like;
  CString owner_name_like;
  bool prompt_restriction_dialog = false;
  bool count_n_tables_to_return = false;
  uint32_t n_tables_threshold = 500;
  uint32_t n_tables_max = 8000;
};

struct NewReportOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  bool use_front_end_dialog = true;
  uint16_t default_data_type = 0;
  CString report_directory;  // Load starts from the user's documents folder

  uint16_t magnification_index = 0;
  uint16_t max_subreport_tab_text_chars = 50;
  bool create_group_tree = true;
  uint32_t grid_size = 120;
  bool grid_visible_in_edit_win = false;
  bool grid_visible_in_print_win = false;
  bool snap_to_grid = true;
  bool show_ruler_in_edit_win = true;
  bool show_ruler_in_print_win = true;
  bool show_guideline_in_edit_win = false;
  bool show_guideline_in_print_win = false;
  bool short_section_name_in_edit_win = false;
  uint32_t suppressed_field_text_colour = 0x969696;
  uint32_t suppressed_field_back_colour = 0xFFFFFF;
  bool show_page_breaks_in_wide_pages = true;
  bool show_tool_tip_in_edit_win = true;
  bool show_tool_tip_in_print_win = true;
  bool show_tool_tip_in_analyzer_view = true;
  bool show_hidden_section_in_edit_win = true;
  bool short_section_name_in_print_win = true;
  bool show_fields = true;
  uint16_t use_bitmap_buffer = 1;
  bool coordinate_selection = true;
  bool auto_arrange_lines = false;
  bool autosave_enabled = false;
  uint32_t autosave_interval = 300;  // seconds
  bool show_triggered_alerts = true;
  bool save_thumbnail = false;
};

// The root of the option groups. Each is read on its first request, from any thread, and never again.
class DesignerOptions {
 public:
  static DesignerOptions& Instance();

  DatabaseOptions& GetDatabaseOptions() { return Get<DatabaseOptions>(); }
  NewReportOptions& GetNewReportOptions() { return Get<NewReportOptions>(); }

  // Any group: these two, or one of tolib/extras/designer_options.h.
  template <typename Group>
  Group& Get() {
    const std::lock_guard lock(mutex_);
    for (const std::unique_ptr<OptionGroup>& group : groups_) {
      if (auto* found = dynamic_cast<Group*>(group.get())) return *found;
    }
    auto group = std::make_unique<Group>();
    group->Load();
    return static_cast<Group&>(*groups_.emplace_back(std::move(group)));
  }

  // The groups that were requested. False when an entry could not be written.
  bool SaveAll();

  // These start from the options of the same names.
  CString GetDataDirectoryCache();
  CString GetReportDirectoryCache();
  // Keeps the folder of that file.
  void SetDataDirectoryCache(TextView path);

 private:
  std::recursive_mutex mutex_;
  std::vector<std::unique_ptr<OptionGroup>> groups_;
  CString data_directory_;
  CString report_directory_;
};

}  // namespace dictdriver
