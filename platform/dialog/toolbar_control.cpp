// "ToolbarWindow32": a row of buttons and separators. Images come from
// bitmaps cut into images of the bitmap size, numbered in the order added;
// light grey (192, 192, 192) in them is transparent. A disabled button's
// image is embossed: its dark pixels drawn lit one pixel down and right,
// then in the shadow colour.
#include <algorithm>
#include <vector>

#include "platform/dialog/bars.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/controls.h"
#include "platform/paint/icons.h"
#include "platform/user/input.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

// Keeps a toolbar's buttons and image strips in a state held per window, and turns messages into
// changes of that state, painting and clicks. ToolbarProc is the way in; most of its changes
// invalidate the whole window, and PaintToolbar then draws from the state. No positions are
// stored: ItemRect works them out from the button list, and painting, hit testing and
// TB_GETITEMRECT share it, so they agree. A click takes two messages, linked by the pressed index:
// the press marks an enabled button, and the release sends the parent WM_COMMAND if the pointer is
// still on it.
constexpr COLORREF kTransparent = RGB(192, 192, 192);
// Pixels before the first item and above the row. TB_AUTOSIZE counts it on both sides of a
// button's height.
constexpr int kMargin = 2;

// Weighs red, green and blue by 30, 59 and 11 parts in 100, so the result stays within 0 to 255.
// Pure red gives 255 * 30 / 100 = 76, which counts as dark against the limit of 160 in DrawImage.
int Lightness(COLORREF c) {
  int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return (r * 30 + g * 59 + b * 11) / 100;
}

// One added bitmap, its images side by side and numbered from first to first + count - 1.
struct ImageStrip {
  HBITMAP bitmap;
  int first = 0, count = 0;
  // True for a bitmap loaded here from a resource. A handle passed in by the caller is left for
  // the caller to delete.
  bool owned = false;
};

struct ToolbarState {
  std::vector<TBBUTTON> buttons;
  std::vector<ImageStrip> strips;
  // Images in all strips together, and so the number the next strip starts at.
  int image_count = 0;
  SIZE button{24, 22};
  SIZE image{16, 15};
  bool vertical = false;  // CCS_VERT
  int pressed = -1;  // the button held down by the pointer
  // Deletes the owned bitmaps, so a state must not be copied: both copies would delete the same
  // handles.
  ~ToolbarState() {
    for (const ImageStrip& s : strips)
      if (s.owned) DeleteObject(s.bitmap);
  }
};

// Adds up the lengths of the items before the index, along the row or, if vertical, down the
// column. With two buttons of the default 24 x 22 the second is at 2 + 24 = 26, so its rectangle
// is (26, 2, 50, 24). An index past the end gives an empty rectangle.
RECT ItemRect(const ToolbarState& s, std::size_t index) {
  int at = kMargin;
  for (std::size_t i = 0; i < s.buttons.size(); ++i) {
    const TBBUTTON& b = s.buttons[i];
    int along = s.vertical ? s.button.cy : s.button.cx;
    // Hidden is tested first, so a hidden separator takes no room either.
    int w = (b.fsState & TBSTATE_HIDDEN) ? 0 : (b.fsStyle & TBSTYLE_SEP) ? kToolbarSeparatorWidth : along;
    if (i == index) {
      if (s.vertical) return RECT{kMargin, at, kMargin + s.button.cx, at + w};
      return RECT{at, kMargin, at + w, kMargin + s.button.cy};
    }
    at += w;
  }
  return RECT{0, 0, 0, 0};
}

// A hidden button has a rectangle of no length, which holds no point, so it needs no test of its
// own. Disabled buttons are found too; the caller has to check for them.
int HitTest(const ToolbarState& s, POINT p) {
  for (std::size_t i = 0; i < s.buttons.size(); ++i) {
    RECT r = ItemRect(s, i);
    if (!(s.buttons[i].fsStyle & TBSTYLE_SEP) && PtInRect(&r, p)) return static_cast<int>(i);
  }
  return -1;
}

// Separators are passed over, so an id one of them carries cannot stand in for a button's. If two
// buttons share an id the first is taken.
int IndexOf(const ToolbarState& s, WPARAM id) {
  for (std::size_t i = 0; i < s.buttons.size(); ++i)
    if (!(s.buttons[i].fsStyle & TBSTYLE_SEP) && s.buttons[i].idCommand == static_cast<int>(id)) return static_cast<int>(i);
  return -1;
}

// Draws nothing if no strip holds the image number, as with a negative one.
void DrawImage(HDC dc, const ToolbarState& s, int image, int x, int y, bool enabled) {
  for (const ImageStrip& strip : s.strips) {
    if (image < strip.first || image >= strip.first + strip.count) continue;
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, strip.bitmap);
    // With images 16 wide and a strip starting at number 5, image 7 begins at (7 - 5) * 16 = 32.
    int sx = (image - strip.first) * s.image.cx;
    for (int py = 0; py < s.image.cy; ++py) {
      for (int px = 0; px < s.image.cx; ++px) {
        COLORREF c = GetPixel(src, sx + px, py);
        // GetPixel gives CLR_INVALID outside the bitmap, so a bitmap lower than the image size
        // just leaves those rows undrawn.
        if (c == kTransparent || c == CLR_INVALID) continue;
        if (enabled) {
          SetPixel(dc, x + px, y + py, c);
          continue;
        }
        if (Lightness(c) >= 160) continue;  // light pixels vanish into the face
        SetPixel(dc, x + px + 1, y + py + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      }
    }
    // The shadow goes over the highlight: where both fall on one pixel the shadow wins, and the
    // light shows only along the lower right edges.
    if (!enabled) {
      for (int py = 0; py < s.image.cy; ++py)
        for (int px = 0; px < s.image.cx; ++px) {
          COLORREF c = GetPixel(src, sx + px, py);
          if (c == kTransparent || c == CLR_INVALID) continue;
          if (Lightness(c) < 160) SetPixel(dc, x + px, y + py, GetSysColor(COLOR_BTNSHADOW));
        }
    }
    // The strip's bitmap has to leave the DC before the DC goes, so that it can be selected or
    // deleted later.
    SelectObject(src, old);
    DeleteDC(src);
    return;
  }
}

void PaintToolbar(HWND hwnd, const ToolbarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c{};
  GetClientRect(hwnd, &c);
  // The only place the background is painted, since WM_ERASEBKGND does nothing.
  FillRect(dc, &c, SysBrush(COLOR_BTNFACE));
  for (std::size_t i = 0; i < s.buttons.size(); ++i) {
    const TBBUTTON& b = s.buttons[i];
    if ((b.fsStyle & TBSTYLE_SEP) || (b.fsState & TBSTATE_HIDDEN)) continue;
    RECT r = ItemRect(s, i);
    bool down = b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED);
    if (b.fsState & TBSTATE_CHECKED) {
      // A checked button: a lighter, dotted face.
      for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 2 + (y & 1); x < r.right - 2; x += 2) SetPixel(dc, x, y, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    DrawEdge3D(dc, r, down);
    // Centres the image, 4 across and 3 down for a 16 x 15 image on a 24 x 22 button, and moves it
    // one pixel right and down while the button is down.
    int x = r.left + (s.button.cx - s.image.cx) / 2 + (down ? 1 : 0);
    int y = r.top + (s.button.cy - s.image.cy) / 2 + (down ? 1 : 0);
    DrawImage(dc, s, b.iBitmap, x, y, (b.fsState & TBSTATE_ENABLED) != 0);
  }
  EndPaint(hwnd, &ps);
}

// Returns the number of the strip's first image, or -1 on failure. Adding five images and then
// three gives 0 and then 5.
LRESULT AddBitmap(HWND hwnd, ToolbarState& s, WPARAM count, const TBADDBITMAP* add) {
  if (!add) return -1;
  ImageStrip strip;
  // With an instance, nID is a resource id; without one it is the value of a bitmap handle.
  if (add->hInst) {
    strip.bitmap = LoadBitmap(add->hInst, MAKEINTRESOURCE(add->nID));
    strip.owned = true;
  } else {
    strip.bitmap = HBITMAP::FromValue(static_cast<std::uint32_t>(add->nID));
  }
  BITMAP info{};
  if (!strip.bitmap || !GetObject(strip.bitmap, sizeof info, &info)) return -1;
  // Whole images that fit across the bitmap: 80 pixels at 16 each hold 5, so a count of 6 is
  // refused.
  int fit = s.image.cx > 0 ? info.bmWidth / s.image.cx : 0;
  // A bitmap narrower than the images it is said to hold is refused.
  if (fit < static_cast<int>(count) || fit == 0) {
    if (strip.owned) DeleteObject(strip.bitmap);
    return -1;
  }
  strip.first = s.image_count;
  strip.count = static_cast<int>(count);
  s.image_count += strip.count;
  s.strips.push_back(strip);
  InvalidateRect(hwnd, nullptr, TRUE);
  return strip.first;
}

// Returns TRUE for a known id even if the bits were already as asked; only a real change repaints.
LRESULT SetStateBits(HWND hwnd, ToolbarState& s, WPARAM id, BYTE bits, bool on) {
  int i = IndexOf(s, id);
  if (i < 0) return FALSE;
  BYTE& st = s.buttons[static_cast<std::size_t>(i)].fsState;
  BYTE before = st;
  st = on ? (st | bits) : (st & ~bits);
  if (st != before) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT CALLBACK ToolbarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ToolbarState* s = ControlState<ToolbarState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  // Read again on each message, so a change of style takes effect without being announced.
  s->vertical = (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & CCS_VERT) != 0;
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintToolbar(hwnd, *s);
      return 0;
    case TB_BUTTONSTRUCTSIZE:
      return 0;
    case TB_ADDBITMAP:
      return AddBitmap(hwnd, *s, wparam, reinterpret_cast<const TBADDBITMAP*>(lparam));
    case TB_ADDBUTTONS: {
      const auto* add = reinterpret_cast<const TBBUTTON*>(lparam);
      if (!add) return FALSE;
      // wparam is the number of records. They are copied, so the caller's array need not outlive
      // the message.
      s->buttons.insert(s->buttons.end(), add, add + wparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_SETBUTTONSIZE:
      s->button = SIZE{std::max<int>(1, LOWORD(lparam)), std::max<int>(1, HIWORD(lparam))};
      return TRUE;
    case TB_SETBITMAPSIZE:
      // DrawImage cuts strips already added by this size too, and AddBitmap checks widths against
      // it, so it belongs before TB_ADDBITMAP.
      s->image = SIZE{std::max<int>(1, LOWORD(lparam)), std::max<int>(1, HIWORD(lparam))};
      return TRUE;
    case TB_ENABLEBUTTON: return SetStateBits(hwnd, *s, wparam, TBSTATE_ENABLED, LOWORD(lparam) != 0);
    case TB_CHECKBUTTON: return SetStateBits(hwnd, *s, wparam, TBSTATE_CHECKED, LOWORD(lparam) != 0);
    case TB_PRESSBUTTON: return SetStateBits(hwnd, *s, wparam, TBSTATE_PRESSED, LOWORD(lparam) != 0);
    case TB_HIDEBUTTON: return SetStateBits(hwnd, *s, wparam, TBSTATE_HIDDEN, LOWORD(lparam) != 0);
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED: {
      int i = IndexOf(*s, wparam);
      BYTE bit = msg == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : TBSTATE_CHECKED;
      return i >= 0 && (s->buttons[static_cast<std::size_t>(i)].fsState & bit);
    }
    case TB_SETSTATE: {
      int i = IndexOf(*s, wparam);
      if (i < 0) return FALSE;
      s->buttons[static_cast<std::size_t>(i)].fsState = static_cast<BYTE>(LOWORD(lparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_GETSTATE: {
      int i = IndexOf(*s, wparam);
      return i < 0 ? -1 : s->buttons[static_cast<std::size_t>(i)].fsState;
    }
    case TB_GETBUTTON: {
      if (wparam >= s->buttons.size() || !lparam) return FALSE;
      *reinterpret_cast<TBBUTTON*>(lparam) = s->buttons[wparam];
      return TRUE;
    }
    case TB_SETBUTTONINFO: {
      const auto* info = reinterpret_cast<const TBBUTTONINFO*>(lparam);
      if (!info) return FALSE;
      // wparam is a position with TBIF_BYINDEX and a command id without it; the check below covers
      // both.
      int i = (info->dwMask & TBIF_BYINDEX) ? static_cast<int>(wparam) : IndexOf(*s, wparam);
      if (i < 0 || static_cast<std::size_t>(i) >= s->buttons.size()) return FALSE;
      if (info->dwMask & TBIF_STYLE) s->buttons[static_cast<std::size_t>(i)].fsStyle = info->fsStyle;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(s->buttons.size());
    case TB_COMMANDTOINDEX:
      return IndexOf(*s, wparam);
    case TB_GETITEMRECT: {
      if (wparam >= s->buttons.size() || !lparam) return FALSE;
      *reinterpret_cast<RECT*>(lparam) = ItemRect(*s, wparam);
      return TRUE;
    }
    case TB_HITTEST: {
      const auto* p = reinterpret_cast<const POINT*>(lparam);
      return p ? HitTest(*s, *p) : -1;
    }
    case TB_AUTOSIZE: {
      HWND parent = GetParent(hwnd);
      RECT pr{}, mine{};
      GetClientRect(parent, &pr);
      GetWindowRect(hwnd, &mine);
      // MoveWindow takes a child's place in its parent's client coordinates, so the screen
      // position is converted first. The toolbar stays where it is and takes the parent's width
      // and, with 22-pixel buttons, a height of 22 + 2 * 2 = 26.
      POINT o{mine.left, mine.top};
      ScreenToClient(parent, &o);
      MoveWindow(hwnd, o.x, o.y, pr.right - pr.left, s->button.cy + 2 * kMargin, TRUE);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      int i = HitTest(*s, POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      if (i < 0 || !(s->buttons[static_cast<std::size_t>(i)].fsState & TBSTATE_ENABLED)) return 0;
      s->pressed = i;
      s->buttons[static_cast<std::size_t>(i)].fsState |= TBSTATE_PRESSED;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONUP: {
      int i = HitTest(*s, POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      // The index is cleared before anything else can return, so no press outlives its release. A
      // value of -1 means the press did not begin on an enabled button.
      int held = s->pressed;
      s->pressed = -1;
      if (held < 0) return 0;
      TBBUTTON& b = s->buttons[static_cast<std::size_t>(held)];
      b.fsState &= ~TBSTATE_PRESSED;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (i != held) return 0;  // released elsewhere: no command
      // Toggled before the parent is told, so a parent that asks for the state while handling the
      // command gets the new one.
      if (b.fsStyle & TBSTYLE_CHECK) b.fsState ^= TBSTATE_CHECKED;
      int id = b.idCommand;
      // Nothing may use b after this call: the parent can add buttons while it handles the
      // command, and the vector may then move its elements.
      SendMessage(GetParent(hwnd), WM_COMMAND, MAKELONG(static_cast<WORD>(id), 0), static_cast<LPARAM>(hwnd.Value()));
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ToolbarWindowProc() { return ToolbarProc; }

}  // namespace lumaro::dialog
