// The invoke routine: calls a server's method or property by name with
// arguments described by a format, one letter per argument in argument order
// (a "&" before a letter passes a pointer to a variable of that type, with
// VT_BYREF):
//   i VT_I2 (an int, narrowed)   I VT_I4         r VT_R4 (a double, narrowed)
//   R VT_R8                      c VT_CY (64-bit) d VT_DATE (a double)
//   s VT_BSTR from a wide string S VT_BSTR from an 8-bit string, each byte widened
//   e VT_ERROR                   b VT_BOOL (non-zero is VARIANT_TRUE)
//   v a whole VARIANT, passed as it is (by reference: VT_VARIANT)
//   D VT_DISPATCH                U VT_UNKNOWN
// For "&b" the variable is set to 0 before the call. The strings the routine
// made for "s" and "S" are freed after the call; a "&s" or "&S" variable is
// the caller's, whatever the server put in it.
#pragma once

#include <cstdarg>

#include "platform/ole/ole.h"

namespace ocrbridge {

// E_INVALIDARG without a server, for an unknown letter (before the server is
// invoked) and for a property put without an argument; E_OUTOFMEMORY when
// an argument cannot be made; else the HRESULT of GetIDsOfNames or Invoke.
// With `result`, it gets a VT_I4 result's value and -1 for anything else;
// the result variant is cleared whatever its type.
HRESULT InvokeByName(IDispatch* server, WORD flags, LONG* result, EXCEPINFO* exception, UINT* argument_error,
                     LPCOLESTR name, const char* format, ...);
HRESULT InvokeByNameV(IDispatch* server, WORD flags, LONG* result, EXCEPINFO* exception, UINT* argument_error,
                      LPCOLESTR name, const char* format, va_list arguments);

}  // namespace ocrbridge
