// How a coding plugs into the converter.
//
// Each coding number has one CodecOps entry in the codec table (codec_table.cpp):
// an encoder half and a decoder half, each with the operations open, options,
// header, row sizes, row and close. A coding provides its entry as a constant of
// its own file and is named in the table; an empty header operation means the
// coding has no page header, an empty options or row-sizes operation is
// skipped, and a coding whose row operation is empty cannot be used on that
// side (a page that asks for it is refused as fatal).
//
// The contract, per page:
//   open      fills CodecInfo (state, header size hint, gathering / staging wish);
//             false when the state cannot be made. Stateless codings leave the
//             state null.
//   options   called once at page set-up with the settings below, after the
//             decoder's header has been read and before the encoder's header.
//   header    decoder: parse the page header from call.in/inLen, set consumed and
//             the geometry fields; encoder: write the header into out/outCap
//             from the geometry fields, set produced.
//             Returns 0, kCodecWarning or kCodecHeaderBad. A decoder whose
//             header goes on past the input given returns kCodecHeaderMore
//             with the bytes it has taken as consumed; it is called again with
//             the input that follows them (and more of it once it took none).
//   rowSizes  decoder: bytes of contiguous input one row call may need, and
//             when its rows are laid out otherwise than the page's depth and
//             width say (packed subsampled rows), their length and the image
//             rows each holds; encoder: bytes of output room one row call may
//             need.
//   row       decoder: decode from in/inLen into out/outCap (the row buffer, or
//             when the output is raw rows the output record itself: nothing
//             past outCap); encoder: encode the row in in/inLen into
//             out/outCap.
//             inLen 0 (in null) asks the codec to finish the page.
//             Returns the kRow... flags below; set consumed and produced. A
//             decoder's produced is the length of its row (0 counts as a whole
//             row); without scaling, the encoder gets the row at that length.
//             A decoder that said at open it takes runs of rows may be given
//             room for `rowRun` whole rows one after another; it delivers as
//             many as it can and says how many in `rowRun` (produced their
//             bytes together, kRowBlank / kRowHasBlack the last one's). An
//             encoder that takes runs of rows may be given `rowRun` whole
//             rows in in/inLen; it encodes as many as the output room surely
//             holds (at least one) and says how many in `rowRun`.
//   close     frees the state; the encoder may add header patches.
//
// Every row buffer the session hands a codec has kRowSlack bytes of room past
// its nominal size, so run scanners may read a little past the end. Rows in
// the caller's records have none: codecs copy a row before such reads.
#pragma once

#include <cstdint>

#include "devsupport/codecbox/image_stream_record.h"

namespace codecbox {

constexpr std::uint32_t kRowSlack = 12;

// Row operation flags.
constexpr std::uint32_t kRowEnd = 0x01;          // with kRowDone: nothing more on this page
constexpr std::uint32_t kRowDone = 0x02;         // decoder: end of coded data; encoder: finished
constexpr std::uint32_t kRowFinished = kRowEnd | kRowDone;
constexpr std::uint32_t kRowProduced = 0x04;     // decoder: a row was produced; encoder: the row was taken
constexpr std::uint32_t kRowComplete = 0x08;     // the row is complete / a coded row was completed
constexpr std::uint32_t kRowBlank = 0x10;        // decoder only (fax)
constexpr std::uint32_t kRowHasBlack = 0x20;     // decoder only (fax)
constexpr std::uint32_t kRowEndOfPage = 0x40;    // the end of the page was found in the data
constexpr std::uint32_t kRowConcealed = 0x80;    // a data error was met and concealed
constexpr std::uint32_t kRowFatal = 0x100;

// Header operation results.
constexpr std::uint32_t kCodecWarning = 0x80;
constexpr std::uint32_t kCodecHeaderBad = 0x100;
constexpr std::uint32_t kCodecHeaderMore = 0x200;

struct CodecInfo {
  void* state = nullptr;
  std::uint32_t headerSizeHint = 0;
  bool wantsGathering = false;  // decoder: needs its input contiguous
  bool wantsStaging = false;    // encoder: needs its own output buffer
  bool takesRowRuns = false;    // row calls may carry several rows (CodecCall::rows)
};

struct CodecCall {
  const std::uint8_t* in = nullptr;
  std::uint32_t inLen = 0;
  std::uint32_t consumed = 0;
  std::uint8_t* out = nullptr;
  std::uint32_t outCap = 0;
  std::uint32_t produced = 0;
  std::uint32_t rowRun = 1;  // row calls of codecs that take runs of rows: see above
  // Header calls: returned by a decoder, given to an encoder.
  std::uint8_t colourKind = 0;
  std::uint32_t rows = 0;
  std::uint16_t width = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t xRes = 0;  // 16.16 dpi
  std::uint32_t yRes = 0;
};

struct RowSizes {
  std::uint32_t decoderInput = 0;
  std::uint32_t decoderOutput = 0;    // 0: the page's row bytes
  std::uint32_t imageRowsPerRow = 1;  // 2 for packed 4:2:0 rows
  std::uint32_t encoderOutput = 0;
};

// What a codec may read of its session at page set-up.
struct CodecSettings {
  PageFormatRecord input;
  PageFormatRecord output;
  std::uint8_t colourKind = 0;
  std::uint32_t inputRowBytes = 0;
  std::uint32_t outputRowBytes = 0;
  std::uint32_t minRowBits = 0;
  std::uint8_t qFactor = 50;
  std::uint8_t alreadySubsampled = 0;
  std::uint8_t alwaysEOB = 0;
  std::uint32_t passThru = 0;
};

struct HeaderPatch {
  std::uint32_t offset = 0;  // from the start of the encoded output
  std::uint8_t size = 0;     // 1 to 4 bytes
  std::uint32_t value = 0;   // written little-endian unless the coding says otherwise
};

constexpr int kMaxHeaderPatches = 5;

struct HeaderPatchList {
  HeaderPatch entries[kMaxHeaderPatches];
  int count = 0;
  void Add(std::uint32_t offset, std::uint8_t size, std::uint32_t value) {
    if (count < kMaxHeaderPatches) entries[count++] = {offset, size, value};
  }
};

struct CodecHalf {
  bool (*open)(CodecInfo* info) = nullptr;
  void (*options)(void* state, const CodecSettings& settings) = nullptr;
  std::uint32_t (*header)(void* state, CodecCall* call) = nullptr;
  void (*rowSizes)(void* state, RowSizes* sizes) = nullptr;
  std::uint32_t (*row)(void* state, CodecCall* call) = nullptr;
};

struct CodecOps {
  CodecHalf encoder;
  void (*encoderClose)(void* state, HeaderPatchList* patches) = nullptr;  // patches may be null
  CodecHalf decoder;
  void (*decoderClose)(void* state) = nullptr;
};

// The table entry of a coding number, or null for a number outside the table.
const CodecOps* CodecFor(std::uint8_t coding);

}  // namespace codecbox
