// One entry per coding number. Numbers 11 and 14 are empty, and so is every
// number past the table: a page in such a coding is refused.
#include "devsupport/codecbox/codings.h"

namespace codecbox {
namespace {

const CodecOps kEmptyCodec{};

const CodecOps* const kCodecTable[kCodingCount] = {
    &kRawRowsCodec,  // 0 raw bilevel rows
    &kRawRowsCodec,  // 1 raw grey rows
    &kFaxMhCodec,    // 2 MH
    &kFaxMrCodec,    // 3 MR
    &kFaxMmrCodec,   // 4 MMR
    &kRawRowsCodec,  // 5 raw colour rows
    &kRawRowsCodec,  // 6 raw subsampled colour rows
    &kJpegCodec,     // 7 baseline JPEG
    &kBlocksCodec,   // 8 blocks
    &kBlocksCodec,   // 9 blocks
    &kPcxCodec,      // 10 PCX
    &kEmptyCodec,    // 11
    &kTiffCodec,     // 12 TIFF (written only)
    &kBmpCodec,      // 13 BMP
    &kEmptyCodec,    // 14
};

}  // namespace

const CodecOps* CodecFor(std::uint8_t coding) {
  return coding < kCodingCount ? kCodecTable[coding] : nullptr;
}

}  // namespace codecbox
