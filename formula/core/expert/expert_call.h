// How a formula that is just one call of a custom function, with constants and fields for arguments, is
// described to its host, which can then offer the arguments for editing.
#pragma once

#include <memory>
#include <vector>

#include "formula/core/host_object.h"
#include "formula/core/syntax.h"
#include "platform/ref_ptr.h"

namespace dictdriver {

class FormulaExpertValue;

class FormulaExpertArgument {
 public:
  virtual ~FormulaExpertArgument() = default;

  virtual std::unique_ptr<FormulaExpertArgument> Clone() const = 0;
  virtual CString GetText() const = 0;
  virtual CString GetFormulaText(FLSyntax syntax) const = 0;

  virtual bool IsFieldReference() const { return false; }  // a FormulaExpertFieldArgument
  virtual bool IsValue() const { return false; }           // a FormulaExpertValueArgument
  // Where a value comes from: the formula's text, the parameter's default, or a list that the host offers.
  virtual bool IsConstant() const { return false; }
  virtual bool IsDefault() const { return false; }
  virtual bool IsChoice() const { return false; }
};

class FormulaExpertFieldArgument final : public FormulaExpertArgument {
 public:
  explicit FormulaExpertFieldArgument(FLHostObject& object) : object_(&object) {}

  std::unique_ptr<FormulaExpertArgument> Clone() const override;
  CString GetText() const override { return object_->GetDisplayText(); }
  CString GetFormulaText(FLSyntax) const override { return object_->GetReferenceText(); }
  bool IsFieldReference() const override { return true; }

  FLHostObject& object() const { return *object_; }

 private:
  RefPtr<FLHostObject> object_;
};

class FormulaExpertValueArgument : public FormulaExpertArgument {
 public:
  // `value` is not null.
  explicit FormulaExpertValueArgument(std::unique_ptr<FormulaExpertValue> value);
  ~FormulaExpertValueArgument() override;

  CString GetText() const override;
  CString GetFormulaText(FLSyntax syntax) const override;
  bool IsValue() const final { return true; }

  const FormulaExpertValue& value() const { return *value_; }

 private:
  std::unique_ptr<FormulaExpertValue> value_;
};

class FormulaExpertConstantArgument final : public FormulaExpertValueArgument {
 public:
  using FormulaExpertValueArgument::FormulaExpertValueArgument;

  std::unique_ptr<FormulaExpertArgument> Clone() const override;
  bool IsConstant() const override { return true; }
};

// The compiler makes neither of these two; they are for a host that edits a call.
class FormulaExpertDefaultArgument final : public FormulaExpertValueArgument {
 public:
  using FormulaExpertValueArgument::FormulaExpertValueArgument;

  std::unique_ptr<FormulaExpertArgument> Clone() const override;
  // Labelled as the default.
  CString GetText() const override;
  bool IsDefault() const override { return true; }
};

class FormulaExpertChoiceArgument final : public FormulaExpertValueArgument {
 public:
  using FormulaExpertValueArgument::FormulaExpertValueArgument;

  std::unique_ptr<FormulaExpertArgument> Clone() const override;
  bool IsChoice() const override { return true; }
};

class FormulaExpertCall {
 public:
  // A null entry is an argument that has been left empty.
  using Arguments = std::vector<std::unique_ptr<FormulaExpertArgument>>;

  FormulaExpertCall(FLHostObject& function, Arguments arguments)
      : function_(&function), arguments_(std::move(arguments)) {}

  FLHostObject& function() const { return *function_; }
  const Arguments& arguments() const { return arguments_; }

  // The whole formula, with a line end.
  CString GetFormulaText(FLSyntax syntax) const;

 private:
  RefPtr<FLHostObject> function_;
  Arguments arguments_;
};

}  // namespace dictdriver
