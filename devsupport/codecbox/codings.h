// The codec table entries, one constant per coding, each defined in the file of
// its coding.
#pragma once

#include "devsupport/codecbox/codec_ops.h"

namespace codecbox {

extern const CodecOps kRawRowsCodec;  // 0, 1, 5, 6
extern const CodecOps kFaxMhCodec;    // 2
extern const CodecOps kFaxMrCodec;    // 3
extern const CodecOps kFaxMmrCodec;   // 4
extern const CodecOps kJpegCodec;     // 7
extern const CodecOps kBlocksCodec;   // 8, 9
extern const CodecOps kPcxCodec;      // 10
extern const CodecOps kTiffCodec;     // 12
extern const CodecOps kBmpCodec;      // 13

}  // namespace codecbox
