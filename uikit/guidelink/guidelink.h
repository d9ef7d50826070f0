// guidelink: the help and web-link service. A numeric link ID, looked up in
// the link database the product INI names ([NEBRO] "Database", section
// "Links"), becomes a help topic ("WH"), a program run ("WE"), a program
// run once it exists ("WX"), a program run and waited for ("WB"), an entry
// point in a library ("TD") or a document opened by the shell ("SE"), for a
// device. A record: name, type, target, then the type's own fields,
// comma-separated, with backslash escapes and %macro% values.
#pragma once

#include "platform/windows.h"
#include "uikit/guidelink/guidelink_export.h"

// The entry point a "TD" link calls in its library: non-zero on success.
using NEBROEntryPointProc = BOOL (*)(DWORD link_id, DWORD device_id);

// Help types of a link's target field ("RF" 1 ... "TU" 6).
inline constexpr int kHelpTypeRF = 1;
inline constexpr int kHelpTypeTS = 2;
inline constexpr int kHelpTypeTK = 3;
inline constexpr int kHelpTypeDR = 4;
inline constexpr int kHelpTypeCS = 5;
inline constexpr int kHelpTypeTU = 6;

extern "C" {

// Carries the link out for the device (0: the default device) with the
// window as owner: TRUE, or FALSE after one error message (or a beep when
// the message library is missing).
GUIDELINK_API BOOL NEBROLinkEx(DWORD link_id, DWORD device_id, HWND owner);
// NEBROLinkEx for the device registered for the model, with no window.
GUIDELINK_API BOOL NEBROLink(DWORD link_id, DWORD model_id);
// Whether the link can be carried out; shows nothing.
GUIDELINK_API BOOL NEBROPreLinkTestLinkEx(DWORD link_id, DWORD device_id);
// The link's help type (1 to 6); 0 when an ID is 0 or anything is missing.
GUIDELINK_API int NEBROGetLinkHelpType(DWORD link_id, DWORD device_id);
// The first link whose name field is `name` (case-insensitive); 0 for none.
GUIDELINK_API DWORD NEBROLookupLinkIDByNameEx(LPCSTR name, DWORD device_id);
GUIDELINK_API DWORD NEBROLookupLinkIDByName(LPCSTR name, DWORD model_id);

}  // extern "C"
