// Whether the last scan was slow: its duration against the product
// registry's "SlowScanThreshold", recorded as "SlowScan" for the scan dialog.
#pragma once

#include "platform/windows.h"

namespace docscope {

// now - start in unsigned 32-bit arithmetic, divided by 6 on a system of
// the NT platform (where the same scan measures six times as long).
DWORD ScanDuration(DWORD start, DWORD now, bool nt_platform);
// True on a system of the NT platform.
bool OnNtPlatform();
// The threshold (its leading digits; "30000" written back when it is
// missing or empty), then "SlowScan" "TRUE" or "FALSE".
void RecordSlowScan(DWORD duration);

// The zoom of a finished scan's page (W by H pixels), at least 20 %: in an
// e-mail scan window from its client area (w by h), in other windows from
// the main window's first size (iw by ih).
int EmailScanZoom(int w, int h, int W, int H);
int FinishedScanZoom(int iw, int ih, int W, int H);

}  // namespace docscope
