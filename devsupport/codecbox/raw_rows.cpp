// Raw rows (codings 0, 1, 5, 6) and blocks (8, 9): the data is copied. Blocks
// are re-cut into 1000-byte pieces by gathering on input and staging on output.
#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/codings.h"

namespace codecbox {

constexpr std::uint32_t kBlockBytes = 1000;

std::uint32_t CopyRow(void*, CodecCall* call) {
  if (call->inLen == 0) return kRowFinished;
  const std::uint32_t n = std::min(call->inLen, call->outCap);
  std::memcpy(call->out, call->in, n);
  call->consumed = n;
  call->produced = n;
  return kRowProduced | kRowComplete;
}

namespace {

bool OpenStateless(CodecInfo* info) {
  *info = CodecInfo{};
  return true;
}
bool OpenBlockEncoder(CodecInfo* info) {
  *info = CodecInfo{};
  info->wantsStaging = true;
  return true;
}
bool OpenBlockDecoder(CodecInfo* info) {
  *info = CodecInfo{};
  info->wantsGathering = true;
  return true;
}
void BlockRowSizes(void*, RowSizes* sizes) {
  sizes->decoderInput = kBlockBytes;
  sizes->encoderOutput = kBlockBytes;
}

}  // namespace

const CodecOps kRawRowsCodec{
    .encoder = {.open = OpenStateless, .row = CopyRow},
    .decoder = {.open = OpenStateless, .row = CopyRow},
};

const CodecOps kBlocksCodec{
    .encoder = {.open = OpenBlockEncoder, .rowSizes = BlockRowSizes, .row = CopyRow},
    .decoder = {.open = OpenBlockDecoder, .rowSizes = BlockRowSizes, .row = CopyRow},
};

}  // namespace codecbox
