// CListCtrl: the framework's object over a list view. Owner-drawn lists
// draw their rows in DrawItem, reached through the parent's WM_DRAWITEM.
#pragma once

#include "platform/dialog/list_view.h"
#include "platform/framework/wnd.h"

// Derive from this class to draw rows; otherwise it is used as it is. The calls after Create need
// an existing window, as they are sent to it.
class FRAMEWORK_API CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // A width or sub_item of -1 means "not given", and the control then uses its own default.
  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int sub_item = -1);
  // Text, state, image and data count only if their LVIF_ bits are in mask. Returns the new row's
  // index, or -1 on failure.
  int InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT state_mask, int image, LPARAM data);
  BOOL SetItemText(int item, int sub_item, LPCSTR text);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  DWORD_PTR GetItemData(int item) const;
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  int GetNextItem(int item, UINT flags) const;
  // The default start of -1 searches from the first item; another value begins after that item.
  int FindItem(LVFINDINFO* info, int start = -1) const;
  // The point is in the list's client coordinates; flags may be null if just the item is wanted.
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int GetTopIndex() const;
  int GetCountPerPage() const;
  // The code is one of the LVIR_ values, such as the whole row or its label.
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  // With partial_ok set, a row that is partly in view is not scrolled further.
  BOOL EnsureVisible(int item, BOOL partial_ok);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  BOOL GetColumn(int column, LVCOLUMN* info) const;
  HIMAGELIST SetImageList(HIMAGELIST list, int which);
  HIMAGELIST GetImageList(int which) const;
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR sort_parameter);
  void SetItemCount(int count);
  UINT GetSelectedCount() const;
  BOOL RedrawItems(int first, int last);
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};
