// What tests know of their own metadata component, the module at TEST_METADATA_MODULE. Name it in the
// settings, as "MetadataComponent" of the section "Components".
//
// Whatever path it is given, it supplies this dictionary:
//
//   the default view   Orders (Id, Customer), Customers (Id, Name), a link of join type 4 from Customer to Id
//   "Stock.old"        nothing
//   "Sales", and ""    Buyers (Who = Customers.Name, user type 7), Totals (a formula), the link, a graphic
#pragma once

#include "platform/text.h"

namespace dictdriver::kit {

// The metadata source chooses how it behaves. Any source but these opens the dictionary as version 1.1B.
inline constexpr TextView kMetadataSourceUnknown = u"unknown";  // the open succeeds, but opens nothing
inline constexpr TextView kMetadataSourceSecured = u"secured";
inline constexpr TextView kMetadataSourceVersion = u"version ";  // followed by the version text
inline constexpr TextView kMetadataSourceFailing = u"fail ";  // followed by the number of the call that fails

}  // namespace dictdriver::kit
