// The document and device sheet objects and CallCommonPropSheetUI.
#include "printing/ui/drvsheet/property_sheets.h"

#include <cstring>

#include "platform/base/system_root.h"
#include "platform/framework/property_sheet.h"
#include "platform/kernel/paths.h"
#include "printing/common/cs_library.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/about_page.h"
#include "printing/ui/drvsheet/module_state.h"
#include "printing/ui/drvsheet/printer_objects.h"
#include "printing/ui/drvsheet/service_page.h"
#include "printing/ui/drvsheet/setup_page.h"
#include "printing/ui/drvsheet/color_page.h"
#include "printing/ui/drvsheet/features_controls.h"
#include "printing/ui/drvsheet/features_page.h"
#include "printing/common/per_cis.h"
#include "printing/ui/drvsheet/sheet_app.h"

namespace {

// 1 when the cable was found bidirectional: "Bidi" 1 machine-wide and
// "CableTest" 2 in the printer's section.
int BidiCableFlag(CSPerPrinter* printer) {
  // Either store failing to open counts as value 0, so the answer is then 0. The error is cleared
  // in between so that a failure of the first store is not taken for one of the second.
  std::int32_t error = 0;
  PerFriendlyName section(&error, printer);
  const std::uint16_t cableTest = error == 0 ? section.RetrieveWord(u"CableTest") : 0;
  error = 0;
  PerMachine machine(&error);
  const std::uint16_t bidi = error == 0 ? machine.RetrieveWord(u"Bidi") : 0;
  return bidi == 1 && cableTest == 2 ? 1 : 0;
}

}  // namespace

// Any failure leaves the sheet without a page. The capability object lives only during this
// constructor, so the page gets the index and no pointer to it; the page itself is a member,
// because the common UI keeps using it after the constructor ends.
CNativeDevicePropertiesCPS::CNativeDevicePropertiesCPS(PROPSHEETUI_INFO* info) : CCommonPropertySheet(info) {
  auto* header = reinterpret_cast<DEVICEPROPERTYHEADER*>(info->lParamInit);
  std::unique_ptr<PerPrinter> printer;
  if (header == nullptr || GetPerPrinter(header->hPrinter, header->pszPrinterName, &printer) != 0) return;
  CapabilityObject caps(printer.get());
  if (!caps) return;
  SetModulePrinterIndex(caps.PrinterIndex());
  about_ = std::make_unique<C_AboutPage>(caps.PrinterIndex());
  AddPage(about_.get());
}

CNativeDevicePropertiesCPS::~CNativeDevicePropertiesCPS() = default;

// Picks the starting devmode, spreads it over the UI value members, then builds the pages on those
// members. Without a header or printer it stops before all of this.
C_DocPropCPS::C_DocPropCPS(PROPSHEETUI_INFO* info)
    : CCommonPropertySheet(info), header_(reinterpret_cast<DOCUMENTPROPERTYHEADER*>(info->lParamInit)) {
  if (header_ == nullptr || GetPerPrinter(header_->hPrinter, header_->pszPrinterName, &printer_) != 0) return;
  std::uint16_t got = 0;
  // The caller's devmode counts only when DM_PROMPT is set and a pointer came with it; otherwise
  // the stored one is used.
  if (header_->pdmIn != nullptr && (header_->fMode & DM_PROMPT) != 0) {
    if (ValidDevMode(header_->pdmIn)) {
      std::memcpy(&devmode_, header_->pdmIn, sizeof devmode_);
    } else {
      // Another driver's devmode is merged into the printer's stored one,
      // as the non-interactive path does, so its settings are not lost.
      char16_t name[kPrinterNameChars] = {};
      printer_->GetStr(kPPName, name, kPrinterNameChars);
      // The merge needs a valid base, so defaults stand in when the stored devmode cannot be read,
      // and again when the merge fails.
      if (printer_->GetBytes(kDevmodeIndex, &devmode_, sizeof devmode_, &got) != 0) SetDefaultDevMode(&devmode_, name, 0);
      if (!MergeDevMode(&devmode_, header_->pdmIn, header_->hPrinter)) SetDefaultDevMode(&devmode_, name, 0);
    }
  } else {
    printer_->GetBytes(kDevmodeIndex, &devmode_, sizeof devmode_, &got);
  }
  // Kept as a member because the setup page receives the raw capability pointer and uses it while
  // the sheet is open.
  caps_ = std::make_unique<CapabilityObject>(printer_.get());
  printerIndex_ = caps_->PrinterIndex();
  SetModulePrinterIndex(printerIndex_);
  NTDMToUIValues(devmode_, &setup, &paper, &color, &custom, &zoom, printerIndex_);
  saveOnClose_ = 0;
  // Checked after the conversion, so the UI values are filled even when no page can be shown.
  if (!*caps_) return;
  const std::u16string helpFile = SheetHelpFile(caps_->get());
  const UINT setupTemplate = IsSetupOnlyPrinter(printerIndex_) ? kSetupOnlyTemplate : kSetupTemplate;
  auto setupPage = std::make_unique<C_SetupPage>(header_->fMode, caps_->get(), &setup, &custom, &zoom, helpFile,
                                                 setupTemplate);
  // The page is registered by address before its owner moves into pages_. Moving the unique_ptr
  // leaves the page where it is, so the address stays good. The order of AddPage calls is the
  // order in which pages are handed to the common UI.
  AddPage(setupPage.get());
  pages_.push_back(std::move(setupPage));
  if (IsSetupOnlyPrinter(printerIndex_)) return;
  auto* setupLink = static_cast<C_SetupPage*>(pages_.back().get());
  auto featuresPage = std::make_unique<C_Features>(
      header_, printerIndex_, &paper, helpFile,
      printerIndex_ == features_controls::kFullFeaturesPrinter ? features_controls::kFullFeaturesTemplate
                                                               : features_controls::kFeaturesTemplate,
      BidiCableFlag(printer_.get()), printer_.get());
  AddPage(featuresPage.get());
  auto colorPage = std::make_unique<C_ColorPage>(header_->fMode, printerIndex_, &color, helpFile);
  AddPage(colorPage.get());
  // The two pages point at each other without owning; both sit in pages_ and go together in the
  // destructor.
  setupLink->SetFeaturesPage(featuresPage.get());
  featuresPage->SetSetupPage(setupLink);
  pages_.push_back(std::move(featuresPage));
  pages_.push_back(std::move(colorPage));
  // The service page comes after the colour page here.
  if (auto servicePage = MakeServicePage(printer_.get(), printerIndex_, helpFile)) {
    AddPage(servicePage.get());
    pages_.push_back(std::move(servicePage));
  }
}

C_DocPropCPS::~C_DocPropCPS() {
  // The pages go first, while the values and capability object they point to still exist.
  pages_.clear();
  if (saveOnClose_ == 0 || header_ == nullptr) return;
  // Saving opens a fresh per-printer object from the header, so the header must still be valid
  // when the sheet is destroyed.
  std::unique_ptr<PerPrinter> printer;
  if (GetPerPrinter(header_->hPrinter, header_->pszPrinterName, &printer) == 0)
    printer->SetBytes(kDevmodeIndex, &devmode_, sizeof devmode_);
}

int C_DocPropCPS::SetResult(int save) {
  // The flag is only ever set here: a later call with 0 does not cancel an earlier save. The
  // devmode is refreshed from the UI values in both cases.
  if (save != 0) saveOnClose_ = 1;
  NTDMFromUIValues(&devmode_, setup, paper, color, custom, zoom, printerIndex_);
  return 1;
}

// Returns -1 when the library or its entry point is not found, and *result is then left as it was.
// The library is released only after the sheet call has returned.
LONG CallCommonPropSheetUI(HWND owner, PFNPROPSHEETUI sheet, LPARAM lParam, DWORD* result) {
  HMODULE ui{};
  if (CSDrvLoadLibrary(u"compstui.dll", &ui) != 0 || !ui) return -1;
  CSProc entry = nullptr;
  LONG answer = -1;
  // The common UI is outside the library: it runs under the program's state,
  // and the pages' windows select the library's again.
  AFX_MANAGE_STATE(nullptr);
  if (CSGetProcAddress(ui, "CommonPropertySheetUIW", &entry) == 0 && entry != nullptr)
    answer = reinterpret_cast<PFN_CommonPropertySheetUIW>(entry)(owner, sheet, lParam, result);
  CSFreeLibrary(ui);
  return answer;
}

// The common UI gets the address of the page's own record, and the caller keeps ownership of the
// page. A zero answer, meaning the page was not added, becomes FALSE.
BOOL AddPageToCommonPropertySheet(PROPSHEETUI_INFO* info, CPropertyPage* page) {
  if (info == nullptr || info->pfnComPropSheet == nullptr || page == nullptr) return FALSE;
  return info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PROPSHEETPAGEW,
                               reinterpret_cast<LPARAM>(&page->m_psp), 0) != 0
             ? TRUE
             : FALSE;
}

// Drops the result: a page the common UI refuses is simply absent from the sheet.
void CCommonPropertySheet::AddPage(CPropertyPage* page) { AddPageToCommonPropertySheet(info_, page); }

std::u16string SheetHelpFile(VPCapabilities* caps) {
  const std::string launcher = std::string(lumaro::kProgramDirectory) + "\\helplaunch.EXE";
  // Without the help launcher on disk the name is empty, even if the capability file has one.
  if (caps == nullptr || GetFileAttributes(launcher.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  char16_t name[64] = {};
  caps->GetHelpFileName(name);
  return name;
}
