// The "Static" class: text labels, frames and pictures.
#include "platform/dialog/control_common.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/icons.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

// Draws labels, frames, bitmaps, icons and owner-drawn areas, choosing between them by the
// SS_TYPEMASK bits of the window style. An image is loaded at WM_CREATE from the window text and
// gives the control its size; WM_PAINT then works from the stored handles. STM_SETICON swaps the
// icon later, and WM_DESTROY frees what the control owns and empties the handles. Label text is
// not kept here but read from the window at each paint.
struct StaticState {
  HFONT font;
  HBITMAP picture;  // SS_BITMAP: the bitmap the text names, owned here
  HICON icon;       // SS_ICON: the icon shown
  bool ownsIcon;    // the icon the text named, destroyed here
};

// A picture control loads the bitmap its text names ("#131" or a name)
// from the module that made it and takes the bitmap's size.
void LoadPicture(HWND hwnd, StaticState& s) {
  auto module = HINSTANCE::FromValue(static_cast<std::uint32_t>(GetWindowLongPtr(hwnd, GWLP_HINSTANCE)));
  std::string name = WindowTextOf(hwnd);
  s.picture = LoadBitmap(module, name.c_str());
  BITMAP info{};
  // After a failed load the control keeps the size it was created with, and PaintPicture shows
  // only the face colour.
  if (!s.picture || !GetObject(s.picture, sizeof info, &info)) return;
  SetWindowPos(hwnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An icon control shows the icon its text names, at the icon's size.
void LoadIconPicture(HWND hwnd, StaticState& s) {
  auto module = HINSTANCE::FromValue(static_cast<std::uint32_t>(GetWindowLongPtr(hwnd, GWLP_HINSTANCE)));
  s.icon = LoadIcon(module, WindowTextOf(hwnd).c_str());
  // Stays false when nothing was loaded, so the flag and the handle agree from the start.
  s.ownsIcon = static_cast<bool>(s.icon);
  ICONINFO info{};
  if (!s.icon || !GetIconInfo(s.icon, &info)) return;
  BITMAP bits{};
  // An icon without a colour bitmap stacks its two masks in one bitmap of double height: a 32 x 64
  // mask gives a 32 x 32 control.
  if (GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits))
    SetWindowPos(hwnd, nullptr, 0, 0, bits.bmWidth, info.hbmColor ? bits.bmHeight : bits.bmHeight / 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // GetIconInfo makes new bitmaps for its caller, so both are deleted here; the icon itself is
  // unaffected.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
}

// Copies the bitmap pixel for pixel from its top left corner, without stretching it to the
// control.
void PaintPicture(HDC dc, const StaticState& s, const RECT& r) {
  FillRect(dc, &r, SysBrush(COLOR_BTNFACE));
  if (!s.picture) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, s.picture);
  BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before the DC goes, as the state keeps it for the next
  // paint.
  SelectObject(source, old);
  DeleteDC(source);
}

void PaintStatic(HWND hwnd, StaticState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // The type bits hold one number, not separate flags, so they are compared for equality;
  // SS_SUNKEN and SS_NOPREFIX lie outside them and are tested as bits.
  DWORD type = style & SS_TYPEMASK;
  if (type == SS_BITMAP) {
    PaintPicture(dc, s, r);
  } else if (type == SS_ICON) {
    FillRect(dc, &r, SysBrush(COLOR_BTNFACE));
    if (s.icon) DrawIcon(dc, 0, 0, s.icon);
  } else if (type == SS_BLACKFRAME || type == SS_GRAYFRAME) {
    // Only the one-pixel border is drawn; the inside is left as it was.
    FrameRect(dc, &r, SysBrush(type == SS_BLACKFRAME ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
  } else if (type == SS_OWNERDRAW) {
    // The owner draws with the control's font.
    HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
    SendDrawItem(hwnd, dc, r, ODT_STATIC, 0);
    SelectObject(dc, old);
  } else {
    // The parent may colour the text and its background (WM_CTLCOLORSTATIC).
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    HWND parent = GetParent(hwnd);
    // Asked after the default colours are set, so that colours the parent sets on this DC win.
    // With no parent, or a null answer, the button face fills the background.
    auto brush = parent ? HBRUSH::FromValue(static_cast<std::uint32_t>(
                              SendMessage(parent, WM_CTLCOLORSTATIC, dc.Value(), hwnd.Value())))
                        : HBRUSH();
    FillRect(dc, &r, brush ? brush : SysBrush(COLOR_BTNFACE));
    if (style & SS_SUNKEN) DrawEdge3D(dc, r, true);
    HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
    // Keeps the brush just filled in visible behind the letters.
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_WORDBREAK | (style & SS_NOPREFIX ? DT_NOPREFIX : 0);
    if (type == SS_CENTER) format |= DT_CENTER;
    if (type == SS_RIGHT) format |= DT_RIGHT;
    std::string text = WindowTextOf(hwnd);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  StaticState* s = ControlState<StaticState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  // Runs ahead of the switch: a message it handles never reaches the cases below.
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  switch (msg) {
    case WM_CREATE:
      if ((GetWindowLong(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) LoadPicture(hwnd, *s);
      if ((GetWindowLong(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) LoadIconPicture(hwnd, *s);
      return 0;
    case WM_DESTROY:
      if (s->picture) DeleteObject(s->picture);
      // The handle is emptied so that a message arriving later in the teardown finds no picture
      // instead of a deleted one.
      s->picture = HBITMAP();
      if (s->icon && s->ownsIcon) DestroyIcon(s->icon);
      s->icon = HICON();
      return 0;
    case STM_SETICON: {
      const HICON old = s->icon;
      if (old && s->ownsIcon) DestroyIcon(old);
      s->icon = HICON::FromValue(static_cast<std::uint32_t>(wparam));
      // An icon set by message remains the caller's, so neither the next STM_SETICON nor
      // WM_DESTROY destroys it.
      s->ownsIcon = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      return old.Value();
    }
    case STM_GETICON:
      return s->icon.Value();
    case WM_PAINT:
      PaintStatic(hwnd, *s);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY the mouse passes through to the window beneath, so a click on a label
      // reaches the dialog.
      return (GetWindowLong(hwnd, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC StaticWindowProc() { return StaticProc; }

}  // namespace lumaro::dialog
