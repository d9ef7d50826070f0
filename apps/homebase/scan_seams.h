// The start window's scan requests and the message loop's scan dialog
// filter, which the scan hand-off to the viewer (scan/) fills. The plain
// seams answer 0 and do nothing else.
#pragma once

#include "devgate/devgate.h"
#include "platform/windows.h"

namespace homebase {

// What the scan hand-off needs of the start window, asked each time.
struct ScanHost {
  HWND window;          // the start window: the viewer's peer and the timers' window
  VdiClient client;     // the program's device client, 0 before it registered
  DWORD device_id;      // the device the boxes are for
  HINSTANCE resources;  // the module of the boxes' strings
};

class ScanSeams {
 public:
  virtual ~ScanSeams() = default;
  // 3028, 3036, 3039 (and 3038 without the busy test): each answers the
  // requester itself (at once or at the hand-over) and returns the window's
  // answer to the request.
  virtual LRESULT ScanToViewer(HWND /*requester*/, UINT /*reply*/) { return 0; }
  virtual LRESULT ScanToMail(HWND /*requester*/, UINT /*reply*/) { return 0; }
  virtual LRESULT DeviceScan(HWND /*requester*/, UINT /*reply*/, bool /*busy_test*/) { return 0; }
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
