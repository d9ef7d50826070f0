// The device's paper for a print run under -j: management object 103 read
// through a device client of its own, set in the printer's devmode.
#pragma once

#include "platform/windows.h"

namespace docscope::print {

// The paper size code for the device's value of object 103: 3 legal (5),
// 26 A4 (9), anything else letter (1).
SHORT PaperSizeFromDevice(DWORD value);

// The device's paper through a "Viewer Fax Print" client; letter when the
// client cannot register or the object cannot be read.
SHORT DevicePaperSize();

// Sets the device's paper, portrait and one copy on `dc`, the DC of the
// printer `printer_name`: FALSE when the DC could not be reset (printing
// stops then). A printer that will not open or give its devmode leaves the
// paper as it is and printing goes on.
BOOL SetDevicePaper(HDC dc, LPCSTR printer_name);

}  // namespace docscope::print
