// X_THUMB: a page reduced to a thumbnail `parameter 0` pixels wide (0 means
// 150; a narrower page keeps its width), its height in proportion to the
// page as printed (the resolutions' ratio), by pixel mixing. Bi-level pages
// come out as 8-bit grey, grey and colour pages keep their depth. The
// resolution labels stay.
#include <algorithm>
#include <cmath>

#include "platform/imageproc/scale_area.h"
#include "platform/imageproc/scale_stages.h"

namespace imageproc {
namespace {

constexpr DWORD kDefaultWidth = 150;

class Thumb : public AreaScale {
 public:
  explicit Thumb(DWORD width) : width_(width ? width : kDefaultWidth) {}

 private:
  bool Shape(const IpTraits& in, ScaleShape* shape) override {
    LONG width = in.pixels > static_cast<LONG>(std::min<DWORD>(width_, 0x7FFFFFFF)) ? static_cast<LONG>(width_)
                                                                                     : in.pixels;
    double across = static_cast<double>(width) / in.pixels;
    double aspect = in.x_resolution > 0 && in.y_resolution > 0
                        ? static_cast<double>(in.x_resolution) / in.y_resolution
                        : 1.0;
    double down = std::ldexp(across * aspect, 24);
    if (!(down >= 1.0 && down < 4294967295.0)) return false;
    shape->out_pixels = width;
    shape->vertical = static_cast<DWORD>(std::lround(down));
    if (in.bits == 1) shape->out_bits = 8;
    return true;
  }
  DWORD width_;
};

}  // namespace

std::unique_ptr<Stage> MakeThumb(const IpStep& step) { return std::make_unique<Thumb>(step.params[0]); }

}  // namespace imageproc
