/*
 * Turns each call into one list view message, packing arguments into an LVITEM, LVCOLUMN or
 * similar record when they do not fit the two message parameters. The records live on the stack,
 * which is enough because SendMessage returns after the control has handled them. Rows, columns
 * and selection stay in the control, so the object has no state of its own to keep in step.
 * Drawing runs the other way: the parent's WM_DRAWITEM arrives in OnChildNotify, which calls the
 * virtual DrawItem.
 */
#include "platform/framework/list_ctrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEW, "", style | WS_CHILD, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int sub_item) {
  LVCOLUMN c{};
  // The mask tells the control which fields count. With the default width of -1, LVCF_WIDTH is
  // left out and the -1 in cx is ignored; sub_item works the same way.
  c.mask = LVCF_FMT | LVCF_TEXT | (width >= 0 ? LVCF_WIDTH : 0) | (sub_item >= 0 ? LVCF_SUBITEM : 0);
  c.fmt = format;
  c.cx = width;
  // The record's text pointer is not const because reading uses the same record; the cast only
  // satisfies the type. A null heading becomes an empty one, as LVCF_TEXT is set in any case.
  c.pszText = const_cast<LPSTR>(heading ? heading : "");
  c.iSubItem = sub_item;
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)));
}

int CListCtrl::InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT state_mask, int image, LPARAM data) {
  // Filled by position, so the order must match LVITEM's fields; the two zeros are the subitem,
  // since a new row starts at column 0, and the text buffer size, which is used only for reading.
  LVITEM v{mask, item, 0, state, state_mask, const_cast<LPSTR>(text), 0, image, data};
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&v)));
}

// The row travels in wParam and the column in the record, so iItem and the mask stay zero.
BOOL CListCtrl::SetItemText(int item, int sub_item, LPCSTR text) {
  LVITEM v{};
  v.iSubItem = sub_item;
  v.pszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&v)));
}

BOOL CListCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEM v{};
  v.mask = LVIF_PARAM;
  v.iItem = item;
  // Returns 0 on failure, which looks the same as an item that stores 0; use GetItem where the
  // difference matters.
  return GetItem(&v) ? static_cast<DWORD_PTR>(v.lParam) : 0;
}

// The caller sets mask, iItem and iSubItem beforehand; to read text it also supplies a buffer and
// its size.
BOOL CListCtrl::GetItem(LVITEM* item) const {
  return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// Only bits in the mask change: LVIS_SELECTED in the mask with state 0 deselects and leaves the
// focus alone. Item -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM v{};
  v.state = state;
  v.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&v)));
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}

// The search starts after the given item, so -1 includes the first. To walk the selection, pass
// LVNI_SELECTED and feed each result back in until -1 comes out.
int CListCtrl::GetNextItem(int item, UINT flags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), static_cast<LPARAM>(flags)));
}

int CListCtrl::FindItem(LVFINDINFO* info, int start) const {
  return static_cast<int>(SendMessage(LVM_FINDITEM, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO h{};
  h.pt = point;
  // The control fills in h.flags during this call, so the flags are copied out only afterwards;
  // the result is -1 when no item is hit.
  int item = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&h)));
  if (flags) *flags = h.flags;
  return item;
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  // The message reads which part of the item is wanted from rect->left, then overwrites the whole
  // record with the answer.
  if (rect) rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partial_ok) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partial_ok));
}

int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  // Only the low 16 bits of the width are sent: 300 goes as 300, and -1 as 0xFFFF.
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELONG(static_cast<WORD>(width), 0)));
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
}

HIMAGELIST CListCtrl::SetImageList(HIMAGELIST list, int which) {
  // Image list handles cross the message as plain 32-bit values, and are rebuilt from the result;
  // here that is the list previously set.
  return HIMAGELIST::FromValue(
      static_cast<std::uint32_t>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), list.Value())));
}

HIMAGELIST CListCtrl::GetImageList(int which) const {
  return HIMAGELIST::FromValue(static_cast<std::uint32_t>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which))));
}

// The comparison function gets the lParam values of two items, not their indices, plus
// sort_parameter; items must therefore have been given data that identifies them.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sort_parameter) {
  return static_cast<BOOL>(
      SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(sort_parameter), reinterpret_cast<LPARAM>(compare)));
}

void CListCtrl::SetItemCount(int count) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count)); }

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

// Marks the rows from first to last, both included, for repainting; the drawing itself comes with
// a later paint.
BOOL CListCtrl::RedrawItems(int first, int last) {
  return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), static_cast<LPARAM>(last)));
}

// Does nothing by default; an owner-drawn list overrides it.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // Other notifications go on to the base class; taking them here would hide them from its
  // handling.
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wparam, lparam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lparam));
  // The result pointer may be null. The returned TRUE reports the message as handled, separately
  // from the value stored in it.
  if (result) *result = TRUE;
  return TRUE;
}
