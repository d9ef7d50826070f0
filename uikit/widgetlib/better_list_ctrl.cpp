#include "uikit/widgetlib/better_list_ctrl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CBetterListCtrl, CListCtrl)
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CBetterListCtrl::CBetterListCtrl() = default;

CBetterListCtrl::CBetterListCtrl(const CString& ini_file, const CString& ini_section)
    : m_strIniFile(ini_file), m_strIniSection(ini_section) {}

CBetterListCtrl::~CBetterListCtrl() = default;

BOOL CBetterListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CListCtrl::Create(style, rect, parent, id);
}

SHORT CBetterListCtrl::InitializeColumns(SHORT count, const tagCOLUMN_INFO* columns) {
  RECT client{};
  GetClientRect(&client);
  int usable = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL) + 1;
  int last = count;
  for (int i = 0; i < count && columns; ++i) {
    const tagCOLUMN_INFO& c = columns[i];
    CString title;
    if (c.nTitleID) title.LoadString(c.nTitleID);
    int stored = 0;
    if (!m_strIniFile.IsEmpty()) {
      char key[32];
      std::snprintf(key, sizeof key, "Column%dWidth", i);
      stored = static_cast<int>(GetPrivateProfileInt(m_strIniSection, key, 0, m_strIniFile));
    }
    int width = static_cast<short>(LOWORD(c.nWidth));
    if (stored != 0) {
      width = stored;
    } else if (c.nWidthMode == 2) {
      width = usable * width / 100;
    } else if (c.nWidthMode != 1) {
      width = 50;
    }
    last = InsertColumn(i, title, c.nFormat, width, c.nSubItem);
  }
  m_nColumnCount = count;
  return static_cast<SHORT>(count < 1 ? count : last);
}

int CBetterListCtrl::AddEntry(DWORD data, int image) {
  int index = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE, GetItemCount(), LPSTR_TEXTCALLBACK, 0,
                         LVIS_SELECTED | LVIS_FOCUSED, image, static_cast<LPARAM>(data));
  if (index < 0) return -1;
  for (int c = 1; c < m_nColumnCount; ++c) SetItemText(index, c, LPSTR_TEXTCALLBACK);
  return index;
}

int CBetterListCtrl::FindEntry(DWORD data) {
  LVFINDINFO find{LVFI_PARAM, nullptr, static_cast<LPARAM>(data)};
  return FindItem(&find, -1);
}

BOOL CBetterListCtrl::DeleteEntry(int index) { return DeleteItem(index); }
DWORD CBetterListCtrl::GetEntryData(int index) { return static_cast<DWORD>(GetItemData(index)); }

int CBetterListCtrl::GetSelItems(int max, int* indices) {
  int n = 0;
  for (int i = 0; i < GetItemCount() && n < max; ++i) {
    if (GetItemState(i, LVIS_SELECTED)) indices[n++] = i;
  }
  return n;
}

int CBetterListCtrl::SetSel(int index, BOOL select) {
  UINT state = select ? LVIS_SELECTED : 0;
  if (index != -1) return SetItemState(index, state, LVIS_SELECTED) ? 0 : -1;
  int count = GetItemCount();
  if (count == 0) return select ? 0 : -1;
  for (int i = 0; i < count; ++i) {
    if (!SetItemState(i, state, LVIS_SELECTED)) return -1;
  }
  return 0;
}

void CBetterListCtrl::SortView(DWORD data) {
  SortList(m_nSortColumn, m_nSortOrder);
  if (data != 0) {
    int index = FindEntry(data);
    if (index >= 0) EnsureVisible(index, FALSE);
  }
}

void CBetterListCtrl::SetIniInfo(const CString& ini_file, const CString& ini_section) {
  m_strIniFile = ini_file;
  m_strIniSection = ini_section;
}

void CBetterListCtrl::SaveDlgSettings() {
  if (m_strIniFile.IsEmpty() || m_strIniSection.IsEmpty()) return;
  char key[32], value[16];
  for (int i = 0; i < m_nColumnCount; ++i) {
    std::snprintf(key, sizeof key, "Column%dWidth", i);
    std::snprintf(value, sizeof value, "%d", GetColumnWidth(i));
    WritePrivateProfileString(m_strIniSection, key, value, m_strIniFile);
  }
  std::snprintf(value, sizeof value, "%d", m_nSortColumn);
  WritePrivateProfileString(m_strIniSection, "SortColumn", value, m_strIniFile);
  std::snprintf(value, sizeof value, "%d", m_nSortOrder);
  WritePrivateProfileString(m_strIniSection, "SortOrder", value, m_strIniFile);
}

void CBetterListCtrl::SaveDlgSettings(const CString& ini_file, const CString& ini_section) {
  SetIniInfo(ini_file, ini_section);
  SaveDlgSettings();
}

BOOL CBetterListCtrl::CalcStringEllipsis(HDC dc, LPSTR text, int size, int width) {
  if (!text || size <= 0) return FALSE;
  // A cell narrower than the 4-pixel margin has no room at all.
  int room = width < 4 ? 0 : width - 4;
  int length = static_cast<int>(strnlen(text, static_cast<std::size_t>(size)));
  SIZE extent{};
  GetTextExtentPoint32(dc, text, length, &extent);
  if (extent.cx <= room) return TRUE;
  // Cut whole characters only: a double-byte character goes with both bytes.
  std::vector<int> starts;
  for (int i = 0; i < length;) {
    starts.push_back(i);
    i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < length ? 2 : 1;
  }
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    int keep = *it;
    if (keep + 4 > size) continue;
    std::string cut = std::string(text, static_cast<std::size_t>(keep)) + "...";
    GetTextExtentPoint32(dc, cut.c_str(), static_cast<int>(cut.size()), &extent);
    if (extent.cx <= room) {
      std::memcpy(text, cut.c_str(), cut.size() + 1);
      return TRUE;
    }
  }
  return FALSE;
}

SHORT CBetterListCtrl::GetCursorIndex(SHORT* flags) {
  bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(&p);
  UINT hit_flags = 0;
  int item = HitTest(CPoint(p), &hit_flags);
  if (item < 0) {
    int top = GetTopIndex();
    int last = std::min(top + GetCountPerPage() + 1, GetItemCount());
    for (int i = top; i < last; ++i) {
      RECT row{};
      if (!GetItemRect(i, &row, LVIR_BOUNDS) || !PtInRect(&row, p)) continue;
      if (m_nCursorIndex >= 0) SetItemState(m_nCursorIndex, 0, LVIS_FOCUSED);
      SetItemState(i, LVIS_FOCUSED, LVIS_FOCUSED);
      if (shift && m_nAnchorIndex >= 0) {
        int lo = std::min(m_nAnchorIndex, i), hi = std::max(m_nAnchorIndex, i);
        for (int k = 0; k < GetItemCount(); ++k) SetItemState(k, k >= lo && k <= hi ? LVIS_SELECTED : 0, LVIS_SELECTED);
      } else if (ctrl) {
        SetItemState(i, GetItemState(i, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
      } else {
        SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
      }
      item = i;
      break;
    }
  }
  if (item >= 0) {
    if (!shift || m_nAnchorIndex < 0) m_nAnchorIndex = item;
    m_nCursorIndex = item;
  }
  if (flags) *flags = static_cast<SHORT>(hit_flags);
  return static_cast<SHORT>(item);
}

void CBetterListCtrl::SendParentNotify(UINT code) {
  NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

int CBetterListCtrl::SortList(int, int) { return 1; }

void CBetterListCtrl::GetDisplayString(DWORD, int, CString& text) { text = ""; }

COLORREF CBetterListCtrl::GetItemTextColor(DWORD, BOOL selected) {
  return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

COLORREF CBetterListCtrl::GetItemBkColor(DWORD, BOOL selected) {
  return GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
}

BOOL CBetterListCtrl::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_NOTIFY && lparam) {
    auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header->code == NM_CLICK) {
      SHORT flags = 0;
      if (GetCursorIndex(&flags) >= 0) SendParentNotify(kListSelChange);
      if (result) *result = 0;
      return TRUE;
    }
    if (header->code == LVN_COLUMNCLICK) {
      auto* list = reinterpret_cast<const NMLISTVIEW*>(lparam);
      if (list->iItem == -1) {
        if (list->iSubItem == m_nSortColumn) {
          m_nSortOrder = m_nSortOrder ? 0 : 1;
        } else {
          m_nSortColumn = static_cast<SHORT>(list->iSubItem);
          m_nSortOrder = 1;
        }
        SortList(m_nSortColumn, m_nSortOrder);
      }
      if (result) *result = 0;
      return TRUE;
    }
  }
  return CListCtrl::OnChildNotify(message, wparam, lparam, result);
}

void CBetterListCtrl::DrawItem(LPDRAWITEMSTRUCT d) {
  LVITEM item{};
  item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  item.iItem = static_cast<int>(d->itemID);
  item.stateMask = 0xFFFF;
  GetItem(&item);
  DWORD data = static_cast<DWORD>(item.lParam);
  BOOL selected = (d->itemState & ODS_SELECTED) ? TRUE : FALSE;
  HDC dc = d->hDC;
  COLORREF old_text = SetTextColor(dc, GetItemTextColor(data, selected));
  COLORREF old_bk = SetBkColor(dc, GetItemBkColor(data, selected));
  HGDIOBJ old_font = SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(WM_GETFONT))));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  // There is no image list yet, so the first cell starts at the row's left.
  const int image_width = 0;
  RECT cell{d->rcItem.left + image_width, d->rcItem.top, d->rcItem.left + GetColumnWidth(0), d->rcItem.bottom};
  int first_left = cell.left, last_right = cell.right;
  for (int c = 0; c < m_nColumnCount; ++c) {
    if (c > 0) {
      cell.left = cell.right;
      cell.right = cell.left + GetColumnWidth(c);
    }
    CString text;
    GetDisplayString(data, c, text);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", static_cast<LPCSTR>(text));
    CalcStringEllipsis(dc, buffer, sizeof buffer, cell.right - cell.left);
    LVCOLUMN column{};
    column.mask = LVCF_FMT;
    GetColumn(c, &column);
    int x = cell.left + 2;
    UINT align = TA_LEFT;
    if (column.fmt == LVCFMT_RIGHT) {
      x = cell.right - 2;
      align = TA_RIGHT;
    } else if (column.fmt == LVCFMT_CENTER) {
      x = (cell.left + cell.right) / 2;
      align = TA_CENTER;
    }
    UINT old_align = SetTextAlign(dc, align | TA_TOP);
    ExtTextOut(dc, x, cell.bottom - tm.tmHeight, ETO_OPAQUE | ETO_CLIPPED, &cell, buffer,
               static_cast<UINT>(std::strlen(buffer)), nullptr);
    SetTextAlign(dc, old_align);
    last_right = cell.right;
  }
  SelectObject(dc, old_font);
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_bk);
  if (d->itemState & ODS_FOCUS) {
    RECT focus{first_left, d->rcItem.top, last_right, d->rcItem.bottom};
    DrawFocusRect(dc, &focus);
  }
}

void CBetterListCtrl::OnKeyDown(UINT key, UINT, UINT) {
  Default();
  switch (key) {
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_UP: case VK_DOWN:
      SendParentNotify(kListSelChange);
      break;
    case VK_DELETE:
      SendParentNotify(kListDeleteKey);
      break;
    default:
      break;
  }
}

void CBetterListCtrl::OnChar(UINT ch, UINT, UINT) {
  if (ch == '\t') {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
    return;
  }
  Default();
  bool searched = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                  (ch >= 33 && ch <= 36) || ch == 38 || ch == 40;
  if (searched) SendParentNotify(kListSelChange);
}

LRESULT CBetterListCtrl::OnGetDlgCode() { return Default() | DLGC_WANTALLKEYS; }
