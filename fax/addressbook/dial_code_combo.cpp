// The speed-dial number chooser.
#include "fax/addressbook/dial_code_combo.h"

#include <cstdio>

#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"

namespace dialcard {
namespace {

constexpr DWORD kInUseBit = 1u << 16;
constexpr std::size_t kMaxDigits = 4;  // more digits than any slot: refused before conversion

DWORD Data(std::int16_t slot, bool in_use) {
  return (in_use ? kInUseBit : 0) | static_cast<WORD>(slot);
}
std::int16_t SlotOf(DWORD data) { return static_cast<std::int16_t>(LOWORD(data)); }

std::string Formatted(UINT id, int value) {
  std::string format = PbString(id);
  char text[32];
  std::snprintf(text, sizeof text, format.empty() ? "%02d" : format.c_str(), value);
  return text;
}

// The value of a text made of decimal digits only, or -1.
int DecimalValue(const std::string& text) {
  if (text.empty() || text.size() > kMaxDigits) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

DialCodeComboBox::DialCodeComboBox(DWORD device, COLORREF text_colour, COLORREF background_colour, BOOL enabled)
    : CColorComboBox(text_colour, background_colour), device_(device), enabled_(enabled != FALSE) {}

DialCodeComboBox::~DialCodeComboBox() = default;

BOOL DialCodeComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The font the items are measured in: 8-point "MS Sans Serif".
  HDC dc = ::GetDC(HWND());
  LOGFONTA lf{};
  lf.lfHeight = -8 * GetDeviceCaps(dc, LOGPIXELSY) / 72;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICA tm{};
  ::GetTextMetrics(dc, &tm);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::ReleaseDC(HWND(), dc);
  if (tm.tmHeight > 0) item_height_ = tm.tmHeight + tm.tmExternalLeading;
  if (tm.tmAveCharWidth > 0) char_width_ = tm.tmAveCharWidth;
  style = (style & ~(CBS_SORT | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED)) | CBS_OWNERDRAWVARIABLE;
  if (!CComboBox::Create(style, rect, parent, id)) return FALSE;
  if (!enabled_) EnableWindow(FALSE);
  return TRUE;
}

void DialCodeComboBox::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  measure->itemHeight = static_cast<UINT>(item_height_ + (measure->itemID == static_cast<UINT>(-1) ? 3 : 0));
}

std::string DialCodeComboBox::ItemText(int index, bool edit_part) {
  DWORD data = ItemData(index);
  std::int16_t slot = SlotOf(data);
  if (index < 0 || slot == -1) return PbString(kStrSlotNone);
  if (!edit_part && (data & kInUseBit)) return Formatted(kStrSlotInUse, slot);
  return Formatted(kStrSlotFormat, slot);
}

void DialCodeComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  bool selected = (draw->itemState & ODS_SELECTED) != 0;
  HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(draw->hDC, &draw->rcItem, brush);
  DeleteObject(brush);
  ::SetTextColor(draw->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(draw->hDC, TRANSPARENT);
  std::string text = ItemText(static_cast<int>(draw->itemID), (draw->itemState & ODS_COMBOBOXEDIT) != 0);
  RECT r = draw->rcItem;
  r.left += 2;
  DrawText(draw->hDC, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (draw->itemState & ODS_FOCUS) DrawFocusRect(draw->hDC, &draw->rcItem);
}

DWORD DialCodeComboBox::ItemData(int index) {
  if (index < 0 || index >= GetCount()) return Data(-1, false);
  return static_cast<DWORD>(GetItemData(index));
}

int DialCodeComboBox::AddSlot(std::int16_t slot, BOOL in_use) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, static_cast<LPARAM>(Data(slot, in_use != FALSE))));
}

void DialCodeComboBox::SetRange(std::int16_t first, std::int16_t last) {
  first_ = first;
  last_ = last;
  ResetContent();
  AddSlot(-1, FALSE);
  for (int slot = first; slot <= last; ++slot) AddSlot(static_cast<std::int16_t>(slot), FALSE);
}

BOOL DialCodeComboBox::IsInUse(std::int16_t slot) {
  if (slot < first_ || slot > last_) return FALSE;
  return (ItemData(slot - first_ + 1) & kInUseBit) ? TRUE : FALSE;
}

void DialCodeComboBox::SetInUse(std::int16_t slot, BOOL in_use) {
  if (slot < first_ || slot > last_) return;
  SetItemData(slot - first_ + 1, Data(slot, in_use != FALSE));
}

void DialCodeComboBox::RefreshInUse() {
  const SpeedDialTable& table = ThePhoneBook().speed_dial;
  for (int slot = first_; slot <= last_; ++slot) {
    bool held = slot >= 0 && slot < kSpeedDialSlots && table[static_cast<std::size_t>(slot)] != nullptr;
    SetInUse(static_cast<std::int16_t>(slot), held);
  }
  Invalidate();
}

void DialCodeComboBox::NotifyParent(WORD code) {
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMMAND, MAKELONG(GetDlgCtrlID(), code), static_cast<LPARAM>(m_hWnd.Value()));
}

void DialCodeComboBox::ShowSelectedNumber() {
  int index = GetCurSel();
  std::string text = index > 0 ? ItemText(index, true) : std::string();
  setting_text_ = true;
  SetWindowText(text.c_str());
  setting_text_ = false;
  typed_ = false;
}

void DialCodeComboBox::SelectSlot(std::int16_t slot) {
  SetCurSel(slot >= first_ && slot <= last_ ? slot - first_ + 1 : 0);
  ShowSelectedNumber();
}

int DialCodeComboBox::SelectedSlot() {
  int index = GetCurSel();
  if (!typed_ && index >= 0) return SlotOf(ItemData(index));
  return ValidateText(FALSE);
}

int DialCodeComboBox::ValidateText(BOOL refocus) {
  CString field;
  GetWindowText(field);
  std::string text = static_cast<const char*>(field);
  if (text.empty()) {
    SelectSlot(-1);
    NotifyParent(CBN_SELCHANGE);
    return -1;
  }
  int value = DecimalValue(text);
  if (value < first_ || value > last_) {
    validating_ = true;
    std::string message = PbString(kStrSlotRangeText);
    message = FillPercentOne(message, Formatted(kStrSlotFormat, first_));
    if (std::size_t at = message.find("%2"); at != std::string::npos) message.replace(at, 2, Formatted(kStrSlotFormat, last_));
    if (std::size_t at = message.find("%3"); at != std::string::npos) message.replace(at, 2, text);
    ShowPBMessageText(GetParent() ? GetParent()->m_hWnd : HWND(), kStyleSlotRange, device_, message,
                      PbString(kStrSlotRangeCaption), __FILE__, __LINE__);
    if (refocus) ::SetFocus(m_hWnd);
    validating_ = false;
    return -2;
  }
  SelectSlot(static_cast<std::int16_t>(value));
  NotifyParent(CBN_SELCHANGE);
  return value;
}

void DialCodeComboBox::Allow(BOOL allowed) {
  if (!allowed && allowed_) {
    enabled_ = IsWindowEnabled() != FALSE;
    allowed_ = false;
    EnableWindow(FALSE);
  } else if (allowed && !allowed_) {
    allowed_ = true;
    EnableWindow(enabled_ ? TRUE : FALSE);
  }
}

void DialCodeComboBox::Enable(BOOL enabled) {
  enabled_ = enabled != FALSE;
  if (!enabled) {
    EnableWindow(FALSE);
  } else if (allowed_) {
    EnableWindow(TRUE);
  }
}

LRESULT DialCodeComboBox::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The field's "Edit" child: its text changed outside any message to the
  // box is typed (keys go to the child), and its losing the focus is the
  // box's.
  if (message == WM_COMMAND && LOWORD(wparam) == kComboFieldId) {
    LRESULT result = CColorComboBox::WindowProc(message, wparam, lparam);
    if (HIWORD(wparam) == EN_CHANGE && busy_ == 0) typed_ = true;
    if (HIWORD(wparam) == EN_KILLFOCUS && !validating_ && typed_) ValidateText(FALSE);
    return result;
  }
  struct Busy {
    int& depth;
    explicit Busy(int& d) : depth(d) { ++depth; }
    ~Busy() { --depth; }
  } busy(busy_);
  // What a person does to the box: a drop-down refreshes the marks, a choice
  // shows its number in the field, typing makes the field's text count.
  bool input = message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_CHAR ||
               message == CB_SHOWDROPDOWN || (message == WM_SETTEXT && !setting_text_);
  if (message == WM_KILLFOCUS && !validating_ && typed_) ValidateText(FALSE);
  if (!input || !m_hWnd) return CColorComboBox::WindowProc(message, wparam, lparam);
  BOOL was_dropped = GetDroppedState();
  int was_selected = GetCurSel();
  LRESULT result = CColorComboBox::WindowProc(message, wparam, lparam);
  if (message == WM_CHAR || message == WM_SETTEXT) {
    typed_ = true;
    return result;
  }
  if (!was_dropped && GetDroppedState()) RefreshInUse();
  if (GetCurSel() != was_selected) ShowSelectedNumber();
  return result;
}

}  // namespace dialcard
