#pragma once

#include "tolib/record_stream.h"

namespace dictdriver {

// The records of logon data, in the order in which they are written.
struct DataSourceStreamTag {
  static constexpr RecordTag kConnection = 8221;
  static constexpr RecordTag kMetadataSource = 8275;  // optional
  static constexpr RecordTag kFieldCount = 8232;

  // One group of these three for each field of the view.
  static constexpr RecordTag kFieldName = 8229;
  static constexpr RecordTag kFieldMapping = 8230;
  static constexpr RecordTag kFieldSourceName = 8231;

  // The dictionary's model stream, in compressed chunks.
  static constexpr RecordTag kEmbeddedDictionary = 8248;
};

}  // namespace dictdriver
