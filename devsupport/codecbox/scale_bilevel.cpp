// Smoothing bilevel scaling: each row is scaled with the rows above and below
// it in view, so it comes out one row late; the converter's flush row brings
// out the last one.
#include <algorithm>
#include <cstring>
#include <vector>

#include "devsupport/codecbox/bilevel_rows.h"
#include "devsupport/codecbox/bilevel_tables.h"
#include "devsupport/codecbox/scaler_kinds.h"

namespace codecbox {
namespace {

constexpr std::uint32_t kOneAndHalf = 0x18000;
constexpr std::uint32_t kTwoRowPatternAbove = 0x13333;  // 1.2

class SmoothingBilevelScaler final : public Scaler {
 public:
  SmoothingBilevelScaler(std::uint32_t width, std::uint32_t h, std::uint32_t v, std::uint32_t outRowBytes)
      : width_(width), inBytes_((width + 7) / 8), outRowBytes_(outRowBytes), v_(v), count_(v) {
    for (auto& r : rows_) r.assign(inBytes_ + 4, 0);
    // Above 1.5 the pattern stage works at 1.5 and a stretch does the rest.
    firstH_ = h > kOneAndHalf ? kOneAndHalf : h;
    const std::uint32_t firstBits = ScaledBits(width, firstH_);
    if (h > kOneAndHalf) {
      // h / 1.5 in 16.16: 3.0 (0x30000) leaves 2.0 (0x20000) for the second stage. The product
      // needs 64 bits once h reaches 256.0.
      const std::uint32_t rest = static_cast<std::uint32_t>((static_cast<std::uint64_t>(h) * 256) / 384);
      second_ = std::make_unique<BilevelResizer>(firstBits, rest);
    } else if (h < kScaleOne) {
      shrink_ = std::make_unique<BilevelResizer>(width, h);
    }
    // Finish copies outRowBytes_ bytes from a stage row when there is no second stage, so the row
    // must be that long even if the pattern fills less.
    stageBytes_ = std::max(outRowBytes_, (firstBits + 7) / 8) + 4;
    for (auto& s : stage_) s.assign(stageBytes_, 0);
  }

  std::uint32_t FlushRows() const override { return 1; }

  std::uint32_t Row(const std::uint8_t* in, std::uint8_t inFlags, std::uint8_t* const* out,
                    std::uint8_t* outFlags) override {
    // The slot after the newest holds the oldest row and is overwritten. With ring_ now 2, next is
    // slot 2, cur slot 1 and prev slot 0.
    ring_ = (ring_ + 1) % 3;
    std::uint8_t* next = rows_[ring_].data();
    std::memcpy(next, in, inBytes_);
    ClearPadding(next);
    flags_[ring_] = inFlags;
    const unsigned curSlot = (ring_ + 2) % 3, prevSlot = (ring_ + 1) % 3;
    // Returning before count_.Next() keeps the fraction in step with the row being scaled: the
    // first call only stores, and the flush call counts for the last row.
    if (seen_++ == 0) return 0;  // one row of delay
    const std::uint8_t* cur = rows_[curSlot].data();
    // The first row's row above is white.
    const std::uint8_t* prev = seen_ == 2 ? white() : rows_[prevSlot].data();
    const std::uint8_t curFlags = flags_[curSlot];
    const std::uint32_t n = count_.Next();
    if (v_ >= kScaleOne) return Enlarge(prev, cur, next, curFlags, n, out, outFlags);
    return Reduce(prev, cur, next, n, out, outFlags);
  }

 private:
  const std::uint8_t* white() {
    if (white_.empty()) white_.assign(inBytes_ + 4, 0);
    return white_.data();
  }

  // CopyRow moves whole bytes, so stray bits past the width could come out as black pixels. Width
  // 11 keeps the top 3 bits of the second byte, mask 0xE0.
  void ClearPadding(std::uint8_t* row) const {
    if (width_ & 7) row[inBytes_ - 1] &= static_cast<std::uint8_t>(0xFF00 >> (width_ & 7));
  }

  std::uint32_t Enlarge(const std::uint8_t* prev, const std::uint8_t* cur, const std::uint8_t* next,
                        std::uint8_t curFlags, std::uint32_t n, std::uint8_t* const* out, std::uint8_t* outFlags) {
    if (n == 0) return 0;
    for (std::uint32_t i = 0; i < n; ++i) outFlags[i] = curFlags;
    if (curFlags & kScaleRowBlank) {
      for (std::uint32_t i = 0; i < n; ++i) std::memset(out[i], 0, outRowBytes_);
      return n;
    }
    std::uint32_t filled = 1;
    if (firstH_ > kScaleOne) {
      // At 1.1 a doubled row is one pattern row repeated; at 1.5 it is both rows of the two-row
      // pattern. For n of 4 or more the third pattern row is repeated.
      const unsigned rowsOfPattern = n == 1 ? 1 : n == 2 ? (v_ > kTwoRowPatternAbove ? 2 : 1) : 3;
      Smooth(prev, cur, next, rowsOfPattern);
      for (unsigned r = 0; r < rowsOfPattern; ++r) Finish(stage_[r].data(), out[r]);
      filled = rowsOfPattern;
    } else if (firstH_ == kScaleOne) {
      CopyRow(cur, out[0]);
    } else {
      shrink_->Resize(cur, out[0], outRowBytes_);
    }
    // Rows past the filled ones repeat the last filled row.
    for (std::uint32_t i = filled; i < n; ++i) std::memcpy(out[i], out[filled - 1], outRowBytes_);
    return n;
  }

  std::uint32_t Reduce(const std::uint8_t* prev, const std::uint8_t* cur, std::uint8_t* next, std::uint32_t n,
                       std::uint8_t* const* out, std::uint8_t* outFlags) {
    if (n == 0) {
      // The row is dropped; thin dark lines in it survive in the next row.
      const BilevelTables& t = Tables();
      // next stays in the ring and is cur on the following call, so bits merged here reach the
      // output then, or pass on through further dropped rows. At v = 0.5 the counts run 0, 1, 0,
      // 1: the first row folds into the second.
      for (std::uint32_t i = 0; i < inBytes_; ++i) next[i] |= cur[i] & t.merge[cur[i]];
      return 0;
    }
    if (firstH_ > kScaleOne) {
      Smooth(prev, cur, next, 1);
      Finish(stage_[0].data(), out[0]);
    } else if (firstH_ == kScaleOne) {
      CopyRow(cur, out[0]);
    } else {
      shrink_->Resize(cur, out[0], outRowBytes_);
    }
    for (std::uint32_t i = 1; i < n; ++i) std::memcpy(out[i], out[0], outRowBytes_);
    // Flags are not passed on: a row flagged blank may have taken in dark pixels from a dropped
    // one.
    for (std::uint32_t i = 0; i < n; ++i) outFlags[i] = 0;
    return n;
  }

  void CopyRow(const std::uint8_t* cur, std::uint8_t* out) const {
    const std::uint32_t k = std::min(inBytes_, outRowBytes_);
    std::memcpy(out, cur, k);
    std::memset(out + k, 0, outRowBytes_ - k);
  }

  // The pattern stage's row into the output row, through the second stage.
  void Finish(const std::uint8_t* staged, std::uint8_t* out) {
    if (second_) {
      second_->Resize(staged, out, outRowBytes_);
    } else {
      std::memcpy(out, staged, outRowBytes_);
    }
  }

  // Columns off either end read as white, so Four can ask for x - 1 at column 0, hence the signed
  // x, and for columns past the width.
  static unsigned Pixel(const std::uint8_t* row, std::int64_t x, std::uint32_t width) {
    if (x < 0 || x >= static_cast<std::int64_t>(width)) return 0;
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  unsigned Four(const std::uint8_t* row, std::uint32_t x) const {
    return (Pixel(row, static_cast<std::int64_t>(x) - 1, width_) << 3) | (Pixel(row, x, width_) << 2) |
           (Pixel(row, x + 1, width_) << 1) | Pixel(row, x + 2, width_);
  }

  // Pairs of pixels of the current row become 2 or 3 pixels in each of `rows`
  // stage rows, 3 from the pattern tables.
  void Smooth(const std::uint8_t* prev, const std::uint8_t* cur, const std::uint8_t* next, unsigned rows) {
    const BilevelTables& t = Tables();
    for (unsigned r = 0; r < rows; ++r) std::memset(stage_[r].data(), 0, stageBytes_);
    BitWriter w0(stage_[0].data(), stageBytes_ * 8), w1(stage_[1].data(), stageBytes_ * 8),
        w2(stage_[2].data(), stageBytes_ * 8);
    BitWriter* writers[3] = {&w0, &w1, &w2};
    // firstH_ is above 1.0 and at most 1.5 here, so k is 2 or 3 for a pair. The fraction carries
    // over: at 1.25 the pairs give 2, 3, 2, 3 pixels.
    const std::uint64_t step = 2ull * firstH_;
    std::uint64_t exact = 0;
    for (std::uint32_t x = 0; x < width_; x += 2) {
      // Sixteen white pixels with white on both sides only move the position on.
      if ((x & 15) == 0 && x + 16 <= width_ && cur[x >> 3] == 0 && cur[(x >> 3) + 1] == 0 &&
          Pixel(cur, static_cast<std::int64_t>(x) - 1, width_) == 0 && Pixel(cur, x + 16, width_) == 0) {
        const std::uint32_t before = static_cast<std::uint32_t>(exact >> 16);
        exact += 8 * step;
        const std::uint32_t k = static_cast<std::uint32_t>(exact >> 16) - before;
        for (unsigned r = 0; r < rows; ++r) writers[r]->Skip(k);
        // With the loop's own 2 this passes all 16 pixels; the 8 steps added above stand for their
        // 8 pairs, so later pixels keep their places.
        x += 14;
        continue;
      }
      const std::uint32_t before = static_cast<std::uint32_t>(exact >> 16);
      exact += step;
      const std::uint32_t k = static_cast<std::uint32_t>(exact >> 16) - before;
      const unsigned c4 = Four(cur, x);
      if (k == 2) {
        const std::uint32_t pair = ((c4 >> 1) & 3) << 14;
        for (unsigned r = 0; r < rows; ++r) writers[r]->Put(pair, 2);
        continue;
      }
      const unsigned index = PatternIndex(Four(prev, x), c4, Four(next, x));
      unsigned triples[3];
      if (rows == 1) {
        triples[0] = t.pattern3[index] & 7;
      } else if (rows == 2) {
        triples[0] = t.pattern2[index] & 7;
        triples[1] = (t.pattern2[index] >> 3) & 7;
      } else {
        // The low three bits of a pattern3 entry are the middle row, which also serves alone when
        // one row is wanted; bits 3 to 5 are the row above it, bits 6 to 8 the one below.
        triples[0] = (t.pattern3[index] >> 3) & 7;
        triples[1] = t.pattern3[index] & 7;
        triples[2] = (t.pattern3[index] >> 6) & 7;
      }
      for (unsigned r = 0; r < rows; ++r) writers[r]->Put(triples[r] << 13, 3);
    }
  }

  std::uint32_t width_;
  std::uint32_t inBytes_;
  std::uint32_t outRowBytes_;
  std::uint32_t v_;
  std::uint32_t firstH_ = kScaleOne;
  VerticalCount count_;
  std::vector<std::uint8_t> rows_[3];
  std::uint8_t flags_[3] = {};
  unsigned ring_ = 0;
  std::uint64_t seen_ = 0;
  std::vector<std::uint8_t> white_;
  std::vector<std::uint8_t> stage_[3];
  std::uint32_t stageBytes_ = 0;
  // Set only for h above 1.5; when null, Finish copies the stage row as it is.
  std::unique_ptr<BilevelResizer> second_;
  std::unique_ptr<BilevelResizer> shrink_;
};

}  // namespace

std::unique_ptr<Scaler> CreateSmoothingBilevelScaler(std::uint32_t width, std::uint32_t h, std::uint32_t v,
                                                     std::uint32_t outRowBytes) {
  return std::make_unique<SmoothingBilevelScaler>(width, h, v, outRowBytes);
}

}  // namespace codecbox
