// The status window's tray icons, its 400 ms timer (icon and picture
// frames, scrolling front-panel lines) and the tray icon's pop-up menu.
#include <cstring>

#include "devgate/stat/stat_window.h"
#include "devgate/stat/stat_window_parts.h"

namespace devgate {
namespace {

// Animates the tray icon, the picture and the front-panel lines on each timer tick, and runs the
// tray icon's menu. The timer is started only after StatAddTrayIcon has succeeded, and
// StatRemoveTrayIcons undoes its work when the window goes. Frame and scroll positions are kept in
// the StatState block, while the icon handles and what the tray last accepted are kept in Local(),
// so that a tick sends the shell only what has changed.
constexpr UINT kInitialTip = 9983, kPhotoTip = 9994;
constexpr std::size_t kTipLimit = 63;

struct IconSet {
  UINT first;
  int frames;
};
// The icons of a set have consecutive ids: set 2 runs from 1810 to 1817.
constexpr IconSet kIconSets[14] = {{1808, 1}, {1809, 1}, {1810, 8}, {1818, 8}, {1826, 8}, {1834, 8}, {1842, 8},
                                   {2292, 2}, {2202, 8}, {2218, 8}, {2226, 8}, {2234, 8}, {2242, 8}, {1804, 1}};
// These counts have to match the frames in kAnimations of stat_paint.cpp; a larger one would step
// past the end of the strip, where DrawPicture draws nothing.
constexpr int kAnimationFrames[18] = {1, 5, 12, 22, 20, 11, 13, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 1};

HICON SmallIcon(UINT id) {
  return HandleCast<HICON>(LoadImage(StatResourceModule(), MAKEINTRESOURCE(id), IMAGE_ICON, 16, 16, 0));
}

void CopyTip(NOTIFYICONDATA& d, const std::string& tip) {
  std::size_t n = std::min(tip.size(), kTipLimit);
  std::memcpy(d.szTip, tip.data(), n);
  d.szTip[n] = '\0';
}

NOTIFYICONDATA IconData(HWND hwnd, UINT id) {
  NOTIFYICONDATA d{};
  d.cbSize = sizeof d;
  d.hWnd = hwnd;
  d.uID = id;
  return d;
}

void LoadIconSet(StatLocal& l, int set) {
  for (HICON& icon : l.icons) {
    if (icon) DestroyIcon(icon);
    icon = HICON();
  }
  l.icon_set = set;
  l.icon_count = kIconSets[set].frames;
  for (int k = 0; k < l.icon_count; ++k) l.icons[k] = SmallIcon(kIconSets[set].first + static_cast<UINT>(k));
}

void TrayTick(HWND hwnd, StatState& s, StatModel& model) {
  StatLocal& l = Local();
  int set = model.IconSet();
  if (set < 0 || set >= 14) set = 0;
  if (set != l.icon_set) {
    LoadIconSet(l, set);
    // From -1 the next step gives frame 0, so a new set begins with its first icon.
    s.icon_frame = -1;
  }
  s.icon_frame = (s.icon_frame + 1) % l.icon_count;
  HICON icon = l.icons[s.icon_frame];
  UINT caption = model.Caption();
  NOTIFYICONDATA d = IconData(hwnd, kStatTrayIcon);
  if (icon != l.tray_icon) {
    d.uFlags |= NIF_ICON;
    d.hIcon = icon;
  }
  if (caption != l.tray_caption) {
    d.uFlags |= NIF_TIP;
    CopyTip(d, caption ? StatString(caption, kTipLimit) : "");
  }
  // When the shell refuses the change, the remembered icon and caption stay as they were, and the
  // next tick sends the change again.
  if (!d.uFlags || !Shell_NotifyIcon(NIM_MODIFY, &d)) return;
  if (d.uFlags & NIF_ICON) l.tray_icon = icon;
  if (d.uFlags & NIF_TIP) l.tray_caption = caption;
}

void PictureTick(HWND hwnd, StatState& s, StatModel& model) {
  int row = model.Animation();
  if (row < 0 || row >= 18) return;
  if (row != s.animation_loaded) {
    s.animation_loaded = row;
    s.animation_frame = 0;
    return;
  }
  int frame = (s.animation_frame + 1) % kAnimationFrames[row];
  // A picture of one frame comes back to frame 0 and stops here, without a repaint.
  if (frame == s.animation_frame) return;
  s.animation_frame = frame;
  if (IsWindowVisible(hwnd)) {
    RECT picture = StatPictureArea();
    InvalidateRect(hwnd, &picture, TRUE);
  }
}

void PanelTick(HWND hwnd, StatState& s) {
  bool repaint = false;
  // The |= evaluates both calls, so each line scrolls on every tick; a short-circuiting || would
  // hold the second line still while the first one moves.
  for (int line = 0; line < 2; ++line)
    repaint |= ScrollTick(static_cast<int>(strnlen(s.lines[line], kPanelLineSize)), s.scroll[line], s.pause[line]);
  if (repaint) {
    RECT panel = Local().layout.panel;
    InvalidateRect(hwnd, &panel, TRUE);
  }
}

void Grey(HMENU menu, UINT id) { EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED); }

}  // namespace

bool StatAddTrayIcon(HWND hwnd) {
  StatLocal& l = Local();
  LoadIconSet(l, 0);
  NOTIFYICONDATA d = IconData(hwnd, kStatTrayIcon);
  d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  d.uCallbackMessage = kStatTrayCallback;
  d.hIcon = l.icons[0];
  CopyTip(d, StatString(kInitialTip, kTipLimit));
  // A failure makes InitDialog give up and the window is destroyed.
  if (!Shell_NotifyIcon(NIM_ADD, &d)) return false;
  l.tray_icon = d.hIcon;
  l.tray_caption = kInitialTip;
  return true;
}

void StatPhotoIcon(HWND hwnd, bool shown) {
  StatLocal& l = Local();
  NOTIFYICONDATA d = IconData(hwnd, kStatPhotoIcon);
  if (!shown) {
    Shell_NotifyIcon(NIM_DELETE, &d);
    return;
  }
  if (!l.photo_icon) l.photo_icon = SmallIcon(kStatPhotoIcon);
  d.uFlags = NIF_ICON | NIF_TIP;
  d.hIcon = l.photo_icon;
  CopyTip(d, StatString(kPhotoTip, kTipLimit));
  Shell_NotifyIcon(NIM_ADD, &d);
}

// Deleting an icon that was not added simply fails, so the photo icon needs no check for whether
// it is shown.
void StatRemoveTrayIcons(HWND hwnd) {
  StatLocal& l = Local();
  NOTIFYICONDATA d = IconData(hwnd, kStatTrayIcon);
  Shell_NotifyIcon(NIM_DELETE, &d);
  d = IconData(hwnd, kStatPhotoIcon);
  Shell_NotifyIcon(NIM_DELETE, &d);
  for (HICON& icon : l.icons) {
    if (icon) DestroyIcon(icon);
    icon = HICON();
  }
  if (l.photo_icon) DestroyIcon(l.photo_icon);
  l.photo_icon = HICON();
}

void StatTimerTick(HWND hwnd, StatState& state, StatModel& model) {
  TrayTick(hwnd, state, model);
  PictureTick(hwnd, state, model);
  PanelTick(hwnd, state);
}

void StatTrayMenu(HWND hwnd, StatState& s) {
  HMENU bar = LoadMenu(StatResourceModule(), MAKEINTRESOURCE(kStatMenu));
  // TrackPopupMenu needs a pop-up menu, and the resource loads as a bar, so its first submenu is
  // used. Destroying the bar destroys the submenu with it.
  HMENU menu = GetSubMenu(bar, 0);
  if (!menu) {
    if (bar) DestroyMenu(bar);
    return;
  }
  StatExpandMenu(menu);
  constexpr UINT kRequests[4] = {kCmdFax, kCmdCopy, kCmdScan, kCmdEmail};
  if (s.closing) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
  } else if (s.running) {
    // The first four pending entries follow the order of kRequests, and the fifth belongs to the
    // About command. A disconnected device greys the four requests but leaves About usable.
    bool disconnected = (s.flags & kStatDisconnected) != 0;
    for (int i = 0; i < 4; ++i)
      if (disconnected || s.pending[i]) Grey(menu, kRequests[i]);
    if (s.pending[4]) Grey(menu, kCmdAbout);
  } else {
    for (UINT id : kRequests) Grey(menu, id);
    Grey(menu, kCmdAbout);
    Grey(menu, kCmdClose);
  }
  SetMenuDefaultItem(menu, kCmdDisplayStatus, FALSE);
  POINT at{};
  GetCursorPos(&at);
  // The window must be in the foreground and get a message after the menu, or the menu might not
  // close when the user clicks elsewhere. The handler of that message has nothing to do.
  SetForegroundWindow(hwnd);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
  PostMessage(hwnd, kStatMenuClosed, 0, 0);
  DestroyMenu(bar);
}

}  // namespace devgate
