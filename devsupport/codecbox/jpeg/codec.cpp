// Baseline JPEG (7) in the codec table. Each session keeps its coder in its
// own codec state, so JPEG pages in several sessions of one process never
// share data.
#include <new>

#include "devsupport/codecbox/codings.h"
#include "devsupport/codecbox/jpeg/decoder.h"
#include "devsupport/codecbox/jpeg/encoder.h"

namespace codecbox {
namespace {

// The codec table passes the state as void*, so these casts recover the coder. Each one may be
// given only the state that its own Open function made.
JpegEncoder* Enc(void* s) { return static_cast<JpegEncoder*>(s); }
JpegDecoder* Dec(void* s) { return static_cast<JpegDecoder*>(s); }

// Memory running out comes back as false with a null state, not as an exception. The info is reset
// first, so a field not set here keeps its default.
bool OpenEncoder(CodecInfo* info) {
  *info = CodecInfo{};
  info->state = new (std::nothrow) JpegEncoder;
  info->headerSizeHint = 2000;
  info->wantsStaging = true;
  return info->state != nullptr;
}

void EncoderOptions(void* state, const CodecSettings& s) {
  // In both option bytes bit 1 belongs to the encoder and bit 0 to the decoder: a value of 2 turns
  // the option on for the encoder alone, 3 for both.
  Enc(state)->SetOptions(s.qFactor, (s.alreadySubsampled & 2) != 0, (s.alwaysEOB & 2) != 0);
}

std::uint32_t WriteHeader(void* state, CodecCall* call) {
  std::size_t produced = 0;
  const std::uint32_t f =
      Enc(state)->WriteHeader(call->width, call->rows, call->bitsPerPixel, call->xRes, call->yRes, call->out,
                              call->outCap, &produced);
  call->produced = static_cast<std::uint32_t>(produced);
  return f;
}

void EncoderRowSizes(void*, RowSizes* sizes) { sizes->encoderOutput = JpegEncoder::kOutputRoom; }

std::uint32_t EncodeRow(void* state, CodecCall* call) {
  std::size_t consumed = 0, produced = 0;
  // A null input goes on with length 0, whatever inLen holds.
  const std::uint32_t f =
      Enc(state)->EncodeRow(call->in, call->in ? call->inLen : 0, call->out, call->outCap, &consumed, &produced);
  call->consumed = static_cast<std::uint32_t>(consumed);
  call->produced = static_cast<std::uint32_t>(produced);
  return f;
}

void CloseEncoder(void* state, HeaderPatchList* patches) {
  JpegEncoder* e = Enc(state);
  // The row count lives in the encoder, so the patch has to be made before the delete below.
  if (patches && e->HeightOpen()) {
    // The frame header's height is big-endian; patches are written
    // least significant byte first.
    const std::uint32_t rows = e->RowsCounted() & 0xFFFF;
    // For 2200 rows, 0x0898, the swapped value is 0x9808. Written least significant byte first it
    // gives 08 98, the big-endian height.
    patches->Add(JpegEncoder::kHeightPatchOffset, 2, ((rows & 0xFF) << 8) | (rows >> 8));
  }
  delete e;
}

bool OpenDecoder(CodecInfo* info) {
  *info = CodecInfo{};
  info->state = new (std::nothrow) JpegDecoder;
  info->headerSizeHint = JpegDecoder::kHeaderHint;
  info->wantsGathering = true;
  return info->state != nullptr;
}

void DecoderOptions(void* state, const CodecSettings& s) {
  Dec(state)->SetOptions((s.alreadySubsampled & 1) != 0, (s.alwaysEOB & 1) != 0);
}

std::uint32_t ParseHeader(void* state, CodecCall* call) {
  std::size_t consumed = 0;
  JpegHeaderInfo info;
  const std::uint32_t f = Dec(state)->ParseHeader(call->in, call->in ? call->inLen : 0, &consumed, &info);
  call->consumed = static_cast<std::uint32_t>(consumed);
  // On any nonzero result the caller gets the consumed count but no geometry, because the fields
  // below are filled only from a complete header.
  if (f) return f;
  call->colourKind = info.colourKind;
  call->rows = info.rows;
  call->width = static_cast<std::uint16_t>(info.width);
  call->bitsPerPixel = static_cast<std::uint16_t>(info.bitsPerPixel);
  call->xRes = info.xRes;
  call->yRes = info.yRes;
  return 0;
}

void DecoderRowSizes(void* state, RowSizes* sizes) {
  sizes->decoderInput = JpegDecoder::kInputNeed;
  sizes->decoderOutput = static_cast<std::uint32_t>(Dec(state)->OutputRowBytes());
  sizes->imageRowsPerRow = static_cast<std::uint32_t>(Dec(state)->ImageRowsPerRow());
}

std::uint32_t DecodeRow(void* state, CodecCall* call) {
  std::size_t consumed = 0, produced = 0;
  const std::uint32_t f =
      Dec(state)->DecodeRow(call->in, call->in ? call->inLen : 0, call->out, call->outCap, &consumed, &produced);
  call->consumed = static_cast<std::uint32_t>(consumed);
  call->produced = static_cast<std::uint32_t>(produced);
  return f;
}

void CloseDecoder(void* state) { delete Dec(state); }

// The entries are matched by position: open, options, header, row sizes, row. The header and row
// functions share one signature, so swapping them would still compile.
constexpr CodecOps MakeOps() {
  CodecOps ops;
  ops.encoder = {OpenEncoder, EncoderOptions, WriteHeader, EncoderRowSizes, EncodeRow};
  ops.encoderClose = CloseEncoder;
  ops.decoder = {OpenDecoder, DecoderOptions, ParseHeader, DecoderRowSizes, DecodeRow};
  ops.decoderClose = CloseDecoder;
  return ops;
}

}  // namespace

const CodecOps kJpegCodec = MakeOps();

}  // namespace codecbox
