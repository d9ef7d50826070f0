// PCX coding (10): the encoder writes the 128-byte header and run-length rows;
// the decoder reads them back. Pages of open length get Ymax 0 and a patch.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "devsupport/codecbox/codings.h"
#include "devsupport/codecbox/pcx_format.h"
#include "platform/base/byte_order.h"

namespace codecbox {
namespace {

using namespace pcx;

// Used by both directions, one instance per open encoder or decoder. headerRows of 0 means the
// page length is not known, and rowsCoded then is the only row count.
struct PcxState {
  std::vector<std::uint8_t> planeBuffer;
  std::uint32_t width = 0;
  std::uint32_t rowBytes = 0;
  std::uint32_t bytesPerLine = 0;
  std::uint32_t headerRows = 0;
  std::uint32_t rowsCoded = 0;
  std::uint32_t planes = 0;
  std::uint32_t filled = 0;  // decoder: bytes of the current row's planes expanded so far
  bool headerWritten = false;

  std::uint32_t PlaneBytes() const { return planes * bytesPerLine; }
  // Files of other writers may pad each plane line (to an even count, as the
  // format asks); rows keep their own length.
  void SetGeometry(std::uint32_t w, std::uint32_t bpp, std::uint32_t lineBytes = 0) {
    width = w;
    planes = bpp;
    bytesPerLine = lineBytes != 0 ? lineBytes : BytesPerPlaneLine(w);
    // rowBytes is the caller's row: one byte per pixel at 4 bits, packed bits otherwise.
    // bytesPerLine is one plane's line in the file and may be longer.
    rowBytes = bpp == 4 ? w : BytesPerPlaneLine(w);
    planeBuffer.assign(static_cast<std::size_t>(PlaneBytes()) + kRowSlack, 0);
  }
};

PcxState* State(void* s) { return static_cast<PcxState*>(s); }

// Rounds a 16.16 resolution to whole dpi: 0xC40000 gives 196, and 203.5 dpi gives 204.
std::uint16_t WholeDpi(std::uint32_t res16) { return static_cast<std::uint16_t>((res16 + 0x8000) >> 16); }

// On success the state belongs to the codec's user until the matching close function deletes it; a
// failed allocation returns false with info already reset.
bool Open(CodecInfo* info, bool encoder) {
  *info = CodecInfo{};
  auto* s = new (std::nothrow) PcxState;
  if (!s) return false;
  info->state = s;
  info->headerSizeHint = kHeaderSize;
  info->wantsStaging = encoder;
  info->wantsGathering = !encoder;
  return true;
}
bool OpenEncoder(CodecInfo* info) { return Open(info, true); }
bool OpenDecoder(CodecInfo* info) { return Open(info, false); }

// Sets the geometry from the page settings, so EncoderRowSizes can answer before a header is
// written. WriteHeader sets it again from its own call.
void EncoderOptions(void* state, const CodecSettings& settings) {
  State(state)->SetGeometry(settings.output.first.width, settings.output.first.bitsPerPixel);
}

std::uint32_t WriteHeader(void* state, CodecCall* call) {
  PcxState& s = *State(state);
  // A width of 0 has no inclusive Xmax: width - 1 would wrap.
  if (call->outCap < kHeaderSize || call->width == 0) return kCodecHeaderBad;
  // One plane, or four planes of one bit each, is all this writer codes.
  if (call->bitsPerPixel != 1 && call->bitsPerPixel != 4) return kCodecHeaderBad;
  s.SetGeometry(call->width, call->bitsPerPixel);
  s.headerRows = call->rows;
  s.headerWritten = true;
  std::uint8_t* h = call->out;
  std::memset(h, 0, kHeaderSize);
  h[0] = kMaker;
  h[1] = kVersion;
  h[2] = kRunLength;
  h[3] = 1;
  // The limits are inclusive and the minimums stay 0 from the memset, so a width of 1728 is stored
  // as 1727.
  lumaro::StoreLE16(h + 8, static_cast<std::uint16_t>(s.width - 1));
  // An unknown length is stored as 0 for CloseEncoder to patch. A page of one row also stores 0,
  // and ReadHeader takes it as open length.
  lumaro::StoreLE16(h + kYmaxOffset, static_cast<std::uint16_t>(s.headerRows == 0 ? 0 : s.headerRows - 1));
  lumaro::StoreLE16(h + 12, WholeDpi(call->xRes));
  lumaro::StoreLE16(h + 14, WholeDpi(call->yRes));
  std::uint8_t* palette = h + 16;
  if (s.planes == 1) {
    palette[3] = palette[4] = palette[5] = 0xFF;  // entry 0 black, entry 1 white
  } else {
    for (int k = 0; k < 16; ++k) palette[3 * k] = palette[3 * k + 1] = palette[3 * k + 2] = static_cast<std::uint8_t>(16 * k);
  }
  h[65] = static_cast<std::uint8_t>(s.planes);
  lumaro::StoreLE16(h + 66, static_cast<std::uint16_t>(s.bytesPerLine));
  call->produced = kHeaderSize;
  return 0;
}

void EncoderRowSizes(void* state, RowSizes* sizes) {
  const PcxState& s = *State(state);
  // Worst case of the run coding: a count byte and a value byte for each plane byte.
  sizes->encoderOutput = 2 * s.PlaneBytes();
}

std::uint32_t EncodeRow(void* state, CodecCall* call) {
  PcxState& s = *State(state);
  // Empty input is the end of the page, not a blank row, so it must not raise rowsCoded, from
  // which the final Ymax is made.
  if (call->inLen == 0) return kRowFinished;
  call->consumed = call->inLen;
  ++s.rowsCoded;
  if (call->outCap < 2 * s.PlaneBytes()) return kRowFatal;
  std::uint8_t* planes = s.planeBuffer.data();
  std::memset(planes, 0, s.PlaneBytes());
  // Surplus input is ignored and a short row is filled up. At one bit the fill is 0xFF, white once
  // the bits are inverted; at 4 bits the memset leaves missing pixels at 0.
  const std::uint32_t n = std::min(call->inLen, s.rowBytes);
  if (s.planes == 1) {
    for (std::uint32_t i = 0; i < n; ++i) planes[i] = static_cast<std::uint8_t>(~call->in[i]);  // PCX: 1 is white
    for (std::uint32_t i = n; i < s.bytesPerLine; ++i) planes[i] = 0xFF;
  } else {
    SplitPlanes(call->in, std::min(n, s.width), s.bytesPerLine, planes);
  }
  call->produced = EncodeRuns(planes, s.PlaneBytes(), call->out);
  return kRowProduced | kRowComplete;
}

// Adds the two-byte Ymax patch for a page whose length was open: 2200 coded rows give 2199. The
// patch list may be null, as when SetUpBlockPage drops the encoder; the state is deleted either
// way.
void CloseEncoder(void* state, HeaderPatchList* patches) {
  PcxState* s = State(state);
  if (patches && s->headerWritten && s->headerRows == 0 && s->rowsCoded > 0) {
    patches->Add(kYmaxOffset, 2, s->rowsCoded - 1);
  }
  delete s;
}

std::uint32_t ReadHeader(void* state, CodecCall* call) {
  PcxState& s = *State(state);
  if (call->inLen < kHeaderSize) return kCodecHeaderBad;
  const std::uint8_t* h = call->in;
  const std::uint32_t xMin = lumaro::LoadLE16(h + 4), yMin = lumaro::LoadLE16(h + 6);
  const std::uint32_t xMax = lumaro::LoadLE16(h + 8), yMax = lumaro::LoadLE16(h + kYmaxOffset);
  const std::uint32_t planes = h[65];
  const std::uint32_t bytesPerLine = lumaro::LoadLE16(h + 66);
  // Checked before the subtractions below, which are unsigned and would wrap to huge sizes.
  if (h[0] != kMaker || h[3] != 1 || xMax < xMin || yMax < yMin) return kCodecHeaderBad;
  const std::uint32_t width = xMax - xMin + 1;
  // Xmin 0 with Xmax 65535 makes a width of 65536, which would become 0 in the 16-bit call field.
  // A plane line shorter than the width needs is refused, since DecodeRow reads rowBytes from it.
  if (width > 0xFFFF || bytesPerLine < BytesPerPlaneLine(width) || (planes != 1 && planes != 4)) {
    return kCodecHeaderBad;
  }
  const std::uint32_t rows = yMax - yMin + 1;
  s.SetGeometry(width, planes, bytesPerLine);
  s.headerRows = rows == 1 ? 0 : rows;  // Ymax 0 marks a page of open length
  call->consumed = kHeaderSize;
  call->width = static_cast<std::uint16_t>(width);
  call->bitsPerPixel = static_cast<std::uint16_t>(planes);
  call->rows = s.headerRows;
  call->xRes = static_cast<std::uint32_t>(lumaro::LoadLE16(h + 12)) << 16;
  call->yRes = static_cast<std::uint32_t>(lumaro::LoadLE16(h + 14)) << 16;
  call->colourKind = planes == 1 ? 0 : 1;
  return 0;
}

void DecoderRowSizes(void* state, RowSizes* sizes) {
  const PcxState& s = *State(state);
  sizes->decoderInput = 2 * s.PlaneBytes();
}

// Expands one row and can stop anywhere between runs: filled and planeBuffer keep the partial row,
// and a return of 0 with consumed set means no row is ready yet. All planes of the row are
// gathered before any pixels are written.
std::uint32_t DecodeRow(void* state, CodecCall* call) {
  PcxState& s = *State(state);
  if (call->inLen == 0) {
    // A known row count not reached means the data was cut short.
    const bool shortPage = s.headerRows != 0 && s.rowsCoded < s.headerRows;
    return kRowFinished | (shortPage ? kRowConcealed : 0);
  }
  // Consuming the rest without producing rows lets the input run out, after which the empty-input
  // branch reports the finish.
  if (s.headerRows != 0 && s.rowsCoded >= s.headerRows) {
    call->consumed = call->inLen;  // whatever follows the last row is not image data
    return 0;
  }
  if (call->outCap < s.rowBytes) return kRowFatal;
  const std::uint32_t total = s.PlaneBytes();
  std::uint8_t* planes = s.planeBuffer.data();
  std::uint32_t i = 0;
  while (s.filled < total && i < call->inLen) {
    const std::uint8_t b = call->in[i];
    // Bytes below the mark stand for themselves; from the mark up, the low six bits are a count
    // for the byte that follows.
    if (b < kRunMark) {
      planes[s.filled++] = b;
      ++i;
      continue;
    }
    // The mark itself stays unconsumed, so it must be offered again together with its value byte.
    if (i + 1 >= call->inLen) break;  // the run's byte is in the next piece
    // A run may cross from one plane into the next but not into the next row. With 214 of 216
    // bytes filled, a run of 5 writes 2 and the other 3 are dropped. A count of 0 writes nothing
    // yet still uses two bytes.
    const std::uint32_t n = std::min<std::uint32_t>(b & 0x3F, total - s.filled);
    std::memset(planes + s.filled, call->in[i + 1], n);
    s.filled += n;
    i += 2;
  }
  call->consumed = i;
  if (s.filled < total) return 0;
  s.filled = 0;
  if (s.planes == 1) {
    // Inverts back to 1 as black and leaves out the line padding. The mask that follows keeps the
    // top width % 8 bits of the last byte: for a width of 12 it is 0xF0.
    for (std::uint32_t k = 0; k < s.rowBytes; ++k) call->out[k] = static_cast<std::uint8_t>(~planes[k]);
    // Bits past the width are no pixels, whatever the writer put there.
    if (s.width % 8) call->out[s.rowBytes - 1] &= static_cast<std::uint8_t>(0xFF00 >> (s.width % 8));
  } else {
    JoinPlanes(planes, s.width, s.bytesPerLine, call->out);
  }
  call->produced = s.rowBytes;
  ++s.rowsCoded;
  std::uint32_t flags = kRowProduced | kRowComplete;
  // With a known length the end is reported along with the last row, without waiting for empty
  // input.
  if (s.headerRows != 0 && s.rowsCoded == s.headerRows) flags |= kRowEndOfPage;
  return flags;
}

void CloseDecoder(void* state) { delete State(state); }

}  // namespace

// The decoder has no options entry because its geometry comes from the file's header, so
// ReadHeader must succeed before rows are sized or decoded.
const CodecOps kPcxCodec{
    .encoder = {.open = OpenEncoder,
                .options = EncoderOptions,
                .header = WriteHeader,
                .rowSizes = EncoderRowSizes,
                .row = EncodeRow},
    .encoderClose = CloseEncoder,
    .decoder = {.open = OpenDecoder, .header = ReadHeader, .rowSizes = DecoderRowSizes, .row = DecodeRow},
    .decoderClose = CloseDecoder,
};

}  // namespace codecbox
