/* The automation types in which values reach a host, and the functions that make and free them.
 *
 * The functions live in libdictdriver_platform.so, which the driver brings along: link to it, or ask dlsym
 * for them with the driver's own handle. */
#ifndef DICTDRIVER_AUTOMATION_H
#define DICTDRIVER_AUTOMATION_H

#include "dictdriver/base.h"

DB_BEGIN_C

/* The answer of a component or of an automation function: negative for a failure. */
typedef int32_t HRESULT;

/* clang-format off */
enum {
  S_OK = 0,
  S_FALSE = 1,
  E_NOTIMPL = (HRESULT)0x80004001,
  E_NOINTERFACE = (HRESULT)0x80004002,
  E_POINTER = (HRESULT)0x80004003,
  E_ABORT = (HRESULT)0x80004004,
  E_FAIL = (HRESULT)0x80004005,
  E_UNEXPECTED = (HRESULT)0x8000FFFF,
  E_OUTOFMEMORY = (HRESULT)0x8007000E,
  E_INVALIDARG = (HRESULT)0x80070057,
  DISP_E_TYPEMISMATCH = (HRESULT)0x80020005,
  DISP_E_BADVARTYPE = (HRESULT)0x80020008,
  DISP_E_OVERFLOW = (HRESULT)0x8002000A,
  DISP_E_BADINDEX = (HRESULT)0x8002000B,
  REGDB_E_CLASSNOTREG = (HRESULT)0x80040154
};

/* Which member of a VARIANT is in use. VT_ARRAY and VT_BYREF are flags that go with one of the others. */
typedef uint16_t VARTYPE;
enum {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000
};

typedef int16_t VARIANT_BOOL;
enum { VARIANT_FALSE = 0, VARIANT_TRUE = -1 };

enum { DECIMAL_NEG = 0x80 };
/* clang-format on */

/* A zero-terminated UTF-16 text that knows its length. Null counts as empty. */
typedef char16_t* BSTR;

/* Days since 1899-12-30, Gregorian throughout. The fraction is the time of day and counts away from zero:
 * -1.25 is 1899-12-29 06:00. */
typedef double DATE;

/* An amount of money in units of 1/10000. */
typedef struct CY {
  int64_t int64;
} CY;

/* A 96-bit integer divided by 10 to the power of `scale` (0 to 28). */
typedef struct DECIMAL {
  uint16_t wReserved; /* no meaning; inside a VARIANT, `vt` lies here */
  uint8_t scale;
  uint8_t sign; /* DECIMAL_NEG or 0 */
  uint32_t Hi32;
  uint64_t Lo64;
} DECIMAL;

/* An array that owns its elements. The driver makes and reads one-dimensional arrays only. */
typedef struct SAFEARRAY {
  uint16_t dimensions;
  VARTYPE elementType;
  uint32_t elementSize;
  int32_t lowerBound;
  uint32_t count;
  void* data;
} SAFEARRAY;

/* A reference-counted object, opaque to a C host. */
struct DbComponent;

/* A value of any type. It owns its text, its array or one reference to its component, unless VT_BYREF is set.
 */
typedef struct VARIANT {
  __extension__ union {
    __extension__ struct {
      VARTYPE vt;
      uint16_t wReserved[3];
      __extension__ union {
        int64_t llVal;               /* VT_I8; first, so that empty braces zero all of it */
        int8_t cVal;                 /* VT_I1 */
        uint8_t bVal;                /* VT_UI1 */
        int16_t iVal;                /* VT_I2 */
        uint16_t uiVal;              /* VT_UI2 */
        int32_t lVal;                /* VT_I4, VT_INT */
        uint32_t ulVal;              /* VT_UI4, VT_UINT */
        uint64_t ullVal;             /* VT_UI8 */
        float fltVal;                /* VT_R4 */
        double dblVal;               /* VT_R8 */
        CY cyVal;                    /* VT_CY */
        DATE date;                   /* VT_DATE */
        VARIANT_BOOL boolVal;        /* VT_BOOL */
        HRESULT scode;               /* VT_ERROR */
        BSTR bstrVal;                /* VT_BSTR */
        struct DbComponent* punkVal; /* VT_UNKNOWN, VT_DISPATCH */
        SAFEARRAY* parray;           /* VT_ARRAY with the element type */
        struct VARIANT* pvarVal;     /* VT_VARIANT, borrowed */
        void* byref;                 /* VT_BYREF with the type pointed at */
      };
    };
    DECIMAL decVal; /* VT_DECIMAL; it overlaps `vt`, so set `vt` afterwards */
  };
} VARIANT;

DB_STATIC_ASSERT(sizeof(VARIANT) == 16);

/* A block of bytes that knows its size. */
typedef struct DbGlobalMemory* HGLOBAL;

/* The functions that allocate answer null when memory runs out; those that free accept null. */

/* A null `text` gives `length` zeros. */
DB_EXPORT BSTR SysAllocStringLen(const char16_t* text, uint32_t length);
DB_EXPORT uint32_t SysStringLen(const char16_t* text);
DB_EXPORT void SysFreeString(BSTR text);

/* Makes uninitialised memory an empty value. */
DB_EXPORT void VariantInit(VARIANT* value);
/* Frees what the value owns and leaves it empty. */
DB_EXPORT HRESULT VariantClear(VARIANT* value);
/* Replaces an initialised `target` with a deep copy; a failure leaves it as it was. */
DB_EXPORT HRESULT VariantCopy(VARIANT* target, const VARIANT* source);

/* An array of `count` zeroed elements; null also for a type that cannot be an element. */
DB_EXPORT SAFEARRAY* SafeArrayCreateVector(VARTYPE element_type, int32_t lower_bound, uint32_t count);
DB_EXPORT HRESULT SafeArrayDestroy(SAFEARRAY* array);

/* A zeroed block. For anything but a live block, GlobalLock answers null and GlobalSize 0. */
DB_EXPORT HGLOBAL GlobalAlloc(size_t size);
/* The block's bytes. They never move, so there is nothing to unlock. */
DB_EXPORT void* GlobalLock(HGLOBAL block);
DB_EXPORT size_t GlobalSize(HGLOBAL block);
DB_EXPORT void GlobalFree(HGLOBAL block);

DB_END_C

#endif
