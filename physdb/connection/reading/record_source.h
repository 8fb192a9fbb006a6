// Where a PhysDbReader gets its records. The driver's own rows come from the query engine, and its physical
// tables read nothing, so whoever reads this way brings a source along.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "physdb/connection/reading/range_request.h"
#include "platform/bytes.h"
#include "tolib/result.h"

namespace dictdriver {

// One open table. It starts before its first record.
class PhysDbCursor {
 public:
  virtual ~PhysDbCursor() = default;

  virtual CSResult<uint64_t> GetRecordCount() = 0;
  // Goes before the first record with that key, and from then on stops after the last.
  virtual CSErrorCode Seek(const LinkKey& key) = 0;
  // False when no record is left.
  virtual CSResult<bool> Next() = 0;
  // Of the current record; none for a null.
  virtual std::optional<Bytes> GetValue(const PhysDbField& field) = 0;
};

class PhysDbRecordSource {
 public:
  virtual ~PhysDbRecordSource() = default;

  // The request names the table, its indexes and the ranges that are wanted.
  virtual CSResult<std::unique_ptr<PhysDbCursor>> Open(const PhysDbRangeRequest& request) = 0;
  // `read_value` gives the current values of the database fields.
  virtual std::optional<Bytes> Compute(DictionaryField& formula, const FieldValueReader& read_value) = 0;
};

}  // namespace dictdriver
