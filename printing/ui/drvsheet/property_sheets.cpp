// The document and device sheet objects and CallCommonPropSheetUI.
#include "printing/ui/drvsheet/property_sheets.h"

#include <cstring>

#include "printing/common/cs_library.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/module_state.h"
#include "printing/ui/drvsheet/printer_objects.h"

CNativeDevicePropertiesCPS::CNativeDevicePropertiesCPS(PROPSHEETUI_INFO* info) : CCommonPropertySheet(info) {
  auto* header = reinterpret_cast<DEVICEPROPERTYHEADER*>(info->lParamInit);
  std::unique_ptr<PerPrinter> printer;
  if (header == nullptr || GetPerPrinter(header->hPrinter, header->pszPrinterName, &printer) != 0) return;
  CapabilityObject caps(printer.get());
  if (caps) SetModulePrinterIndex(caps.PrinterIndex());
}

C_DocPropCPS::C_DocPropCPS(PROPSHEETUI_INFO* info)
    : CCommonPropertySheet(info), header_(reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info->lParamInit)) {
  std::unique_ptr<PerPrinter> printer;
  if (header_ == nullptr || GetPerPrinter(header_->hPrinter, header_->pszPrinterName, &printer) != 0) return;
  if (header_->pdmIn != nullptr && (header_->fMode & DM_PROMPT) != 0) {
    if (ValidDevMode(header_->pdmIn)) {
      std::memcpy(&devmode_, header_->pdmIn, sizeof devmode_);
    } else {
      char16_t name[kPrinterNameChars] = {};
      printer->GetStr(kPPName, name, kPrinterNameChars);
      SetDefaultDevMode(&devmode_, name, 0);
    }
  } else {
    std::uint16_t got = 0;
    printer->GetBytes(kDevmodeIndex, &devmode_, sizeof devmode_, &got);
  }
  CapabilityObject caps(printer.get());
  printerIndex_ = caps.PrinterIndex();
  SetModulePrinterIndex(printerIndex_);
  NTDMToUIValues(devmode_, &setup, &paper, &color, &custom, &zoom, printerIndex_);
  saveOnClose_ = 0;
}

C_DocPropCPS::~C_DocPropCPS() {
  if (saveOnClose_ == 0 || header_ == nullptr) return;
  std::unique_ptr<PerPrinter> printer;
  if (GetPerPrinter(header_->hPrinter, header_->pszPrinterName, &printer) == 0)
    printer->SetBytes(kDevmodeIndex, &devmode_, sizeof devmode_);
}

int C_DocPropCPS::SetResult(int save) {
  if (save != 0) saveOnClose_ = 1;
  NTDMFromUIValues(&devmode_, setup, paper, color, custom, zoom, printerIndex_);
  return 1;
}

LONG CallCommonPropSheetUI(HWND owner, PFNPROPSHEETUI sheet, LPARAM lParam, DWORD* result) {
  HMODULE ui{};
  if (CSDrvLoadLibrary(u"compstui.dll", &ui) != 0 || !ui) return -1;
  CSProc entry = nullptr;
  LONG answer = -1;
  if (CSGetProcAddress(ui, "CommonPropertySheetUIW", &entry) == 0 && entry != nullptr)
    answer = reinterpret_cast<PFN_CommonPropertySheetUIW>(entry)(owner, sheet, lParam, result);
  CSFreeLibrary(ui);
  return answer;
}
