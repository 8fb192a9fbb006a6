// What a host lends to formulas. The language never sees the host's own classes, only these interfaces.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "dictdriver/value_types.h"
#include "platform/text.h"
#include "tolib/date_time_pair.h"
#include "tolib/error_code.h"

namespace dictdriver {

class FLHostEnvironment;
class FLHostFormula;

// The host's own numbering of what a formula is for. Only the codes named here change how it compiles.
enum class FLFormulaUsage : uint32_t {
  kGeneral = 0,
  kRecordSelection = 1,       // evaluated while records are read
  kGroupSelection = 2,        // evaluated while records are printed
  kAttribute = 6,             // may ask for DefaultAttribute
  kRunningCondition = 9,      // evaluated while records are read, even if it reads none
  kRestrictedCondition = 12,  // only Local variables, and only the objects that the host admits
  kRestrictedAttribute = 13,  // the same, and may ask for DefaultAttribute
};

// Anything a formula can name: a field, a formula, a summary, a special field, a group name.
//
// The host owns it. AddRef and Release only tell the host that the compiler is holding it.
class FLHostObject {
 public:
  virtual ~FLHostObject() = default;

  virtual void AddRef() = 0;
  virtual void Release() = 0;

  virtual DbValueType GetValueType() const = 0;
  // In bytes; for a text the largest size, in UTF-16 with its terminator.
  virtual uint32_t GetValueSize() const = 0;
  virtual CString GetName() const = 0;
  // How the object is shown to a user, and how a formula refers to it.
  virtual CString GetDisplayText() const { return {}; }
  virtual CString GetReferenceText() const { return {}; }

  virtual bool IsField() const { return false; }              // an FLHostField
  virtual bool IsFormula() const { return false; }            // an FLHostFormula
  virtual bool IsDictionaryFormula() const { return false; }  // a DictionaryFormulaInterface
  virtual bool IsCustomFunction() const { return false; }     // an FLHostFormula that is called
  virtual bool IsSummary() const { return false; }
  virtual bool IsConditionalSummary() const { return false; }
  virtual bool IsExpressionObject() const { return false; }
  virtual bool IsGroupNameObject() const { return false; }
  // Objects that the environment may declare constant; see FLHostEnvironment::IsConstantObject.
  virtual bool IsFirstFoldableKind() const { return false; }
  virtual bool IsSecondFoldableKind() const { return false; }
  virtual bool IsRecordValue() const { return false; }
  virtual bool IsPrintTimeValue() const { return false; }
  virtual bool IsMultiValue() const { return false; }
  virtual bool IsRangeValue() const { return false; }

  // Of formulas and expression objects.
  virtual FLFormulaUsage GetFormulaUsage() const { return FLFormulaUsage::kGeneral; }

  // Of summaries.
  virtual FLHostObject* GetSummarizedObject() const { return nullptr; }
  virtual std::vector<FLHostFormula*> CollectConditionFormulas() const { return {}; }

  // Of group names. The name of a grid's row or column takes its value from the grid.
  virtual FLHostFormula* GetOwnerFormula() const { return nullptr; }
  virtual bool IsGridRowGroup() const { return false; }
  virtual bool IsGridColumnGroup() const { return false; }
  virtual FLHostObject* GetGroupedObject() const { return nullptr; }
  bool IsGridGroupName() const { return IsGroupNameObject() && (IsGridRowGroup() || IsGridColumnGroup()); }
};

// A field whose value formulas read.
class FLHostField : public FLHostObject {
 public:
  bool IsField() const final { return true; }
  bool IsRecordValue() const override { return !IsSecondFoldableKind(); }
};

// One value of the host, in the form that goes with the DbValueType of its object:
//   monostate     null
//   int64_t       the integer types, not scaled
//   double        number and currency, scaled by 100
//   bool          Boolean
//   DateTimePair  date (only the day counts), time (only the seconds) and date-time
//   TextView      the three text types; valid while the FLHostValue is held
using FLHostData = std::variant<std::monostate, int64_t, double, bool, DateTimePair, TextView>;

// Reads the current value of one object that is no list, as FLHostEnvironment::GetCurrentData would, but
// without a holder: a text in `data` lasts until the object is read again or the evaluation ends.
using FLCurrentDataReader = CSErrorCode (*)(FLHostEnvironment& environment, FLHostObject& object,
                                            FLHostData& data);

// The holder through which a value reaches the runtime, which keeps a reference only while it reads.
class FLHostValue {
 public:
  virtual ~FLHostValue() = default;

  virtual void AddRef() = 0;
  virtual void Release() = 0;

  virtual CSErrorCode GetValue(FLHostData& data) const = 0;

  // What describes the value. Needed only of default-attribute and current-field values.
  virtual FLHostObject* GetHostObject() const { return nullptr; }
};

// A condition with a message, which formulas ask about by name.
class FLHostAlert {
 public:
  virtual ~FLHostAlert() = default;

  virtual void AddRef() = 0;
  virtual void Release() = 0;

  virtual CString GetName() const = 0;
  virtual CString GetDefaultMessage() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual uint32_t GetMaxMessageSize() const = 0;  // in bytes
  virtual FLHostFormula* GetConditionFormula() const = 0;
  virtual FLHostFormula* GetMessageFormula() const = 0;
};

// The language only hands groups and grids back to the host.
class FLHostGroup {
 public:
  virtual ~FLHostGroup() = default;
};

class FLHostGrid {
 public:
  virtual ~FLHostGrid() = default;
};

}  // namespace dictdriver
