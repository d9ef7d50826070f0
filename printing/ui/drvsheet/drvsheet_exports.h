// The entry points the spooler, the engine and the graphics driver call, in
// the form they call them (UTF-16 strings).
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"
#include "platform/compstui/compstui.h"
#include "platform/ddi/winddiui.h"
#include "printing/ui/drvsheet/duplex_prompt.h"

// Document and device settings.
LONG DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
LONG DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam);
LONG DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR printerName, DEVMODEW* out, DEVMODEW* in,
                           DWORD mode);
LONG DrvAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR printerName, DEVMODEW* out, DEVMODEW* in);
BOOL PrinterProperties(HWND window, HANDLE printer);
BOOL DevQueryPrintEx(DEVQUERYPRINT_INFO* info);
BOOL DrvConvertDevMode(LPWSTR printerName, DEVMODEW* in, DEVMODEW* out, LONG* size, DWORD mode);
BOOL DrvUpgradePrinter(DWORD level, LPBYTE info);
BOOL DllInitialize(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Printer events, capabilities and document events.
BOOL DrvPrinterEvent(LPWSTR printerName, int event, DWORD flags, LPARAM lParam);
DWORD DrvDeviceCapabilities(HANDLE printer, LPWSTR printerName, WORD capability, void* output, DEVMODEW* devmode);
int DrvDocumentEvent(HANDLE printer, HDC hdc, int event, ULONG inSize, void* in, ULONG outSize, void* out);

// The document-property header's work without a user interface.
LONG SimpleDocumentProperties(DOCUMENTPROPERTYHEADER* header);
LONG CommonDocumentProperties(HWND window, HANDLE printer, LPWSTR printerName, DEVMODEW* out, DEVMODEW* in,
                              DWORD mode);
