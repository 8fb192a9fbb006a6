/*
 * Describes the options for new reports and for the report view, and moves them between memory and
 * the profile through one list of entries. Loading prepares a default directory before it reads
 * and corrects numbers that are too small afterwards. Saving applies no such limits.
 */
#include <algorithm>

#include "support/options/option_transfer.h"
#include "tolib/options.h"
#include "tolib/os_util.h"

namespace dictdriver {
namespace {

// Smaller values are replaced on loading, and 15 itself is kept.
constexpr uint32_t kMinGridSize = 15;
constexpr uint32_t kMinAutosaveInterval = 60;

void Entries(OptionTransfer& transfer, NewReportOptions& options) {
  transfer.Section(u"NewReportOptions");
  transfer.Entry(u"UseFrontEndDialog", options.use_front_end_dialog);
  transfer.Entry(u"DefaultDataType", options.default_data_type);
  transfer.Entry(u"ReportDirectory", options.report_directory);

  // The remaining entries belong to this section, while the three above are stored under the first
  // one.
  transfer.Section(u"ReportView");
  transfer.Entry(u"MagnificationIndex", options.magnification_index);
  transfer.Entry(u"MaxSubreportTabTextChars", options.max_subreport_tab_text_chars);
  transfer.Entry(u"CreateGroupTree", options.create_group_tree);
  transfer.Entry(u"GridSize", options.grid_size);
  transfer.Entry(u"GridVisibleInEditWin", options.grid_visible_in_edit_win);
  transfer.Entry(u"GridVisibleInPrintWin", options.grid_visible_in_print_win);
  transfer.Entry(u"SnapToGrid", options.snap_to_grid);
  transfer.Entry(u"ShowRulerInEditWin", options.show_ruler_in_edit_win);
  transfer.Entry(u"ShowRulerInPrintWin", options.show_ruler_in_print_win);
  transfer.Entry(u"ShowGuidelineInEditWin", options.show_guideline_in_edit_win);
  transfer.Entry(u"ShowGuidelineInPrintWin", options.show_guideline_in_print_win);
  transfer.Entry(u"ShortSectionNameInEditWin", options.short_section_name_in_edit_win);
  // Colours go through their own method, which writes them in hexadecimal with a "0x" prefix;
  // Entry would write a plain decimal number.
  transfer.Colour(u"SuppressedFieldTextColour", options.suppressed_field_text_colour);
  transfer.Colour(u"SuppressedFieldBackColour", options.suppressed_field_back_colour);
  transfer.Entry(u"ShowPageBreaksInWidePages", options.show_page_breaks_in_wide_pages);
  transfer.Entry(u"ShowToolTipInEditWin", options.show_tool_tip_in_edit_win);
  transfer.Entry(u"ShowToolTipInPrintWin", options.show_tool_tip_in_print_win);
  transfer.Entry(u"ShowToolTipInAnalyzerView", options.show_tool_tip_in_analyzer_view);
  transfer.Entry(u"ShowHiddenSectionInEditWin", options.show_hidden_section_in_edit_win);
  transfer.Entry(u"ShortSectionNameInPrintWin", options.short_section_name_in_print_win);
  transfer.Entry(u"ShowFields", options.show_fields);
  transfer.Entry(u"UseBitmapBuffer", options.use_bitmap_buffer);
  transfer.Entry(u"CoordinateSelection", options.coordinate_selection);
  transfer.Entry(u"AutoArrangeLines", options.auto_arrange_lines);
  transfer.Entry(u"AutosaveEnabled", options.autosave_enabled);
  transfer.Entry(u"AutosaveInterval", options.autosave_interval);
  transfer.Entry(u"ShowTriggeredAlerts", options.show_triggered_alerts);
  transfer.Entry(u"SaveThumbnail", options.save_thumbnail);
}

}  // namespace

void NewReportOptions::Load() {
  // Set before reading, because a missing entry keeps the value already present. Done after
  // LoadGroup, it would come too late to serve as the default for that read. A directory that is
  // already set is left alone.
  if (report_directory.empty()) report_directory = GetPersonalFolderPath();
  LoadGroup(*this, Entries);
  // Falls back to the default of a freshly constructed group, not to the minimum, so a stored 10
  // does not become 15 unless that is the default.
  if (grid_size < kMinGridSize) grid_size = NewReportOptions().grid_size;
  // Raised to the minimum instead: 30 becomes 60, and 90 stays.
  autosave_interval = std::max(autosave_interval, kMinAutosaveInterval);
}

bool NewReportOptions::Save() const { return SaveGroup(*this, Entries); }

}  // namespace dictdriver
