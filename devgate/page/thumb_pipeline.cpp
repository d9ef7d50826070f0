// Thumbnails of pages converted through a pipeline: chaining the thumbnail
// pipeline to a conversion step and storing the rows it makes.
#include "devgate/page/thumb_pipeline.h"

#include <algorithm>
#include <cstring>

#include "devgate/page/thumb_bitmap.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr WORD kTypeColorCopyPrint = 16;
constexpr DWORD kPageWidthHundredths = 85, kPageLengthHundredths = 150;  // 8.5 by 15 inches
constexpr std::size_t kHeightAt = kThumbHeadersAt + 14 + 8;

UpDnSession* SessionOfPipeline(IpHandle pipeline) {
  return reinterpret_cast<UpDnSession*>(GetPipelineData(pipeline, kIpDataSession));
}

void ThumbPeek(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* row, WORD kind) {
  UpDnSession* s = SessionOfPipeline(pipeline);
  if (!s || !traits || !row || traits->pixels <= 0) return;
  // One row a call as the processor hands them; several are taken in turn.
  DWORD bytes = static_cast<DWORD>((static_cast<std::uint64_t>(traits->pixels) * std::max<LONG>(traits->bits, 1) + 7) / 8);
  for (DWORD at = 0; at < count; at += bytes) {
    if (AddPipelineThumbRow(*s, *traits, std::min(bytes, count - at), row + at, kind) < 0) break;
  }
}

IpStep ThumbStep(DWORD code, DWORD param, IpPeek write_peek) {
  IpStep step{};
  step.code = code;
  step.params[0] = param;
  step.write_peek = write_peek;
  return step;
}

bool MatchesBitmap(UpDnSession& s, DWORD pixels, WORD bits) {
  if (!s.thumbBitmap) return false;
  auto* block = static_cast<const BYTE*>(GlobalLock(s.thumbBitmap));
  const BYTE* info = block + kThumbHeadersAt + 14;
  bool same = lumaro::LoadLE32(info + 4) == pixels && lumaro::LoadLE16(info + 14) == bits;
  GlobalUnlock(s.thumbBitmap);
  return same;
}

// Calls the client's row callback with the stored row.
VdiError CallRowCallback(UpDnSession& s, const BYTE* stored, DWORD bytes, DWORD pixels, DWORD height, WORD bits,
                         WORD kind) {
  auto peek = reinterpret_cast<UpDnPeekFunc>(s.peekFunc);
  if (!peek) return 0;
  if (s.peekRowBuf.size() < bytes) s.peekRowBuf.resize(bytes);
  std::memcpy(s.peekRowBuf.data(), stored, bytes);
  s.peekRow = {s.peekRowBuf.data(), bytes, pixels, height, bits, kind};
  VdiError answer = 0;
  try {
    answer = peek(s.window, &s.peekRow, s.peekData);
  } catch (...) {
    s.peekFunc = nullptr;  // a callback that threw is not called again
    return 0;
  }
  if (answer == kUpDnStopPressed || s.type == kTypeColorCopyPrint) {
    if (answer) s.stopCode = answer;
    return 0;
  }
  return answer;
}

}  // namespace

void ChainThumbPipeline(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* row, DWORD) {
  UpDnSession* s = SessionOfPipeline(pipeline);
  if (!s || !row || !count) return;
  auto chained = static_cast<IpHandle>(GetPipelineData(pipeline, kIpDataChained));
  if (chained == 0) {
    chained = s->conv.thumbPipeline;
    if (chained == 0 || !traits) return;
    SetPipelineData(pipeline, chained, kIpDataChained);
    if (const ImageProcTable* t = PipelineProcessor(chained); t && t->ipSetInputTraits) t->ipSetInputTraits(chained, traits);
  }
  while (count) {
    IpConvertCall call;
    call.available = count;
    call.input = row;
    if (!IpConvert(chained, call)) return;  // an exception ends this feed
    row += call.used;
    count -= call.used;
    if (call.events & (kIpEventDone | kIpEventDataError | kIpEventFatal)) return;
    // A call that neither takes input nor raises an event would repeat for ever.
    if (call.used == 0 && call.events == 0) return;
  }
}

void MonoThumbPeek(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* row, DWORD) {
  ThumbPeek(pipeline, traits, count, row, kThumbKindMono);
}

void ColourThumbPeek(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* row, DWORD) {
  ThumbPeek(pipeline, traits, count, row, kThumbKindColour);
}

IpStepList MonoThumbSteps() { return {ThumbStep(X_THUMB, kThumbWidth, MonoThumbPeek)}; }

IpStepList ColourThumbSteps() {
  return {ThumbStep(X_THUMB, kThumbWidth, nullptr), ThumbStep(X_CNV_COLOR_SPACE, 2, ColourThumbPeek)};
}

VdiError AddPipelineThumbRow(UpDnSession& s, const IpTraits& traits, DWORD count, const BYTE* row, WORD kind) {
  if (traits.pixels <= 0 || !row) return 0;
  auto pixels = static_cast<DWORD>(traits.pixels);
  auto bits = static_cast<WORD>(traits.bits);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return 0;
  if (!MatchesBitmap(s, pixels, bits)) {
    // The first row of a page (or of a page of another shape): a new bitmap.
    DWORD rows = static_cast<DWORD>(static_cast<std::uint64_t>(pixels) * kPageLengthHundredths / kPageWidthHundredths);
    if (VdiError r = AllocThumbBitmap(s, pixels, bits, kPipelineThumbDpi, std::max<DWORD>(rows, 1)); r < 0) return r;
  }
  auto* block = static_cast<BYTE*>(GlobalLock(s.thumbBitmap));
  DWORD stride = lumaro::LoadLE16(block + kThumbStrideAt);
  BYTE* out = NextThumbRow(block);
  if (!out) {
    GlobalUnlock(s.thumbBitmap);
    return 1;  // full: the row is dropped
  }
  DWORD bytes = std::min(count, stride);
  if (bits == 24) {
    for (DWORD i = 0; i + 2 < bytes; i += 3) {
      out[i] = row[i + 2];
      out[i + 1] = row[i + 1];
      out[i + 2] = row[i];
    }
  } else {
    std::memcpy(out, row, bytes);
  }
  DWORD height = lumaro::LoadLE32(block + kHeightAt);
  std::vector<BYTE> stored(out, out + bytes);
  GlobalUnlock(s.thumbBitmap);
  RefreshThumbWindow(s);
  UpDnNotify(s, UDN_THUMBNAIL, static_cast<LPARAM>((height << 16) | pixels));
  return CallRowCallback(s, stored.data(), bytes, pixels, height, bits, kind);
}

}  // namespace devgate
