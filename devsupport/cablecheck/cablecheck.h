// cablecheck: the cable test between the PC and the device. It writes fixed
// 256-byte patterns into the device's loopback channel and compares what
// comes back, with a results dialog for the user (CableTest), silently for
// installers (InstallerCableTest); and it reads the device ID of a port.
//
// A port is named by a text whose last character is its number counted from
// 1 ("LPT2", or the bare digit "2"); any other last character addresses no
// port (0xFF).
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef CABLECHECK_EXPORTS
#define CABLECHECK_API LUMARO_EXPORT
#else
#define CABLECHECK_API
#endif

// CableTest's results.
inline constexpr LONG kCableTestPassed = 0;
inline constexpr LONG kCableTestContinue = 1;
inline constexpr LONG kCableTestExit = 2;

extern "C" {

// Runs the test; when it fails, shows the results dialog until the user
// stops retesting. 0: passed (after the pass message); 1: Continue; 2: Exit.
CABLECHECK_API LONG CableTest(LPCSTR port);
// Runs the test once, without user interface: 1 when it passed, else 0.
CABLECHECK_API LONG InstallerCableTest(LPCSTR port);
// The device ID of the port into `buffer` (size's low 16 bits, signed);
// chanio's result, or 0 without a call for no buffer or a size of 0 or less.
CABLECHECK_API LONG CBTGetDeviceID(LPCSTR port, LPSTR buffer, int size);

}  // extern "C"
