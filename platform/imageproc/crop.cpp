// X_CROP: cuts a page down to a window of it. Parameters: 0 pixels cut on
// the left, 1 pixels cut on the right, 2 rows cut at the top, 3 the most
// rows kept after those (0 keeps them all). A cut that leaves no pixel of
// a row refuses the page; one that leaves no row passes an empty page.
#include <algorithm>
#include <vector>

#include "platform/imageproc/pixel_stages.h"

namespace imageproc {
namespace {

class Crop : public RowStage {
 public:
  explicit Crop(const IpStep& step)
      : left_(step.params[0]), right_(step.params[1]), top_(step.params[2]), keep_(step.params[3]) {}

  bool Configure(const IpTraits& in, IpTraits* out) override {
    // Grey and colour rows are cut by whole pixels; bi-level rows by bits.
    if (in.bits != 1 && in.bits != 8 && in.bits != 24) return false;
    DWORD width = static_cast<DWORD>(in.pixels);
    if (left_ >= width || right_ >= width - left_) return false;
    out->pixels = static_cast<LONG>(width - left_ - right_);
    if (in.rows >= 0) {
      DWORD rows = static_cast<DWORD>(in.rows) > top_ ? static_cast<DWORD>(in.rows) - top_ : 0;
      if (keep_) rows = std::min(rows, keep_);
      out->rows = static_cast<LONG>(rows);
    }
    row_.assign(RowBytes(*out), 0);
    return true;
  }

  void Row(const std::uint8_t* row) override {
    ++seen_;
    if (seen_ <= top_) return;
    if (keep_ && seen_ - top_ > keep_) return;
    if (in_.bits == 1) {
      std::fill(row_.begin(), row_.end(), 0);
      for (DWORD x = 0; x < static_cast<DWORD>(out_.pixels); ++x) {
        DWORD from = x + left_;
        if (row[from / 8] & (0x80 >> (from % 8))) row_[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
      return Emit(row_.data(), row_.size());
    }
    std::size_t bytes_per_pixel = static_cast<std::size_t>(in_.bits) / 8;
    Emit(row + left_ * bytes_per_pixel, row_.size());
  }

 private:
  DWORD left_, right_, top_, keep_;
  DWORD seen_ = 0;
  std::vector<std::uint8_t> row_;
};

}  // namespace

std::unique_ptr<Stage> MakeCrop(const IpStep& step) { return std::make_unique<Crop>(step); }

}  // namespace imageproc
