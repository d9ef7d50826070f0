// The page base: page information, permission, picture and control help.
#include "printing/ui/drvsheet/prop_page.h"

#include "platform/dialog/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/icons.h"
#include "platform/kernel/resources.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/sheet_app.h"

// Connects a framework property page to the common property sheet UI. The constructor puts
// PageDlgProc into the page record; at WM_INITDIALOG that procedure stores the record's address,
// from which OnInitDialog finds the page information that ReportResult later calls through. Help
// requests go through the table a derived page supplies, and the picture control is drawn here.
BEGIN_MESSAGE_MAP(C_QXUIPropPage, CPropertyPage)
  ON_COMMAND(IDHELP, OnHelpCommand)
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
END_MESSAGE_MAP()

C_QXUIPropPage::C_QXUIPropPage(DWORD mode, UINT templateId, const std::u16string& helpFile)
    : CPropertyPage(templateId), helpFile_(helpFile), mode_(mode) {
  m_psp.hInstance = SheetResources();
  m_psp.pfnDlgProc = PageDlgProc;
}

INT_PTR CALLBACK C_QXUIPropPage::PageDlgProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG && lparam) {
    const auto* record = reinterpret_cast<const PROPSHEETPAGE*>(lparam);
    // The record's lParam carries the page object. It must be stored before the framework's
    // procedure runs, as that call leads to OnInitDialog, which reads pageRecord_.
    if (auto* page = reinterpret_cast<C_QXUIPropPage*>(record->lParam)) page->pageRecord_ = record;
  }
  return AfxPropPageDlgProc(hwnd, message, wparam, lparam);
}

bool C_QXUIPropPage::LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const {
  if (!m_lpszTemplateName || !lumaro::dialog::LoadDialogTemplate(SheetResources(), m_lpszTemplateName, out))
    return false;
  *module = SheetResources();
  return true;
}

BOOL C_QXUIPropPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The offset is in bytes, hence the cast to a byte pointer before dwSize is added. Without a
  // record pageInfo_ stays null and ReportResult does nothing.
  if (pageRecord_) {
    // The common UI's page information follows its copy of the record.
    pageInfo_ = reinterpret_cast<const PSPINFO*>(reinterpret_cast<const std::uint8_t*>(pageRecord_) +
                                                 pageRecord_->dwSize);
  }
  if (!MayChange()) {
    // WM_ENABLE only tells the controls to draw themselves disabled; disabling the page window is
    // what stops the input.
    SendMessageToDescendants(WM_ENABLE, FALSE, 0);
    EnableWindow(FALSE);
  }
  picture_.Adopt(LoadBitmap(SheetResources(), MAKEINTRESOURCE(kPagePictureBitmap)));
  return TRUE;
}

BOOL C_QXUIPropPage::OnSetActive() {
  // Every activation, the first included, shows the page's own values.
  UpdateData(FALSE);
  return CPropertyPage::OnSetActive();
}

void C_QXUIPropPage::ReportResult() {
  if (pageInfo_ && pageInfo_->pfnComPropSheet)
    pageInfo_->pfnComPropSheet(pageInfo_->hComPropSheet, CPSFUNC_SET_RESULT,
                               static_cast<LPARAM>(pageInfo_->hCPSUIPage.Value()), 1);
}

BOOL C_QXUIPropPage::OnHelpInfo(HELPINFO* info) {
  const HelpLink* table = HelpTable();
  if (!info || !table) return TRUE;
  // Ends only at a pair with both members 0, so a control may be listed with link 0: it matches,
  // opens nothing and ends the search.
  for (const HelpLink* entry = table; entry->control != 0 || entry->link != 0; ++entry) {
    if (entry->control != info->iCtrlId) continue;
    if (entry->link != 0) MonDoNebroLink(0, entry->link, m_hWnd);
    break;
  }
  return TRUE;
}

LRESULT C_QXUIPropPage::OnDrawItem(WPARAM wparam, LPARAM lparam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  // Other owner-drawn controls go to the default handling, which must stay in place for derived
  // pages that have some.
  if (!item || item->CtlID != kPagePictureControl) return Default();
  (void)wparam;
  picture_.DrawTrans(item->hDC, item->rcItem);
  return TRUE;
}
