// The session window: its class, the record's life, and what each message
// does (the end, traps, job events, the data pump, timers, buttons, the
// cancel object, hold and power).
#include <cstring>
#include <mutex>

#include "devgate/com_services.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_state.h"
#include "devgate/pml_access.h"
#include "devgate/updn_types.h"
#include "platform/device/chanio.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr UINT kWmPowerBroadcast = 536;
constexpr WPARAM kPowerQuerySuspend = 0;
constexpr WPARAM kPowerSuspend = 4;
constexpr LRESULT kPowerDeny = 0x424D5144;
constexpr UINT kWmRButtonDblClk = 0x0206;
constexpr int kStopButton = 1, kCancelButton = 2;
constexpr UINT kStopText = 9855, kCancelText = 9856;
constexpr int kButtonWidth = 80, kButtonHeight = 25;
constexpr UINT kKickMs = 2000;
// Window data: the record, the cached bitmap, its last painted height, the
// palette, the position index plus one.
constexpr int kWindowDataSlots = 5;
// The "CancelActiveTasks" bits that press Cancel, by type.
constexpr LONG kCancelScan = 2, kCancelCopy = 4, kCancelFaxSend = 8, kCancelFaxReceive = 16;

// Guards the pump-busy test-and-set against the pump's own dispatching.
std::mutex& PumpLock() {
  static std::mutex lock;  // lives as long as the process
  return lock;
}

bool IsDownload(const UpDnSession& s) { return UpDnType(s.type).download != 0; }

void Release(UpDnSession* s) {
  if (--s->refCount == 0) delete s;
}

void EndWith(UpDnSession& s, VdiError code) {
  UpDnEndSession(s, code);
  ShowWindow(s.window, SW_HIDE);
}

void OnEnd(UpDnSession& s, VdiError code) {
  // The end of data waits for the device's next event while pages go on.
  if (!(code == kUpDnEndOfData && (s.state == 3 || s.state == 6))) UpDnEndSession(s, code);
  ShowWindow(s.window, SW_HIDE);
}

void OnPump(UpDnSession* s, WORD what) {
  bool was_busy;
  {
    std::lock_guard<std::mutex> hold(PumpLock());
    ++s->refCount;
    was_busy = s->pumpBusy;
    s->pumpBusy = true;
  }
  HWND window = s->window;
  if (!s->channel || was_busy) {
    if (was_busy) s->pumpAgain = true;
    else s->pumpBusy = false;
    return Release(s);
  }
  s->pumpAgain = false;
  MSG m;
  while (IsWindow(window) && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  VdiError r;
  if (IsWindow(window) && s->channel) {
    r = what == kChannelWrite ? UpDnWritePump(*s) : UpDnReadPump(*s);
    if (r < 0 && r != kUpDnWindowDestroyed) {
      // Kept at once: the device's end event may be handled before the end
      // message, and must not report the failed job as a success.
      if (r != kUpDnEndOfData && s->result == 0) s->result = r;
      PostMessageWait(window, kUpDnMsgEnd, 0, r, 5000, 0);
    }
  } else if (!IsWindow(window)) {
    r = kUpDnWindowGone;
    PostMessage(window, kUpDnMsgEnd, 0, r);
  } else {
    r = 0;
  }
  if (r == 0) VdiYieldWindowCheck(window, 0);
  bool repost = s->type != 1 && !(s->pktFlags & kPktLast) && s->channel && IsWindow(window);
  // A download pass that had nothing to send ends the run: the handler has
  // sent all it has.
  if (repost && what == kChannelWrite) repost = r > 0 || s->pending > 0;
  // A pass asked for while this one dispatched (a new page started during
  // the yield) was turned away above: it runs now, or it would be lost.
  if (s->pumpAgain && s->channel && IsWindow(window)) repost = true;
  if (repost) PostMessageWait(window, kUpDnMsgChannel, 0, ChannelParam(what, 1), 0, 0x10);
  s->pumpAgain = false;
  if (r != kUpDnWindowGone) s->pumpBusy = false;
  Release(s);
}

void OnTraps(UpDnSession& s) {
  const UpDnTypeInfo& t = UpDnType(s.type);
  bool colour = s.type == 22 || s.type == 23;
  for (;;) {
    if (!s.pmlReg) return;
    WORD tag = 0;
    BYTE value[264] = {};
    DWORD length = 0;
    BYTE type = 0;
    LONG r = PMLReadTrap(s.pmlReg & 0xFFFF, &tag, value, sizeof value, &length, &type);
    if (r <= 0) return;
    DWORD number = 0;
    std::memcpy(&number, value, std::min<DWORD>(length, sizeof number));
    if (t.start && tag == t.start) {
      // Every registration hears the start object's events: those of
      // another session's job are not this session's to act on.
      if (!UpDnTakesJobEvent(s, number)) continue;
      if (UpDnRunState(s, static_cast<WORD>(number)) < 0) return;
    } else if (colour) {
      if (tag == t.status) {
        if (number == 0) return;
        s.stopCode = UpDnMapDeviceError(number);
      } else if (tag == kObjColourStatus) {
        if (number == 0 || number == 1 || number == 0x4000) return;
        s.stopCode = -1941;
      } else if (tag == kObjCancelJob) {
        s.stopCode = kUpDnUserAbort;
      } else {
        return;
      }
    }
  }
}

// The data-phase time-out: the device started the job and then neither
// moved data nor reported a job event for kDataTimeoutMs. An upload that
// has all of its data (the packet marked last parsed, its page whole) ends
// as the device's end event would have ended it; any other ends with
// -1936, its page kept as far as it came.
bool DataTimedOut(UpDnSession& s) {
  if (s.ended || s.dataTimedOut || s.state == 1 || s.state == 8) return false;
  if (GetTickCount() - s.lastActivity < kDataTimeoutMs) return false;
  s.dataTimedOut = true;
  if (UpDnUploadWhole(s)) UpDnIdle(s, kUpDnEndOfData, true);
  else PostMessage(s.window, kUpDnMsgEnd, 0, kUpDnStartTimeout);
  return true;
}

void OnTimer(UpDnSession& s, UINT_PTR id) {
  if (id == kStartTimer) {
    // The timer goes first, so that the box can never open again under itself.
    KillTimer(s.window, id);
    s.timerId = 0;
    if (s.state == 1) {
      MessageBox(nullptr, "TIMED OUT!", "DEBUG", MB_OK);
      PostMessage(s.window, kUpDnMsgEnd, 0, kUpDnStartTimeout);
    } else if (!s.ended && s.state != 8) {
      // The device answered the start but has not let the data flow: the
      // kick watches the data-phase time-out from here.
      s.timerId = SetTimer(s.window, kKickTimer, kKickMs, nullptr) ? kKickTimer : 0;
    }
    return;
  }
  if (id != kKickTimer) return;
  // Checked also while a pump dispatches: a pump that finds nothing keeps
  // the thread inside it most of the time.
  if (DataTimedOut(s)) return;
  if (s.pumpBusy) return;
  WORD what = IsDownload(s) ? kChannelWrite : kChannelRead;
  if (!(s.pktFlags & kPktLast)) {
    PostMessageWait(s.window, kUpDnMsgChannel, 0, ChannelParam(what, 1), 0, 0x10);
  } else if (!IsDownload(s) && s.bufPos == 0 && s.state == 5) {
    UpDnIdle(s, kUpDnEndOfData, true);
  }
}

void OnCommand(UpDnSession& s, int id) {
  if (id != kStopButton && id != kCancelButton) return;
  if (s.stopButton) EnableWindow(s.stopButton, FALSE);
  if (s.cancelButton) EnableWindow(s.cancelButton, FALSE);
  if (id == kCancelButton) {
    if (s.type == 0 || s.type == 22 || s.type == 23) s.stopCode = kUpDnUserAbort;
    else UpDnEndSession(s, kUpDnUserAbort);
  } else {
    s.stopCode = kUpDnStopPressed;
  }
  ShowWindow(s.window, SW_HIDE);
}

void OnCancelObject(UpDnSession& s, LONG v) {
  if (v <= 0 || !s.cancelButton || !IsWindowEnabled(s.cancelButton)) return;
  bool press = ((v & kCancelScan) && s.type == 13) || ((v & kCancelCopy) && (s.type == 2 || s.type == 3 || s.type == 22)) ||
               ((v & kCancelFaxSend) && s.type == 1) || ((v & kCancelFaxReceive) && s.type == 0);
  if (press) PostMessage(s.window, WM_COMMAND, kCancelButton, 0);
}

void LayOutButtons(UpDnSession& s, int width) {
  if (!s.stopButton) return;
  MoveWindow(s.stopButton, 0, 0, width / 2, kButtonHeight, TRUE);
  MoveWindow(s.cancelButton, width / 2, 0, width - width / 2, kButtonHeight, TRUE);
}

// Places the window at position 0 to 8 of the work area, row by row.
void Place(UpDnSession& s, WPARAM position) {
  static constexpr UINT kColumns[3] = {0x10, 0x20, 0x40};
  static constexpr UINT kRows[3] = {0x1, 0x2, 0x4};
  if (position > 8) return;
  SetWindowLongPtr(s.window, 4 * sizeof(LONG_PTR), static_cast<LONG_PTR>(position + 1));
  PositionWindow(s.window, kColumns[position % 3] | kRows[position / 3]);
}

}  // namespace

void UpDnCreateButtons(UpDnSession& s) {
  if (s.stopButton) return;
  char stop[32] = "Stop", cancel[32] = "Cancel";
  LoadString(ResourceModule(), kStopText, stop, sizeof stop);
  LoadString(ResourceModule(), kCancelText, cancel, sizeof cancel);
  s.stopButton = CreateWindow("Button", stop, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, kButtonWidth,
                              kButtonHeight, s.window, HMENU::FromValue(kStopButton),
                              nullptr, nullptr);
  s.cancelButton = CreateWindow("Button", cancel, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kButtonWidth, 0,
                                kButtonWidth, kButtonHeight, s.window,
                                HMENU::FromValue(kCancelButton), nullptr, nullptr);
  if (s.stopButton) EnableWindow(s.stopButton, FALSE);
  RECT client{};
  GetClientRect(s.window, &client);
  LayOutButtons(s, client.right - client.left);
}

void UpDnRegisterClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = UpDnWndProcImpl;
    wc.cbWndExtra = kWindowDataSlots * sizeof(LONG_PTR);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kUpDnClass;
    RegisterClass(&wc);
  });
}

LRESULT CALLBACK UpDnWndProcImpl(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_CREATE) {
    auto* s = new (std::nothrow) UpDnSession();
    if (!s) return -1;
    s->window = hwnd;
    UpDnEnterState(*s, 1);
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(s));
    return 0;
  }
  UpDnSession* s = reinterpret_cast<UpDnSession*>(GetWindowLongPtr(hwnd, 0));
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_DESTROY:
      UpDnEndSession(*s, kUpDnWindowDestroyed);
      SetWindowLongPtr(hwnd, 0, 0);
      Release(s);
      return 0;
    case kUpDnMsgEnd: OnEnd(*s, static_cast<VdiError>(lparam)); return 0;
    case kUpDnMsgPlace: Place(*s, wparam); return 0;
    case kUpDnMsgButtons: UpDnCreateButtons(*s); return 0;
    case kUpDnMsgWake: return 0;
    case kUpDnMsgHold:
      if (wparam == 0 && s->state == 1) UpDnEnterState(*s, 8);
      else if (wparam != 0 && s->state == 8) UpDnEnterState(*s, 1);
      return 0;
    case kUpDnMsgCancel: OnCancelObject(*s, static_cast<LONG>(lparam)); return 0;
    case kUpDnMsgChannel: {
      WORD what = LOWORD(lparam);
      if (what == kChannelRead || what == kChannelWrite) {
        OnPump(s, what);
        return 0;
      }
      if (what == kChannelClosed) {
        if (!s->channelClosed) {
          UpDnNotify(*s, kUdnDisconnected, static_cast<LPARAM>(hwnd.Value()));
          EndWith(*s, kUpDnDisconnected);
        }
        return 0;
      }
      break;
    }
    case kUpDnMsgTrap:
      if (LOWORD(lparam) == kPmlReportsPending) {
        OnTraps(*s);
        return 0;
      }
      if (LOWORD(lparam) == kPmlLinkLost) {
        UpDnNotify(*s, kUdnDisconnected, static_cast<LPARAM>(hwnd.Value()));
        EndWith(*s, kUpDnDisconnected);
        return 0;
      }
      break;
    case kUpDnMsgEvent: UpDnRunState(*s, static_cast<WORD>(wparam)); return 0;
    case WM_TIMER: OnTimer(*s, wparam); return 0;
    case WM_COMMAND: OnCommand(*s, LOWORD(wparam)); return 0;
    case WM_SIZE: LayOutButtons(*s, LOWORD(lparam)); return 0;
    case kWmRButtonDblClk:
      if (s->channel) PostMessage(hwnd, kUpDnMsgChannel, 0, kChannelRead);
      return 0;
    case kWmPowerBroadcast:
      if (wparam == kPowerQuerySuspend) {
        if (s->state == 1) {
          UpDnEndSession(*s, kUpDnUserAbort);
          return TRUE;
        }
        MessageBeep(0);
        return kPowerDeny;
      }
      if (wparam == kPowerSuspend) UpDnEndSession(*s, kUpDnUserAbort);
      return TRUE;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace devgate
