// What the engine asks of a printer driver's configuration module (its user
// interface library): DrvDocumentEvent around device-context creation, resets
// and the start of each document.
#pragma once

#include "platform/gdi/printing.h"

inline constexpr int DOCUMENTEVENT_CREATEDCPRE = 1;
inline constexpr int DOCUMENTEVENT_CREATEDCPOST = 2;
inline constexpr int DOCUMENTEVENT_RESETDCPRE = 3;
inline constexpr int DOCUMENTEVENT_RESETDCPOST = 4;
inline constexpr int DOCUMENTEVENT_STARTDOC = 5;
inline constexpr int DOCUMENTEVENT_SUCCESS = 1;
inline constexpr int DOCUMENTEVENT_FAILURE = -1;

// The input of DOCUMENTEVENT_CREATEDCPRE.
struct DOCEVENT_CREATEDCPRE {
  LPWSTR pszDriver;
  LPWSTR pszDevice;
  DEVMODEW* pdm;  // the caller's, or null
  BOOL bIC;
};

// The events and what they are handed:
//   CREATEDCPRE  in: DOCEVENT_CREATEDCPRE*; out: DEVMODEW** the module may set
//                to a devmode of its own, which the engine uses for the DC.
//   CREATEDCPOST in: that devmode (or null), handed back to be freed.
//   RESETDCPRE   in: DEVMODEW** (the caller's devmode); out: as CREATEDCPRE.
//   RESETDCPOST  in: the devmode handed out at RESETDCPRE (or null).
//   STARTDOC     in: DOCINFOW*; DOCUMENTEVENT_FAILURE fails StartDoc.
using PFN_DrvDocumentEvent = int (*)(HANDLE printer, HDC hdc, int event, ULONG in_size, void* in, ULONG out_size,
                                     void* out);

// ---- The spooler's other calls into the configuration module ----
struct PROPSHEETUI_INFO;

// Mode words (fMode) of the document-property calls.
inline constexpr DWORD DM_UPDATE = 0x01;
inline constexpr DWORD DM_COPY = 0x02;
inline constexpr DWORD DM_PROMPT = 0x04;
inline constexpr DWORD DM_MODIFY = 0x08;
inline constexpr DWORD DM_ADVANCED = 0x10;
inline constexpr DWORD DM_NOPERMISSION = 0x20;
inline constexpr DWORD DM_USER_DEFAULT = 0x40;
inline constexpr DWORD DM_IN_BUFFER = DM_MODIFY;
inline constexpr DWORD DM_OUT_BUFFER = DM_COPY;
inline constexpr DWORD DM_IN_PROMPT = DM_PROMPT;

// The records below hold pointers and are native here; their size fields
// carry the documented 32-bit sizes, which the module reads as version tags.
struct DOCUMENTPROPERTYHEADER {
  WORD cbSize;  // 28
  WORD Reserved;
  HANDLE hPrinter;
  LPWSTR pszPrinterName;
  DEVMODEW* pdmIn;
  DEVMODEW* pdmOut;
  DWORD cbOut;
  DWORD fMode;
};
inline constexpr WORD kDocumentPropertyHeaderSize = 28;

struct DEVICEPROPERTYHEADER {
  WORD cbSize;  // 12
  WORD Flags;
  HANDLE hPrinter;
  LPWSTR pszPrinterName;
};
inline constexpr WORD kDevicePropertyHeaderSize = 12;
inline constexpr WORD DPS_NOPERMISSION = 0x0001;

struct DEVQUERYPRINT_INFO {
  WORD cbSize;  // 24
  WORD Level;
  HANDLE hPrinter;
  DEVMODEW* pDevMode;
  LPWSTR pszErrorStr;
  DWORD cchErrorStr;
  DWORD cchNeeded;
};
inline constexpr WORD kDevQueryPrintInfoSize = 24;

struct DRIVER_UPGRADE_INFO_1 {
  LPWSTR pPrinterName;
  LPWSTR pOldDriverDirectory;
};

// DrvDeviceCapabilities' questions.
inline constexpr WORD DC_FIELDS = 1;
inline constexpr WORD DC_PAPERS = 2;
inline constexpr WORD DC_PAPERSIZE = 3;
inline constexpr WORD DC_MINEXTENT = 4;
inline constexpr WORD DC_MAXEXTENT = 5;
inline constexpr WORD DC_BINS = 6;
inline constexpr WORD DC_DUPLEX = 7;
inline constexpr WORD DC_SIZE = 8;
inline constexpr WORD DC_EXTRA = 9;
inline constexpr WORD DC_VERSION = 10;
inline constexpr WORD DC_DRIVER = 11;
inline constexpr WORD DC_BINNAMES = 12;
inline constexpr WORD DC_ENUMRESOLUTIONS = 13;
inline constexpr WORD DC_FILEDEPENDENCIES = 14;
inline constexpr WORD DC_TRUETYPE = 15;
inline constexpr WORD DC_PAPERNAMES = 16;
inline constexpr WORD DC_ORIENTATION = 17;
inline constexpr WORD DC_COPIES = 18;
inline constexpr WORD DC_BINADJUST = 19;
inline constexpr WORD DC_EMF_COMPLIANT = 20;

// DrvConvertDevMode's modes.
inline constexpr DWORD CDM_CONVERT = 0x01;
inline constexpr DWORD CDM_CONVERT351 = 0x02;
inline constexpr DWORD CDM_DRIVER_DEFAULT = 0x04;

// DrvPrinterEvent's events.
inline constexpr int PRINTER_EVENT_ADD_CONNECTION = 1;
inline constexpr int PRINTER_EVENT_DELETE_CONNECTION = 2;
inline constexpr int PRINTER_EVENT_INITIALIZE = 3;
inline constexpr int PRINTER_EVENT_DELETE = 4;
inline constexpr int PRINTER_EVENT_CACHE_REFRESH = 5;
inline constexpr int PRINTER_EVENT_CACHE_DELETE = 6;

using PFN_DrvDocumentPropertySheets = LONG (*)(PROPSHEETUI_INFO* info, LPARAM lParam);
using PFN_DrvDevicePropertySheets = LONG (*)(PROPSHEETUI_INFO* info, LPARAM lParam);
// Output layouts: DC_PAPERS 16-bit ids; DC_PAPERSIZE, DC_MINEXTENT,
// DC_MAXEXTENT and DC_ENUMRESOLUTIONS pairs of 32-bit values; DC_PAPERNAMES
// 64-unit and DC_BINNAMES 24-unit UTF-16 slots; DC_BINS 16-bit values.
using PFN_DrvDeviceCapabilities = DWORD (*)(HANDLE printer, LPWSTR deviceName, WORD capability, void* output,
                                            DEVMODEW* devmode);
using PFN_DrvPrinterEvent = BOOL (*)(LPWSTR printerName, int event, DWORD flags, LPARAM lParam);
using PFN_DrvConvertDevMode = BOOL (*)(LPWSTR printerName, DEVMODEW* in, DEVMODEW* out, LONG* size, DWORD mode);
using PFN_DevQueryPrintEx = BOOL (*)(DEVQUERYPRINT_INFO* info);
