// X_SCALE: parameter 0 the horizontal and parameter 1 the vertical factor in
// 8.24 (0x1000000 is 1.0); parameter 2 bit 0 keeps thin black lines of
// bi-level pages (an output pixel is black wherever any black falls in it,
// else when black covers at least half of it). The pixel counts change, the
// resolution labels stay: a caller that stretches a 200 by 100 dpi fax page
// by 2 down the page labels it itself. A factor above 4.0 either way is
// refused: callers stretch by 2 at most (a fax page's resolutions, a print
// fitted to the paper, a copy's zoom shared by two steps, so two steps at
// 4.0 make the largest zoom of 1600%), and chained steps of larger factors
// turn a few rows into pages of billions of pixels.
#include "platform/imageproc/scale_area.h"
#include "platform/imageproc/scale_stages.h"

namespace imageproc {
namespace {

constexpr DWORD kMaxFactor = 4 * kScaleOne;

class Scale : public AreaScale {
 public:
  explicit Scale(const IpStep& step)
      : horizontal_(step.params[0]), vertical_(step.params[1]), thin_(step.params[2] & 1) {}

 private:
  bool Shape(const IpTraits& in, ScaleShape* shape) override {
    if (horizontal_ == 0 || horizontal_ > kMaxFactor || vertical_ > kMaxFactor) return false;
    std::uint64_t pixels = (static_cast<std::uint64_t>(in.pixels) * horizontal_ + kScaleOne / 2) / kScaleOne;
    if (pixels > 0x7FFFFFFF) return false;
    shape->out_pixels = pixels ? static_cast<LONG>(pixels) : 1;
    shape->vertical = vertical_;
    shape->keep_thin_black = thin_ && in.bits == 1;
    return true;
  }
  DWORD horizontal_, vertical_;
  bool thin_;
};

}  // namespace

std::unique_ptr<Stage> MakeScale(const IpStep& step) { return std::make_unique<Scale>(step); }

}  // namespace imageproc
