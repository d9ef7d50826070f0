// The step lists of the fax handlers, as templates each page copies into a
// list of its own before setting its parameters there. The steps whose peek
// feeds the thumbnail pipeline are marked "thumbnail feed".
#include <initializer_list>

#include "devgate/page_fax.h"

namespace devgate {
namespace {

constexpr DWORD kThumbSize = 150;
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

IpStep Header(IpFaxHeaderRecord* header) {
  IpStep step = Step(X_HEADER);
  step.record = header;  // thumbnail feed (write side)
  return step;
}

}  // namespace

IpStepList FaxSendSteps(FaxSendList list, IpFaxHeaderRecord* header) {
  IpStep scale = Step(X_SCALE, {kOne, kOne, 1});
  switch (list) {
    case FaxSendList::kJpegMono:
      return {Step(X_JPG_DECODE), Step(X_Y_EXTRACT), Step(X_GRAY_2_BI), Header(header), scale, Step(X_FAX_ENCODE)};
    case FaxSendList::kJpegColour:
      return {Step(X_JPG_DECODE), Header(header), Step(X_CNV_COLOR_SPACE, {0}), JpegEncodeForDevice()};
    case FaxSendList::kPcxColour:
      return {Step(X_PCX_DECODE), Header(header), scale, Step(X_BI_2_GRAY, {24, 0xFFFFFF00, 0x60800000}),
              JpegEncodeForDevice()};
    case FaxSendList::kPcxMono:
    default:
      return {Step(X_PCX_DECODE), Header(header), scale, Step(X_FAX_ENCODE)};
  }
}

IpStepList FaxSendThumbSteps(bool colour) {
  if (colour) return {Step(X_THUMB, {kThumbSize}), Step(X_CNV_COLOR_SPACE, {2})};
  return {Step(X_THUMB, {kThumbSize})};
}

IpStepList FaxReceiveSteps(BYTE coding, WORD bits) {
  if (coding >= 2 && coding <= 4)
    // The scale step is the thumbnail feed (write side).
    return {Step(X_FAX_DECODE, {static_cast<DWORD>(coding - 2)}), Step(X_SCALE, {kOne, kOne, 1}), Step(X_PCX_ENCODE)};
  // The table and colour-space steps are the thumbnail feed (write side).
  if (coding == 7 && bits == 8) return {Step(X_JPG_DECODE), Step(X_TABLE, {2, 48059}), JpegEncodeForDevice()};
  if (coding == 7) return {Step(X_JPG_DECODE), Step(X_CNV_COLOR_SPACE, {1}), Step(X_JPG_ENCODE)};
  return {};
}

IpStepList FaxReceiveThumbSteps(BYTE coding, WORD bits) {
  return FaxSendThumbSteps(coding == 7 && bits != 8);
}

IpStepList FaxScanSteps(BYTE coding, WORD bits) {
  // Thumbnail feed: the PCX encoder's read side; the table's and the JPEG
  // decoder's write side.
  if (coding == 0) return {Step(X_PCX_ENCODE)};
  if (coding >= 2 && coding <= 4) return {Step(X_FAX_DECODE, {static_cast<DWORD>(coding - 2)}), Step(X_PCX_ENCODE)};
  if (coding == 7 && bits == 8) return {Step(X_JPG_DECODE), Step(X_TABLE, {6, 0x00140014}), Step(X_JPG_ENCODE)};
  if (coding == 7) return {Step(X_JPG_DECODE), Step(X_JPG_ENCODE)};
  return {};
}

IpStepList FaxScanThumbSteps(BYTE coding, WORD bits) { return FaxSendThumbSteps(coding == 7 && bits != 8); }

}  // namespace devgate
