// The copy through the PC: on request 3026 the copy dialog, the wait until
// the device may copy (boxes 200-204), then the upload of the scanned pages
// and, at its end, their download to be printed. One copy at a time.
#pragma once

#include "apps/homebase/copy/copy_calls.h"
#include "apps/homebase/copy/copy_transfer_settings.h"
#include "apps/homebase/requests/start_box.h"
#include "devgate/devgate.h"

namespace homebase {

struct CopyContext {
  HWND window;          // gets the transfers' 2030 and 2031
  VdiClient client;     // the program's device client
  DWORD device_id;      // the device the boxes' help links are for
  HINSTANCE resources;  // the module of the boxes' strings
};

class PcCopy {
 public:
  explicit PcCopy(const CopyContext& context);
  PcCopy(const PcCopy&) = delete;
  PcCopy& operator=(const PcCopy&) = delete;

  // 3026: the requester is answered 0 when the copy does not start or
  // fails, 1 once the print-out has started. Runs modal loops, during which
  // a second request gets box 200 and 0.
  void OnRequest(HWND requester, UINT reply_message);
  // 2030, 2031: ignored unless their transfer runs and wParam is 1024.
  void OnUploadDone(WPARAM events, LPARAM status);
  void OnDownloadDone(WPARAM events, LPARAM status);
  // The device went away or the program ends: the running copy ends with
  // reply 0 and both transfers destroyed.
  void Abort();
  bool Busy() const { return busy_; }
  void SetContext(const CopyContext& context) { context_ = context; }
  void SetCopyCalls(const CopyCalls& calls) { calls_ = calls; }

 private:
  // Whether the copy started as run `run` is still the running one (an
  // abort during a modal loop ends it under the loop's feet).
  bool StillRunning(unsigned run) const { return busy_ && run_ == run; }
  StartBoxContext Boxes() const;
  bool ChooseSettings(unsigned run);
  bool WaitUntilReady(unsigned run);
  void StartUpload();
  void Reply(WPARAM outcome);
  // The copy ends: the requester answered `outcome` when not yet answered.
  void End(WPARAM outcome);
  void FailTransfer(LONG status, bool busy_box_for_device_busy);
  void DestroyTransfer(HWND* transfer);

  CopyContext context_;
  CopyCalls calls_;
  bool busy_ = false;
  unsigned run_ = 0;
  HWND requester_{};
  UINT reply_message_ = 0;
  bool answered_ = false;
  HWND upload_{};
  HWND download_{};
  CopyTransferSettings settings_;
  LONG tip_setting_ = 0;
};

}  // namespace homebase
