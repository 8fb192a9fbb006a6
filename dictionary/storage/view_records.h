// The rows of the header table and of the tables that describe views. Columns() lists a row's members in the
// order of its table's columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "dictionary/storage/dictionary_version.h"
#include "platform/text.h"

namespace dictdriver {

// plc
struct HeaderRecord {
  CString name;
  CString help_text;
  DictionaryVersion version;
  uint32_t last_id = 0;
  uint16_t view_count = 0;  // without the default view

  auto Columns() {
    return std::tie(name, help_text, version.major, version.minor, version.letter, last_id, view_count);
  }
};

// vtb, vqr, vgp, vlk, tfd, ldx, ptf, ptp, ptx and pxf: `member_id` stands at `position` in a list of
// `owner_id`.
struct MemberRecord {
  uint32_t owner_id = 0;
  uint32_t member_id = 0;
  uint16_t position = 0;

  auto Columns() { return std::tie(owner_id, member_id, position); }
};

// The tag that finds a MemberRecord by its `member_id` (not in tfd, where the position is part of that key).
inline constexpr size_t kTagByMember = 2;

// vw
struct ViewRecord {
  uint32_t id = 0;
  CString name;
  CString help_text;
  uint16_t table_count = 0;
  uint16_t screen_count = 0;
  uint16_t query_count = 0;
  uint16_t graphic_count = 0;
  uint16_t link_count = 0;

  auto Columns() {
    return std::tie(id, name, help_text, table_count, screen_count, query_count, graphic_count, link_count);
  }
};

// tbl
struct TableRecord {
  uint32_t id = 0;
  uint32_t physical_table_id = 0;  // 0: none
  CString name;
  CString help_text;
  uint16_t field_count = 0;

  auto Columns() { return std::tie(id, physical_table_id, name, help_text, field_count); }
};

// qry and gph
struct DocumentRecord {
  uint32_t id = 0;
  CString name;
  CString help_text;
  CString file_name;
  CString directory;
  CString relative_directory;

  auto Columns() { return std::tie(id, name, help_text, file_name, directory, relative_directory); }
};

// lnk
struct LinkRecord {
  uint32_t id = 0;
  CString name;
  CString help_text;
  uint32_t from_physical_table_id = 0;
  uint32_t to_physical_table_id = 0;
  uint16_t lookup_type = 0;
  uint16_t part_match = 0;
  uint16_t join_type = 0;
  uint16_t from_field_count = 0;
  uint16_t index_count = 0;

  auto Columns() {
    return std::tie(id, name, help_text, from_physical_table_id, to_physical_table_id, lookup_type,
                    part_match, join_type, from_field_count, index_count);
  }
};

// lfd
struct LinkFieldRecord {
  uint32_t owner_id = 0;           // the link
  uint32_t physical_field_id = 0;  // 0: the field is the formula `formula_name`
  CString formula_name;
  uint16_t position = 0;

  auto Columns() { return std::tie(owner_id, physical_field_id, formula_name, position); }
};

// fld
struct FieldRecord {
  uint32_t id = 0;
  CString name;
  CString help_text;
  uint32_t format_info = 0;
  uint16_t user_type = 0;
  uint32_t physical_field_id = 0;  // 0: the field is the formula `formula_name`
  CString formula_name;

  auto Columns() {
    return std::tie(id, name, help_text, format_info, user_type, physical_field_id, formula_name);
  }
};

// scr
struct SecurityRecord {
  uint32_t id = 0;
  uint16_t type = 0;
  uint32_t group_id = 0;
  CString formula_name;
  CString formula_text;

  auto Columns() { return std::tie(id, type, group_id, formula_name, formula_text); }
};

// dta
struct BrowseRecord {
  uint32_t id = 0;
  CString value;

  auto Columns() { return std::tie(id, value); }
};

}  // namespace dictdriver
