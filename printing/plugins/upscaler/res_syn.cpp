// DoResSyn: each source pixel of the inner image becomes a 2 x 2 block. A
// plane that is flat around the pixel is replicated; otherwise the shape of
// the brightness around it chooses replication, a fixed sharpening
// interpolation or the linear filter of the trained class nearest to it.
#include <algorithm>
#include <cstdint>

#include "printing/plugins/upscaler/pixel_shape.h"
#include "printing/plugins/upscaler/trained_model.h"
#include "printing/plugins/upscaler/upscaler.h"

namespace upscaler {
namespace {

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

void WriteBlock(PlaneRows& p, int oc, std::uint8_t v) {
  p.out[0][oc] = v, p.out[0][oc + 1] = v;
  p.out[1][oc] = v, p.out[1][oc + 1] = v;
}

// Output k (0 top left, 1 top right, 2 bottom left, 3 bottom right) leans
// towards the sides it touches and away from the other two.
void Interpolate(PlaneRows& p, int c, int oc) {
  const int v = p.in[2][c];
  const int t = p.in[1][c], b = p.in[3][c], l = p.in[2][c - 1], rt = p.in[2][c + 1];
  const int d = p.in[1][c - 1] + p.in[1][c + 1] + p.in[3][c - 1] + p.in[3][c + 1];
  // The part all four outputs share. The weights add up to 1 (1.44 + 2 x 0.12 - 2 x 0.3 - 4 x
  // 0.02), so equal pixels keep their value, give or take the truncation in the cast.
  const float base = kCentreWeight * static_cast<float>(v) + kDiagonalWeight * static_cast<float>(d);
  auto value = [&](int y, int x, int oy, int ox) {
    return Clamp(static_cast<int>(base + kNearWeight * static_cast<float>(y + x) +
                                  kFarWeight * static_cast<float>(oy + ox)));
  };
  p.out[0][oc] = value(t, l, b, rt);
  p.out[0][oc + 1] = value(t, rt, b, l);
  p.out[1][oc] = value(b, l, t, rt);
  p.out[1][oc + 1] = value(b, rt, t, l);
}

// A record holds the four output offsets, then the 25 window means. Each sum starts at its offset
// and adds every pixel's deviation from its mean times that output's weight; j walks the window
// row by row, in step with means and filter rows.
void ClassFilter(const ClassPointers& model, int k, PlaneRows& p, int c, int oc) {
  const float* record = model.record[k];
  const float* means = record + kOutputCount;
  float sum[kOutputCount] = {record[0], record[1], record[2], record[3]};
  int j = 0;
  for (int dy = 0; dy < 5; ++dy) {
    const std::uint8_t* row = p.in[dy] + c - 2;
    for (int dx = 0; dx < 5; ++dx, ++j) {
      const float e = static_cast<float>(row[dx]) - means[j];
      const float* w = model.filterRow[k][j];
      sum[0] += e * w[0], sum[1] += e * w[1], sum[2] += e * w[2], sum[3] += e * w[3];
    }
  }
  const int v = p.in[2][c];
  // The filter yields a difference from the centre, cut towards zero before the centre is added:
  // -3.7 on a centre of 100 gives 97.
  p.out[0][oc] = Clamp(static_cast<int>(sum[0]) + v);
  p.out[0][oc + 1] = Clamp(static_cast<int>(sum[1]) + v);
  p.out[1][oc] = Clamp(static_cast<int>(sum[2]) + v);
  p.out[1][oc + 1] = Clamp(static_cast<int>(sum[3]) + v);
}

void DoublePixel(const ClassPointers& model, PlaneRows* p, int c) {
  // Output starts at the first inner pixel: source column 2 fills output columns 0 and 1, column 3
  // fills 2 and 3.
  const int oc = 2 * (c - kMargin);
  bool flat[3];
  bool allFlat = true;
  for (int k = 0; k < 3; ++k) {
    flat[k] = IsFlat(p[k], c, k);
    if (flat[k]) WriteBlock(p[k], oc, p[k].in[2][c]);
    allFlat = allFlat && flat[k];
  }
  if (allFlat) return;
  float normalised[kFeatureCount];
  // Brightness mixes all three planes, so the flat ones still count towards the shape chosen for
  // the others.
  Shape shape = ShapeOf(p, c, normalised);
  int cls = 0;
  if (shape == Shape::kClassify) {
    cls = NearestClass(model, normalised);
    // Class 0 is also what the search returns when no class beats its starting distance; its own
    // filter is not applied here.
    if (cls == 0) shape = Shape::kInterpolate;
  }
  for (int k = 0; k < 3; ++k) {
    if (flat[k]) continue;
    switch (shape) {
      case Shape::kReplicate: WriteBlock(p[k], oc, p[k].in[2][c]); break;
      case Shape::kInterpolate: Interpolate(p[k], c, oc); break;
      case Shape::kClassify: ClassFilter(model, cls, p[k], c, oc); break;
    }
  }
}

}  // namespace
}  // namespace upscaler

// The size comes from the input alone: each output plane must have room for 2 x (rows - 4) rows of
// 2 x (columns - 4) bytes. The result is 0 on every path, also when nothing is written.
std::int32_t DoResSyn(const RESSYNIMAGE* input, RESSYNIMAGE* output) {
  using namespace upscaler;
  if (input == nullptr || output == nullptr || input->planes == nullptr || output->planes == nullptr) return 0;
  const int rows = input->rows, columns = input->columns;
  if (rows <= 2 * kMargin || columns <= 2 * kMargin) return 0;
  const ClassPointers& model = ModelPointers();
  PlaneRows p[3];
  // The margin keeps the 5 x 5 window, rows r - 2 to r + 2, inside the picture.
  for (int r = kMargin; r < rows - kMargin; ++r) {
    for (int k = 0; k < 3; ++k) {
      for (int dy = 0; dy < 5; ++dy) p[k].in[dy] = input->planes[k][r - 2 + dy];
      p[k].out[0] = output->planes[k][2 * (r - kMargin)];
      p[k].out[1] = output->planes[k][2 * (r - kMargin) + 1];
    }
    for (int c = kMargin; c < columns - kMargin; ++c) DoublePixel(model, p, c);
  }
  return 0;
}
