/*
 * Runs dialogs built from resource templates and moves values between their controls and C++
 * members. DoModal and Create load the template, note the object in dialog_creating and start the
 * window; AfxDlgProc attaches the object at the first message and calls OnInitDialog, which fills
 * the controls through UpdateData(FALSE). OnOK reads them back through UpdateData(TRUE). Both
 * directions run the same DoDataExchange with one CDataExchange, whose failure flag and last
 * prepared control link the calls, so a DDV_ check has to follow directly on the DDX_ call for its
 * control.
 */
#include "platform/framework/dialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/controls.h"
#include "platform/framework/module_state.h"
#include "platform/kernel/resources.h"

namespace {

// Set by HookCreation and taken by AfxDlgProc. It is per thread because a dialog's first messages
// arrive on the thread that creates it.
thread_local CDialog* dialog_creating = nullptr;

}  // namespace

// AfxDlgProc's DYNAMIC_DOWNCAST relies on this runtime class. The map below sends IDOK and
// IDCANCEL to virtual methods, so a derived dialog can override them without map entries of its
// own.
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDataExchange::CDataExchange(CWnd* dialog, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  // A missing control stores null here too, so a later Fail does not put the focus on the control
  // of an earlier call.
  last_control_ = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return last_control_;
}

HWND CDataExchange::PrepareEditCtrl(int id) { return PrepareCtrl(id); }

void CDataExchange::Fail(LPCSTR message) {
  // The first complaint wins: one pass shows at most one message box.
  if (m_bFailed) return;
  m_bFailed = TRUE;
  if (message) MessageBox(m_pDlgWnd->m_hWnd, message, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
  if (last_control_) {
    SetFocus(last_control_);
    // A control that can select text gets all of it selected (0 to -1), so typing replaces the
    // rejected entry.
    if (SendMessage(last_control_, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(last_control_, EM_SETSEL, 0, -1);
  }
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (dx->m_bFailed) return;
  HWND c = dx->PrepareEditCtrl(id);
  if (!c) return;
  if (dx->m_bSaveAndValidate) {
    // The length leaves out the terminating zero, while GetWindowText's count includes it: for
    // "Hello" n is 5 and the count 6. ReleaseBuffer then cuts the string at the zero, which also
    // covers a shorter copy.
    int n = GetWindowTextLength(c);
    GetWindowText(c, value.GetBuffer(n + 1), n + 1);
    value.ReleaseBuffer();
  } else {
    SetWindowText(c, value);
  }
}

namespace {

// Shared by the int and UINT forms of DDX_Text. A missing control is passed over without failing
// the pass, and value changes only after a successful conversion.
template <typename T>
void ExchangeNumber(CDataExchange* dx, int id, T& value, bool is_signed, LPCSTR complaint) {
  if (dx->m_bFailed) return;
  HWND c = dx->PrepareEditCtrl(id);
  if (!c) return;
  if (!dx->m_bSaveAndValidate) {
    // The cast keeps the bits and the flag brings the sign back: -5 travels as 4294967291 and is
    // shown as -5.
    SetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, static_cast<UINT>(value), is_signed ? TRUE : FALSE);
    return;
  }
  BOOL ok = FALSE;
  // ok tells an entered 0 from a failed conversion, which also returns 0. Without the sign flag
  // the text "-5" fails.
  UINT v = GetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, &ok, is_signed ? TRUE : FALSE);
  if (!ok) return dx->Fail(complaint);
  value = static_cast<T>(v);
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeNumber(dx, id, value, true, "Please enter an integer."); }

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  ExchangeNumber(dx, id, value, false, "Please enter a positive integer.");
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (dx->m_bFailed) return;
  HWND c = dx->PrepareCtrl(id);
  if (!c) return;
  if (dx->m_bSaveAndValidate) {
    // A three-state box can also give 2 (indeterminate), so value is more than a yes or no.
    value = static_cast<int>(SendMessage(c, BM_GETCHECK, 0, 0));
  } else {
    SendMessage(c, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// A combo box's selected index (-1 for none).
void DDX_CBIndex(CDataExchange* dx, int id, int& value) {
  if (dx->m_bFailed) return;
  HWND c = dx->PrepareCtrl(id);
  if (!c) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(SendMessage(c, CB_GETCURSEL, 0, 0));
  } else {
    SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  if (dx->m_bFailed) return;
  HWND first = dx->PrepareCtrl(id);
  if (!first) return;
  // Stays -1 when no button of the group is checked.
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND c = first; c; c = GetWindow(c, GW_HWNDNEXT), ++index) {
    // The next control with WS_GROUP begins another group. The first button is exempt because it
    // normally carries that style itself.
    if (c != first && (GetWindowLong(c, GWL_STYLE) & WS_GROUP)) break;
    if (!(SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (SendMessage(c, BM_GETCHECK, 0, 0)) value = index;
    } else {
      SendMessage(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // An attached control is left alone, so repeated UpdateData calls subclass it just once.
  if (control.m_hWnd) return;
  HWND c = dx->PrepareCtrl(id);
  if (c) control.SubclassWindow(c);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->m_bFailed) return;
  if (dx->m_bSaveAndValidate) {
    // The preceding DDX_Text has already stored the text, so a too long one stays in the member
    // although the pass fails. The length counts bytes.
    if (value.GetLength() > count) {
      char text[96];
      std::snprintf(text, sizeof(text), "Enter no more than %d characters.", count);
      dx->Fail(text);
    }
  } else if (HWND c = dx->LastControl()) {
    // On the way in the control itself is given the limit, which holds back typing beyond count.
    SendMessage(c, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
  }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
  if (dx->m_bFailed || !dx->m_bSaveAndValidate) return;
  // Both bounds are themselves accepted.
  if (value < min || value > max) {
    char text[96];
    std::snprintf(text, sizeof(text), "Please enter an integer between %d and %d.", min, max);
    dx->Fail(text);
  }
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT template_id, CWnd* parent) : m_nIDHelp(template_id), m_pParentWnd(parent) {
  m_lpszTemplateName = MAKEINTRESOURCE(template_id);
}

CDialog::CDialog(LPCSTR template_name, CWnd* parent) : m_pParentWnd(parent) {
  // A resource number travels as a small pointer value and must not be read as text. A real name
  // is copied, so the caller's string need not outlive this call; m_lpszTemplateName points into
  // the copy and has to be set again whenever template_name_ changes.
  if (template_name && IS_INTRESOURCE(template_name)) {
    m_lpszTemplateName = template_name;
  } else if (template_name) {
    template_name_ = template_name;
    m_lpszTemplateName = template_name_.c_str();
  }
}

CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

bool CDialog::LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const {
  if (!m_lpszTemplateName) return false;
  HINSTANCE found = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  if (!lumaro::dialog::LoadDialogTemplate(found, m_lpszTemplateName, out)) return false;
  *module = found;
  return true;
}

void CDialog::HookCreation() { dialog_creating = this; }

INT_PTR CDialog::DoModal() {
  lumaro::DialogTemplate t;
  HINSTANCE module;
  // -1 reports that no dialog ran, apart from the IDs that OnOK and OnCancel hand to EndDialog.
  if (!LoadTemplate(&t, &module)) return -1;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : HWND();
  HookCreation();
  INT_PTR result = DialogBoxIndirectParam(module, &t, parent, AfxDlgProc, reinterpret_cast<LPARAM>(this));
  // Normally AfxDlgProc has cleared this already. If creation failed before any message came, a
  // leftover pointer would attach the next dialog on this thread to this object.
  dialog_creating = nullptr;
  return result;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) { return Create(MAKEINTRESOURCE(template_id), parent); }

BOOL CDialog::Create(LPCSTR template_name, CWnd* parent) {
  // When the caller passes m_lpszTemplateName itself, nothing is reassigned, so template_name_ is
  // not overwritten from its own buffer.
  if (template_name != m_lpszTemplateName) {
    if (IS_INTRESOURCE(template_name)) {
      m_lpszTemplateName = template_name;
    } else {
      template_name_ = template_name ? template_name : "";
      m_lpszTemplateName = template_name_.c_str();
    }
  }
  if (parent) m_pParentWnd = parent;
  lumaro::DialogTemplate t;
  HINSTANCE module;
  if (!LoadTemplate(&t, &module)) return FALSE;
  return CreateIndirect(t, m_pParentWnd);
}

BOOL CDialog::CreateIndirect(const lumaro::DialogTemplate& t, CWnd* parent) {
  if (parent) m_pParentWnd = parent;
  HookCreation();
  HWND hwnd = CreateDialogIndirectParam(AfxGetResourceHandle(), &t, m_pParentWnd ? m_pParentWnd->m_hWnd : HWND(),
                                        AfxDlgProc, reinterpret_cast<LPARAM>(this));
  dialog_creating = nullptr;
  // A window alone is not enough: the object must also be attached to it still.
  return hwnd && m_hWnd == hwnd;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The message map goes first, so a brush returned by the dialog's own handler wins. The
  // program's colours are asked for only when the result is 0, and without an application object
  // the result stays 0.
  const LRESULT result = CWnd::WindowProc(message, wparam, lparam);
  const bool colour = message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN;
  if (result != 0 || !colour) return result;
  CWinApp* app = AfxGetApp();
  const HBRUSH brush = app ? app->DialogColours(HDC::FromValue(static_cast<std::uint32_t>(wparam))) : HBRUSH{};
  return static_cast<LRESULT>(brush.Value());
}

BOOL CDialog::OnInitDialog() {
  // This first pass also attaches the DDX_Control members, so an override calls the base before
  // using them.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed check keeps the dialog open for another try.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  // There is no rollback: members exchanged before a failing check keep their new values.
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) SendMessage(WM_NEXTDLGCTL, control->m_hWnd.Value(), TRUE);
}

// With lparam 0, wparam is a direction: 0 for next, nonzero for previous. GotoDlgCtrl passes TRUE
// to make it a window handle.
void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM lparam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd && dialog_creating) {
    CDialog* dialog = dialog_creating;
    // Cleared before subclassing, so a dialog opened from within this one's handlers is not taken
    // for it.
    dialog_creating = nullptr;
    dialog->SubclassWindow(hwnd);
    wnd = dialog;
  }
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = DYNAMIC_DOWNCAST(CDialog, wnd);
  // DoModal and CreateIndirect pass the object as the creation parameter, which arrives here with
  // WM_INITDIALOG.
  if (!dialog) dialog = reinterpret_cast<CDialog*>(lparam);
  return dialog ? dialog->OnInitDialog() : TRUE;
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Static", text, style | WS_CHILD, rect, parent, id);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Edit", "", style | WS_CHILD, rect, parent, id);
}

void CEdit::SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max, 0); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT, 0, 0)); }

void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  // The positions come back through the pointers because the packed return value has just 16 bits
  // for each.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
void CEdit::ReplaceSel(LPCSTR text, BOOL can_undo) { SendMessage(EM_REPLACESEL, can_undo, reinterpret_cast<LPARAM>(text)); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
