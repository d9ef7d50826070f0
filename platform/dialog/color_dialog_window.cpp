// The colour dialog as a modal window: 48 basic colours and the 16 custom
// ones as swatches, the current colour beside them with its red, green and
// blue values to read or type, "Add to Custom Colors", OK and Cancel. A
// click on a swatch makes its colour current; typing a value changes it.
// With CC_ENABLEHOOK the hook sees every message first and WM_INITDIALOG
// with the record once the controls are filled.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/color_dialog.h"
#include "platform/dialog/color_dialog_draw.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/template_item.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

// Runs the modal colour picker on one WindowState, which lives on ShowColorDialogWindow's stack
// and reaches ColorWindowProc through DWLP_USER. Swatch clicks and typed values both end in its
// current colour; the controls concerned are then invalidated and repaint from the state when
// WM_DRAWITEM comes. ShowValues writes the colour into the edits and ReadValues takes it back, the
// filling flag keeping the first from setting off the second.
constexpr int kNoSwatch = -1;

struct WindowState {
  const CHOOSECOLOR* record;
  COLORREF* custom;
  COLORREF current;
  int selected = kNoSwatch;  // the swatch's control ID
  int next_custom = 0;       // where Add puts a colour when no custom swatch is selected
  bool filling = false;      // the edits are being set from the colour, not typed
};

bool IsSwatch(int id) { return id >= kColorBasicFirst && id < kColorCustomFirst + kCustomColorCount; }

// The ID must be a swatch's: 725 gives BasicColor(5) and 770 gives custom[2], since the basic IDs
// end at 767 and the custom ones start at 768.
COLORREF SwatchColor(const WindowState& s, int id) {
  return id < kColorCustomFirst ? BasicColor(id - kColorBasicFirst) : s.custom[id - kColorCustomFirst];
}

constexpr auto Item = TemplateItem;

DialogTemplate ColorTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.cx = 300;
  t.cy = 172;
  t.caption = "Color";
  constexpr int kNoId = 0xFFFF;
  t.items.push_back(Item(0, 6, 6, 100, 8, kNoId, "Static", "&Basic colors:"));
  // Swatch i stands in column i % 8 and row i / 8, so swatch 47 is at x 6 + 7 * 18 = 132, y 16 + 5
  // * 14 = 86. Just the first of a block has WS_TABSTOP and WS_GROUP, so Tab enters the block once
  // and the arrow keys move inside it.
  for (int i = 0; i < kColorBasicCount; ++i)
    t.items.push_back(Item(BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0), 6 + i % 8 * 18, 16 + i / 8 * 14, 16,
                           12, kColorBasicFirst + i, "Button", ""));
  t.items.push_back(Item(0, 6, 104, 100, 8, kNoId, "Static", "&Custom colors:"));
  for (int i = 0; i < kCustomColorCount; ++i)
    t.items.push_back(Item(BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0), 6 + i % 8 * 18, 114 + i / 8 * 14, 16,
                           12, kColorCustomFirst + i, "Button", ""));
  t.items.push_back(Item(SS_OWNERDRAW | WS_GROUP, 160, 16, 60, 40, kColorPreview, "Static", ""));
  t.items.push_back(Item(0, 160, 60, 60, 8, kNoId, "Static", "Color|Solid"));
  const char* labels[] = {"&Red:", "&Green:", "&Blue:"};
  for (int i = 0; i < 3; ++i) {
    t.items.push_back(Item(0, 230, 18 + i * 16, 30, 8, kNoId, "Static", labels[i]));
    t.items.push_back(Item(WS_BORDER | WS_TABSTOP | ES_NUMBER, 262, 16 + i * 16, 30, 12, kColorRedEdit + i, "Edit", ""));
  }
  t.items.push_back(Item(WS_TABSTOP, 160, 114, 132, 14, kColorAddCustom, "Button", "&Add to Custom Colors"));
  t.items.push_back(Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 160, 150, 60, 14, IDOK, "Button", "OK"));
  t.items.push_back(Item(WS_TABSTOP, 232, 150, 60, 14, IDCANCEL, "Button", "Cancel"));
  return t;
}

void ShowValues(HWND dialog, WindowState& s) {
  // Each SetDlgItemInt makes its edit send EN_CHANGE at once. Without the flag, going from (255,
  // 0, 0) to (0, 128, 0) would read the edits back after the first write, make current black and
  // then write 0 for green.
  s.filling = true;
  SetDlgItemInt(dialog, kColorRedEdit, GetRValue(s.current), FALSE);
  SetDlgItemInt(dialog, kColorGreenEdit, GetGValue(s.current), FALSE);
  SetDlgItemInt(dialog, kColorBlueEdit, GetBValue(s.current), FALSE);
  s.filling = false;
  InvalidateRect(GetDlgItem(dialog, kColorPreview), nullptr, TRUE);
}

void Select(HWND dialog, WindowState& s, int id) {
  const int old = s.selected;
  s.selected = id;
  for (int changed : {old, id})
    if (changed != kNoSwatch) InvalidateRect(GetDlgItem(dialog, changed), nullptr, TRUE);
}

// A typed value: kept to 0..255, the current colour following it.
void ReadValues(HWND dialog, WindowState& s) {
  // An empty edit fails the conversion and counts as 0. Three digits can reach 999, so 300 becomes
  // 255, while the edit keeps the text as typed.
  auto value = [dialog](int id) {
    BOOL ok = FALSE;
    const UINT v = GetDlgItemInt(dialog, id, &ok, FALSE);
    return static_cast<BYTE>(ok ? std::min<UINT>(v, 255) : 0);
  };
  s.current = RGB(value(kColorRedEdit), value(kColorGreenEdit), value(kColorBlueEdit));
  InvalidateRect(GetDlgItem(dialog, kColorPreview), nullptr, TRUE);
}

// A selected custom swatch is overwritten and next_custom stays; otherwise the colour goes to
// next_custom, which wraps from 15 to 0. Typing doesn't move the selection, so a custom colour can
// be clicked, edited and stored back in its place.
void AddCustom(HWND dialog, WindowState& s) {
  int slot = s.next_custom;
  if (s.selected >= kColorCustomFirst) {
    slot = s.selected - kColorCustomFirst;
  } else {
    s.next_custom = (s.next_custom + 1) % kCustomColorCount;
  }
  // This is the caller's array, so an added colour stays there after Cancel too.
  s.custom[slot] = s.current;
  InvalidateRect(GetDlgItem(dialog, kColorCustomFirst + slot), nullptr, TRUE);
}

void Init(HWND dialog, WindowState& s) {
  for (int id : {kColorRedEdit, kColorGreenEdit, kColorBlueEdit}) SendDlgItemMessage(dialog, id, EM_LIMITTEXT, 3, 0);
  for (int i = 0; i < kColorBasicCount; ++i)
    if (BasicColor(i) == s.current) {
      s.selected = kColorBasicFirst + i;
      break;
    }
  ShowValues(dialog, s);
}

bool Command(HWND dialog, WindowState& s, int id, int code) {
  if (IsSwatch(id) && code == BN_CLICKED) {
    s.current = SwatchColor(s, id);
    Select(dialog, s, id);
    ShowValues(dialog, s);
    return true;
  }
  if (id >= kColorRedEdit && id <= kColorBlueEdit && code == EN_CHANGE) {
    if (!s.filling) ReadValues(dialog, s);
    return true;
  }
  if (id == kColorAddCustom && code == BN_CLICKED) {
    AddCustom(dialog, s);
    return true;
  }
  if (id == IDOK || id == IDCANCEL) {
    if (id == IDOK) ReadValues(dialog, s);
    EndDialog(dialog, id);
    return true;
  }
  return false;
}

INT_PTR CALLBACK ColorWindowProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Messages that come before WM_INITDIALOG find no state and are left to the default handling. A
  // hook must not store its own value in DWLP_USER, as the state is fetched from there for every
  // message.
  if (msg == WM_INITDIALOG) SetWindowLongPtr(dialog, DWLP_USER, lparam);
  auto* s = reinterpret_cast<WindowState*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!s) return FALSE;
  const bool hooked = (s->record->Flags & CC_ENABLEHOOK) && s->record->lpfnHook;
  if (msg == WM_INITDIALOG) {
    Init(dialog, *s);
    // The hook gets the caller's record, not the WindowState that lparam points to, and its answer
    // is ignored here.
    if (hooked) s->record->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(s->record));
    return TRUE;
  }
  if (hooked) {
    // A non-zero answer ends the message here and becomes its result.
    if (UINT_PTR handled = s->record->lpfnHook(dialog, msg, wparam, lparam)) return static_cast<INT_PTR>(handled);
  }
  if (msg == WM_DRAWITEM) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    const int id = static_cast<int>(d->CtlID);
    if (id == kColorPreview) DrawColorPreview(*d, s->current);
    else DrawColorSwatch(*d, SwatchColor(*s, id), id == s->selected);
    return TRUE;
  }
  if (msg == WM_COMMAND) return Command(dialog, *s, LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
  return FALSE;
}

}  // namespace

std::optional<COLORREF> ShowColorDialogWindow(const CHOOSECOLOR& cc, COLORREF* custom) {
  // The mask clears the high byte: 0x02FF0000 becomes 0x00FF0000 and can then equal a basic colour
  // in Init. The state outlives the window because the call below returns only once the dialog has
  // closed.
  WindowState state{&cc, custom, (cc.Flags & CC_RGBINIT) ? (cc.rgbResult & 0x00FFFFFF) : RGB(0, 0, 0)};
  DialogTemplate t = ColorTemplate();
  INT_PTR result = DialogBoxIndirectParam(HINSTANCE(), &t, cc.hwndOwner, ColorWindowProc,
                                          reinterpret_cast<LPARAM>(&state));
  // A dialog that could not be created is answered like a cancelled one.
  if (result != IDOK) return std::nullopt;
  return state.current;
}

}  // namespace lumaro::dialog
