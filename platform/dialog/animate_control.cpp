// "SysAnimate32": an AVI clip's frames, shown one per frame period of the
// clip on a timer of the root clock, from a first to a last frame, a
// number of times or endlessly.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dialog/animate.h"
#include "platform/dialog/avi_clip.h"
#include "platform/dialog/control_common.h"
#include "platform/kernel/files.h"
#include "platform/kernel/resources.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

// Plays a decoded AVI clip inside a child window and tells the parent when a play starts and
// stops. Messages reach AnimateProc, which hands the window's AnimateState to Open, Play, Stop or
// the painter. Open decodes the whole clip into memory, so playing only moves a frame index on
// each WM_TIMER and invalidates the window, and WM_PAINT draws whatever the index names. Play
// refuses to run until Open has stored a clip, and both stop a running play before they change its
// range or its clip.
constexpr UINT_PTR kFrameTimer = 1;

struct AnimateState {
  std::optional<AviClip> clip;
  // All three index clip->frames. Play clamps last to the final frame, and Open sets frame back to
  // 0 for a new clip, which may be shorter than the old one.
  int frame = 0, first = 0, last = 0;
  int repeats = 0;  // plays still to come after this one; -1 endless
  bool playing = false;
};

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const char* name) {
  HANDLE file = CreateFile(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE());
  if (file == INVALID_HANDLE_VALUE || file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  // A read that succeeds with 0 bytes is the end of the file. An empty file therefore gives an
  // empty vector, not nullopt, and ReadAviClip then turns it down as shorter than a RIFF header.
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  CloseHandle(file);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadResourceBytes(HMODULE module, LPCSTR name) {
  HRSRC found = FindResource(module, name, "AVI");
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, found);
  const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
  const DWORD size = SizeofResource(module, found);
  if (data == nullptr) return std::nullopt;
  return std::vector<std::uint8_t>(data, data + size);
}

void Stop(HWND hwnd, AnimateState& s) {
  if (!s.playing) return;
  KillTimer(hwnd, kFrameTimer);
  // Cleared before the parent hears of it, so a handler that sends ACM_ISPLAYING or ACM_PLAY
  // during ACN_STOP finds the control already stopped.
  s.playing = false;
  NotifyParent(hwnd, ACN_STOP);
}

LRESULT Play(HWND hwnd, AnimateState& s, int repeats, int first, int last) {
  if (!s.clip) return FALSE;
  const int end = static_cast<int>(s.clip->frames.size()) - 1;
  // 0xFFFF is the high word of a "to the end" request. In a clip of 10 frames, 0xFFFF and 20 both
  // become 9, and a first frame of 12 is then refused; that return comes before Stop, so a play
  // already running goes on.
  if (last == 0xFFFF || last > end) last = end;
  if (first > last) return FALSE;
  Stop(hwnd, s);
  s.first = s.frame = first;
  s.last = last;
  InvalidateRect(hwnd, nullptr, FALSE);
  // Zero plays only seeks: the first frame is shown as a still, with no timer and no ACN_START.
  if (repeats == 0) return TRUE;
  // The play now starting is not counted, so 3 is kept as 2. Any negative count becomes -1, which
  // NextFrame never counts down.
  s.repeats = repeats < 0 ? -1 : repeats - 1;
  s.playing = SetTimer(hwnd, kFrameTimer, std::max<UINT>(s.clip->frame_ms, USER_TIMER_MINIMUM), nullptr) != 0;
  if (s.playing) NotifyParent(hwnd, ACN_START);
  return s.playing ? TRUE : FALSE;
}

LRESULT Open(HWND hwnd, AnimateState& s, HMODULE module, LPCSTR name) {
  Stop(hwnd, s);
  s.clip.reset();
  InvalidateRect(hwnd, nullptr, TRUE);
  if (name == nullptr) return TRUE;  // closed
  std::optional<std::vector<std::uint8_t>> bytes;
  // A module is searched first; a name not found there is then tried as a file path. An integer
  // resource id is not a string pointer, so it must never reach ReadFileBytes.
  if (module) bytes = ReadResourceBytes(module, name);
  if (!bytes && !IS_INTRESOURCE(name)) bytes = ReadFileBytes(name);
  if (!bytes) return FALSE;
  std::string error;
  s.clip = ReadAviClip(*bytes, error);
  if (!s.clip) return FALSE;
  s.frame = 0;
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // Without ACS_CENTER the window takes the clip's size; with it the window keeps its own and
  // PaintFrame centres the frame.
  if ((style & ACS_CENTER) == 0)
    SetWindowPos(hwnd, HWND(), 0, 0, s.clip->width, s.clip->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (style & ACS_AUTOPLAY) Play(hwnd, s, -1, 0, 0xFFFF);
  return TRUE;
}

void NextFrame(HWND hwnd, AnimateState& s) {
  if (!s.playing || !s.clip) return;
  // Play has already shown the first frame, so each tick moves on from it. With first 2, last 4
  // and two plays asked for, repeats starts at 1 and the frames run 2, 3, 4, 2, 3, 4; the next
  // tick stops.
  if (s.frame < s.last) {
    ++s.frame;
  } else if (s.repeats != 0) {
    if (s.repeats > 0) --s.repeats;
    s.frame = s.first;
  } else {
    Stop(hwnd, s);  // the last play ends on its last frame
    return;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

void PaintFrame(HWND hwnd, const AnimateState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // The parent's background (the brush it gives statics), the control's own otherwise.
  HBRUSH background = SysBrush(COLOR_BTNFACE);
  if (HWND parent = GetParent(hwnd)) {
    HBRUSH given = HBRUSH::FromValue(static_cast<std::uint32_t>(
        SendMessage(parent, WM_CTLCOLORSTATIC, static_cast<WPARAM>(dc.Value()), static_cast<LPARAM>(hwnd.Value()))));
    if (given) background = given;
  }
  FillRect(dc, &client, background);
  if (s.clip) {
    const AviClip& clip = *s.clip;
    // In a client 100 wide a clip of 60 starts at 20, and a clip of 140 starts at -20, cut equally
    // on both sides.
    const int x = (style & ACS_CENTER) ? (client.right - clip.width) / 2 : 0;
    const int y = (style & ACS_CENTER) ? (client.bottom - clip.height) / 2 : 0;
    // A copy, since the transparent case rewrites pixels and the clip's frames must stay as
    // decoded for later plays.
    std::vector<std::uint32_t> pixels = clip.frames[static_cast<std::size_t>(s.frame)];
    if (style & ACS_TRANSPARENT) {
      // The frame's top left pixel names the transparent colour. It is replaced by the background
      // read back from the dc, so the FillRect must come first; the clamp keeps the probe inside
      // the client when x or y is negative.
      const std::uint32_t key = pixels.front();
      const COLORREF fill = GetPixel(dc, std::clamp(x, 0, std::max(0, static_cast<int>(client.right) - 1)),
                                     std::clamp(y, 0, std::max(0, static_cast<int>(client.bottom) - 1)));
      // COLORREF holds red in the low byte, the frames hold it in bits 16 to 23: a red fill of
      // 0x0000FF becomes 0xFF0000.
      const std::uint32_t shown = (std::uint32_t{GetRValue(fill)} << 16) | (std::uint32_t{GetGValue(fill)} << 8) |
                                  GetBValue(fill);
      std::replace(pixels.begin(), pixels.end(), key, shown);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = clip.width;
    info.bmiHeader.biHeight = -clip.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(clip.width), static_cast<DWORD>(clip.height), 0, 0, 0,
                      static_cast<UINT>(clip.height), pixels.data(), &info, DIB_RGB_COLORS);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK AnimateProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  AnimateState* s = ControlState<AnimateState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    // Claims the erase as done, because PaintFrame fills the whole client itself; erasing here as
    // well would flicker at every frame.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintFrame(hwnd, *s);
      return 0;
    case WM_TIMER:
      if (wparam == kFrameTimer) NextFrame(hwnd, *s);
      return 0;
    case ACM_OPEN:
      return Open(hwnd, *s, HMODULE::FromValue(static_cast<std::uint32_t>(wparam)), reinterpret_cast<LPCSTR>(lparam));
    case ACM_PLAY:
      return Play(hwnd, *s, static_cast<int>(wparam), LOWORD(lparam), HIWORD(lparam));
    case ACM_STOP:
      Stop(hwnd, *s);
      return TRUE;
    case ACM_ISPLAYING:
      return s->playing ? TRUE : FALSE;
    case WM_DESTROY:
      // Ends the timer directly instead of through Stop, so no ACN_STOP goes to the parent while
      // the window is being destroyed.
      KillTimer(hwnd, kFrameTimer);
      s->playing = false;
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC AnimateWindowProc() { return AnimateProc; }

}  // namespace lumaro::dialog
