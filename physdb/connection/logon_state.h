// The first record of logon data: where the dictionary is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/text.h"
#include "tolib/record_stream.h"
#include "tolib/result.h"

namespace dictdriver {

// The paths are relative to the report's directory where they say so. The short ones are for readers of the
// record's earlier form.
struct LogonState {
  // What a saved path keeps; the record is in the system code page, and counts bytes.
  static constexpr size_t kMaxShortPathLength = 79;
  static constexpr size_t kMaxPathLength = 259;

  CString short_path;
  CString short_relative_path;
  uint32_t view_id = 0;  // chooses nothing: a connection always takes the first view
  CString path;
  CString relative_path;

  bool operator==(const LogonState&) const = default;
};

// Whether the record keeps `path` whole: spelt in the system code page, and shorter than its field. A path
// that fills the field cannot be told from one that was cut to fit it, and a name with characters of no code
// page would lead to a file whose name has stand-ins for them.
bool FitsSavedConnectionRecord(TextView path);

// The 684 bytes of the record. A path that does not fit is kept in neither of its fields, so that no reader
// is led to another file; the short fields hold the others cut between two characters.
Bytes BuildSavedConnectionRecord(const LogonState& state);

// Takes the next record whatever its tag, and knows its form by its length. kGeneralFailure when it cannot be
// read or fits no form. One that is longer than every form gives an empty state, since the rest of the data
// may still serve. A path that fills its field may have been cut, and is read as none, with its short form.
CSResult<LogonState> ReadSavedConnection(CSRecordStream& stream);

}  // namespace dictdriver
