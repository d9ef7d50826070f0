// The sheet objects the property-sheet functions make at reason 0 and delete
// at reason 2, and the loader of the common property sheet UI. The document
// sheet owns the devmode being edited, its page records and its pages (the
// setup, features and colour pages); the device sheet is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/compstui/compstui.h"
#include "platform/ddi/winddiui.h"
#include "printing/driver/devmode/nt_devmode.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/printer_objects.h"

class CPropertyPage;

class CCommonPropertySheet {
 public:
  explicit CCommonPropertySheet(PROPSHEETUI_INFO* info) : info_(info) {}
  virtual ~CCommonPropertySheet() = default;
  CCommonPropertySheet(const CCommonPropertySheet&) = delete;
  CCommonPropertySheet& operator=(const CCommonPropertySheet&) = delete;

  virtual int SetResult(int save) = 0;
  virtual void GetNTDevmode(NTDEVMODE** out) = 0;
  // Hands the page's record to the common UI; the answer is not looked at.
  void AddPage(CPropertyPage* page);

 protected:
  PROPSHEETUI_INFO* info_;
};

// The printer properties sheet: the about page alone.
class CNativeDevicePropertiesCPS : public CCommonPropertySheet {
 public:
  explicit CNativeDevicePropertiesCPS(PROPSHEETUI_INFO* info);
  ~CNativeDevicePropertiesCPS() override;
  int SetResult(int) override { return 1; }
  void GetNTDevmode(NTDEVMODE**) override {}

 private:
  std::unique_ptr<CPropertyPage> about_;  // deleted with the sheet
};

// The document properties sheet.
class C_DocPropCPS : public CCommonPropertySheet {
 public:
  explicit C_DocPropCPS(PROPSHEETUI_INFO* info);
  ~C_DocPropCPS() override;

  // Converts the page records into the devmode; a nonzero argument marks
  // the devmode to be saved when the sheet closes. 1.
  int SetResult(int save) override;
  void GetNTDevmode(NTDEVMODE** out) override { *out = &devmode_; }

  std::uint32_t PrinterIndex() const { return printerIndex_; }
  // The records, as the pages edit them.
  COLORUI color{};
  SETUPUI setup{};
  CUSTOMUI custom{};
  PAPERUI paper{};
  ZOOMUI zoom{};

 private:
  NTDEVMODE devmode_{};
  DOCUMENTPROPERTYHEADER* header_;
  // The printer's objects, kept while the pages read the capability lists.
  std::unique_ptr<PerPrinter> printer_;
  std::unique_ptr<CapabilityObject> caps_;
  // Deleted with the sheet, after the common UI has destroyed their windows.
  std::vector<std::unique_ptr<CPropertyPage>> pages_;
  std::uint32_t saveOnClose_ = 0;
  std::uint32_t printerIndex_ = 0;  // this sheet's printer, whatever others start later
};

// Runs CommonPropertySheetUIW of "compstui.dll" with the four arguments and
// frees the library: its own answer, or -1 when the library or its entry is
// missing.
LONG CallCommonPropSheetUI(HWND owner, PFNPROPSHEETUI sheet, LPARAM lParam, DWORD* result);
// TRUE when the common UI's callback took the page's record (function 1).
BOOL AddPageToCommonPropertySheet(PROPSHEETUI_INFO* info, CPropertyPage* page);
// The printer's help file name; empty when "helplaunch.EXE" is not in the
// program directory, which hides every Help button.
std::u16string SheetHelpFile(VPCapabilities* caps);
