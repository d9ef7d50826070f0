// The step lists of the fax handlers, as templates each page copies into a
// list of its own before setting its parameters there. The steps whose peek
// feeds the thumbnail pipeline are made with FeedsThumbnail (their output)
// or InputFeedsThumbnail (their input).
#include <initializer_list>

#include "devgate/page/page_fax.h"
#include "devgate/page/thumb_pipeline.h"

namespace devgate {
namespace {

constexpr DWORD kOne = 0x1000000;  // 1.0 in 8.24

IpStep Step(DWORD code, std::initializer_list<DWORD> params = {}) {
  IpStep step{};
  step.code = code;
  int i = 0;
  for (DWORD p : params) step.params[i++] = p;
  return step;
}

IpStep JpegEncodeForDevice() {
  IpStep step = Step(X_JPG_ENCODE);
  step.params[5] = 1;  // the device's compact stream
  return step;
}

// A fax page may come in the device's compact stream (a received grey page
// is kept in it) or as JFIF: the decoder reads both.
IpStep JpegDecode() {
  IpStep step = Step(X_JPG_DECODE);
  step.params[5] = 1;
  return step;
}

// A step whose output (or input) feeds the thumbnail pipeline.
IpStep FeedsThumbnail(IpStep step) {
  step.write_peek = ChainThumbPipeline;
  return step;
}
IpStep InputFeedsThumbnail(IpStep step) {
  step.read_peek = ChainThumbPipeline;
  return step;
}

IpStep Header(IpFaxHeaderRecord* header) {
  IpStep step = Step(X_HEADER);
  step.record = header;
  return FeedsThumbnail(step);
}

}  // namespace

IpStepList FaxSendSteps(FaxSendList list, IpFaxHeaderRecord* header) {
  IpStep scale = Step(X_SCALE, {kOne, kOne, 1});
  switch (list) {
    case FaxSendList::kJpegMono:
      return {JpegDecode(), Step(X_Y_EXTRACT), Step(X_GRAY_2_BI), Header(header), scale, Step(X_FAX_ENCODE)};
    case FaxSendList::kJpegColour:
      return {JpegDecode(), Header(header), Step(X_CNV_COLOR_SPACE, {0}), JpegEncodeForDevice()};
    case FaxSendList::kPcxColour:
      return {Step(X_PCX_DECODE), Header(header), scale, Step(X_BI_2_GRAY, {24, kT42White, kT42Black}),
              JpegEncodeForDevice()};
    case FaxSendList::kPcxMono:
    default:
      return {Step(X_PCX_DECODE), Header(header), scale, Step(X_FAX_ENCODE)};
  }
}

IpStepList FaxSendThumbSteps(bool colour) { return colour ? ColourThumbSteps() : MonoThumbSteps(); }

IpStepList FaxReceiveSteps(BYTE coding, WORD bits) {
  if (coding >= 2 && coding <= 4)
    return {Step(X_FAX_DECODE, {static_cast<DWORD>(coding - 2)}), FeedsThumbnail(Step(X_SCALE, {kOne, kOne, 1})),
            Step(X_PCX_ENCODE)};
  if (coding == 7 && bits == 8)
    return {JpegDecode(), FeedsThumbnail(Step(X_TABLE, {2, 48059})), JpegEncodeForDevice()};
  if (coding == 7) return {JpegDecode(), FeedsThumbnail(Step(X_CNV_COLOR_SPACE, {1})), Step(X_JPG_ENCODE)};
  return {};
}

IpStepList FaxReceiveThumbSteps(BYTE coding, WORD bits) {
  return FaxSendThumbSteps(coding == 7 && bits != 8);
}

IpStepList FaxScanSteps(BYTE coding, WORD bits) {
  if (coding == 0) return {InputFeedsThumbnail(Step(X_PCX_ENCODE))};
  if (coding >= 2 && coding <= 4)
    return {Step(X_FAX_DECODE, {static_cast<DWORD>(coding - 2)}), InputFeedsThumbnail(Step(X_PCX_ENCODE))};
  if (coding == 7 && bits == 8)
    return {JpegDecode(), FeedsThumbnail(Step(X_TABLE, {6, 0x00140014})), Step(X_JPG_ENCODE)};
  if (coding == 7) return {FeedsThumbnail(JpegDecode()), Step(X_JPG_ENCODE)};
  return {};
}

IpStepList FaxScanThumbSteps(BYTE coding, WORD bits) { return FaxSendThumbSteps(coding == 7 && bits != 8); }

}  // namespace devgate
