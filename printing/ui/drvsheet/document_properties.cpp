// The document-property entry points: the non-interactive merge and copy,
// the document and device sheet functions and the calls that run them.
#include <cstring>
#include <memory>

#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/drvsheet_exports.h"
#include "printing/ui/drvsheet/module_state.h"
#include "printing/ui/drvsheet/printer_objects.h"
#include "printing/ui/drvsheet/property_sheets.h"
#include "printing/ui/drvsheet/sheet_app.h"

namespace {

constexpr LONG kDevmodeSize = static_cast<LONG>(kNtDevmodeSize);
constexpr DWORD kOutputModes = DM_UPDATE | DM_COPY;
constexpr DWORD kAdvancedMode = DM_ADVANCED | DM_PROMPT | DM_COPY;  // 0x16

// The sheet object kept in the record's user data, or null.
CCommonPropertySheet* SheetOf(const PROPSHEETUI_INFO* info) {
  return reinterpret_cast<CCommonPropertySheet*>(info->UserData);
}

LONG FillInfoHeader(LPARAM lParam, LPWSTR title) {
  auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
  if (header == nullptr) return -1;
  header->Flags = PSUIHDRF_NOAPPLYNOW | PSUIHDRF_PROPTITLE;
  header->pTitle = title;
  header->hInst = ModuleInstance();
  header->IconID = IDI_CPSUI_PRINTER;
  return 1;
}

void CopySheetDevmode(CCommonPropertySheet* sheet, DEVMODEW* out) {
  NTDEVMODE* devmode = nullptr;
  sheet->GetNTDevmode(&devmode);
  if (devmode != nullptr && out != nullptr) std::memcpy(out, devmode, kNtDevmodeSize);
}

// Reason 0: a new sheet object in the record's user data. 1.
template <class Sheet>
LONG StartSheet(PROPSHEETUI_INFO* info) {
  info->UserData = 0;
  CCommonPropertySheet* sheet = new Sheet(info);
  info->Result = 0;
  info->UserData = reinterpret_cast<ULONG_PTR>(sheet);
  return 1;
}

// Reads the printer index of the header's printer into the module-wide
// value; both objects are released again.
void NoteModulePrinterIndex(HANDLE printer, const char16_t* name) {
  std::unique_ptr<PerPrinter> perPrinter;
  if (GetPerPrinter(printer, name, &perPrinter) != 0) return;
  CapabilityObject caps(perPrinter.get());
  if (caps) SetModulePrinterIndex(caps.PrinterIndex());
}

}  // namespace

LONG SimpleDocumentProperties(DOCUMENTPROPERTYHEADER* header) {
  header->cbOut = kNtDevmodeSize;
  LONG result = 1;
  if (header->fMode == 0 || header->pdmOut == nullptr) return kDevmodeSize;
  std::unique_ptr<PerPrinter> printer;
  if (GetPerPrinter(header->hPrinter, header->pszPrinterName, &printer) != 0) return 0;
  bool written = false;
  if ((header->fMode & DM_MODIFY) != 0 && header->pdmIn != nullptr) {
    NTDEVMODE merged{};
    std::uint16_t got = 0;
    printer->GetBytes(kDevmodeIndex, &merged, sizeof merged, &got);
    if (!MergeDevMode(&merged, header->pdmIn, header->hPrinter)) return 0;
    printer->SetBytes(kDevmodeIndex, &merged, sizeof merged);
    std::memcpy(header->pdmOut, &merged, sizeof merged);
    written = true;
  }
  if ((header->fMode & DM_COPY) != 0) {
    if (header->cbOut < kNtDevmodeSize) {
      result = 0;
    } else if (!written) {
      std::uint16_t got = 0;
      if (printer->GetBytes(kDevmodeIndex, header->pdmOut, kNtDevmodeSize, &got) != 0) result = 0;
    }
  }
  return result;
}

LONG CommonDocumentProperties(HWND window, HANDLE printer, LPWSTR printerName, DEVMODEW* out, DEVMODEW* in,
                              DWORD mode) {
  DOCUMENTPROPERTYHEADER header{};
  header.cbSize = kDocumentPropertyHeaderSize;
  header.hPrinter = printer;
  header.pszPrinterName = printerName;
  header.pdmIn = in;
  header.pdmOut = out;
  header.cbOut = 0;
  header.fMode = mode;
  if ((mode & DM_PROMPT) == 0) return SimpleDocumentProperties(&header);
  // The common UI's own answer: the record's result is set to 1 on every
  // close and says nothing of OK or Cancel.
  DWORD result = 0;
  return CallCommonPropSheetUI(window, DrvDocumentPropertySheets, reinterpret_cast<LPARAM>(&header), &result);
}

LONG DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  AFX_MANAGE_STATE(SheetModuleState());
  auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info ? info->lParamInit : lParam);
  if (header == nullptr) return -1;
  if (info == nullptr) return SimpleDocumentProperties(header);
  NoteModulePrinterIndex(header->hPrinter, header->pszPrinterName);
  const int save = (header->fMode & DM_USER_DEFAULT) != 0 ? 1 : 0;
  switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT: return StartSheet<C_DocPropCPS>(info);
    case PROPSHEETUI_REASON_GET_INFO_HEADER:
      return FillInfoHeader(lParam, header->pszPrinterName);
    case PROPSHEETUI_REASON_DESTROY:
      if (CCommonPropertySheet* sheet = SheetOf(info)) {
        sheet->SetResult(save);
        if ((header->fMode & kOutputModes) != 0) {
          CopySheetDevmode(sheet, header->pdmOut);
          if (info->pfnComPropSheet) info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, 0, 1);
        }
        info->Result = 1;
        info->UserData = 0;
        delete sheet;
      }
      return 1;
    case PROPSHEETUI_REASON_SET_RESULT: {
      auto* set = reinterpret_cast<SETRESULT_INFO*>(lParam);
      CCommonPropertySheet* sheet = SheetOf(info);
      if (set == nullptr || sheet == nullptr) return -1;
      sheet->SetResult(save);
      if (set->Result == CPSUI_OK && (header->fMode & kOutputModes) != 0) CopySheetDevmode(sheet, header->pdmOut);
      info->Result = static_cast<ULONG_PTR>(set->Result);
      return 1;
    }
    default:
      return -1;
  }
}

LONG DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
  AFX_MANAGE_STATE(SheetModuleState());
  if (info == nullptr || info->lParamInit == 0) return -1;
  auto* header = reinterpret_cast<DEVICEPROPERTYHEADER*>(info->lParamInit);
  NoteModulePrinterIndex(header->hPrinter, header->pszPrinterName);
  switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT: return StartSheet<CNativeDevicePropertiesCPS>(info);
    case PROPSHEETUI_REASON_GET_INFO_HEADER:
      return FillInfoHeader(lParam, header->pszPrinterName);
    case PROPSHEETUI_REASON_DESTROY:
      delete SheetOf(info);
      info->UserData = 0;
      return 1;
    case PROPSHEETUI_REASON_SET_RESULT:
      return 1;
    default:
      return -1;
  }
}

LONG DrvDocumentProperties(HWND window, HANDLE printer, LPWSTR printerName, DEVMODEW* out, DEVMODEW* in,
                           DWORD mode) {
  if (mode == 0 || out == nullptr) return kDevmodeSize;
  LONG result = CommonDocumentProperties(window, printer, printerName, out, in, mode);
  if (result > 0) return 1;
  return result == 0 ? 2 : result;
}

LONG DrvAdvancedDocumentProperties(HWND window, HANDLE printer, LPWSTR printerName, DEVMODEW* out, DEVMODEW* in) {
  if (out == nullptr) return kDevmodeSize;
  return CommonDocumentProperties(window, printer, printerName, out, in, kAdvancedMode) > 0 ? 1 : 0;
}

BOOL PrinterProperties(HWND, HANDLE) { return TRUE; }

BOOL DevQueryPrintEx(DEVQUERYPRINT_INFO* info) {
  if (info == nullptr) return TRUE;
  return ValidDevMode(info->pDevMode) ? TRUE : FALSE;
}
