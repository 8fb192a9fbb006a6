/*
 * Describes the database options as keys under three profile sections and uses that one list both
 * to load and to save them. Loading then settles options that depend on each other and shortens
 * the name patterns. Saving writes the values as they stand, without those adjustments.
 */
#include "support/options/option_transfer.h"
#include "tolib/options.h"

namespace dictdriver {
namespace {

// The order must follow the enumeration, because a value is used as an index here. The first name
// also stands for unknown text, so an unrecognised entry reads as "Name".
constexpr TextView kFieldDisplayNames[] = {u"Name", u"Description", u"NameAndDescription"};
constexpr TextView kLinkMethodNames[] = {u"LinkByName", u"LinkByKey"};
constexpr size_t kMaxNamePatternLength = 128;

// The keys are the names under which values are stored, so renaming one makes existing settings
// unreadable under it. A new option needs one line here to be both loaded and saved.
void Entries(OptionTransfer& transfer, DatabaseOptions& options) {
  // Applies to the entries below until the next Section call, so moving a line past such a call
  // changes where its value is stored.
  transfer.Section(u"DatabaseOptions");
  transfer.Entry(u"Aliases", options.aliases);
  transfer.Entry(u"AutoSmartLinkWhenEnterGL", options.auto_smart_link_when_enter_gl);
  transfer.Entry(u"CaseSensitiveSQLData", options.case_sensitive_sql_data);
  transfer.Entry(u"ConvertNullToDefault", options.convert_null_to_default);
  transfer.Entry(u"DatabaseSelector", options.database_selector);
  transfer.Entry(u"DataDirectory", options.data_directory);
  transfer.Entry(u"DefaultDictionary", options.default_dictionary);
  transfer.Entry(u"DOSMemo", options.dos_memo);
  transfer.Entry(u"DOSString", options.dos_string);
  transfer.Entry(u"IndexSelector", options.index_selector);
  transfer.Entry(u"IndexSpeed", options.index_speed);
  transfer.Entry(u"GroupingOnServer", options.grouping_on_server);
  transfer.Entry(u"SaveDataWithReport", options.save_data_with_report);
  transfer.Entry(u"SaveSummariesWithReport", options.save_summaries_with_report);
  transfer.Entry(u"SkipServerTypeDialog", options.skip_server_type_dialog);
  transfer.Named(u"DisplayDBFieldBy", options.display_db_field_by, kFieldDisplayNames);
  transfer.Entry(u"SortFieldNames", options.sort_field_names);
  transfer.Entry(u"SortTableNames", options.sort_table_names);
  transfer.Entry(u"DatabaseDLLPath", options.database_dll_path);
  transfer.Entry(u"CommandDLLPath", options.command_dll_path);
  transfer.Entry(u"CartesianProduct", options.cartesian_product);
  transfer.Entry(u"SuppressPrintingIfNoRecordsSelected", options.suppress_printing_if_no_records_selected);
  transfer.Entry(u"ViewOutOfPlaceSubreports", options.view_out_of_place_subreports);
  transfer.Entry(u"DoAsyncQuery", options.do_async_query);
  transfer.Entry(u"BrowseDistinct", options.browse_distinct);
  transfer.Entry(u"ShowAllHeadersOnDrillDown", options.show_all_headers_on_drill_down);
  transfer.Entry(u"AlwaysSortLocally", options.always_sort_locally);
  transfer.Named(u"LinkMethod", options.link_method, kLinkMethodNames);

  transfer.Section(u"DatabaseServer");
  transfer.Entry(u"ServerType", options.server_type);
  transfer.Entry(u"ServerName", options.server_name);
  transfer.Entry(u"DatabaseName", options.database_name);
  transfer.Entry(u"UserID", options.user_id);
  transfer.Entry(u"DictFile", options.dict_file);
  transfer.Entry(u"DataFile", options.data_file);
  transfer.Entry(u"ConvertDateTimeOption", options.convert_date_time_option);
  transfer.Entry(u"CountNRecordsBeforeReading", options.count_n_records_before_reading);
  transfer.Entry(u"NRecordsThreshold", options.n_records_threshold);
  transfer.Entry(u"MaxNBrowseValues", options.max_n_browse_values);
  // Held in milliseconds but stored in whole seconds, so a fraction of a second is lost on saving.
  transfer.Seconds(u"BrowseTimeout", options.browse_timeout);

  transfer.Section(u"FetchOptions");
  transfer.Entry(u"IncludeBaseTable", options.include_base_table);
  transfer.Entry(u"IncludeView", options.include_view);
  transfer.Entry(u"IncludeSystemTable", options.include_system_table);
  transfer.Entry(u"IncludeSynonym", options.include_synonym);
  transfer.Entry(u"IncludeStoredProcedure", options.include_stored_procedure);
  transfer.Entry(u"IncludeAlias", options.include_alias);
  transfer.Entry(u"TableNameLike", options.table_name_like);
  transfer.Entry(u"OwnerNameLike", options.owner_name_like);
  transfer.Entry(u"PromptRestrictionDialog", options.prompt_restriction_dialog);
  transfer.Entry(u"CountNTablesToReturn", options.count_n_tables_to_return);
  transfer.Entry(u"NTablesThreshold", options.n_tables_threshold);
  transfer.Entry(u"NTablesMax", options.n_tables_max);
}

}  // namespace

void DatabaseOptions::Load() {
  // Must run first, since the lines below work on the values just read.
  LoadGroup(*this, Entries);
  // A stored "Yes" for grouping is turned off when index speed is off. This changes the loaded
  // value, so a later Save writes "No".
  grouping_on_server = grouping_on_server && index_speed;
  // Saved summaries depend on saved data in the same way.
  save_summaries_with_report = save_summaries_with_report && save_data_with_report;
  // A pattern of 200 characters keeps its first 128, and a shorter one is unchanged.
  table_name_like = table_name_like.substr(0, kMaxNamePatternLength);
  owner_name_like = owner_name_like.substr(0, kMaxNamePatternLength);
}

// SaveGroup works on a copy, which lets this const method use a list that takes its options by
// changeable reference. One failed entry makes the result false, but the remaining entries are
// still written.
bool DatabaseOptions::Save() const { return SaveGroup(*this, Entries); }

}  // namespace dictdriver
