// Page set-up: output geometry, scale factors, row buffers, the scaler and the
// pass-through decision, once the input geometry is known.
#include <algorithm>

#include "devsupport/codecbox/codings.h"
#include "devsupport/codecbox/session.h"

namespace codecbox {
namespace {

constexpr std::uint32_t kOne = 0x10000;
// Standard fax resolution is accepted from 97 to 100 dpi and brought to 196.
constexpr std::uint32_t kStdFaxLow = 0x610000;
constexpr std::uint32_t kStdFaxHigh = 0x640000;
constexpr std::uint32_t kFineFax = 0xC40000;
constexpr std::uint16_t kFaxWidth = 1728;
constexpr std::uint32_t kBlockRowBytes = 1000;
// Vertical factors are bounded: each input row needs (v / 65536) + 1 row buffers.
constexpr std::uint64_t kMaxVerticalScale = 32ull * kOne;
constexpr std::uint64_t kMinVerticalScale = kOne / 32;

std::uint8_t ColourKindFor(const CvtSession& s) {
  const auto bpp = s.inFormat.first.bitsPerPixel;
  switch (s.inFormat.coding) {
    case kCodingRawBilevel:
    case kCodingFaxMH:
    case kCodingFaxMR:
    case kCodingFaxMMR:
      return kColourBilevel;
    case kCodingRawGrey:
      return kColourGrey;
    case kCodingRawColour:
      return kColourRgb;
    case kCodingRawSubsampled:
      return kColourYccSubsampled;
    case kCodingJpeg:
      if (bpp == 8) return kColourGrey;
      if (s.outFormat.coding == kCodingRawColour) return kColourRgb;
      if (s.alreadySubsampled != 0) return kColourYccSubsampled;
      return kColourYcc;
    case kCodingPcx:
    case kCodingTiff:
      return bpp == 1 ? kColourBilevel : bpp == 8 ? kColourGrey : kColourRgb;
    default:
      return kColourBilevel;
  }
}

bool ValidBitsPerPixel(std::uint32_t bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24; }

ScalerKind ScalerKindFor(std::uint32_t bpp) {
  if (bpp == 1) return ScalerKind::kSmoothingBilevel;
  // 4-bit rows are held one byte per pixel, so they scale as grey.
  if (bpp == 8 || bpp == 4) return ScalerKind::kGrey;
  return ScalerKind::kColour;
}

void ChooseOutputGeometry(CvtSession& s) {
  const PageGeometry& in = s.inFormat.first;
  PageFormatRecord& out = s.outFormat;
  const bool stdToFine = s.stdToFine != 0 && s.requestedWidth == 0 && s.requestedYRes == 0 &&
                         in.bitsPerPixel == 1 && in.width == kFaxWidth && in.yRes >= kStdFaxLow &&
                         in.yRes <= kStdFaxHigh;
  if (stdToFine) {
    out.first.width = out.second.width = kFaxWidth;
    out.first.yRes = out.second.yRes = kFineFax;
    return;
  }
  out.first.width = s.requestedWidth != 0 ? s.requestedWidth : in.width;
  out.second.width = s.requestedWidth != 0 ? s.requestedWidth : s.inFormat.second.width;
  out.first.yRes = s.requestedYRes != 0 ? s.requestedYRes : in.yRes;
  out.second.yRes = s.requestedYRes != 0 ? s.requestedYRes : s.inFormat.second.yRes;
}

// 16.16 factors, rounded; 64-bit so that wide pages and high resolutions do not
// overflow. False when the vertical factor cannot be computed or served.
bool ComputeScales(CvtSession& s) {
  const PageGeometry& in = s.inFormat.first;
  const PageGeometry& out = s.outFormat.first;
  s.hScale = static_cast<std::uint32_t>(((static_cast<std::uint64_t>(out.width) << 17) / in.width + 1) / 2);
  if (out.yRes == in.yRes) {
    s.vScale = kOne;
    return true;
  }
  const std::uint32_t inYRes16 = in.yRes / 4096;
  if (inYRes16 == 0) return false;  // below 1/16 dpi: no factor can be formed
  const std::uint64_t v = ((static_cast<std::uint64_t>(out.yRes) * 32) / inYRes16 + 1) / 2;
  if (v > kMaxVerticalScale || v < kMinVerticalScale) return false;
  s.vScale = static_cast<std::uint32_t>(v);
  return true;
}

bool AllocateRows(CvtSession& s) {
  const std::uint32_t bpp = s.inFormat.first.bitsPerPixel;
  s.inRowBytes = HeldRowBytes(bpp, s.inFormat.first.width);
  s.outRowBytes = HeldRowBytes(bpp, s.outFormat.first.width);
  s.row.Reserve(s.inRowBytes);
  const bool scaling = s.hScale != kOne || s.vScale != kOne;
  if (scaling) {
    s.scaler = CreateScaler(ScalerKindFor(bpp), s.inFormat.first.width, s.hScale, s.vScale,
                            s.scaleFast != 0, s.outRowBytes);
    if (!s.scaler) return false;
    s.flushRows = s.scaler->FlushRows();
    const std::uint32_t n = MaxRowsPerInput(s.vScale);
    s.scaledRows.resize(n);
    s.scaledPtrs.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      s.scaledRows[i].Reserve(s.outRowBytes);
      s.scaledPtrs[i] = s.scaledRows[i].data();
    }
    s.scaledFlags.assign(n, 0);
  } else {
    s.scaledPtrs.assign(1, s.row.data());
    s.scaledFlags.assign(1, 0);
  }
  return true;
}

CodecSettings SettingsOf(const CvtSession& s) {
  CodecSettings c;
  c.input = s.inFormat;
  c.output = s.outFormat;
  c.colourKind = s.colourKind;
  c.inputRowBytes = s.inRowBytes;
  c.outputRowBytes = s.outRowBytes;
  c.minRowBits = s.minRowBits;
  c.qFactor = s.qFactor;
  c.alreadySubsampled = s.alreadySubsampled;
  c.alwaysEOB = s.alwaysEOB;
  c.passThru = static_cast<std::uint32_t>(s.passThru);
  return c;
}

// Block pages keep their input coding, so they are written by the block
// coder whatever the session was opened for; they carry no rows, so no header
// rows go above them either.
bool SetUpBlockPage(CvtSession& s) {
  if (s.encoder != &kBlocksCodec) {
    if (s.encoderOpen && s.encoder->encoderClose) s.encoder->encoderClose(s.encoderState, nullptr);
    s.encoderOpen = false;
    s.encoderState = nullptr;
    s.encoder = &kBlocksCodec;
    CodecInfo enc;
    if (!s.encoder->encoder.open(&enc)) return false;
    s.encoderState = enc.state;
    s.encoderOpen = true;
    s.staging = true;
    s.stage.Reserve(kBlockRowBytes);
  }
  s.headerRows = nullptr;
  s.colourKind = kColourBilevel;
  s.outFormat = s.inFormat;
  s.inRowBytes = s.outRowBytes = kBlockRowBytes;
  s.row.Reserve(kBlockRowBytes);
  s.scaledPtrs.assign(1, s.row.data());
  s.scaledFlags.assign(1, 0);
  return true;
}

}  // namespace

std::uint32_t HeldRowBytes(std::uint32_t bitsPerPixel, std::uint32_t width) {
  if (bitsPerPixel == 4) return width;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(bitsPerPixel) * width + 7) / 8);
}

void UseDecodedRowLayout(CvtSession& s, std::uint32_t rowBytes, std::uint32_t imageRowsPerRow) {
  s.imageRowsPerRow = std::max(imageRowsPerRow, 1u);
  if (rowBytes <= s.inRowBytes) return;
  s.inRowBytes = rowBytes;
  s.row.Reserve(rowBytes);
  if (!s.scaler) {
    s.outRowBytes = rowBytes;
    s.scaledPtrs.assign(1, s.row.data());
  }
}

bool SetUpPage(CvtSession& s) {
  const std::uint8_t inCoding = s.inFormat.coding;
  if (inCoding == kCodingBlocks8 || inCoding == kCodingBlocks9) return SetUpBlockPage(s);
  const PageGeometry& in = s.inFormat.first;
  // The geometry comes from the device or a file: a width of 0 or an unknown
  // depth cannot be converted.
  if (in.width == 0 || !ValidBitsPerPixel(in.bitsPerPixel)) return false;
  s.colourKind = ColourKindFor(s);
  ChooseOutputGeometry(s);
  if (s.outFormat.first.width == 0) return false;
  if (!ComputeScales(s)) return false;

  PageFormatRecord& out = s.outFormat;
  const std::uint64_t rows = (static_cast<std::uint64_t>(in.rows) * s.vScale) >> 16;
  out.first.rows = out.second.rows = static_cast<std::uint32_t>(std::min<std::uint64_t>(rows, 0xFFFFFFFFu));
  const std::uint64_t xRes = ((static_cast<std::uint64_t>(in.xRes / 4096) * s.hScale) + 8) / 16;
  out.first.xRes = out.second.xRes = static_cast<std::uint32_t>(std::min<std::uint64_t>(xRes, 0xFFFFFFFFu));
  out.first.bitsPerPixel = out.second.bitsPerPixel = in.bitsPerPixel;
  out.carried = s.inFormat.carried;

  if (!AllocateRows(s)) return false;
  // Raw subsampled rows are packed 4:2:0: per pair of columns four Y samples
  // of two image rows, then Cb and Cr; an odd width has a last pair too.
  if (inCoding == kCodingRawSubsampled) UseDecodedRowLayout(s, 6 * ((in.width + 1u) / 2), 2);

  // Passed pages keep their own header, so any file passes as it is stored
  // (a BMP bottom-up or with a gap before its pixels).
  const bool keepPassThru = inCoding == out.coding && inCoding != kCodingFaxMH && inCoding != kCodingFaxMR &&
                            !s.scaler && s.headerRows == nullptr;
  if (keepPassThru && s.passThru != PassThru::kOff) {
    s.outFormat = s.inFormat;
  } else {
    s.passThru = PassThru::kOff;
  }

  const CodecSettings settings = SettingsOf(s);
  if (s.decoder->decoder.options) s.decoder->decoder.options(s.decoderState, settings);
  if (s.encoder->encoder.options) s.encoder->encoder.options(s.encoderState, settings);
  return true;
}

}  // namespace codecbox
