/*
 * Reduces a field to name parts, value type and value size.
 */
#include "dictionary/model/name_entry.h"

#include "dictionary/model/field.h"

namespace dictdriver {

std::optional<QualifiedNameEntry> MakeQualifiedNameEntry(const DictionaryField& field) {
  if (!field.DescribeValue()) return std::nullopt;
  const CString name = field.GetQualifiedName();
  const size_t dot = name.find(u'.');
  // "A.B.C" gives table A and field B.C, while ".B" stays whole with an empty table part.
  if (dot == 0 || dot == CString::npos)
    return QualifiedNameEntry{name, {}, field.GetValueType(), field.GetValueSize()};
  return QualifiedNameEntry{name.substr(dot + 1), name.substr(0, dot), field.GetValueType(),
                            field.GetValueSize()};
}

}  // namespace dictdriver
