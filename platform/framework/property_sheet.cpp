/*
 * Runs a tabbed dialog whose pages are child dialogs of the sheet, each created when it is first
 * shown. The sheet builds its own frame template from the page templates, and OnInitDialog adds
 * one tab per page and shows the starting one. A page change first asks the current page through
 * OnKillActive, then ShowPage swaps the windows and moves active_, the index that the page, apply
 * and help code relies on. OK and Apply both go through ApplyAll, which passes over pages that
 * were never created. Pages are held as plain pointers that the sheet does not delete, so they
 * must outlive its use.
 */
#include "platform/framework/property_sheet.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/dialog/sheet_frame.h"
#include "platform/framework/module_state.h"
#include "platform/kernel/resources.h"

namespace {

// Styles of a standalone dialog, which MakePage takes off a page's template. WS_VISIBLE is among
// them so that a new page stays hidden until ShowPage has set it up.
constexpr DWORD kFrameStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_BORDER | WS_DLGFRAME |
                               WS_THICKFRAME | DS_MODALFRAME;

}  // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
  ON_COMMAND(IDHELP, OnHelpButton)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT template_id, UINT caption_id) : CDialog(template_id) {
  m_psp.dwSize = sizeof(m_psp);
  m_psp.pszTemplate = MAKEINTRESOURCE(template_id);
  m_psp.pfnDlgProc = AfxPropPageDlgProc;
  // AfxPropPageDlgProc finds the page object again through this pointer, so the page must stay at
  // its address while the record is in use.
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
  if (caption_id) {
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = MAKEINTRESOURCE(caption_id);
  }
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }

// Turns the property sheet notifications into the virtual calls. The answers have different
// senses: PSN_SETACTIVE takes 0 for yes and -1 for no, while PSN_KILLACTIVE takes TRUE to keep the
// page, the reverse of OnKillActive.
BOOL CPropertyPage::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  switch (header->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_APPLY: *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID; return TRUE;
    case PSN_RESET: OnCancel(); *result = 0; return TRUE;
    default: return CDialog::OnNotify(wparam, lparam, result);
  }
}

INT_PTR CALLBACK AfxPropPageDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM lparam) {
  // Acts once per window: after SubclassWindow the handle is in the permanent map, and messages go
  // to the page's own procedure.
  if (message != WM_INITDIALOG || CWnd::FromHandlePermanent(hwnd)) return FALSE;
  const auto* record = reinterpret_cast<const PROPSHEETPAGE*>(lparam);
  auto* page = record ? reinterpret_cast<CPropertyPage*>(record->lParam) : nullptr;
  if (!page) return TRUE;
  page->SubclassWindow(hwnd);
  return page->OnInitDialog();
}
// Moves the controls' values into the page's members; a value that fails validation answers FALSE
// and keeps the page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

// Empty hooks for derived pages: OnApply calls OnOK, so it runs for Apply as well as for OK.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
  if (m_pSheet && m_pSheet->m_hWnd) ::EnableWindow(::GetDlgItem(m_pSheet->m_hWnd, ID_APPLY_NOW), changed);
}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT select_page) : m_strCaption(caption ? caption : "") {
  m_pParentWnd = parent;
  m_psh.dwSize = sizeof(m_psh);
  m_psh.nStartPage = select_page;
}

CPropertySheet::CPropertySheet(UINT caption_id, CWnd* parent, UINT select_page)
    : CPropertySheet(static_cast<LPCSTR>(nullptr), parent, select_page) {
  m_strCaption.LoadString(caption_id);
}

// Pages belong in the sheet before DoModal or Create, because the tabs are inserted once, in
// OnInitDialog.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->m_pSheet = this;
  pages_.push_back(page);
  m_psh.nPages = static_cast<UINT>(pages_.size());
}

// Answers null for an index out of range; GetActivePage relies on this while active_ is -1, before
// a page is shown.
CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(active_); }

void CPropertySheet::SetTitle(LPCSTR text) {
  m_strCaption = text ? text : "";
  if (m_hWnd) SetWindowText(m_strCaption);
}

bool CPropertySheet::LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const {
  std::vector<lumaro::DialogTemplate> templates;
  for (CPropertyPage* page : pages_) {
    lumaro::DialogTemplate t;
    HINSTANCE found;
    if (page->LoadTemplate(&t, &found)) templates.push_back(std::move(t));
  }
  std::vector<const lumaro::DialogTemplate*> shown;
  // Pointers are taken in a second loop, once templates has stopped growing, since push_back may
  // move its elements.
  for (const auto& t : templates) shown.push_back(&t);
  std::vector<lumaro::dialog::SheetButton> buttons;
  // A sheet created with its own style gets no buttons. Otherwise Apply starts disabled until a
  // page calls SetModified, and Help is put in the template even if ShowPage hides it for the
  // page.
  if (!own_style_) {
    buttons = {{"OK", IDOK, BS_DEFPUSHBUTTON}, {"Cancel", IDCANCEL, BS_PUSHBUTTON}};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
      buttons.push_back({"&Apply", static_cast<int>(ID_APPLY_NOW), BS_PUSHBUTTON | WS_DISABLED});
    buttons.push_back({"Help", IDHELP, BS_PUSHBUTTON});
  }
  *out = lumaro::dialog::SheetFrameTemplate(static_cast<LPCSTR>(m_strCaption), shown, buttons, AFX_IDC_TAB_CONTROL);
  *module = AfxGetResourceHandle();
  return true;
}

INT_PTR CPropertySheet::DoModal() {
  active_ = -1;
  return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD ex_style) {
  if (parent) m_pParentWnd = parent;
  // A style of -1 stands for the default frame. The flag must be set before LoadTemplate, which
  // reads it to decide on the buttons.
  own_style_ = style != static_cast<DWORD>(-1);
  lumaro::DialogTemplate t;
  HINSTANCE module;
  LoadTemplate(&t, &module);
  if (own_style_) {
    // The caller's style replaces the template's, but DS_SETFONT has to stay, as it tells that the
    // template carries font data.
    t.style = style | (t.style & (DS_SETFONT | DS_MODALFRAME));
    t.ex_style |= ex_style;
  } else {
    t.style |= WS_VISIBLE;
  }
  active_ = -1;
  return CreateIndirect(t, m_pParentWnd);
}

HWND CPropertySheet::GetTabControlWindow() const {
  return m_hWnd ? ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL) : HWND();
}

CString CPropertySheet::PageCaption(CPropertyPage* page) const {
  CString caption;
  // The title given in the page's record wins, either as text or as a string resource id; without
  // one, the caption of the page's template is used.
  if (page->m_psp.dwFlags & PSP_USETITLE) {
    if (!IS_INTRESOURCE(page->m_psp.pszTitle)) return CString(page->m_psp.pszTitle);
    caption.LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(page->m_psp.pszTitle)));
    return caption;
  }
  lumaro::DialogTemplate t;
  HINSTANCE module;
  if (page->LoadTemplate(&t, &module)) caption = t.caption.c_str();
  return caption;
}

BOOL CPropertySheet::OnInitDialog() {
  // The sheet's window is subclassed only as the dialog manager hands it to
  // the dialog procedure, after its creation; the sheet's map gets the
  // creation now, before any page exists, and a refusal (-1) ends the run.
  CString caption;
  GetWindowText(caption);
  CREATESTRUCT cs{this, AfxGetResourceHandle(), HMENU(), m_pParentWnd ? m_pParentWnd->m_hWnd : HWND(), 0, 0, 0, 0,
                  static_cast<LONG>(GetStyle()), caption, nullptr, GetExStyle()};
  if (::SendMessage(m_hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    EndDialog(-1);
    return FALSE;
  }
  CDialog::OnInitDialog();
  HWND tab = GetTabControlWindow();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    CString caption = PageCaption(pages_[i]);
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.GetBuffer(caption.GetLength() + 1);
    ::SendMessage(tab, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
    caption.ReleaseBuffer();
  }
  if (!pages_.empty()) {
    // A start page out of range falls back to the first: with three pages, 3 gives 0.
    UINT start = m_psh.nStartPage < pages_.size() ? m_psh.nStartPage : 0;
    SetActivePage(static_cast<int>(start));
  }
  return FALSE;  // the page has set the focus
}

bool CPropertySheet::MakePage(CPropertyPage* page) {
  // A page keeps its window once created, so values typed into it survive a change of tab.
  if (page->m_hWnd) return true;
  lumaro::DialogTemplate t;
  HINSTANCE module;
  if (!page->LoadTemplate(&t, &module)) return false;
  // DS_CONTROL here and WS_EX_CONTROLPARENT below let the Tab key move between the page's controls
  // and the sheet's buttons.
  t.style = (t.style & ~kFrameStyles) | WS_CHILD | DS_CONTROL;
  t.ex_style |= WS_EX_CONTROLPARENT;
  t.x = 0;
  t.y = 0;
  if (!page->CreateIndirect(t, this)) return false;
  // The page sits in the tab control's display area.
  HWND tab = GetTabControlWindow();
  // The tab control's window rectangle is turned into the sheet's client coordinates, because the
  // sheet is the page's parent, and TCM_ADJUSTRECT then cuts it down to the display area. The page
  // keeps its own size.
  RECT area{};
  ::GetWindowRect(tab, &area);
  ScreenToClient(&area);
  ::SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  ::SetWindowPos(page->m_hWnd, HWND(), area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* next = GetPage(index);
  if (!next || !m_hWnd) return FALSE;
  CPropertyPage* current = GetActivePage();
  if (current == next) return TRUE;
  if (current && !current->OnKillActive()) return FALSE;
  // The tab is moved only after the page is shown. TCM_SETCURSEL sends no TCN_SELCHANGING or
  // TCN_SELCHANGE, so OnKillActive is not asked a second time.
  if (!ShowPage(index)) return FALSE;
  ::SendMessage(GetTabControlWindow(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  return TRUE;
}

// Does not ask the current page; callers have done so, in SetActivePage or at TCN_SELCHANGING. The
// new page is made before the old one is hidden, so a failure leaves the sheet as it was.
bool CPropertySheet::ShowPage(int index) {
  CPropertyPage* next = GetPage(index);
  if (!next) return false;
  CPropertyPage* current = GetActivePage();
  if (current == next) return true;
  if (!MakePage(next)) return false;
  if (current) current->ShowWindow(SW_HIDE);
  active_ = index;
  next->OnSetActive();
  next->ShowWindow(SW_SHOW);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDHELP), (next->m_psp.dwFlags & PSP_HASHELP) ? SW_SHOW : SW_HIDE);
  if (HWND first = GetNextDlgTabItem(next->m_hWnd, HWND(), FALSE)) ::SetFocus(first);
  return true;
}

BOOL CPropertySheet::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (!header || header->hwndFrom != GetTabControlWindow()) return CDialog::OnNotify(wparam, lparam, result);
  if (header->code == TCN_SELCHANGING) {
    // The page being left may refuse, and the tab stays.
    CPropertyPage* current = GetActivePage();
    *result = current && !current->OnKillActive() ? TRUE : FALSE;
    return TRUE;
  }
  if (header->code == TCN_SELCHANGE) {
    int index = static_cast<int>(::SendMessage(header->hwndFrom, TCM_GETCURSEL, 0, 0));
    // The control has already moved its tab by now, so if the page cannot be made, the tab goes
    // back to the one still shown.
    if (!ShowPage(index)) ::SendMessage(header->hwndFrom, TCM_SETCURSEL, static_cast<WPARAM>(active_), 0);
    *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wparam, lparam, result);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? FALSE : SetActivePage(static_cast<int>(it - pages_.begin()));
}

// The current page is checked here because it has not been left yet. Pages then apply in order up
// to the first refusal, and those before it stay applied. With three pages of which only the first
// and third were opened, the second is skipped.
bool CPropertySheet::ApplyAll() {
  CPropertyPage* current = GetActivePage();
  if (current && !current->OnKillActive()) return false;
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd && !page->OnApply()) return false;
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
  return true;
}

// A refusal leaves the sheet open with its page showing.
void CPropertySheet::OnOK() {
  if (ApplyAll()) EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd) page->OnCancel();
  }
  EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow() { ApplyAll(); }

// Sent to the sheet itself, so the button takes the same path through OnCommandHelp as help asked
// for in other ways.
void CPropertySheet::OnHelpButton() { SendMessage(WM_COMMANDHELP, 0, 0); }

LRESULT CPropertySheet::OnCommandHelp(WPARAM wparam, LPARAM lparam) {
  CPropertyPage* page = GetActivePage();
  return page && page->m_hWnd ? page->SendMessage(WM_COMMANDHELP, wparam, lparam) : 0;
}
