// A dictionary's way out of its container.
#include <utility>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/security.h"
#include "tolib/error_chain.h"

namespace dictdriver {

// A ".dct" file holds no tables, and fails for want of them: that says nothing of the file.
bool Dictionary::OpenContainer(TextView path) {
  if (!storage_.Unpack(path)) return false;
  file_path_.emplace(path);
  const CSErrorInfoPtr before = GetThreadError();
  const bool loaded = LoadFromTables(GetTempBaseName());
  GetTables().CloseTables();
  ClearModified();
  if (!loaded && refusal_ == DictionaryRefusal::kNone && !GetTables().TablesWithoutFiles()) {
    load_fault_ = GetAllowance().HasRunOut() ? ContainerFault::kTooLarge : ContainerFault::kDamaged;
    load_system_error_ = SystemErrorOf(GetThreadError(), before);
  }
  return loaded;
}

// Each part is closed before the next is opened; the caller closes the last.
bool Dictionary::LoadFromTables(TextView base_name) {
  DictionaryTableSet& tables = GetTables();
  if (!tables.OpenHeaderTable(base_name)) return false;
  const std::optional<HeaderRecord> header = tables.GetHeaderTable().First();
  if (!header || !AcceptHeader(*header, base_name)) return false;
  tables.CloseTables();

  if (!tables.OpenPhysicalPartTables(base_name) || !binding_.GetFormulaFieldManager().LoadFromDictionary()) {
    return false;
  }
  tables.CloseTables();

  if (!tables.OpenViewPartTables(base_name) || !LoadViews(header->view_count)) return false;
  // Entries that the allowance would not pay for make a file too large, not secured.
  return CheckSecurity(tables.GetSecurityTable(), language_) ||
         (!GetAllowance().HasRunOut() && Refuse(DictionaryRefusal::kSecured));
}

bool Dictionary::LoadViews(size_t further_view_count) {
  const RecordTable<ViewRecord> rows = GetTables().GetViewTable();
  const std::optional<ViewRecord> first = rows.Next(ReadFrom::kStart);
  if (!first || !binding_.GetView().LoadFromViewRecord(*first)) return false;

  for (size_t i = 0; i < further_view_count; ++i) {
    const std::optional<ViewRecord> row = rows.Next();
    if (!row) return false;
    // One damaged view does not cost the user the others, but a file whose model costs too much is damaged
    // whole.
    auto view = std::make_unique<DictionaryView>(*this, kProvisionalID);
    if (view->LoadFromViewRecord(*row)) {
      AddView(std::move(view));
    } else if (GetAllowance().HasRunOut()) {
      return false;
    }
  }
  return true;
}

}  // namespace dictdriver
