// A stand-in of an outside OCR program's automation server, for tests and
// the demonstration: an IDispatch class object that the caller registers in
// its own process under a class identifier with a ProgID key. Every
// GetIDsOfNames and Invoke is recorded, in order, in <root>/ocr/automation.log;
// its answers are scripted by <root>/ocr/automation.ini, one method a line:
//   <Method> [hr=<hex>] [result=I4:<n>|BSTR:<text>|EMPTY|UNKNOWN] [bstr=<text>] [i2=<n>]
// hr is Invoke's HRESULT (default 0); result the method's result (default
// I4:0; UNKNOWN is an interface whose releases are counted); bstr and i2 go
// into every by-reference BSTR or 16-bit argument. A method the script does
// not name answers S_OK with I4:0; the name "Missing" is unknown
// (DISP_E_UNKNOWNNAME).
#pragma once

#include "platform/base/export.h"
#include "platform/ole/ole.h"

namespace lumaro::ocr {

// Writes HKEY_CLASSES_ROOT "<prog_id>\CLSID" and registers the class object;
// answers the registration's cookie (0 on failure).
PLATFORM_API DWORD RegisterRecordingAutomationServer(const char* prog_id, REFCLSID clsid);
PLATFORM_API void RevokeRecordingAutomationServer(DWORD cookie);

// Servers made and not yet released to zero; interface results handed out
// and not yet released.
PLATFORM_API int LiveRecordingServers();
PLATFORM_API int LiveInterfaceResults();

}  // namespace lumaro::ocr
