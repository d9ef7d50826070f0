// The spooler's 8-bit calls that set-up and removal programs use: printers
// listed at level 2, drivers deleted, port monitors added and removed.
// Monitors are keys below kMonitorsKey, one per monitor ("Driver": the
// monitor's module).
#pragma once

#include "platform/print/winspool.h"

struct PRINTER_INFO_2A {
  LPSTR pServerName;
  LPSTR pPrinterName;
  LPSTR pShareName;
  LPSTR pPortName;
  LPSTR pDriverName;
  LPSTR pComment;
  LPSTR pLocation;
  void* pDevMode;
  LPSTR pSepFile;
  LPSTR pPrintProcessor;  // the printer key's "Print Processor", "WinPrint" when it has none
  LPSTR pDatatype;
  LPSTR pParameters;
  void* pSecurityDescriptor;
  DWORD Attributes;
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
};

struct MONITOR_INFO_2A {
  LPSTR pName;
  LPSTR pEnvironment;
  LPSTR pDLLName;
};

inline constexpr DWORD ERROR_UNKNOWN_PRINT_MONITOR = 3000;
inline constexpr DWORD ERROR_PRINTER_DRIVER_IN_USE = 3001;
inline constexpr DWORD ERROR_PRINT_MONITOR_ALREADY_INSTALLED = 3006;
inline constexpr const char* kMonitorsKey = "System\\CurrentControlSet\\Control\\Print\\Monitors";

// Level 2 only, records then their strings; ERROR_INSUFFICIENT_BUFFER with
// the size needed in `needed` when the buffer is too small.
PLATFORM_API BOOL EnumPrintersA(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                                LPDWORD returned);
// ERROR_PRINTER_DRIVER_IN_USE while a printer uses the driver,
// ERROR_UNKNOWN_PRINTER_DRIVER when there is none of that name.
PLATFORM_API BOOL DeletePrinterDriverA(LPSTR server, LPSTR environment, LPSTR driver);
// Level 2 only.
PLATFORM_API BOOL AddMonitorA(LPSTR server, DWORD level, LPBYTE info);
// ERROR_UNKNOWN_PRINT_MONITOR when there is none of that name.
PLATFORM_API BOOL DeleteMonitorA(LPSTR server, LPSTR environment, LPSTR monitor);

// A printer's level-2 information in the 8-bit form (printer_info_ansi.cpp):
// the record, then its strings in the ANSI code page, then its devmode as a
// DEVMODEA (private bytes after it), aligned for its fields; pDevMode is
// null while the printer has no stored devmode. ERROR_INSUFFICIENT_BUFFER
// with the size needed in `needed` when the buffer is too small.
PLATFORM_API BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
// Level 2 sets the port, the driver (each when given), the attributes and
// the stored devmode from a DEVMODEA (none: left as it is); a devmode whose
// sizes are not sound fails with ERROR_INVALID_PARAMETER and nothing is
// written. Level 0 pauses and resumes as SetPrinterW does.
PLATFORM_API BOOL SetPrinterA(HANDLE printer, DWORD level, LPBYTE info, DWORD command);
inline BOOL GetPrinter(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  return GetPrinterA(printer, level, buffer, size, needed);
}
inline BOOL SetPrinter(HANDLE printer, DWORD level, LPBYTE info, DWORD command) {
  return SetPrinterA(printer, level, info, command);
}
