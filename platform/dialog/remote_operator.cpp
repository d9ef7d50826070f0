// The operator of another process's windows: each call becomes a request of
// platform/user's remote operations, run in the owning process by the same
// scripted input as an in-process call. A request's bytes (little-endian):
//   u8 operation, then
//   write image:   the PNG path's bytes
//   click item:    i32 control id
//   click:         i32 x, i32 y of the client area
//   press key:     i32 virtual key, u8 count, count x i32 held key
//   type text:     the text's bytes
//   drag:          i32 x, i32 y from, i32 x, i32 y to, of the client area
//   move pointer:  i32 x, i32 y of the client area
// The answer is 1 when the operation was carried out, 0 when it was refused.
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/dialog/scripted_pointer.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "platform/user/modal_loop.h"
#include "platform/user/remote_operation.h"
#include "platform/user/window.h"

namespace lumaro::dialog {
namespace {

enum Operation : std::uint8_t { kWriteImage = 1, kClickDlgItem = 2, kClick = 3, kPressKey = 4, kTypeText = 5, kDrag = 6, kMovePointer = 7 };

// Mouse input goes nowhere when the window or a window it lies in is disabled.
bool TakesMouseInput(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (!IsWindowEnabled(h)) return false;
    if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return true;
}

void FocusWithin(HWND hwnd) {
  HWND focus = GetFocus();
  if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
}

std::string Rest(ByteReader& r) {
  auto bytes = r.Bytes(r.remaining());
  return std::string(bytes.begin(), bytes.end());
}

// Runs one request on the thread of `target`.
LRESULT RunOperation(HWND target, const std::vector<std::uint8_t>& request) {
  if (!IsWindow(target)) return 0;
  ByteReader r(request);
  switch (r.U8()) {
    case kWriteImage:
      return WriteWindowImage(target, Rest(r)) ? 1 : 0;
    case kClickDlgItem: {
      HWND item = GetDlgItem(target, r.LE32s());
      if (!r.ok() || !item || !TakesMouseInput(item)) return 0;
      Click(item);
      return 1;
    }
    case kClick: {
      POINT p{r.LE32s(), r.LE32s()};
      if (!r.ok() || !TakesMouseInput(target)) return 0;
      Click(target, p);
      return 1;
    }
    case kPressKey: {
      int key = r.LE32s();
      std::vector<int> held(r.U8());
      for (int& k : held) k = r.LE32s();
      if (!r.ok()) return 0;
      FocusWithin(target);
      PressKeyHolding(key, held);
      return 1;
    }
    case kTypeText: {
      std::string text = Rest(r);
      FocusWithin(target);
      TypeText(text);
      return 1;
    }
    case kDrag: {
      POINT from{r.LE32s(), r.LE32s()};
      POINT to{r.LE32s(), r.LE32s()};
      if (!r.ok() || !TakesMouseInput(target)) return 0;
      Drag(target, from, to);
      return 1;
    }
    case kMovePointer: {
      POINT at{r.LE32s(), r.LE32s()};
      if (!r.ok() || !TakesMouseInput(target)) return 0;
      MovePointer(target, at);
      return 1;
    }
    default:
      return 0;
  }
}

// Set when the platform is loaded, so that every process that owns windows
// can be operated, whether or not it ever calls the operator itself.
[[maybe_unused]] const bool kHandlerSet = (lumaro::user::SetRemoteOperationHandler(RunOperation), true);

bool Operate(HWND hwnd, const std::vector<std::uint8_t>& request) {
  DWORD pid = 0;
  if (!IsWindow(hwnd) || !GetWindowThreadProcessId(hwnd, &pid)) return false;
  if (pid == static_cast<DWORD>(getpid())) return RunOperation(hwnd, request) != 0;
  LRESULT result = 0;
  return lumaro::user::SendRemoteOperation(hwnd, request, &result) && result != 0;
}

std::vector<std::uint8_t> Request(Operation op) { return {op}; }

void AppendText(std::vector<std::uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

bool RemoteWriteImage(HWND hwnd, const std::string& png_path) {
  auto request = Request(kWriteImage);
  AppendText(request, png_path);
  return Operate(hwnd, request);
}

bool RemoteClickDlgItem(HWND dialog, int id) {
  auto request = Request(kClickDlgItem);
  ByteWriter(request).LE32(static_cast<std::uint32_t>(id));
  return Operate(dialog, request);
}

bool RemoteClick(HWND hwnd, POINT point) {
  auto request = Request(kClick);
  ByteWriter w(request);
  w.LE32(static_cast<std::uint32_t>(point.x));
  w.LE32(static_cast<std::uint32_t>(point.y));
  return Operate(hwnd, request);
}

bool RemoteDrag(HWND hwnd, POINT from, POINT to) {
  auto request = Request(kDrag);
  ByteWriter w(request);
  for (LONG v : {from.x, from.y, to.x, to.y}) w.LE32(static_cast<std::uint32_t>(v));
  return Operate(hwnd, request);
}

bool RemoteMouseMove(HWND hwnd, POINT at) {
  auto request = Request(kMovePointer);
  ByteWriter w(request);
  w.LE32(static_cast<std::uint32_t>(at.x));
  w.LE32(static_cast<std::uint32_t>(at.y));
  return Operate(hwnd, request);
}

bool RemotePressKey(HWND hwnd, int virtual_key, std::initializer_list<int> held) {
  if (held.size() > 255) return false;
  auto request = Request(kPressKey);
  ByteWriter w(request);
  w.LE32(static_cast<std::uint32_t>(virtual_key));
  w.U8(static_cast<std::uint8_t>(held.size()));
  for (int k : held) w.LE32(static_cast<std::uint32_t>(k));
  return Operate(hwnd, request);
}

bool RemoteTypeText(HWND hwnd, const std::string& text) {
  auto request = Request(kTypeText);
  AppendText(request, text);
  return Operate(hwnd, request);
}

HWND WaitForTopLevelWindow(const char* class_name, const char* title, DWORD timeout_ms) {
  const std::uint64_t deadline = lumaro::RootClockMilliseconds() + timeout_ms;
  HWND found;
  // The caller's own messages go on being served meanwhile, so that a
  // program that sends to it while making its window is not held up.
  lumaro::user::PumpMessagesUntil(
      [&] { return (found = FindWindow(class_name, title)) || lumaro::RootClockMilliseconds() >= deadline; },
      INT_MAX);
  return found;
}

}  // namespace lumaro::dialog
