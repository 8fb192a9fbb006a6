#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "formula/core/code_block.h"
#include "formula/core/expert/expert_call.h"
#include "formula/core/function_declaration.h"
#include "formula/core/host_object.h"
#include "formula/core/syntax.h"
#include "formula/core/value.h"
#include "formula/core/variable_store.h"

namespace dictdriver {

class FLHostEnvironment;

// A formula that the language compiles and runs. The host keeps its text, its code and its last result.
class FLHostFormula : public FLHostObject {
 public:
  bool IsFormula() const final { return true; }

  virtual FLHostEnvironment* GetFormulaContext() const = 0;
  virtual void SetFormulaUsage(FLFormulaUsage usage) = 0;
  virtual CString GetFormulaText() const = 0;
  virtual void SetFormulaText(TextView text) = 0;
  virtual FLSyntax GetSyntax() const { return FLSyntax::kNative; }

  virtual CSErrorCode Compile() = 0;
  virtual bool IsCompiled() const = 0;
  virtual void SetCompiled(bool compiled) = 0;
  // Drops the code, the result and the compiled mark.
  virtual void DiscardCompiled() = 0;

  // Null when there is nothing to run. Setting the code drops the last result.
  virtual const FLCodeBlock* GetCode() const = 0;
  virtual void SetCode(std::unique_ptr<FLCodeBlock> code) = 0;
  bool HasCode() const { return GetCode() != nullptr; }

  // The last result, of a simple type; null stands for a null result. The formula copies what it is given,
  // best with FLValue::Assign, as this happens once per row.
  virtual const FLValue* GetResultBuffer() const = 0;
  virtual void SetResultBuffer(const FLValue* result) = 0;

  // What a compile found. The lists are lent for the call; the formula copies what it keeps.
  virtual void SetValueType(DbValueType type) = 0;
  virtual void SetValueSize(uint32_t size) = 0;
  virtual void SetReferencedObjects(std::span<FLHostObject* const> objects) = 0;
  virtual uint32_t GetReferencedFieldCount() const = 0;
  virtual FLHostObject* GetReferencedField(uint32_t index) const = 0;
  virtual void SetUsedUserFunctions(std::span<const uint16_t> /*indexes*/) {}

  // The formula holds one use of each variable until the list is replaced or it dies; see FLVariableUses.
  virtual void SetDeclarations(std::span<FLVariableHandle* const> variables) = 0;
  virtual uint32_t GetDeclarationCount() const = 0;
  virtual FLVariableHandle* GetDeclaredVariable(uint32_t index) const = 0;
  // Whether any of them is Global.
  bool DeclaresScope1Variable() const;

  // Of custom functions: what their callers are checked against.
  virtual const FunctionDeclaration* GetFunctionDeclaration() const { return nullptr; }
  virtual void SetFunctionDeclaration(std::unique_ptr<FunctionDeclaration> /*declaration*/) {}

  // What the constant folder asks.
  virtual bool GetFoldingFlag() const { return false; }
  virtual bool KeepsReferencesUnfolded() const { return true; }

  // What the formula uses, which decides when it can be evaluated. A host keeps the reports it cares for;
  // the compiler reads them back when another formula refers to this one.
  virtual bool GetEvaluationTimeFlag() const { return false; }  // needs the current record
  virtual void SetEvaluationTimeFlag(bool) {}
  virtual bool UsesSummaries() const { return false; }
  virtual void SetUsesSummaries(bool) {}
  virtual bool UsesConditionalSummaries() const { return false; }
  virtual void SetUsesConditionalSummaries(bool) {}
  virtual bool UsesPrintingTime() const { return false; }
  virtual void SetPrintingTime(bool) {}
  virtual bool UsesLongTexts() const { return false; }
  virtual void SetUsesLongTexts(bool) {}
  virtual bool UsesCurrentDate() const { return false; }
  virtual void SetUsesCurrentDate(bool) {}
  virtual bool UsesTextComparison() const { return false; }
  virtual void SetUsesTextComparison(bool) {}
  virtual bool UsesCode9Objects() const { return false; }  // objects of FLFormulaUsage::kRunningCondition
  virtual void SetUsesCode9Objects(bool) {}
  virtual bool UsesPrintTimeValues() const { return false; }
  virtual void SetUsesPrintTimeValues(bool) {}
  virtual void SetTrackedFlag(bool) {}  // calls ToWords, which the usage tracker counts
  virtual void SetUsesFoldableObjects(bool) {}
  virtual void SetUsesPreviousNext(bool) {}
  virtual void SetUsesDefaultAttribute(bool) {}
  virtual void SetUsesCurrentFieldValue(bool) {}
  virtual void SetSharedStateFlag(bool) {}  // changes something that outlives its run
  virtual void SetSharedVariableFlag(bool) {}
};

// A formula that can also deal with alerts, grids and the formula expert.
class DictionaryFormulaInterface : public FLHostFormula {
 public:
  bool IsDictionaryFormula() const final { return true; }

  virtual bool GetAlertFlag() const { return false; }
  virtual void SetUsesAlerts(bool) {}
  virtual bool UsesAlert(const FLHostAlert&) const { return false; }
  virtual void SetUsedAlerts(std::span<FLHostAlert* const>) {}

  // Whether CurrentFieldValue and GridRowColumnValue mean anything here.
  virtual bool OffersContextValues() const { return false; }
  virtual FLHostObject* GetCurrentFieldObject() const { return nullptr; }
  virtual FLHostGrid* GetGridObject() const { return nullptr; }

  // Null unless the formula is just one call of a custom function.
  virtual void TakeFormulaExpertCall(std::unique_ptr<FormulaExpertCall> /*call*/) {}
};

// Null when the object is null or of another kind.
FLHostFormula* AsFormula(FLHostObject* object);
DictionaryFormulaInterface* AsDictionaryFormula(FLHostObject* object);

}  // namespace dictdriver
