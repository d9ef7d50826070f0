// DAT_IMAGEINFO (ImageInfoMsg: the page scanned and described from its
// header, the memory buffer sizes), the fixed DAT_IMAGELAYOUT, and the
// setup triplets DAT_SETUPMEMXFER, DAT_SETUPFILEXFER and DAT_XFERGROUP.
#include <algorithm>

#include "scan/scanport/twain_containers.h"
#include "scan/scanport/twain_handlers.h"
#include "scan/scanport/twain_page.h"

namespace scanport {
namespace {

// Turns pixels per metre into pixels per inch and equals 1 / 39.37. A header with 11811 gives
// exactly 300, while a plain 0.0254 would give 299.9994, which as TW_FIX32 has a whole part of
// 299.
constexpr double kMetresToInches = 0.025400050800101603;
constexpr DWORD kRowAllowance = 100;
constexpr DWORD kPreferredRows = 100;

// Both ends are included, and the test relies on the state constants rising in the order of the
// session's progress.
bool StateIn(DWORD state, DWORD low, DWORD high) { return state >= low && state <= high; }

TW_IMAGEINFO DefaultImageInfo() {
  TW_IMAGEINFO info{};
  info.XResolution = {300, 0};
  info.YResolution = {300, 0};
  info.ImageWidth = 2592;
  info.ImageLength = 3192;
  info.SamplesPerPixel = 1;
  info.BitsPerSample[0] = 1;
  info.BitsPerPixel = 1;
  info.Planar = FALSE;
  info.PixelType = TWPT_BW;
  info.Compression = TWCP_NONE;
  return info;
}

void DescribePage(const PageHeader& h, TW_IMAGEINFO& info) {
  info.XResolution = Fix32Of(ToFix32(h.biXPelsPerMeter * kMetresToInches));
  info.YResolution = Fix32Of(ToFix32(h.biYPelsPerMeter * kMetresToInches));
  info.ImageWidth = h.biWidth;
  info.ImageLength = static_cast<TW_INT32>(h.rows);
  info.BitsPerPixel = static_cast<TW_INT16>(h.biBitCount);
  info.Planar = FALSE;
  info.Compression = TWCP_NONE;
  // Unused entries must be 0 because SetBufferSizes adds up the first three: 24 for colour, 8 for
  // gray, 1 for black and white.
  std::fill(std::begin(info.BitsPerSample), std::end(info.BitsPerSample), TW_INT16{0});
  if (h.biBitCount == 24) {
    info.PixelType = TWPT_RGB;
    info.SamplesPerPixel = 3;
    info.BitsPerSample[0] = info.BitsPerSample[1] = info.BitsPerSample[2] = 8;
  } else if (h.biBitCount == 8) {
    info.PixelType = TWPT_GRAY;
    info.SamplesPerPixel = 1;
    info.BitsPerSample[0] = 8;
  } else {
    info.PixelType = TWPT_BW;
    info.SamplesPerPixel = 1;
    info.BitsPerSample[0] = 1;
  }
}

// The row is rounded up to whole bytes before the allowance is added: 2550 pixels of 24 bits are
// 7650 bytes, so row is 7750 and Preferred 775000 before the limits apply. The 64-bit arithmetic
// keeps the products from wrapping before they are capped.
void SetBufferSizes(TwainClient& s, const TW_IMAGEINFO& info) {
  std::uint64_t bits = static_cast<std::uint64_t>(info.BitsPerSample[0] + info.BitsPerSample[1] + info.BitsPerSample[2]);
  std::uint64_t row = (bits * static_cast<std::uint64_t>(info.ImageWidth) + 7) / 8 + kRowAllowance;
  s.MinBufSize = static_cast<DWORD>(std::clamp<std::uint64_t>(row, kDefaultBufferSize, kMaxBufferSize));
  s.Preferred = static_cast<DWORD>(std::min<std::uint64_t>(row * kPreferredRows, kMaxBufferSize));
}

TW_UINT16 ImageInfoMsg(const Triplet& t, TwainSessionHandle handle) {
  {
    LockedSession s(handle);
    if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
    // FailWith takes its own lock on the session while this one is held, so the handlers here
    // depend on session locks nesting.
    if (s->state != kStateTransferReady) return FailWith(handle, TWCC_SEQERROR);
    if (t.message != MSG_GET) return FailWith(handle, TWCC_BADPROTOCOL);
    if (!t.data) return FailWith(handle, TWCC_BADVALUE);
    auto& info = *static_cast<TW_IMAGEINFO*>(t.data);
    info = DefaultImageInfo();
    // After a failed scan, later queries get the defaults at once and do not start another scan.
    if (s->noPage) return TWRC_SUCCESS;
  }
  // Scanning runs with no session lock held, so the session has to be locked and checked again
  // afterwards.
  int scanned = ScanUpOnePage(handle);
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  // No page is not an error to the application: it gets success and the defaults already written
  // above.
  if (scanned != 0) {
    s->noPage = 1;
    return TWRC_SUCCESS;
  }
  s->noPage = 0;
  PageHeader header;
  if (!ReadSessionPageHeader(*s, header)) return FailWith(handle, TWCC_OPERATIONERROR);
  auto& info = *static_cast<TW_IMAGEINFO*>(t.data);
  DescribePage(header, info);
  // Sizes the buffers for this page, so a DAT_SETUPMEMXFER query after this one returns values
  // that fit it.
  SetBufferSizes(*s, info);
  return TWRC_SUCCESS;
}

// The frame is the largest page the device takes, in the session's units;
// nothing is stored.
TW_UINT16 FixedLayout(TwainSessionHandle handle, TW_UINT16 units, TW_IMAGELAYOUT& layout) {
  double right, bottom;
  switch (units) {
    case TWUN_INCHES: right = 8.5, bottom = 14.0; break;
    case TWUN_CENTIMETERS: right = 20.32, bottom = 35.56; break;
    // The inch frame at 300 pixels per inch: 8.5 * 300 = 2550 and 14 * 300 = 4200.
    case TWUN_PIXELS: right = 2550, bottom = 4200; break;
    default: return FailWith(handle, TWCC_OPERATIONERROR);
  }
  layout.Frame.Left = {0, 0};
  layout.Frame.Top = {0, 0};
  // For 8.5 inches the bits are 557056, stored as whole part 8 and fraction 32768.
  layout.Frame.Right = Fix32Of(ToFix32(right));
  layout.Frame.Bottom = Fix32Of(ToFix32(bottom));
  layout.DocumentNumber = layout.PageNumber = layout.FrameNumber = 1;
  return TWRC_SUCCESS;
}

TW_UINT16 ImageLayoutTriplet(const Triplet& t, TwainSessionHandle handle) {
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (!StateIn(s->state, kStateOpen, kStateTransferReady)) return FailWith(handle, TWCC_SEQERROR);
  bool open = s->state == kStateOpen;
  switch (t.message) {
    // Reset is limited to the open state, unlike the two queries. With nothing stored to undo, it
    // then answers as they do.
    case MSG_RESET:
      if (!open) return FailWith(handle, TWCC_SEQERROR);
      [[fallthrough]];
    case MSG_GET:
    case MSG_GETDEFAULT:
      if (!t.data) return FailWith(handle, TWCC_BADVALUE);
      return FixedLayout(handle, s->units, *static_cast<TW_IMAGELAYOUT*>(t.data));
    // TWRC_CHECKSTATUS instead of success tells the application that its values were not taken as
    // given.
    case MSG_SET:
      // The frame is fixed: accepted, nothing read or stored.
      return open ? TW_UINT16{TWRC_CHECKSTATUS} : FailWith(handle, TWCC_SEQERROR);
    default: return FailWith(handle, TWCC_BADPROTOCOL);
  }
}

TW_UINT16 SetupMemoryTriplet(const Triplet& t, TwainSessionHandle handle) {
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (!StateIn(s->state, kStateOpen, kStateTransferReady)) return FailWith(handle, TWCC_SEQERROR);
  if (t.message != MSG_GET) return FailWith(handle, TWCC_BADPROTOCOL);
  if (!t.data) return FailWith(handle, TWCC_BADVALUE);
  auto& setup = *static_cast<TW_SETUPMEMXFER*>(t.data);
  setup.MinBufSize = s->MinBufSize;
  setup.MaxBufSize = kMaxBufferSize;
  setup.Preferred = s->Preferred;
  return TWRC_SUCCESS;
}

// File transfers are not offered (ICAP_XFERMECH lists native and memory).
TW_UINT16 SetupFileTriplet(const Triplet&, TwainSessionHandle handle) {
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  // Fails whatever the message is; the lock is needed only to choose the condition code by state.
  return FailWith(handle, s->state == kStateTransferring ? TWCC_SEQERROR : TWCC_BADVALUE);
}

TW_UINT16 TransferGroupTriplet(const Triplet& t, TwainSessionHandle handle) {
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (!StateIn(s->state, kStateOpen, kStateTransferReady)) return FailWith(handle, TWCC_SEQERROR);
  if (t.message != MSG_GET) return FailWith(handle, TWCC_BADPROTOCOL);
  if (!t.data) return FailWith(handle, TWCC_BADVALUE);
  *static_cast<TW_UINT32*>(t.data) = DG_IMAGE;
  return TWRC_SUCCESS;
}

}  // namespace

// The entry point's tables send five argument types to this one handler, so the argument is looked
// at a second time here. A new type needs both a table row and a case.
TW_UINT16 PageSetupTriplet(const Triplet& t, TwainSessionHandle session) {
  switch (t.argument) {
    case DAT_IMAGEINFO: return ImageInfoMsg(t, session);
    case DAT_IMAGELAYOUT: return ImageLayoutTriplet(t, session);
    case DAT_SETUPMEMXFER: return SetupMemoryTriplet(t, session);
    case DAT_SETUPFILEXFER: return SetupFileTriplet(t, session);
    case DAT_XFERGROUP: return TransferGroupTriplet(t, session);
    default: return FailWith(session, TWCC_BADPROTOCOL);
  }
}

}  // namespace scanport
