// Gathering a stage's input into whole rows.
#include <algorithm>

#include "platform/imageproc/stage.h"

namespace imageproc {

namespace {
// Wider rows than any page the device handles (A3 at 600 dpi is 7016).
constexpr LONG kMaxPixels = 20000;
}  // namespace

bool RowTraitsUsable(const IpTraits& t) {
  if (t.pixels <= 0 || t.pixels > kMaxPixels) return false;
  return t.bits == 1 || t.bits == 4 || t.bits == 8 || t.bits == 24;
}

void RowStage::Begin(const IpTraits& in) {
  in_ = in;
  IpTraits out = in;
  usable_ = RowTraitsUsable(in) && Configure(in, &out);
  if (!usable_) {
    Fail(kIpEventFatal);
    return;
  }
  in_row_bytes_ = RowBytes(in);
  BeginNext(out);
}

void RowStage::Put(const std::uint8_t* bytes, std::size_t count, DWORD) {
  if (!usable_ || failed()) return;
  while (count) {
    if (partial_.empty() && count >= in_row_bytes_) {
      Row(bytes);
      bytes += in_row_bytes_;
      count -= in_row_bytes_;
      continue;
    }
    std::size_t take = std::min(count, in_row_bytes_ - partial_.size());
    partial_.insert(partial_.end(), bytes, bytes + take);
    bytes += take;
    count -= take;
    if (partial_.size() == in_row_bytes_) {
      Row(partial_.data());
      partial_.clear();
    }
  }
}

void RowStage::End() {
  if (usable_ && !failed()) {
    if (!partial_.empty()) {
      partial_.resize(in_row_bytes_, 0);
      Row(partial_.data());
      partial_.clear();
    }
    Finish();
  }
  EndNext();
}

}  // namespace imageproc
