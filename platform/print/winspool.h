// The print spooler's side of the Windows API, as the printing system uses it:
// printers defined below the root, their printer data, and raw jobs written to
// their ports.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/system_time.h"

struct PRINTER_INFO_2W {
  LPWSTR pServerName;
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;    // comma-separated for a pooled printer
  LPWSTR pDriverName;
  LPWSTR pComment;
  LPWSTR pLocation;
  void* pDevMode;
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;
  LPWSTR pParameters;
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

struct PRINTER_INFO_4W {
  LPWSTR pPrinterName;
  LPWSTR pServerName;
  DWORD Attributes;
};

struct DOC_INFO_1W {
  LPWSTR pDocName;
  LPWSTR pOutputFile;
  LPWSTR pDatatype;
};

inline constexpr DWORD PRINTER_ATTRIBUTE_QUEUED = 0x00000001;
inline constexpr DWORD PRINTER_ATTRIBUTE_DIRECT = 0x00000002;
inline constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
inline constexpr DWORD PRINTER_ATTRIBUTE_SHARED = 0x00000008;
inline constexpr DWORD PRINTER_ATTRIBUTE_NETWORK = 0x00000010;
inline constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;
inline constexpr DWORD PRINTER_ATTRIBUTE_RAW_ONLY = 0x00001000;

inline constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
inline constexpr DWORD ERROR_PRINTER_ALREADY_EXISTS = 1802;
inline constexpr DWORD ERROR_INVALID_DATATYPE = 1804;
inline constexpr DWORD ERROR_SPL_NO_STARTDOC = 3003;

inline constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;

// The registry key below HKEY_LOCAL_MACHINE that holds one key per printer.
inline constexpr const char* kPrintersKey = "System\\CurrentControlSet\\Control\\Print\\Printers";

// What OpenPrinterW may be given as its defaults (the access is not checked).
struct PRINTER_DEFAULTSW {
  LPWSTR pDatatype;
  void* pDevMode;
  DWORD DesiredAccess;
};
inline constexpr DWORD PRINTER_ALL_ACCESS = 0x000F000C;

PLATFORM_API BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, void* defaults);
// The 8-bit form (driver_ui_ansi.cpp): the name in the ANSI code page.
struct PRINTER_DEFAULTSA {
  LPSTR pDatatype;
  void* pDevMode;
  DWORD DesiredAccess;
};
PLATFORM_API BOOL OpenPrinterA(LPCSTR name, HANDLE* printer, PRINTER_DEFAULTSA* defaults);
inline BOOL OpenPrinter(LPCSTR name, HANDLE* printer, PRINTER_DEFAULTSA* defaults) {
  return OpenPrinterA(name, printer, defaults);
}
PLATFORM_API BOOL ClosePrinter(HANDLE printer);
// Levels 2 and 4; the strings follow the record in the buffer.
PLATFORM_API BOOL GetPrinterW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
PLATFORM_API BOOL EnumPrintersW(DWORD flags, LPCWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                                LPDWORD returned);
// ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA (needed set) or ERROR_INVALID_HANDLE.
PLATFORM_API DWORD GetPrinterDataW(HANDLE printer, LPCWSTR value, LPDWORD type, LPBYTE data, DWORD size,
                                   LPDWORD needed);
PLATFORM_API DWORD SetPrinterDataW(HANDLE printer, LPCWSTR value, DWORD type, const BYTE* data, DWORD size);
PLATFORM_API BOOL GetPrinterDriverDirectoryW(LPCWSTR server, LPCWSTR environment, DWORD level, LPBYTE buffer,
                                             DWORD size, LPDWORD needed);
// Defines a printer (level 2: name, port, driver, attributes); its open handle.
PLATFORM_API HANDLE AddPrinterW(LPCWSTR server, DWORD level, LPBYTE info);
PLATFORM_API BOOL DeletePrinter(HANDLE printer);
// The default printer's name from the profile ([windows] device=name,driver,port,
// which the first printer added takes); *size the room needed with its zero.
PLATFORM_API BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD size);

// Raw jobs only. The job's bytes are kept in a job file and appended to the
// port whole when the job ends (an aborted job leaves nothing there), so the
// jobs of several processes never interleave: a port that is a drive path is
// that file; "FILE:" is the document's output file; any other port writes to
// "C:\WINDOWS\SPOOL\PORTS\<port>.PRN". A pooled printer's job takes the
// first of its ports that no unfinished job uses.
PLATFORM_API DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo);
PLATFORM_API BOOL StartPagePrinter(HANDLE printer);
PLATFORM_API BOOL EndPagePrinter(HANDLE printer);
PLATFORM_API BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD count, LPDWORD written);
PLATFORM_API BOOL EndDocPrinter(HANDLE printer);
PLATFORM_API BOOL AbortPrinter(HANDLE printer);

// ---- Printer drivers ----
struct DRIVER_INFO_2W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;  // the graphics driver's file
  LPWSTR pDataFile;
  LPWSTR pConfigFile;  // the driver's user-interface module (DrvDocumentEvent)
};

struct DRIVER_INFO_3W {
  DWORD cVersion;
  LPWSTR pName;
  LPWSTR pEnvironment;
  LPWSTR pDriverPath;
  LPWSTR pDataFile;
  LPWSTR pConfigFile;
  LPWSTR pHelpFile;
  LPWSTR pDependentFiles;  // zero-separated names, ending in two zeros
  LPWSTR pMonitorName;
  LPWSTR pDefaultDataType;
};

inline constexpr DWORD ERROR_INVALID_LEVEL = 124;
inline constexpr DWORD ERROR_UNKNOWN_PRINTER_DRIVER = 1797;

// The registry key below HKEY_LOCAL_MACHINE that holds one key per driver.
inline constexpr const char* kDriversKey = "System\\CurrentControlSet\\Control\\Print\\Drivers";

// Registers (or replaces) a driver by name: level 3 (level 2 leaves the
// further files empty). A file name without a folder is found in the
// printer driver directory, else by the module loader.
PLATFORM_API BOOL AddPrinterDriverW(LPWSTR server, DWORD level, LPBYTE info);
// The printer's driver at level 2 or 3, strings after the record.
PLATFORM_API BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE info, DWORD size,
                                    LPDWORD needed);
// Level 2: the port, the driver, the attributes and the default devmode
// (copied by its own dmSize + dmDriverExtra) of the given fields that are
// set; `command` must be 0. Level 0 (no record): PRINTER_CONTROL_PAUSE and
// PRINTER_CONTROL_RESUME set and clear PRINTER_STATUS_PAUSED, which level 2
// of GetPrinterW shows in every process; other commands are refused.
PLATFORM_API BOOL SetPrinterW(HANDLE printer, DWORD level, LPBYTE info, DWORD command);
inline constexpr DWORD PRINTER_CONTROL_PAUSE = 1;
inline constexpr DWORD PRINTER_CONTROL_RESUME = 2;
inline constexpr DWORD PRINTER_STATUS_PAUSED = 0x00000001;

// ---- Jobs ----
struct JOB_INFO_1W {
  DWORD JobId;
  LPWSTR pPrinterName;
  LPWSTR pMachineName;
  LPWSTR pUserName;
  LPWSTR pDocument;
  LPWSTR pDatatype;
  LPWSTR pStatus;
  DWORD Status;
  DWORD Priority;
  DWORD Position;
  DWORD TotalPages;
  DWORD PagesPrinted;
  SYSTEMTIME Submitted;
};

inline constexpr DWORD JOB_CONTROL_PAUSE = 1;
inline constexpr DWORD JOB_CONTROL_RESUME = 2;
inline constexpr DWORD JOB_CONTROL_CANCEL = 3;
inline constexpr DWORD JOB_CONTROL_RESTART = 4;
inline constexpr DWORD JOB_CONTROL_DELETE = 5;

inline constexpr DWORD JOB_STATUS_PAUSED = 0x0001;
inline constexpr DWORD JOB_STATUS_ERROR = 0x0002;
inline constexpr DWORD JOB_STATUS_DELETING = 0x0004;
inline constexpr DWORD JOB_STATUS_SPOOLING = 0x0008;
inline constexpr DWORD JOB_STATUS_PRINTING = 0x0010;
inline constexpr DWORD JOB_STATUS_DELETED = 0x0100;

// Every job of the root's job table, whichever process runs it. Level 1,
// strings after the record; the job must be one of this printer's.
PLATFORM_API BOOL GetJobW(HANDLE printer, DWORD job, DWORD level, LPBYTE info, DWORD size, LPDWORD needed);
// JOB_CONTROL_CANCEL and JOB_CONTROL_DELETE mark the job JOB_STATUS_DELETING
// (its owner ends it); other commands and levels are refused.
PLATFORM_API BOOL SetJobW(HANDLE printer, DWORD job, DWORD level, LPBYTE info, DWORD command);

namespace lumaro {
// The Windows path the jobs of a port go to ("" for "FILE:").
PLATFORM_API std::string PortOutputPath(const std::string& port);
// A port that is a drive path ending in "\\" is a folder: each job becomes a
// file of its own there ("JOB00007.PRN"), written whole at the job's end.
PLATFORM_API bool IsFolderPort(const std::string& port);
PLATFORM_API std::string FolderPortFile(const std::string& folder, DWORD job);
}  // namespace lumaro
