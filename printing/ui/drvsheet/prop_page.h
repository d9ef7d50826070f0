// The base of the driver's pages: a framework property page that the
// common property sheet UI shows. It finds the page information the common
// UI places after its copy of the page record, disables the whole page
// when the user may not change the settings (mode word 0x20), draws the
// page picture (bitmap 338 in control 309) and answers help on a control
// through a table of (control, link) pairs ending with (0, 0).
#pragma once

#include <string>

#include "platform/compstui/compstui.h"
#include "platform/framework/property_sheet.h"
#include "printing/ui/drvsheet/trans_bmp.h"

inline constexpr DWORD kModeNoPermission = 0x20;  // DM_NOPERMISSION
inline constexpr int kPagePictureControl = 309;
inline constexpr int kPagePictureBitmap = 338;
inline constexpr int kHelpButton = 248;

struct HelpLink {
  int control;
  std::uint32_t link;
};

class C_QXUIPropPage : public CPropertyPage {
 public:
  C_QXUIPropPage(DWORD mode, UINT templateId, const std::u16string& helpFile);
  C_QXUIPropPage() : C_QXUIPropPage(0, 0, u"") {}

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // Tells the common UI this page's result (function 9 with result 1).
  void ReportResult();
  bool MayChange() const { return (mode_ & kModeNoPermission) == 0; }
  const std::u16string& HelpFile() const { return helpFile_; }

 protected:
  // The template of the resource module, whoever hosts the page.
  bool LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const override;
  // The page's help table, or null for none.
  virtual const HelpLink* HelpTable() const { return nullptr; }
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT OnContextMenu(WPARAM, LPARAM) { return 0; }
  LRESULT OnDrawItem(WPARAM wparam, LPARAM lparam);
  void OnHelpCommand() {}
  DECLARE_MESSAGE_MAP()

  std::u16string helpFile_;
  const PSPINFO* pageInfo_ = nullptr;
  const PROPSHEETPAGE* pageRecord_ = nullptr;
  DWORD mode_;
  CTransBmp picture_;

 private:
  // Keeps the record WM_INITDIALOG brings before the framework's procedure runs.
  static INT_PTR CALLBACK PageDlgProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
};
