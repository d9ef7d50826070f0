// Property pages and sheets. A sheet is a dialog of its own, made in memory:
// a tab control with a tab per page, titled from the page's caption, around
// a page area as large as the largest page, then OK, Cancel, Apply and Help.
// Pages are child dialogs made when first shown, inside the tab control's
// display area; the active page gets OnSetActive, the page left OnKillActive
// (which can refuse, and then the tab stays), and the Help button is shown
// while the active page has PSP_HASHELP. Pages change by a click on a tab,
// Ctrl+Tab and Ctrl+Page Down (with Shift or Page Up backwards) and
// SetActivePage. OK and Apply apply every page made so far.
#pragma once

#include <vector>

#include "platform/dialog/property_sheet_page.h"
#include "platform/framework/dialog.h"

inline constexpr UINT WM_COMMANDHELP = 0x0365;
inline constexpr UINT ID_APPLY_NOW = 0x3021;
inline constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
inline constexpr int IDHELP = 9;

// m_psh.dwFlags: a sheet without the Apply button.
inline constexpr DWORD PSH_NOAPPLYNOW = 0x0080;

struct PROPSHEETHEADER {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  LPCSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
};

class CPropertySheet;

// A page fills a whole page record (its own dialog procedure, the object in
// lParam), so a sheet of page records shows it as well as CPropertySheet;
// under such a sheet it answers PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY
// and PSN_RESET through the virtuals below.
class FRAMEWORK_API CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  explicit CPropertyPage(UINT template_id, UINT caption_id = 0);
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  void OnOK() override;
  void OnCancel() override;
  void SetModified(BOOL changed = TRUE);

  PROPSHEETPAGE m_psp{};
  CPropertySheet* m_pSheet = nullptr;

 protected:
  friend class CPropertySheet;
};

// The page records' dialog procedure: WM_INITDIALOG's parameter is the
// record (or a sheet's copy of it) whose lParam is the page object.
FRAMEWORK_API INT_PTR CALLBACK AfxPropPageDlgProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// A sheet is made through the dialog manager, so it is a dialog here too.
class FRAMEWORK_API CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  explicit CPropertySheet(LPCSTR caption = nullptr, CWnd* parent = nullptr, UINT select_page = 0);
  explicit CPropertySheet(UINT caption_id, CWnd* parent = nullptr, UINT select_page = 0);

  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return active_; }
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  // The tab control's window (null before the sheet is made).
  HWND GetTabControlWindow() const;
  INT_PTR DoModal() override;
  // The default style makes a visible sheet with its buttons; a given style
  // makes the window with that style and no buttons.
  BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD ex_style = 0);
  void SetTitle(LPCSTR text);
  BOOL OnInitDialog() override;

  PROPSHEETHEADER m_psh{};
  CString m_strCaption;

 protected:
  bool LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const override;
  void OnOK() override;
  void OnCancel() override;
  void OnApplyNow();
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM wparam, LPARAM lparam);
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

 private:
  bool MakePage(CPropertyPage* page);
  // Shows page `index` in place of the active one, which has agreed to go.
  bool ShowPage(int index);
  CString PageCaption(CPropertyPage* page) const;
  bool ApplyAll();
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  // Create with a style of its own: the window takes that style and, as a
  // modeless sheet, has no row of OK, Cancel, Apply and Help.
  bool own_style_ = false;
  friend class CPropertyPage;
};
