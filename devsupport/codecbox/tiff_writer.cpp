// TIFF coding (12), written only: one uncompressed strip after a fixed 212-byte
// header. Pages of open length get their sizes by header patches.
#include <algorithm>
#include <cstring>
#include <new>

#include "devsupport/codecbox/codings.h"
#include "platform/base/byte_order.h"

namespace codecbox {
namespace {

// The layout adds up to 212: the directory at 10 has a 2-byte count, 15 entries of 12 bytes and a
// 4-byte link, which ends at 196, and two 8-byte resolutions follow.
constexpr std::uint32_t kHeaderSize = 212;
constexpr std::uint32_t kIfdOffset = 10;
constexpr std::uint16_t kEntryCount = 15;
constexpr std::uint32_t kXResolutionAt = 196;
constexpr std::uint32_t kYResolutionAt = 204;
// Where the values of ImageLength, RowsPerStrip and StripByteCounts sit.
constexpr std::uint32_t kImageLengthAt = 44;
// Entry i, counted from 0, has its value at 12 + 12 * i + 8. RowsPerStrip is entry 8, hence 116,
// and StripByteCounts is entry 9, hence 128. Adding or moving an entry in WriteHeader shifts these
// offsets.
constexpr std::uint32_t kRowsPerStripAt = 116;
constexpr std::uint32_t kStripByteCountsAt = 128;

enum : std::uint16_t { kShort = 3, kLong = 4, kRational = 5 };

// Lives from Open to Close. A headerRows of 0 after the header is written means the page length
// was not known then.
struct TiffWriter {
  std::uint32_t headerRows = 0;
  std::uint32_t rowsWritten = 0;
  std::uint32_t width = 0;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t rowBytes = 0;
  bool headerWritten = false;
};

TiffWriter* State(void* s) { return static_cast<TiffWriter*>(s); }

bool Open(CodecInfo* info) {
  *info = CodecInfo{};
  auto* s = new (std::nothrow) TiffWriter;
  if (!s) return false;
  info->state = s;
  info->headerSizeHint = kHeaderSize;
  info->wantsStaging = true;
  return true;
}

void Options(void* state, const CodecSettings& settings) {
  TiffWriter& s = *State(state);
  s.width = settings.output.first.width;
  s.bitsPerPixel = settings.output.first.bitsPerPixel;
}

// Writes one directory entry with a count of 1 and moves p on to the next. A short value fills the
// first two of the four value bytes; for kRational the value is the file offset of the fraction.
void PutEntry(std::uint8_t*& p, std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
  lumaro::StoreLE16(p, tag);
  lumaro::StoreLE16(p + 2, type);
  lumaro::StoreLE32(p + 4, 1);
  if (type == kShort) {
    lumaro::StoreLE16(p + 8, static_cast<std::uint16_t>(value));
    lumaro::StoreLE16(p + 10, 0);
  } else {
    lumaro::StoreLE32(p + 8, value);
  }
  p += 12;
}

// Both checks come before any state changes, so a refused header leaves headerWritten as it was
// and Close does not patch a header that was never produced.
std::uint32_t WriteHeader(void* state, CodecCall* call) {
  TiffWriter& s = *State(state);
  // One sample per pixel is all this file describes: deeper pages would be
  // written as something they are not.
  if (call->bitsPerPixel != 1 && call->bitsPerPixel != 8) return kCodecHeaderBad;
  if (call->outCap < kHeaderSize) return kCodecHeaderBad;
  s.width = call->width;
  s.bitsPerPixel = call->bitsPerPixel;
  // Bilevel rows are rounded up to whole bytes: 1728 pixels take 216 bytes, 1729 take 217.
  s.rowBytes = s.bitsPerPixel == 1 ? (s.width + 7) / 8 : s.width;
  s.headerRows = call->rows;
  s.headerWritten = true;
  const bool bilevel = s.bitsPerPixel == 1;
  std::uint8_t* h = call->out;
  std::memset(h, 0, kHeaderSize);
  h[0] = h[1] = 'I';
  lumaro::StoreLE16(h + 2, 42);
  lumaro::StoreLE32(h + 4, kIfdOffset);
  lumaro::StoreLE16(h + kIfdOffset, kEntryCount);
  std::uint8_t* p = h + kIfdOffset + 2;
  // TIFF wants the entries in ascending tag order, and the patch offsets above rely on this same
  // order.
  PutEntry(p, 254, kLong, 0);                                   // NewSubfileType
  PutEntry(p, 256, kShort, s.width);                            // ImageWidth
  PutEntry(p, 257, kLong, s.headerRows);                        // ImageLength
  PutEntry(p, 258, kShort, s.bitsPerPixel);                     // BitsPerSample
  PutEntry(p, 259, kShort, 1);                                  // Compression: none
  PutEntry(p, 262, kShort, bilevel ? 0 : 1);                    // Photometric: 1 is black / 0 is black
  PutEntry(p, 273, kLong, kHeaderSize);                         // StripOffsets
  PutEntry(p, 277, kShort, 1);                                  // SamplesPerPixel
  PutEntry(p, 278, kLong, s.headerRows);                        // RowsPerStrip
  PutEntry(p, 279, kLong, s.rowBytes * s.headerRows);           // StripByteCounts
  PutEntry(p, 280, kShort, 0);                                  // MinSampleValue
  PutEntry(p, 281, kShort, bilevel ? 1 : 255);                  // MaxSampleValue
  PutEntry(p, 282, kRational, kXResolutionAt);                  // XResolution
  PutEntry(p, 283, kRational, kYResolutionAt);                  // YResolution
  PutEntry(p, 296, kShort, 2);                                  // ResolutionUnit: inch
  lumaro::StoreLE32(p, 0);                                      // no next directory
  lumaro::StoreLE32(h + kXResolutionAt, call->xRes);
  // The resolutions are 16.16 fixed point, so a denominator of 0x10000 makes an exact fraction:
  // 0x012C0000 / 0x10000 is 300.
  lumaro::StoreLE32(h + kXResolutionAt + 4, 0x10000);
  lumaro::StoreLE32(h + kYResolutionAt, call->yRes);
  lumaro::StoreLE32(h + kYResolutionAt + 4, 0x10000);
  call->produced = kHeaderSize;
  return 0;
}

// Rows are copied uncompressed, so both sizes are the packed row. They are 0 until WriteHeader has
// set rowBytes.
void EncoderRowSizes(void* state, RowSizes* sizes) {
  const TiffWriter& s = *State(state);
  sizes->decoderInput = s.rowBytes;
  sizes->encoderOutput = s.rowBytes;
}

// Takes one row per call and puts out exactly rowBytes: a short row is filled up with zeros, a
// long one is cut. Empty input writes nothing and does not count as a row.
std::uint32_t EncodeRow(void* state, CodecCall* call) {
  TiffWriter& s = *State(state);
  if (call->inLen == 0) return kRowFinished;
  if (call->outCap < s.rowBytes) return kRowFatal;
  const std::uint32_t n = std::min(call->inLen, s.rowBytes);
  std::memcpy(call->out, call->in, n);
  std::memset(call->out + n, 0, s.rowBytes - n);
  // The whole input is consumed even when the row was cut, so the surplus is not taken for the
  // start of the next row.
  call->consumed = call->inLen;
  call->produced = s.rowBytes;
  ++s.rowsWritten;
  return kRowProduced | kRowComplete;
}

// With an open page length the header holds 0 in three fields, which are patched from the rows
// counted: 1100 rows of 216 bytes give a strip of 237600 bytes. The state is freed whether or not
// patches are wanted.
void Close(void* state, HeaderPatchList* patches) {
  TiffWriter* s = State(state);
  if (patches && s->headerWritten && s->headerRows == 0) {
    patches->Add(kImageLengthAt, 4, s->rowsWritten);
    patches->Add(kRowsPerStripAt, 4, s->rowsWritten);
    patches->Add(kStripByteCountsAt, 4, s->rowBytes * s->rowsWritten);
  }
  delete s;
}

}  // namespace

// TIFF cannot be read: the decoder half is empty, so such pages are refused.
const CodecOps kTiffCodec{
    .encoder = {.open = Open, .options = Options, .header = WriteHeader, .rowSizes = EncoderRowSizes, .row = EncodeRow},
    .encoderClose = Close,
    .decoder = {},
    .decoderClose = nullptr,
};

}  // namespace codecbox
