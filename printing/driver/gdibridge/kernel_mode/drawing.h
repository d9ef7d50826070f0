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

// What a drawing entry answers when it cannot go on: without a target, for
// an invalid record, after a failed send.
struct EarlyAnswers {
  BOOL no_target;  // with last error 1, unless it is TRUE
  BOOL invalid;    // with last error 87
};
inline constexpr EarlyAnswers kDrawingAnswers{FALSE, FALSE};
inline constexpr EarlyAnswers kPathAnswers{static_cast<BOOL>(DDI_ERROR), static_cast<BOOL>(DDI_ERROR)};

// The device record a drawing call goes on with, or null with the call's
// answer in `*answer`: no target, an invalid record, or (when asked) a job
// that failed, which is finished silently: TRUE, nothing sent.
inline DEVDATA* BeginDrawing(SURFOBJ* target, const EarlyAnswers& answers, BOOL* answer, bool drop_failed = true) {
  if (target == nullptr) {
    if (answers.no_target != TRUE) SetLastError(ERROR_INVALID_FUNCTION);
    *answer = answers.no_target;
    return nullptr;
  }
  DEVDATA* pdev = DeviceOf(target);
  if (!ValidPDEV(pdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    *answer = answers.invalid;
    return nullptr;
  }
  if (drop_failed && (pdev->flags & PDEV_FAILED)) {
    *answer = TRUE;
    return nullptr;
  }
  return pdev;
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
