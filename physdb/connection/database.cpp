/*
 * Ties a runtime database to the list of opened databases for its lifetime, attaches it to a
 * dictionary view, and searches its field mappings. The searches go through the mappings in the
 * order they were added and stop at the first match.
 */
#include "physdb/connection/database.h"

#include <algorithm>

#include "dictionary/model/view.h"
#include "dictionary/storage/file_path.h"
#include "physdb/connection/opened_databases.h"
#include "tolib/text_compare.h"

namespace dictdriver {
namespace {

// The value of the option ConvertDateTimeOption under which a dictionary's tables are read.
constexpr uint16_t kDateTimeConversionOfViews = 1;

}  // namespace

PhysDbDatabase::PhysDbDatabase(PhysDbDefinitionSet definitions) : info_(std::move(definitions)) {
  AddOpenedDatabase(*this);
}

// Runs before the members are destroyed, so the list never holds a database that is partly gone.
PhysDbDatabase::~PhysDbDatabase() { RemoveOpenedDatabase(*this); }

void PhysDbDatabase::SetView(DictionaryView* view) {
  view_ = view;
  // The view is kept as a plain pointer; the counted reference is to its dictionary. A null view
  // releases that reference, yet the two options below are still set.
  dictionary_ = RefPtr<Dictionary>(view ? &view->GetDictionary() : nullptr);
  if (view) view_id_ = view->GetID();
  options_.values().applied.convert_date_time_option = kDateTimeConversionOfViews;
  options_.values().applied.cartesian_product = false;
}

CString PhysDbDatabase::RelativeToReport(TextView path) const {
  FilePath location(path);
  location.MakeRelativeTo(report_location_.directory);
  return location.GetRelativeDirectory() + location.GetFileName();
}

std::optional<PhysDbFieldDescription> PhysDbDatabase::FindFieldRecordByName(TextView qualified_name) const {
  const auto found = std::ranges::find_if(field_mappings_, [&](const PhysDbFieldMapping& mapping) {
    return CompareText(mapping.qualified_name, qualified_name) == 0;
  });
  if (found == field_mappings_.end()) return std::nullopt;
  return found->GetFieldRecord();
}

// The pointer leads into the vector of mappings, so adding or deleting mappings can invalidate it.
const PhysDbFieldMapping* PhysDbDatabase::FindFieldMappingByRecord(
    const PhysDbFieldDescription& record) const {
  const auto found = std::ranges::find(field_mappings_, record, &PhysDbFieldMapping::GetFieldRecord);
  return found == field_mappings_.end() ? nullptr : &*found;
}

}  // namespace dictdriver
