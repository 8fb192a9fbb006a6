// What a physical table says about the data source that it lives in.
#pragma once

#include <compare>

#include "driver/properties/properties.h"
#include "physdb/schema/table.h"

namespace dictdriver::driver {

// Tables with equal keys share one logon.
struct SourceKey {
  CString driver_name;  // as the query engine knows it
  PhysDbTableKind kind;
  CString location;  // the server or the location path; plain files need none
  CString database;

  auto operator<=>(const SourceKey&) const = default;
};

SourceKey SourceOf(const PhysDbTable& table, TextView driver_name);

// The logon properties of a source. The host sees both collections, one after the other.
struct SourceDescription {
  Owned<DbPropertyCollection> for_engine = NewRecord<DbPropertyCollection>();
  Owned<DbPropertyCollection> for_host_only = NewRecord<DbPropertyCollection>();
};

// The host's `answers`, which may be null, go before the credentials that the dictionary stores.
SourceDescription DescribeSource(const PhysDbTable& table, TextView driver_name,
                                 const DbPropertyCollection* answers);

}  // namespace dictdriver::driver
