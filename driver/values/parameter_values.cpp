#include "driver/values/parameter_values.h"

#include "driver/records/record_list.h"
#include "driver/values/value.h"
#include "tolib/date_time_record.h"

namespace dictdriver::driver {

Owned<DbValue> MakeDefaultDbValue(const DbParameterInfo& parameter) {
  const DbValueType type = Member(&parameter, &DbParameterInfo::valueType);
  if (IsTextType(type)) return NewValue({type, u" "});
  if (IsDateOrTimeType(type)) {
    const DateTimeRecord start_of_1900{DateToJulianDay(1900, 1, 1), 0};
    return NewValue({type, &start_of_1900});
  }
  // The widest of the other types; zero is all zero bytes in each of them.
  constexpr DECIMAL kZero{};
  return NewValue({type, &kZero});
}

void FreeParameterArrays(uint32_t count, DbParameterInfo** parameters, DbValue** values) noexcept {
  DestroyList(count, parameters);
  DestroyList(count, values);
}

}  // namespace dictdriver::driver
