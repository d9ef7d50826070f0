// CListBox: the list box messages as calls.
#include "platform/framework/list_box.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
// Narrows a message result; negative codes such as LB_ERR (-1) keep their sign, so callers can
// test for them.
int Int(LRESULT r) { return static_cast<int>(r); }
LPARAM Text(LPCSTR text) { return reinterpret_cast<LPARAM>(text); }
}  // namespace

// WS_CHILD is added here, so callers pass just the remaining styles.
BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTBOX, "", style | WS_CHILD, rect, parent, id);
}

int CListBox::AddString(LPCSTR text) { return Int(SendMessage(LB_ADDSTRING, 0, Text(text))); }
// An index of -1 appends. The position is taken as given even in a sorted list, where AddString
// would place the text by order.
int CListBox::InsertString(int index, LPCSTR text) {
  return Int(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
}
int CListBox::DeleteString(UINT index) { return Int(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return Int(SendMessage(LB_GETCOUNT)); }
// The message carries no buffer size, so the buffer must have room for GetTextLen(index)
// characters and the terminator.
int CListBox::GetText(int index, LPSTR buffer) const {
  return Int(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, CString& text) const {
  int n = GetTextLen(index);
  // A bad index reports a negative length; the text is emptied so that the caller does not go on
  // with its old content.
  if (n < 0) {
    text = "";
    return;
  }
  // One more than the length, for the terminator: "abc" gives n = 3 and a buffer of 4.
  std::string buffer(static_cast<std::size_t>(n) + 1, '\0');
  GetText(index, buffer.data());
  text = buffer.c_str();
}
int CListBox::GetTextLen(int index) const { return Int(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
// A failure (LB_ERR) comes back with all bits set, the same as an item whose stored data has that
// value.
DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
  return Int(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
// The search begins after the start item and wraps round; -1 searches from the first.
int CListBox::FindStringExact(int start, LPCSTR text) const {
  return Int(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), Text(text)));
}
// This message takes the flag in wParam and the index in lParam, the other way round from its
// neighbours. In a multiple-selection list, index -1 applies to every item.
int CListBox::SetSel(int index, BOOL select) {
  return Int(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), static_cast<LPARAM>(index)));
}
int CListBox::GetSel(int index) const { return Int(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
int CListBox::GetSelCount() const { return Int(SendMessage(LB_GETSELCOUNT)); }
// Writes at most max indices, so size the array from GetSelCount first.
int CListBox::GetSelItems(int max, LPINT indices) const {
  return Int(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(indices)));
}
// An index of -1 clears the selection, and LB_ERR is then the normal result, not a failure.
int CListBox::SetCurSel(int index) { return Int(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
int CListBox::GetCurSel() const { return Int(SendMessage(LB_GETCURSEL)); }
int CListBox::SetTopIndex(int index) { return Int(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
int CListBox::GetTopIndex() const { return Int(SendMessage(LB_GETTOPINDEX)); }
BOOL CListBox::SetTabStops(int count, const int* stops) {
  return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)));
}
