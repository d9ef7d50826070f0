// What the drawing entries share: the device a drawing call is for, and how
// a call's status becomes its result.
#pragma once

#include "platform/kernel/error.h"
#include "printing/driver/gdibridge/kernel_mode/devdata.h"

namespace gdibridge {

// The status of one drawing call as its packets go out: the first failure
// stops the rest.
class CallStatus {
 public:
  template <class Send>
  CallStatus& Then(Send&& send) {
    if (status_ == kStatusOk) status_ = send();
    return *this;
  }
  int Value() const { return status_; }

 private:
  int status_ = kStatusOk;
};

// The device record of a drawing call's surface: null with the last error
// set when the record is not valid.
inline DEVDATA* DrawingDevice(SURFOBJ* surface) {
  DEVDATA* pdev = DeviceOf(surface);
  if (ValidPDEV(pdev)) return pdev;
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

// Status 0 is TRUE; any other fails the job until the next document.
inline BOOL DrawingResult(DEVDATA* pdev, int status) {
  if (status == kStatusOk) return TRUE;
  pdev->flags |= PDEV_FAILED;
  return FALSE;
}

// The path entries: 0 TRUE, 1 FALSE (the engine breaks the call down), any
// other DDI_ERROR and the job failed.
inline BOOL PathResult(DEVDATA* pdev, int status) {
  if (status == kStatusOk) return TRUE;
  if (status == kStatusHandBack) return FALSE;
  pdev->flags |= PDEV_FAILED;
  return static_cast<BOOL>(DDI_ERROR);
}

inline bool ClipAnnounced(const CLIPOBJ* clip) { return clip != nullptr && clip->iDComplexity != DC_TRIVIAL; }

}  // namespace gdibridge
