/*
 * Fetches the formula language's texts by message id, always in one fixed language.
 * GetTypeNameText finds a type's id in a table and loads the text through LoadFormulaText.
 */
#include "formula/core/formula_texts.h"

#include "tolib/resource_strings.h"

namespace dictdriver {
namespace {

using enum FLValueType;

constexpr TextView kLanguage = u"en";

struct TypeName {
  FLValueType type;
  MessageId text;
};

// The ids do not follow the order of the types, so they are listed and not computed. The search
// goes by type, which leaves the order of rows free; a type without a row gets an empty name.
constexpr TypeName kTypeNames[] = {
    {kNumber, 21390},
    {kCurrency, 21389},
    {kBoolean, 21388},
    {kDate, 21392},
    {kTime, 21393},
    {kDateTime, 21394},
    {kString, 21391},
    {kNumberRange, 25871},
    {kCurrencyRange, 25870},
    {kDateRange, 25873},
    {kTimeRange, 25875},
    {kDateTimeRange, 25874},
    {kStringRange, 25872},
    {kNumberArray, 25864},
    {kCurrencyArray, 25865},
    {kBooleanArray, 25863},
    {kDateArray, 25867},
    {kTimeArray, 25869},
    {kDateTimeArray, 25868},
    {kStringArray, 25866},
    {kNumberRangeArray, 25877},
    {kCurrencyRangeArray, 25876},
    {kDateRangeArray, 25879},
    {kTimeRangeArray, 25881},
    {kDateTimeRangeArray, 25880},
    {kStringRangeArray, 25878},
};

}  // namespace

CString LoadFormulaText(MessageId id) { return ResourceStringManager::Instance().LoadString(id, kLanguage); }

CString GetTypeNameText(FLValueType type) {
  for (const TypeName& name : kTypeNames) {
    if (name.type == type) return LoadFormulaText(name.text);
  }
  return {};
}

}  // namespace dictdriver
