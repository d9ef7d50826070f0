// The start window's scan requests and the message loop's scan dialog
// filter, which the scan hand-off to the viewer fills. Until then the scan
// requests answer 0 and nothing else happens.
#pragma once

#include "platform/windows.h"

namespace homebase {

class ScanSeams {
 public:
  virtual ~ScanSeams() = default;
  // 3028, 3036, 3039 (and 3038 without the busy test): the requester's
  // outcome, posted by the caller.
  virtual WPARAM ScanToViewer(HWND /*requester*/) { return 0; }
  virtual WPARAM ScanToMail(HWND /*requester*/) { return 0; }
  virtual WPARAM DeviceScan(HWND /*requester*/, bool /*busy_test*/) { return 0; }
  // 3029, 3033, 3034, 3035 and the timers 150 and 151.
  virtual void DialogEnded(WPARAM /*accepted*/) {}
  virtual void ViewerReady(HWND /*viewer*/) {}
  virtual void CancelHandOver() {}
  virtual void HandOverNow() {}
  virtual void Timer(UINT_PTR /*id*/) {}
  virtual void Abort() {}
  // The loop's filter: true when the open scan dialog took the message.
  virtual bool FilterMessage(MSG* /*msg*/) { return false; }
};

}  // namespace homebase
