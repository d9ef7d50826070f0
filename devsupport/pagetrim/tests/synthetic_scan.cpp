/*
 * Draws a scan whose sheet has an exactly known place, size and skew, and computes where that
 * sheet should land once the page is straightened. Each pixel is turned back into the sheet's own
 * coordinates, where plain distances decide between lid, dark edge, paper and ink. Words and noise
 * come from integer mixing, so equal setups give equal pictures. The drawn scan carries its
 * outline in pixels, and the straightening sum works from that outline and the page size without
 * looking at the pixels.
 */
#include "devsupport/pagetrim/tests/synthetic_scan.h"

#include <algorithm>
#include <cmath>

namespace pagetrim::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Scrambles a number by steps that can each be undone modulo 2^32, so different inputs give
// different results. Zero maps to zero, which leaves the first word place of the first line empty.
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

SyntheticScan MakeSyntheticScan(const SyntheticScanSetup& setup) {
  SyntheticScan scan;
  const double res = setup.resolution;
  // Fractions are dropped: at 120 dpi, 1036.8 becomes 1036 pixels.
  scan.width = static_cast<int>(res * 8.64);
  scan.height = static_cast<int>(res * setup.pageHeightInches);
  scan.bytesPerPixel = setup.colour ? 3 : 1;
  scan.stride = (static_cast<std::size_t>(scan.width) * scan.bytesPerPixel + 3) / 4 * 4;
  scan.bits.assign(scan.stride * scan.height, 0);
  scan.centreX = setup.centreXInches * res;
  scan.centreY = setup.centreYInches * res;
  scan.halfWidth = setup.sheetWidthInches * res / 2;
  scan.halfHeight = setup.sheetHeightInches * res / 2;

  // Colours, in the byte order of the page (B, G, R for colour).
  const double lid[3] = {250, 250, 250};
  const double edge[3] = {40, 55, 90};
  const double paper[3] = {242, 240, 236};
  const double ink[3] = {60, 45, 40};
  const double border = res / 25;    // width of the dark edge
  const double inset = res / 3.75;   // text starts this far inside the edge
  const double line = res / 5;       // line pitch
  const double pitch = res * 0.3;    // word pitch

  const double a = setup.skewDegrees * kPi / 180;
  const double c = std::cos(a), s = std::sin(a);
  std::uint32_t noiseState = setup.seed * 2654435761U + 1;
  for (int y = 0; y < scan.height; ++y) {
    std::uint8_t* row = scan.bits.data() + static_cast<std::size_t>(y) * scan.stride;
    for (int x = 0; x < scan.width; ++x) {
      // The sheet's own coordinates of this pixel's centre (turned back).
      const double px = x + 0.5 - scan.centreX, py = y + 0.5 - scan.centreY;
      const double u = c * px + s * py, v = -s * px + c * py;
      const double outer = std::max(std::fabs(u) - scan.halfWidth, std::fabs(v) - scan.halfHeight);
      // Coverage runs from 0 to 1 across one pixel: a centre right on the outline gives 0.5, one
      // half a pixel inside gives 1. This smooths the slanted edges.
      const double coverSheet = Clamp01(0.5 - outer);
      const double innerDist = std::max(std::fabs(u) - (scan.halfWidth - border),
                                        std::fabs(v) - (scan.halfHeight - border));
      const double coverPaper = Clamp01(0.5 - innerDist);
      bool marked = false;
      const double tu = u + scan.halfWidth - inset, tv = v + scan.halfHeight - inset;
      // Testing for negative values first matters, since the casts below cut towards zero and
      // would merge places -1 and 0.
      if (tu >= 0 && tv >= 0 && tu < 2 * (scan.halfWidth - inset) && tv < 2 * (scan.halfHeight - inset)) {
        const int lineNo = static_cast<int>(tv / line);
        const int word = static_cast<int>(tu / pitch);
        const double inLine = tv - lineNo * line, inWord = tu - word * pitch;
        const std::uint32_t h = Mix(static_cast<std::uint32_t>(lineNo * 7919 + word));
        // About three places in four hold a word. Its length is 0.45 to 0.84 of the pitch, so a
        // gap remains: at 300 dpi, 40 to 76 of 90 pixels.
        marked = (h & 3) != 0 && inLine < line * 0.45 && inWord < pitch * (0.45 + (h >> 8 & 63) / 160.0);
      }
      for (int k = 0; k < scan.bytesPerPixel; ++k) {
        const double inside = marked ? ink[k] : paper[k];
        // The three weights add up to 1, and none is negative because the paper lies within the
        // sheet.
        double value = lid[k] * (1 - coverSheet) + edge[k] * (coverSheet - coverPaper) + inside * coverPaper;
        if (setup.noise) {
          noiseState = Mix(noiseState + 0x9e3779b9U);
          // Sum of four bytes: roughly normal, centred on 0.
          const int sum = int(noiseState & 255) + int(noiseState >> 8 & 255) + int(noiseState >> 16 & 255) +
                          int(noiseState >> 24) - 510;
          // Four even random bytes have a summed standard deviation of about 148, so `noise` is
          // the deviation in grey levels.
          value += sum * setup.noise / 148.0;
        }
        // Noise can push the lid's 250 past 255, which would wrap round to black without the
        // clamp.
        row[x * scan.bytesPerPixel + k] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      }
    }
  }
  return scan;
}

// The box keeps the sheet's upright half sizes, so it fits the outline when `degrees` equals the
// skew that was drawn.
CanvasBox StraightenedSheet(const SyntheticScan& scan, double degrees) {
  const double a = degrees * kPi / 180;
  // The canvas grows with either direction of turn, hence the absolute sine here. Turning the
  // centre needs the signed one.
  const double c = std::cos(a), s = std::fabs(std::sin(a));
  const double canvasW = scan.width * c + scan.height * s;
  const double canvasH = scan.height * c + scan.width * s;
  // The page is turned back about its centre, which lands on the canvas centre.
  const double px = scan.centreX - scan.width / 2.0, py = scan.centreY - scan.height / 2.0;
  const double sa = std::sin(a);
  // The same turn as in the drawing, applied to the sheet's centre. A centre 150 pixels above the
  // page's middle, turned by 2 degrees, lands about 5 pixels left of the canvas middle.
  const double qx = std::cos(a) * px + sa * py, qy = -sa * px + std::cos(a) * py;
  const double x = qx + canvasW / 2, y = qy + canvasH / 2;
  return {x - scan.halfWidth, y - scan.halfHeight, x + scan.halfWidth, y + scan.halfHeight};
}

}  // namespace pagetrim::test
