// Stages that change pixels one at a time: the luminance of colour rows
// (X_Y_EXTRACT), grey to bi-level by a threshold (X_GRAY_2_BI) and the colour
// space conversions (X_CNV_COLOR_SPACE). Bi-level data in a pipeline is 1 for
// black; grey and colour data are 0 for black, 255 for full intensity. A
// JPEG page's colour rows are JFIF YCbCr (of sRGB), a colour fax's T.42
// CIELAB (t42_lab.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imageproc/pixel_stages.h"
#include "platform/imageproc/t42_lab.h"

namespace imageproc {
namespace {

std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// JFIF (ITU-T T.871) luminance and chrominance.
std::uint8_t LumaOf(const std::uint8_t* rgb) { return Clamp(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]); }

void UnroundedRgbToYcc(const double* rgb, std::uint8_t* out) {
  double r = rgb[0], g = rgb[1], b = rgb[2];
  out[0] = Clamp(0.299 * r + 0.587 * g + 0.114 * b);
  out[1] = Clamp(-0.168736 * r - 0.331264 * g + 0.5 * b + 128);
  out[2] = Clamp(0.5 * r - 0.418688 * g - 0.081312 * b + 128);
}
void RgbToYcc(const std::uint8_t* in, std::uint8_t* out) {
  const double rgb[3] = {double(in[0]), double(in[1]), double(in[2])};
  UnroundedRgbToYcc(rgb, out);
}

// Unrounded, within 0..255.
void YccToUnroundedRgb(const std::uint8_t* in, double* rgb) {
  double y = in[0], cb = in[1] - 128.0, cr = in[2] - 128.0;
  rgb[0] = std::clamp(y + 1.402 * cr, 0.0, 255.0);
  rgb[1] = std::clamp(y - 0.344136 * cb - 0.714136 * cr, 0.0, 255.0);
  rgb[2] = std::clamp(y + 1.772 * cb, 0.0, 255.0);
}
void YccToRgb(const std::uint8_t* in, std::uint8_t* out) {
  double rgb[3];
  YccToUnroundedRgb(in, rgb);
  for (int i = 0; i < 3; ++i) out[i] = Clamp(rgb[i]);
}

// The colour fax's space and the JPEG page's, through unrounded sRGB.
void YccToT42Lab(const std::uint8_t* in, std::uint8_t* out) {
  double rgb[3];
  YccToUnroundedRgb(in, rgb);
  SrgbToT42Lab(rgb, out);
}
void T42LabToYcc(const std::uint8_t* in, std::uint8_t* out) {
  double rgb[3];
  T42LabToSrgb(in, rgb);
  UnroundedRgbToYcc(rgb, out);
}

// X_Y_EXTRACT: parameter 0 is 1 for RGB input (the luminance is computed),
// 0 for YCbCr input (its first component is taken). Grey input passes.
class YExtract : public RowStage {
 public:
  explicit YExtract(DWORD from_rgb) : from_rgb_(from_rgb != 0) {}
  bool Configure(const IpTraits& in, IpTraits* out) override {
    if (in.bits != 24 && in.bits != 8) return false;
    out->bits = 8;
    out->components = 1;
    row_.resize(static_cast<std::size_t>(in.pixels));
    return true;
  }
  void Row(const std::uint8_t* row) override {
    if (in_.bits == 8) return Emit(row, row_.size());
    for (std::size_t x = 0; x < row_.size(); ++x) row_[x] = from_rgb_ ? LumaOf(row + 3 * x) : row[3 * x];
    Emit(row_.data(), row_.size());
  }

 private:
  bool from_rgb_;
  std::vector<std::uint8_t> row_;
};

// X_GRAY_2_BI: parameter 0 is the threshold (0 means 128); a grey value
// below it is black.
class GrayToBi : public RowStage {
 public:
  explicit GrayToBi(DWORD threshold) : threshold_(threshold == 0 ? 128 : std::min<DWORD>(threshold, 256)) {}
  bool Configure(const IpTraits& in, IpTraits* out) override {
    if (in.bits != 8) return false;
    out->bits = 1;
    out->components = 1;
    row_.resize(RowBytes(*out));
    return true;
  }
  void Row(const std::uint8_t* row) override {
    std::fill(row_.begin(), row_.end(), 0);
    for (LONG x = 0; x < in_.pixels; ++x) {
      if (row[x] < threshold_) row_[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    Emit(row_.data(), row_.size());
  }

 private:
  DWORD threshold_;
  std::vector<std::uint8_t> row_;
};

// X_CNV_COLOR_SPACE: parameter 0 names the conversion of 24-bit rows:
// 0 a JPEG page's JFIF YCbCr to a colour fax's T.42 CIELAB, 1 T.42 CIELAB
// to JFIF YCbCr, 2 JFIF YCbCr to sRGB, 3 sRGB to JFIF YCbCr.
class ConvertColorSpace : public RowStage {
 public:
  explicit ConvertColorSpace(DWORD conversion) : conversion_(conversion) {}
  bool Configure(const IpTraits& in, IpTraits*) override {
    if (in.bits != 24 || conversion_ > 3) return false;
    row_.resize(RowBytes(in));
    return true;
  }
  void Row(const std::uint8_t* row) override {
    void (*convert)(const std::uint8_t*, std::uint8_t*) = conversion_ == 0   ? YccToT42Lab
                                                          : conversion_ == 1 ? T42LabToYcc
                                                          : conversion_ == 2 ? YccToRgb
                                                                             : RgbToYcc;
    for (std::size_t i = 0; i + 2 < row_.size(); i += 3) convert(row + i, row_.data() + i);
    Emit(row_.data(), row_.size());
  }

 private:
  DWORD conversion_;
  std::vector<std::uint8_t> row_;
};

}  // namespace

std::unique_ptr<Stage> MakeYExtract(const IpStep& step) { return std::make_unique<YExtract>(step.params[0]); }
std::unique_ptr<Stage> MakeGrayToBi(const IpStep& step) { return std::make_unique<GrayToBi>(step.params[0]); }
std::unique_ptr<Stage> MakeConvertColorSpace(const IpStep& step) {
  return std::make_unique<ConvertColorSpace>(step.params[0]);
}

}  // namespace imageproc
