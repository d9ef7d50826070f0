/*
 * Turns each call into a CB_ message to the combo box window, which holds the items and the
 * selection; the object itself keeps no copy of them. In the other direction, OnChildNotify takes
 * the owner-draw messages and hands them to the virtual DrawItem, MeasureItem, CompareItem and
 * DeleteItem.
 */
#include "platform/framework/combo_box.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // WS_CHILD is added whatever the caller passes, so the style needs only the box's own bits and
  // visibility.
  return CWnd::Create(WC_COMBOBOX, "", style | WS_CHILD, rect, parent, id);
}

namespace {
// Narrowing keeps the negative error answers: CB_ERR stays -1 and CB_ERRSPACE stays -2, so callers
// test for a value below 0.
int Int(LRESULT r) { return static_cast<int>(r); }
LPARAM Text(LPCSTR text) { return reinterpret_cast<LPARAM>(text); }
}  // namespace

int CComboBox::AddString(LPCSTR text) { return Int(SendMessage(CB_ADDSTRING, 0, Text(text))); }
int CComboBox::InsertString(int index, LPCSTR text) {
  return Int(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
}
int CComboBox::DeleteString(UINT index) { return Int(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return Int(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return Int(SendMessage(CB_GETCURSEL)); }
// An index of -1 clears the selection; the message then answers CB_ERR although nothing went
// wrong.
int CComboBox::SetCurSel(int index) { return Int(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
// The caller's buffer must hold the text and its terminator; GetLBTextLen gives the length without
// the terminator.
int CComboBox::GetLBText(int index, LPSTR buffer) const {
  return Int(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, CString& text) const {
  int n = GetLBTextLen(index);
  // A bad index gives CB_ERR as the length, and the text is emptied rather than left with its old
  // value.
  if (n < 0) {
    text = "";
    return;
  }
  // One more than the length makes room for the terminator: a 5-character item asks for 6.
  // ReleaseBuffer then cuts the string back to the text.
  GetLBText(index, text.GetBuffer(n + 1));
  text.ReleaseBuffer();
}
int CComboBox::GetLBTextLen(int index) const { return Int(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
int CComboBox::FindString(int start, LPCSTR text) const {
  return Int(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), Text(text)));
}
int CComboBox::FindStringExact(int start, LPCSTR text) const {
  return Int(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), Text(text)));
}
int CComboBox::SelectString(int start, LPCSTR text) {
  return Int(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), Text(text)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  // Not narrowed through Int, since the data may be a pointer.
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return Int(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }
BOOL CComboBox::GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) ? TRUE : FALSE; }
void CComboBox::GetDroppedControlRect(LPRECT rect) const {
  SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
}
BOOL CComboBox::LimitText(int length) { return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(length)) ? TRUE : FALSE; }

// With these empty bodies an owner-drawn box draws nothing, yet OnChildNotify still reports the
// message as handled.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(COMPAREITEMSTRUCT*) { return 0; }
void CComboBox::DeleteItem(DELETEITEMSTRUCT*) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  DWORD owner_drawn = static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
  // Boxes without an owner-draw style, and messages without a structure in lparam, take the base's
  // path.
  if (!owner_drawn || !lparam) return CWnd::OnChildNotify(message, wparam, lparam, result);
  switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam)); break;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lparam)); break;
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lparam)); break;
    case WM_COMPAREITEM:
      // The comparison's own value is the answer, so this case returns before the shared code
      // below would replace it with TRUE.
      if (result) *result = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lparam));
      return TRUE;
    default: return CWnd::OnChildNotify(message, wparam, lparam, result);
  }
  if (result) *result = TRUE;
  return TRUE;
}
