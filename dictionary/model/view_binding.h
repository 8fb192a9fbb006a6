#pragma once

#include "dictionary/model/formula_field_manager.h"
#include "dictionary/model/view.h"

namespace dictdriver {

// The default view, which has one table for each physical table, and the manager of the formulas that are
// written in its terms.
class DictionaryViewBinding {
 public:
  explicit DictionaryViewBinding(Dictionary& dictionary)
      : view_(dictionary, kDefaultViewID), field_manager_(*this, view_) {}

  Dictionary& GetDictionary() const { return view_.GetDictionary(); }
  DictionaryView& GetView() { return view_; }
  FormulaFieldManager& GetFormulaFieldManager() { return field_manager_; }

 private:
  DictionaryView view_;
  FormulaFieldManager field_manager_;
};

}  // namespace dictdriver
