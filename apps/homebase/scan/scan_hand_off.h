// The scans that end in the viewer: the scan dialog's (3028), the scan to
// e-mail (3036) and the device-started scan (3039, and 3038). Each has the
// device manager program start the viewer, waits until the viewer reports
// its window (3033), then hands it the settings in one WM_COPYDATA, or
// tells it that nothing comes. One scan at a time.
#pragma once

#include <functional>

#include "apps/homebase/scan/scan_to_viewer_params.h"
#include "apps/homebase/scan/viewer_launch.h"
#include "apps/homebase/scan_seams.h"
#include "scan/scanport/scanport.h"

namespace homebase {

// WM_COPYDATA's dwData: the settings follow, or nothing comes.
inline constexpr ULONG_PTR kHandOverSettings = 1;
inline constexpr ULONG_PTR kHandOverCancel = 0;
// The longest wait for the viewer, and the timers' step, in milliseconds.
inline constexpr int kViewerWaitLimit = 300000;
inline constexpr UINT kWaitStep = 100;

class ScanHandOff : public ScanSeams {
 public:
  explicit ScanHandOff(std::function<ScanHost()> host) : host_(std::move(host)) {}

  LRESULT ScanToViewer(HWND requester, UINT reply) override;
  LRESULT ScanToMail(HWND requester, UINT reply) override;
  LRESULT DeviceScan(HWND requester, UINT reply, bool busy_test) override;
  void DialogEnded(WPARAM accepted) override;
  void ViewerReady(HWND viewer) override;
  void CancelHandOver() override { Cancel(); }
  void HandOverNow() override { HandOver(); }
  void Timer(UINT_PTR id) override;
  void Abort() override;
  bool FilterMessage(MSG* msg) override;

 private:
  // The hand-over and the cancel, each either at once (the viewer's window
  // is live) or one more step of its wait.
  void HandOver();
  void Cancel();
  void StartWait(UINT_PTR timer);
  void StopWait();
  void Send(ULONG_PTR what);
  void Reply(WPARAM outcome, LPARAM handed_over);
  void Begin(HWND requester, UINT reply);
  void End();
  void Repaint(HWND window);
  bool Launch(ViewerMode mode);
  // The device INI's settings for a scan without a dialog.
  void FillFromDeviceIni(bool email);
  void ShowBox(int number, UINT text_id, HWND owner);
  void ShowCodeBox(DWORD code, DWORD kind, UINT text_id, LPCSTR caption, HWND owner);

  std::function<ScanHost()> host_;
  ScanHost now_{};
  bool busy_ = false;
  HWND requester_{};
  UINT reply_ = 0;
  ScanClientHandle scan_client_ = 0;
  HWND viewer_{};
  UINT_PTR timer_ = 0;
  int elapsed_ = 0;
  // Program-wide, reused by every scan.
  ScanToViewerParams params_{};
};

}  // namespace homebase
