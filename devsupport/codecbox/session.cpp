// The conversion loop: one call moves the page as far as the current input and
// output records allow and says, in result bits, what the caller must do next.
// The loop only runs the step of the session's state until a step returns.
#include "devsupport/codecbox/session_steps.h"

namespace codecbox {
namespace {

using Step = Flow (*)(CvtSession&, ConvertCall&);

// By SessionState.
constexpr Step kSteps[kSessionStateCount] = {
    StartPage, ReadPageHeader, PutFormatRecord, PutHeaderBytes, TakeInput,
    DecodeRow, ScaleRow,       EncodeRow,       PutOutput,      EndPage,
};

}  // namespace

DWORD Convert(CvtSession& s, const BYTE* in, BYTE* out, RowTap* tap) {
  if (s.pageEnded) return kCvtFatal;  // a session converts one page
  s.in = in;
  s.out = out;
  s.inputUsedThisCall = false;
  ConvertCall call;
  call.tap = tap;
  while (kSteps[static_cast<int>(s.state)](s, call) == Flow::kGoOn) {
  }
  // Bytes written straight into the output record go to the caller with the
  // call that wrote them: a record never holds them across calls.
  if (!s.staging && !(call.result & (kCvtDataOut | kCvtFatal))) EmitRecord(s, call);
  return call.result;
}

}  // namespace codecbox
