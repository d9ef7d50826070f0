// The transfer state machine: the trigger, the handler of each state, the
// idle transition that ends every transfer, the end notification and the
// end of a session.
#include <cstring>

#include "devgate/dev/dev_blocks.h"
#include "devgate/dev/dev_info.h"
#include "devgate/dev/dev_owners.h"
#include "devgate/pml/pml_access.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

enum : WORD { kReady = 1, kStarting, kActive, kDone, kEnding, kPageBreak, kWaiting, kHeld };
constexpr WORD kFaxReceive = 0, kFaxSend = 1, kCopyScan = 2, kScan = 13, kFaxMemory = 14, kColourCopyPrint = 22,
               kFaxScan = 24;
constexpr BYTE kColourPrintChannel = 16;
// Bits of object 158 that mean the device is busy, by type.
constexpr DWORD kFaxSendBusyBits = 0x8301;
constexpr DWORD kScanBusyBits = 0x296C0E;
constexpr UINT kFirstKickMs = 2000;
constexpr UINT kEndKickMs = 5000;
constexpr int kSwpNoActivate = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;

bool IsDownload(const UpDnSession& s) { return UpDnType(s.type).download != 0; }

void PostEvent(UpDnSession& s, WORD event) { PostMessage(s.window, kUpDnMsgEvent, event, 0); }

VdiError SetStart(UpDnSession& s, DWORD value) {
  VdiError r = PmlSetInt(s.pmlReg, UpDnType(s.type).start, value);
  return r;
}

void StartTimer(UpDnSession& s, UINT_PTR id, UINT ms) {
  if (s.timerId) KillTimer(s.window, s.timerId);
  s.timerId = SetTimer(s.window, id, ms, nullptr) ? id : 0;
}

void ShowAtPosition(UpDnSession& s) {
  WORD position = (s.notifyMask >> 4) & 0xF;
  if (position) {
    SendMessage(s.window, kUpDnMsgPlace, position - 1, 0);
    ShowWindow(s.window, SW_SHOWNOACTIVATE);
    SetWindowPos(s.window, HWND_TOPMOST, 0, 0, 0, 0, kSwpNoActivate);
    SetWindowPos(s.window, HWND_NOTOPMOST, 0, 0, 0, 0, kSwpNoActivate);
    SetWindowPos(s.window, HWND_TOP, 0, 0, 0, 0, kSwpNoActivate);
  } else {
    SendMessage(s.window, kUpDnMsgPlace, 8, 0);
  }
}

// Entering state 3: the channel opens and the data begins to move.
VdiError StartPage(UpDnSession& s) {
  const UpDnTypeInfo& t = UpDnType(s.type);
  // The kick runs through the whole data phase, also when the start timer
  // has already fired: it watches the data-phase time-out.
  StartTimer(s, kKickTimer, kFirstKickMs);
  UpDnNoteActivity(s);
  if (t.channel == 0) return 0;
  if (!s.channel) {
    // Held since the start for the types the trigger started; taken here
    // by any other.
    if (UpDnClaim(s) < 0) return UpDnIdle(s, kVdiChannelInUse, true);
    s.pageHandler = UpDnChooseHandler(s);
    if (VdiError r = s.pageHandler(s, kPageStart, 0); r < 0) return UpDnIdle(s, r, true);
    DWORD size = s.bufSize, handle = 0;
    LONG r = MLCOpenChannel(s.connection, t.channel, 0, &size, &handle, s.window, kUpDnMsgChannel, 0, 0, 0);
    if (r < 0) return UpDnIdle(s, static_cast<SHORT>(r - 512), true);
    s.channel = handle;
  }
  PostMessage(s.window, kUpDnMsgChannel, 0, IsDownload(s) ? kChannelWrite : kChannelRead);
  ++s.pagesStarted;
  UpDnNotify(s, kUdnNewPage, s.pagesStarted);
  ShowAtPosition(s);
  return 0;
}

// The device's event 4: it aborted the job.
VdiError Idle(UpDnSession& s) {
  UpDnEnterState(s, kDone);
  // Before the PC has all of the job's data the abort is a failure, even
  // when the status object holds no error.
  if (IsDownload(s) || !UpDnUploadWhole(s)) s.abortedEarly = true;
  return UpDnIdle(s, 0, true);
}

VdiError State1(UpDnSession& s, WORD event) {
  switch (event) {
    case 1: case 2: case 7: UpDnEnterState(s, event); return 0;
    case 3:
      if (s.ended) return 0;
      UpDnEnterState(s, kStarting);
      return UpDnRunState(s, 3);
    case 4: return Idle(s);
    case 6:
      // A new job the device announces is taken only while the device has
      // no other.
      if (s.type == kFaxReceive && UpDnClaim(s) < 0) return 0;
      UpDnEnterState(s, kPageBreak);
      if (s.type != kFaxReceive) return 0;
      if (UpDnType(s.type).start) {
        VdiError r = SetStart(s, 2);
        if (r < 0) return r;
        if (r > 0) UpDnNotify(s, kUdnNewJob, 1);
      } else {
        PostEvent(s, 3);
      }
      return 0;
    default: return kUpDnBadTransition;
  }
}

VdiError State2(UpDnSession& s, WORD event) {
  switch (event) {
    case 2: UpDnEnterState(s, kStarting); return 0;
    case 4: return Idle(s);
    case 3:
      if (s.ended) return 0;
      UpDnEnterState(s, kActive);
      return StartPage(s);
    default: return kUpDnBadTransition;
  }
}

VdiError State3(UpDnSession& s, WORD event) {
  switch (event) {
    case 3: UpDnEnterState(s, kActive); return 0;
    case 4: return Idle(s);
    case 5:
      UpDnEnterState(s, kEnding);
      if (IsDownload(s) || (s.pktFlags & kPktLast) || s.pageLimitReached) {
        s.pageLimitReached = false;
        return UpDnIdle(s, 0, true);
      }
      if (!s.timerId) StartTimer(s, kKickTimer, kEndKickMs);
      return 0;
    case 6:
      UpDnEnterState(s, kPageBreak);
      if (IsDownload(s)) return 0;
      s.pageAwaited = true;
      // A negative limit counts down without ever reaching zero.
      --s.upload.maxPages;
      if (s.upload.maxPages != 0) {
        InvalidateRect(s.window, nullptr, TRUE);
        if (UpDnType(s.type).start) {
          VdiError r = SetStart(s, 2);
          return r < 0 ? r : 0;
        }
        PostEvent(s, 3);
        return 0;
      }
      s.pageLimitReached = true;
      UpDnEnterState(s, kActive);
      PostEvent(s, 5);
      return 0;
    default: return kUpDnBadTransition;
  }
}

VdiError OnlyEnters(UpDnSession& s, WORD event, std::initializer_list<WORD> allowed) {
  if (event == 4) return Idle(s);
  for (WORD a : allowed)
    if (a == event) {
      UpDnEnterState(s, event);
      return 0;
    }
  return kUpDnBadTransition;
}

VdiError State4(UpDnSession& s, WORD event) { return OnlyEnters(s, event, {1}); }
VdiError State5(UpDnSession& s, WORD event) { return OnlyEnters(s, event, {1, 5}); }
VdiError State7(UpDnSession& s, WORD event) { return OnlyEnters(s, event, {1, 7}); }

VdiError State6(UpDnSession& s, WORD event) {
  if (event == 3) {
    UpDnEnterState(s, kStarting);
    return UpDnRunState(s, 3);
  }
  return OnlyEnters(s, event, {1, 2, 6});
}

VdiError State8(UpDnSession& s, WORD event) {
  if (event == 1) UpDnEnterState(s, kReady);
  return 0;
}

constexpr UpDnStateHandler kHandlers[] = {State1, State2, State3, State4, State5, State6, State7, State8};

// The colour print reset: the printer's reset and the job language's exit.
constexpr BYTE kPrinterReset[] = {0x1B, 'E', 0x1B, '%', '-', '1', '2', '3', '4', '5', 'X'};
constexpr DWORD kResetWriteLimitMs = 15000;

void WriteReset(UpDnSession& s) {
  std::size_t sent = 0;
  while (sent < sizeof kPrinterReset) {
    LONG r = MLCWrite(s.channel, kPrinterReset + sent, static_cast<DWORD>(sizeof kPrinterReset - sent), 1,
                      kResetWriteLimitMs);
    MLCPollChannels(0);
    // A failed or timed-out write ends the loop: the channel closes anyway.
    if (r <= 0) break;
    sent += static_cast<std::size_t>(r);
  }
}

}  // namespace

void UpDnEnterState(UpDnSession& s, WORD state) {
  s.state = state;
  s.stateHandler = kHandlers[state - 1];
}

void UpDnNoteActivity(UpDnSession& s) { s.lastActivity = GetTickCount(); }

bool UpDnUploadWhole(const UpDnSession& s) {
  return !IsDownload(s) && s.parseState == 0 && (s.pktFlags & kPktLast) && s.bufPos == 0 && !s.pageOpen &&
         !s.pageAwaited;
}

VdiError UpDnRunState(UpDnSession& s, WORD event) {
  UpDnNoteActivity(s);
  if (!s.stateHandler) UpDnEnterState(s, kReady);
  return s.stateHandler(s, event);
}

VdiError UpDnIdle(UpDnSession& s, VdiError code, bool notify) {
  const UpDnTypeInfo& t = UpDnType(s.type);
  if (code != kUpDnDisconnected && s.channel) {
    if (t.channel == kColourPrintChannel) WriteReset(s);
    s.channelClosed = true;
    MLCCloseChannel(s.channel);
  }
  // Only a session that started a job sets the device back to idle: a
  // refused or never started one must not end another session's job.
  const bool owner = s.holdsChannel || s.holdsJob;
  UpDnReleaseClaims(s);
  s.channel = 0;
  if (owner && code != kVdiChannelInUse && code != kUpDnDisconnected && s.pmlReg) {
    if (t.start) {
      if (t.endDelay) Sleep(t.endDelay);
      SetStart(s, 1);
    } else {
      PostEvent(s, 1);
    }
    DWORD status = 0;
    if (PmlGetInt(s.pmlReg, t.status, &status) >= 0 && status != 0) s.result = UpDnMapDeviceError(status);
  }
  // A job the device aborted early never ends as a success: the device's
  // error when it gave one, else its fault.
  if (s.abortedEarly && s.result >= 0) s.result = kUpDnDeviceFault;
  // A transfer that failed on the PC's side (a time-out, an abort, bad
  // data) keeps its code, so that the state call never reports a failure
  // as success.
  if (s.result == 0 && code < 0 && code != kUpDnEndOfData) s.result = code;
  s.state = kReady;
  s.ended = true;
  VdiError result = code >= 0 ? s.result : code == kUpDnEndOfData ? 0 : code;
  if (notify) UpDnEndNotify(s, result);
  return result;
}

void UpDnEndNotify(UpDnSession& s, VdiError result) {
  if (s.endNotified) return;
  s.endNotified = true;
  if (s.pageHandler) {
    UpDnPageHandler handler = s.pageHandler;
    handler(s, kPageEnd, 0);
    s.pageHandler = nullptr;
  }
  UpDnNotify(s, kUdnEndOfData, result);
}

void UpDnEndSession(UpDnSession& s, VdiError code) {
  VdiError result = UpDnIdle(s, code, false);
  if (s.cancelObj) {
    ObjUnregisterObject(s.cancelObj);
    s.cancelObj = 0;
  }
  if (s.pageStatusObj) {
    ObjSetValueInt(s.pageStatusObj, 0, nullptr);
    ObjUnregisterObject(s.pageStatusObj);
    s.pageStatusObj = 0;
  }
  if (s.timerId) KillTimer(s.window, s.timerId);
  s.timerId = 0;
  if (!s.endTick) s.endTick = GetTickCount();
  s.buf.clear();
  s.buf.shrink_to_fit();
  if (code == kUpDnDisconnected) {
    // The device is gone: nothing more is sent to it.
    s.trapsEnabled = false;
    s.pmlReg = 0;
    s.channel = 0;
    s.state = kReady;
  } else if (s.pmlReg) {
    const UpDnTypeInfo& t = UpDnType(s.type);
    if (s.trapsEnabled) {
      if (t.start) PmlDisableNotify(s.pmlReg, t.start);
      if (s.type == kColourCopyPrint) PmlDisableNotify(s.pmlReg, kObjCancelJob);
    }
    // A session that never ran a job puts nothing back while another
    // session's job runs on the device.
    const bool restore = s.startedJob || !VdiJobHeldByOther(s.device, s.window);
    for (const UpDnSavedSetting& saved : s.savedSettings) {
      if (!restore) break;
      if (saved.binary) PmlSetBinary(s.pmlReg, saved.index, saved.value.data());
      else PmlSetInt(s.pmlReg, saved.index, lumaro::LoadLE32(saved.value.data()));
    }
    PMLUnRegister(s.pmlReg);
    s.pmlReg = 0;
  }
  UpDnEndNotify(s, result);
}

}  // namespace devgate

using namespace devgate;

extern "C" VdiError vdiUpDnTrigger(HWND session) {
  UpDnSession* s = SessionOf(session);
  if (!s) return kUpDnBadSession;
  if (s->state != kReady) return kUpDnBadState;
  // A start while the device is being initialized waits for it (the
  // initialization's own transfers would take the device's job away).
  if (!VdiAwaitInitialization(s->device, kUpDnInitWaitMs)) return kUpDnDeviceBusy;
  if (s != SessionOf(session)) return kUpDnBadSession;
  if (s->state != kReady) return kUpDnBadState;
  // The channel and the device's job are taken before the start object is
  // touched: a second transfer is refused here, and the running one keeps
  // its job.
  if (VdiError r = UpDnClaim(*s); r < 0) return r;
  const UpDnTypeInfo& t = UpDnType(s->type);
  if (s->type == kFaxMemory) VdiFaxUploadSession(s->device, 3, session);
  if (t.start) {
    VdiError r = SetStart(*s, 2);
    if (r < 0) {
      UpDnReleaseClaims(*s);
      DWORD bits = 0;
      PmlGetInt(s->pmlReg, kObjRefusedBits, &bits);
      if (s->type == kFaxSend && (bits & kFaxSendBusyBits)) r = kUpDnDeviceBusy;
      if ((s->type == kCopyScan || s->type == kScan || s->type == kFaxScan) && (bits & kScanBusyBits))
        r = kUpDnDeviceBusy;
      // A scan that could not start sends no end of data.
      if (s->type == kScan) s->endNotified = true;
      return r;
    }
  } else {
    PostEvent(*s, 3);
  }
  // A scan started after refused starts (a calibrating scanner) ends with
  // its end of data like any other.
  if (s->type == kScan) s->endNotified = false;
  DWORD status = 0;
  PmlGetInt(s->pmlReg, t.status, &status);
  StartTimer(*s, kStartTimer, kStartTimeoutMs);
  if (s->pageStatusObj)
    ObjSetValueInt(s->pageStatusObj, static_cast<LONG>((DWORD{s->copies} << 24) | (DWORD{s->copyNo} << 16) | 1),
                   nullptr);
  return 0;
}
