// Where the device-font text entry draws: text coordinates at the text
// resolution taken to the page's, distances along and below the baseline
// turned by the font's escapement (counter-clockwise tenths of a degree,
// rows running downwards), all in the caller's orientation; a landscape
// page then records the result turned as every drawing entry does.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/line_geometry.h"
#include "printing/render/bandmill/text_clip.h"

namespace bandmill {

class TextGeometry {
 public:
  TextGeometry(const PAGESTUFFtag& page, const std::uint16_t* textResolution, int escapement, std::int32_t x,
               std::int32_t y)
      : escapement_(((escapement % 3600) + 3600) % 3600),
        landscape_(page.landscape != 0),
        pageHeight_(page.pageExtentY) {
    textX_ = textResolution != nullptr && textResolution[0] != 0 ? textResolution[0] : page.resolutionX;
    textY_ = textResolution != nullptr && textResolution[1] != 0 ? textResolution[1] : page.resolutionY;
    pageX_ = page.resolutionX != 0 ? page.resolutionX : textX_;
    pageY_ = page.resolutionY != 0 ? page.resolutionY : textY_;
    if (textX_ == 0) textX_ = pageX_ = 1;
    if (textY_ == 0) textY_ = pageY_ = 1;
    cos1000_ = CosTenths(1000, escapement_);
    sin1000_ = SinTenths(1000, escapement_);
    originX_ = PageX(x);
    originY_ = PageY(y);
  }

  int escapement() const { return escapement_; }
  bool scaled() const { return textX_ != pageX_ || textY_ != pageY_; }
  int textX() const { return textX_; }
  int textY() const { return textY_; }
  int pageX() const { return pageX_; }
  int pageY() const { return pageY_; }
  std::int32_t PageX(std::int32_t v) const { return textX_ == pageX_ ? v : MulDivRound(v, pageX_, textX_); }
  std::int32_t PageY(std::int32_t v) const { return textY_ == pageY_ ? v : MulDivRound(v, pageY_, textY_); }

  // The point `along` text units along the baseline's direction and `down`
  // below it from the reference point, in page pixels.
  void At(std::int32_t along, std::int32_t down, std::int32_t* x, std::int32_t* y) const {
    const std::int32_t a = PageX(along), d = PageY(down);
    *x = originX_ + MulDivRound(a, cos1000_, 1000) + MulDivRound(d, sin1000_, 1000);
    *y = originY_ - MulDivRound(a, sin1000_, 1000) + MulDivRound(d, cos1000_, 1000);
  }

  bool landscape() const { return landscape_; }
  // A rectangle of the caller's orientation as the page records it.
  TextRect Recorded(const TextRect& r) const {
    return landscape_ ? TextRect{pageHeight_ - r.bottom, r.left, pageHeight_ - r.top, r.right} : r;
  }

 private:
  int escapement_;
  bool landscape_;
  std::int32_t pageHeight_;
  int textX_ = 0, textY_ = 0, pageX_ = 0, pageY_ = 0;
  std::int32_t cos1000_ = 1000, sin1000_ = 0;
  std::int32_t originX_ = 0, originY_ = 0;
};

}  // namespace bandmill
