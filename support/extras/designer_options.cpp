#include "tolib/extras/designer_options.h"

#include "support/options/option_transfer.h"

namespace dictdriver {
namespace {

constexpr TextView kAlignmentNames[] = {u"Default", u"Left", u"Centre", u"Right"};

void Entries(OptionTransfer& transfer, PathOptions& options) {
  transfer.Section(u"Path");
  transfer.Entry(u"Path", options.path);
}

void Entries(OptionTransfer& transfer, MainFrameOptions& options) {
  transfer.Section(u"MainFrame");
  transfer.Entry(u"MainFramePlacement", options.placement);
  transfer.Entry(u"ButtonBar", options.button_bar);
  transfer.Entry(u"ShowWelcomeAtStartup", options.show_welcome_at_startup);
}

void KindEntries(OptionTransfer& transfer, const CString& kind, NewObjectOptions::Defaults& defaults) {
  transfer.Entry(kind + u"Visible", defaults.visible);
  transfer.Named(kind + u"HorizontalAlignment", defaults.horizontal_alignment, kAlignmentNames);
  transfer.Entry(kind + u"Font", defaults.font);
  transfer.Entry(kind + u"TwipSize", defaults.twip_size);
}

void Entries(OptionTransfer& transfer, NewObjectOptions& options) {
  transfer.Section(u"NewObject");
  KindEntries(transfer, u"Field", options.field);
  KindEntries(transfer, u"Text", options.text);
  transfer.Entry(u"Format", options.format);
}

void Entries(OptionTransfer& transfer, SheetOptions& options) {
  transfer.Section(u"Sheets");
  transfer.Entry(u"InsertFieldsSheetInit", options.insert_fields_sheet_init);
  transfer.Entry(u"ShowFieldInfo", options.show_field_info);
}

void Entries(OptionTransfer& transfer, SavedDataOptions& options) {
  transfer.Section(u"SavedData");
  transfer.Entry(u"SavingDataInPresortedOrder", options.saving_data_in_presorted_order);
  transfer.Entry(u"Use70TextCompatability", options.use_70_text_compatibility);
  transfer.Entry(u"MultiplyFontSize", options.multiply_font_size);
}

void Entries(OptionTransfer& transfer, ExportOptions& options) {
  transfer.Section(u"Export");
  transfer.Entry(u"MailDestDLL", options.mail_dest_dll);
  transfer.Entry(u"MailDestType", options.mail_dest_type);
  transfer.Entry(u"BitMapMagnifNumerator", options.bitmap_magnification_numerator);
  transfer.Entry(u"BitMapMagnifDenominator", options.bitmap_magnification_denominator);
}

void Entries(OptionTransfer& transfer, ServerLogonOptions& options) {
  transfer.Section(u"KSV Logon");
  transfer.Entry(u"Server Name", options.server_name);
  transfer.Entry(u"User Name", options.user_name);
}

}  // namespace

void PathOptions::Load() { LoadGroup(*this, Entries); }
bool PathOptions::Save() const { return SaveGroup(*this, Entries); }

void MainFrameOptions::Load() { LoadGroup(*this, Entries); }
bool MainFrameOptions::Save() const { return SaveGroup(*this, Entries); }

void NewObjectOptions::Load() { LoadGroup(*this, Entries); }
bool NewObjectOptions::Save() const { return SaveGroup(*this, Entries); }

void SheetOptions::Load() { LoadGroup(*this, Entries); }
bool SheetOptions::Save() const { return SaveGroup(*this, Entries); }

void SavedDataOptions::Load() { LoadGroup(*this, Entries); }
bool SavedDataOptions::Save() const { return SaveGroup(*this, Entries); }

void ExportOptions::Load() { LoadGroup(*this, Entries); }
bool ExportOptions::Save() const { return SaveGroup(*this, Entries); }

void ServerLogonOptions::Load() { LoadGroup(*this, Entries); }
bool ServerLogonOptions::Save() const { return SaveGroup(*this, Entries); }

}  // namespace dictdriver
