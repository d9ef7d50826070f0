// The wait for the viewer, the hand-over and the cancel, the end of the
// scan dialog and the viewer's report.
#include "apps/homebase/scan/scan_hand_off.h"

#include <string>

#include "apps/homebase/requests/reply.h"
#include "apps/homebase/resource_ids.h"
#include "apps/homebase/scan/scan_ids.h"
#include "apps/homebase/start_messages.h"

namespace homebase {

void ScanHandOff::Send(ULONG_PTR what) {
  ScanToViewerBytes bytes = HandOverBytes(params_);
  COPYDATASTRUCT data{};
  data.dwData = what;
  if (what == kHandOverSettings) {
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.data();
  }
  // Sent, not posted: the viewer has its copy when the call returns.
  SendMessage(viewer_, WM_COPYDATA, static_cast<WPARAM>(now_.window.Value()), reinterpret_cast<LPARAM>(&data));
  // The trace of what the viewer got: the record's bytes in hex.
  std::string line = "homebase: handed over " + std::to_string(what) + " ";
  static const char kDigits[] = "0123456789ABCDEF";
  for (DWORD i = 0; i < data.cbData; ++i) line += {kDigits[bytes[i] >> 4], kDigits[bytes[i] & 15]};
  OutputDebugString((line + "\n").c_str());
}

void ScanHandOff::Reply(WPARAM outcome, LPARAM handed_over) {
  if (requester_) PostStartReply(requester_, reply_, outcome, handed_over);
}

void ScanHandOff::Begin(HWND requester, UINT reply) {
  StopWait();
  busy_ = true;
  requester_ = requester;
  reply_ = reply;
  viewer_ = HWND();
}

void ScanHandOff::End() {
  busy_ = false;
  requester_ = HWND();
  reply_ = 0;
}

void ScanHandOff::StartWait(UINT_PTR timer) {
  StopWait();
  SetTimer(now_.window, timer, kWaitStep, nullptr);
  timer_ = timer;
  elapsed_ = 0;
}

void ScanHandOff::StopWait() {
  if (timer_) KillTimer(now_.window, timer_);
  timer_ = 0;
}

void ScanHandOff::HandOver() {
  now_ = host_();
  if (viewer_ && IsWindow(viewer_)) {
    Send(kHandOverSettings);
    StopWait();
    Reply(kRequestDone, 1);
    End();
    return;
  }
  if (!IsWindow(now_.window)) return;
  if (!timer_) {
    StartWait(kScanTimerFirst);
  } else if (elapsed_ < kViewerWaitLimit) {
    elapsed_ += kWaitStep;
  } else {
    StopWait();
    HWND owner = requester_;
    Reply(kRequestDone, 0);
    End();
    ShowBox(kBoxViewerNeverCame, kStrScanNotNow, owner);
  }
}

void ScanHandOff::Cancel() {
  now_ = host_();
  if (viewer_ && IsWindow(viewer_)) {
    Send(kHandOverCancel);
    StopWait();
    Reply(kRequestDone, 0);
    End();
    return;
  }
  if (!IsWindow(now_.window)) return;
  if (timer_ != kScanTimerSecond) {
    StartWait(kScanTimerSecond);
  } else if (elapsed_ < kViewerWaitLimit) {
    elapsed_ += kWaitStep;
  } else {
    StopWait();
    Reply(kRequestDone, 0);
    End();
  }
}

void ScanHandOff::Timer(UINT_PTR id) {
  // A tick of a timer already stopped is no step of the wait.
  if (id != timer_) return;
  if (id == kScanTimerFirst) HandOver();
  else Cancel();
}

void ScanHandOff::DialogEnded(WPARAM accepted) {
  if (!busy_) return;  // no scan, so no dialog of ours ended
  if (!scan_client_) {
    Reply(kRequestRefused, 0);
    End();
    return;
  }
  ScnCloseUserInfc(scan_client_);
  ScanParameters chosen{};
  if (accepted == 1 && ScnGetParameter(scan_client_, &chosen) == kScnOk) {
    params_ = FromScanParameters(chosen);
    HandOver();
  } else {
    Cancel();
  }
  ScnUnregisterClient(scan_client_);
  scan_client_ = 0;
}

void ScanHandOff::ViewerReady(HWND viewer) {
  viewer_ = viewer;
  if (busy_) return;  // the running wait hands over or cancels at its next step
  // No scan: the viewer is told that nothing comes. A window that is not
  // live has nobody to tell, and starts no wait.
  if (IsWindow(viewer_)) {
    now_ = host_();
    Send(kHandOverCancel);
  }
  viewer_ = HWND();
}

void ScanHandOff::Abort() {
  if (!busy_) return;
  if (scan_client_) {
    ScnCloseUserInfc(scan_client_);
    ScnUnregisterClient(scan_client_);
    scan_client_ = 0;
  }
  // The program ends: a viewer that reported is told at once, and there is
  // no wait for one that has not; the requester hears the scan failed.
  now_ = host_();
  if (viewer_ && IsWindow(viewer_)) Send(kHandOverCancel);
  StopWait();
  Reply(kRequestRefused, 0);
  End();
}

bool ScanHandOff::FilterMessage(MSG* msg) { return scan_client_ && ScnIsDialogMessage(scan_client_, msg) != 0; }

}  // namespace homebase
