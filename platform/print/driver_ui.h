// The spooler's calls that reach into a printer driver's configuration module
// (its user interface library, the driver record's pConfigFile): document
// properties, printer properties, capabilities and printability. Each loads
// the module for the call and frees it afterwards.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/printing.h"

inline constexpr LONG IDOK_RESULT = 1;      // IDOK
inline constexpr LONG IDCANCEL_RESULT = 2;  // IDCANCEL

// The driver's document properties: without DM_PROMPT the module's answer
// (its devmode size for a zero mode or no output, else IDOK), with DM_PROMPT
// the common property sheet UI runs the module's sheets and the answer is
// IDOK or IDCANCEL; a negative value for a failure.
PLATFORM_API LONG DocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR deviceName, DEVMODEW* out,
                                      DEVMODEW* in, DWORD mode);
// The 8-bit form (driver_ui_ansi.cpp): the devmodes are DEVMODEA, converted
// field by field to and from the module's wide ones. With mode 0 (or no
// output) the size of the 8-bit devmode the caller must have room for; with
// DM_OUT_BUFFER the module's devmode (DM_IN_BUFFER: with `in` merged) is
// written to `out`; an `in` whose sizes are not sound fails the call.
PLATFORM_API LONG DocumentPropertiesA(HWND owner, HANDLE printer, LPSTR deviceName, DEVMODEA* out, DEVMODEA* in,
                                      DWORD mode);
inline LONG DocumentProperties(HWND owner, HANDLE printer, LPSTR deviceName, DEVMODEA* out, DEVMODEA* in,
                               DWORD mode) {
  return DocumentPropertiesA(owner, printer, deviceName, out, in, mode);
}
// The advanced sheet (mode DM_ADVANCED | DM_PROMPT | DM_COPY): IDOK or IDCANCEL, or the
// devmode size for a null output, negative for a failure.
PLATFORM_API LONG AdvancedDocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR deviceName, DEVMODEW* out,
                                              DEVMODEW* in);
// The printer's device sheets through the common property sheet UI.
PLATFORM_API BOOL PrinterPropertiesW(HWND owner, HANDLE printer);
// The module's answer for the capability; the caller's devmode is handed over
// as a copy (by its own declared sizes), so a const record never changes.
// -1 when the printer or its module cannot be had.
PLATFORM_API int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, void* output,
                                     const DEVMODEW* devmode);
// With no forms to check, every devmode prints: TRUE with result id 0.
PLATFORM_API BOOL DevQueryPrint(HANDLE printer, DEVMODEW* devmode, DWORD* resultId);
