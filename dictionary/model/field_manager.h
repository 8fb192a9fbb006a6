#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/text.h"
#include "tolib/result.h"

namespace dictdriver {

class DictionaryField;
class DictionaryFormulaContext;
class DictionaryViewBinding;

// The bridge between a dictionary and the formula language: it owns the formula context, and tells it which
// field a name in braces means.
class FieldManager {
 public:
  // Answers whether to go on. The walks answer whether they reached the end.
  using FieldVisitor = std::function<bool(DictionaryField&)>;

  explicit FieldManager(DictionaryViewBinding& data_source);
  FieldManager(const FieldManager&) = delete;
  FieldManager& operator=(const FieldManager&) = delete;
  virtual ~FieldManager();

  DictionaryViewBinding& GetDataSource() const { return data_source_; }
  // Null when the formula engine could not be started. Formulas then neither compile nor run.
  DictionaryFormulaContext* GetEnvironment() const { return context_.get(); }

  // kNotSupported for a name that begins with "@"; otherwise as FindFieldByQualifiedName.
  CSResult<DictionaryField*> FindObject(TextView name);
  // "Table.Field": the first resolved field of that name; else the default view's, which counts as resolved
  // from then on; else null.
  DictionaryField* FindFieldByQualifiedName(TextView name);
  // To be called when a field or a table has a new name.
  void OnFieldOrTableRenamed() noexcept;
  // To be called when a field or a table comes or goes other than by loading: formulas that have failed may
  // compile now.
  void ForgetCompileFailures() noexcept;

  // The resolved fields are borrowed from their tables.
  void AddField(DictionaryField& field);
  void RemoveField(std::unique_ptr<DictionaryField> field);
  bool ForEachField(const FieldVisitor& visit) const;
  bool ForEachDatabaseField(const FieldVisitor& visit) const;
  virtual bool ForEachFormulaField(const FieldVisitor& visit) const;

  // Each answers true when there is nothing: no table, and for CheckViews no formula either.
  bool CheckDefaultViewTables() const;
  bool CheckFirstViewTables() const;
  virtual bool CheckViews() const { return CheckDefaultViewTables(); }

 protected:
  template <typename Predicate>
  void ForgetResolvedFields(Predicate is_leaving) {
    const auto matches = [&](const DictionaryField* field) { return is_leaving(*field); };
    std::erase_if(resolved_fields_, matches);
    std::erase_if(is_resolved_, matches);
    ForgetNames();
  }

 private:
  DictionaryField* FindResolvedField(TextView name);
  void ForgetNames() noexcept {
    resolved_by_name_.clear();
    named_count_ = 0;
  }

  DictionaryViewBinding& data_source_;
  std::vector<DictionaryField*> resolved_fields_;
  std::unordered_set<const DictionaryField*> is_resolved_;
  // The first resolved field of each qualified name, by its collation key. It catches up with the fields that
  // are resolved later, and starts again after a rename.
  std::unordered_map<std::string, DictionaryField*> resolved_by_name_;
  size_t named_count_ = 0;
  std::unique_ptr<DictionaryFormulaContext> context_;
};

}  // namespace dictdriver
