// The print spooler's side of the Windows API, as the printing system uses it:
// printers defined below the root, their printer data, and raw jobs written to
// their ports.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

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

inline constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
inline constexpr DWORD ERROR_PRINTER_ALREADY_EXISTS = 1802;
inline constexpr DWORD ERROR_INVALID_DATATYPE = 1804;
inline constexpr DWORD ERROR_SPL_NO_STARTDOC = 3003;

inline constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;

// The registry key below HKEY_LOCAL_MACHINE that holds one key per printer.
inline constexpr const char* kPrintersKey = "System\\CurrentControlSet\\Control\\Print\\Printers";

PLATFORM_API BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, void* defaults);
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

// Raw jobs only. The job's bytes are appended to the port: a port that is a
// drive path is that file; "FILE:" is the document's output file; any other
// port writes to "C:\WINDOWS\SPOOL\PORTS\<port>.PRN".
PLATFORM_API DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE docInfo);
PLATFORM_API BOOL StartPagePrinter(HANDLE printer);
PLATFORM_API BOOL EndPagePrinter(HANDLE printer);
PLATFORM_API BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD count, LPDWORD written);
PLATFORM_API BOOL EndDocPrinter(HANDLE printer);
PLATFORM_API BOOL AbortPrinter(HANDLE printer);

namespace lumaro {
// The Windows path the jobs of a port go to ("" for "FILE:").
PLATFORM_API std::string PortOutputPath(const std::string& port);
}  // namespace lumaro
