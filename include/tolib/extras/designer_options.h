// The option groups that only a designer has a use for. Each has a section of the profile to itself; ask
// DesignerOptions::Get for them.
#pragma once

#include <cstdint>

#include "tolib/options.h"

namespace dictdriver {

struct PathOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  CString path;
};

struct MainFrameOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  OptionRect placement{};
  bool button_bar = true;
  bool show_welcome_at_startup = true;
};

enum class HorizontalAlignment : uint16_t { kDefault, kLeft, kCentre, kRight };

// What a new object of a report starts with.
struct NewObjectOptions : OptionGroup {
  struct Defaults {
    bool visible = true;
    HorizontalAlignment horizontal_alignment = HorizontalAlignment::kDefault;
    CString font;
    uint16_t twip_size = 200;
  };

  void Load() override;
  bool Save() const override;

  Defaults field;
  Defaults text;
  CString format = u"<Default Format>";
};

struct SheetOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  uint16_t insert_fields_sheet_init = 0;
  bool show_field_info = false;
};

struct SavedDataOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  bool saving_data_in_presorted_order = false;
  bool use_70_text_compatibility = false;
  bool multiply_font_size = false;
};

struct ExportOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  CString mail_dest_dll;
  uint16_t mail_dest_type = 0;
  uint16_t bitmap_magnification_numerator = 1;
  uint16_t bitmap_magnification_denominator = 1;
};

struct ServerLogonOptions : OptionGroup {
  void Load() override;
  bool Save() const override;

  CString server_name;
  CString user_name;
};

}  // namespace dictdriver
