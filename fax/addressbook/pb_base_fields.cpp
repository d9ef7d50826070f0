// The base phone book dialog's help for the subclasses' entry fields:
// enabling with the focus moved on, the title combo box and the user's own
// titles, coloured bars and bitmap windows, pop-up menus, window styles, the
// modified masks, and the entry fields following the list's selection.
#include <vector>

#include "fax/addressbook/pb_base_dialog.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_state.h"

namespace dialcard {
namespace {

constexpr char kGenericSection[] = "PhoneBook Generic";
constexpr char kUserTitlesKey[] = "UserTitles";
constexpr std::size_t kTitlesMax = 255;
constexpr std::size_t kUserTitlesLimit = 254;
constexpr UINT kTrackLeftButton = 0x0000;  // TPM_LEFTBUTTON

// Titles up to the first empty one.
std::vector<std::string> SplitTitles(const std::string& text) {
  std::vector<std::string> titles;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    std::string title = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (title.empty()) break;
    titles.push_back(title);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return titles;
}

}  // namespace

void CPBBaseDialog::EnableControl(CWnd* control, BOOL enable) {
  if (!control || !control->m_hWnd) return;
  if (!enable && ::GetFocus() == control->m_hWnd) NextDlgCtrl();
  control->EnableWindow(enable);
}

void CPBBaseDialog::FillTitleCombo(CComboBox& combo) {
  for (const std::string& title : SplitTitles(PbString(kStrTitles).substr(0, kTitlesMax))) combo.AddString(title.c_str());
  if (m_strProdIni.empty()) return;
  char stored[kTitlesMax + 1] = "";
  GetPrivateProfileString(kGenericSection, kUserTitlesKey, "", stored, sizeof stored, m_strProdIni.c_str());
  for (const std::string& title : SplitTitles(stored)) combo.AddString(title.c_str());
}

void CPBBaseDialog::AddUserTitle(CComboBox& combo, const std::string& title) {
  if (title.empty()) return;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString held;
    combo.GetLBText(i, held);
    if (lumaro::CompareNoCase(static_cast<const char*>(held), title.c_str()) == 0) return;
  }
  combo.AddString(title.c_str());
  if (m_strProdIni.empty()) return;
  char stored[kTitlesMax + 1] = "";
  GetPrivateProfileString(kGenericSection, kUserTitlesKey, "", stored, sizeof stored, m_strProdIni.c_str());
  std::string titles = stored;
  if (titles.size() + title.size() >= kUserTitlesLimit) return;
  if (!titles.empty()) titles += ",";
  titles += title;
  WritePrivateProfileString(kGenericSection, kUserTitlesKey, titles.c_str(), m_strProdIni.c_str());
}

CColorBarStatic* CPBBaseDialog::AddColorBar(CWnd* control, COLORREF colour, int height, int gap) {
  if (!control || !control->m_hWnd) return nullptr;
  RECT r{};
  control->GetWindowRect(&r);
  ScreenToClient(&r);
  auto* bar = new CColorBarStatic(colour, colour);
  RECT place{r.left, r.top - gap - height, r.right, r.top - gap};
  if (!bar->Create("", WS_CHILD | WS_VISIBLE, place, this, 0xFFFF)) {
    delete bar;
    return nullptr;
  }
  m_ownedWindows.AddTail(bar);
  return bar;
}

CWnd* CPBBaseDialog::AddBitmapWnd(CWnd* control, UINT image_id, UINT mask_id, int attach_style, SHORT dx,
                                  SHORT dy) {
  CBitmapPaletteWnd* window =
      CBitmapPaletteWnd::AddBitmapWnd(AfxGetResourceHandle(), this, control, image_id, mask_id, attach_style, dx, dy);
  if (window) m_ownedWindows.AddTail(window);
  return window;
}

void CPBBaseDialog::ShowPopupMenu(CWnd* control, UINT menu_id, int position) {
  if (!control || !control->m_hWnd) return;
  HMENU menu = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(menu_id));
  if (!menu) return;
  if (HMENU popup = GetSubMenu(menu, position)) {
    RECT r{};
    control->GetWindowRect(&r);
    TrackPopupMenu(popup, kTrackLeftButton, r.left, r.top, 0, m_hWnd, nullptr);
  }
  DestroyMenu(menu);
}

void CPBBaseDialog::AddWindowStyle(CWnd* control, DWORD style) {
  if (!control || !control->m_hWnd) return;
  ::SetWindowLong(control->m_hWnd, GWL_STYLE, static_cast<LONG>(control->GetStyle() | style));
}

void CPBBaseDialog::SetModifiedFields(DWORD mask) {
  if (LOWORD(mask) == 0) {
    m_wModified = 0;
  } else {
    m_wModified = static_cast<WORD>(m_wModified | LOWORD(mask));
  }
}

void CPBBaseDialog::SetModifiedGroupFields(DWORD mask) {
  if (LOWORD(mask) == 0) {
    m_wModifiedGroup = 0;
  } else {
    m_wModifiedGroup = static_cast<WORD>(m_wModifiedGroup | LOWORD(mask));
  }
}

void CPBBaseDialog::OnSelectionChanged() {
  TrimEntryFields();
  ConfirmPendingEdit();
  int selected = static_cast<int>(m_list.GetSelectedCount());
  if (selected == 0) {
    EnableEntryFields(0);
    ClearEntryFields(0);
    m_nCurSel = -1;
  } else if (selected == 1) {
    int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    PhoneBookEntry* entry = m_list.EntryAt(row);
    if (entry && entry->Kind() == kKindPerson) {
      m_nCurSel = row;
      EnableEntryFields(0);
      ShowEntryFields(static_cast<PersonEntry*>(entry), nullptr);
    } else {
      m_nCurSel = -1;
      EnableEntryFields(1);
    }
  } else {
    EnableEntryFields(1);
    m_nCurSel = -1;
  }
  OnSelectionCount(selected);
  SetModifiedFields(0);
}

}  // namespace dialcard
