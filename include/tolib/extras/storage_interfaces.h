// Structured storage: named streams inside a document that somebody else keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/component.h"
#include "platform/text.h"

namespace dictdriver {

enum : HRESULT {
  STG_S_CONVERTED = 0x00030200,
  STG_E_FILENOTFOUND = HRESULT(0x80030002),
  STG_E_PATHNOTFOUND = HRESULT(0x80030003),
  STG_E_TOOMANYOPENFILES = HRESULT(0x80030004),
  STG_E_ACCESSDENIED = HRESULT(0x80030005),
  STG_E_INVALIDHANDLE = HRESULT(0x80030006),
  STG_E_INSUFFICIENTMEMORY = HRESULT(0x80030008),
  STG_E_INVALIDPOINTER = HRESULT(0x80030009),
  STG_E_NOMOREFILES = HRESULT(0x80030012),
  STG_E_DISKISWRITEPROTECTED = HRESULT(0x80030013),
  STG_E_SHAREVIOLATION = HRESULT(0x80030020),
  STG_E_LOCKVIOLATION = HRESULT(0x80030021),
  STG_E_FILEALREADYEXISTS = HRESULT(0x80030050),
  STG_E_MEDIUMFULL = HRESULT(0x80030070),
  STG_E_INVALIDHEADER = HRESULT(0x800300FB),
  STG_E_INVALIDNAME = HRESULT(0x800300FC),
  STG_E_UNIMPLEMENTEDFUNCTION = HRESULT(0x800300FE),
  STG_E_INUSE = HRESULT(0x80030100),
  STG_E_SHAREREQUIRED = HRESULT(0x80030106),
  E_INVALID_DRIVE = HRESULT(0x8007000F),
  E_DRIVE_NOT_READY = HRESULT(0x80070015),
};

// A stream has no position: whoever reads it keeps one.
struct DB_EXPORT IStream : Component {
  virtual CString GetName() = 0;
  // `done` falls short only at the end of the stream, or of the room.
  virtual HRESULT ReadAt(uint64_t offset, MutableBytes buffer, size_t& done) = 0;
  virtual HRESULT WriteAt(uint64_t offset, ByteView data, size_t& done) = 0;
  virtual HRESULT GetSize(uint64_t& size) = 0;
  virtual HRESULT SetSize(uint64_t size) = 0;
};

struct DB_EXPORT IStorage : Component {
  // Replaces a stream of that name.
  virtual HRESULT CreateStream(TextView name, RefPtr<IStream>& stream) = 0;
  // For reading.
  virtual HRESULT OpenStream(TextView name, RefPtr<IStream>& stream) = 0;
};

}  // namespace dictdriver
