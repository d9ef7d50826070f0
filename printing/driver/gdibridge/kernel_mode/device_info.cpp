// GDIINFO and DEVINFO from the devmode's resolutions and geometry.
#include "printing/driver/gdibridge/kernel_mode/device_info.h"

#include <algorithm>
#include <cstring>

namespace gdibridge {
namespace {

// Both functions fill a zeroed local record and copy out no more than the caller's size, so a
// short buffer gets the leading fields and a longer one keeps its tail unchanged. SetGDIINFO first
// writes the private resolutions into the caller's devmode and then reads the public ones, so its
// reported dpi and the devmode agree. SetDEVINFO uses nothing from the devmode, just the palette.
constexpr ULONG kGdiInfoVersion = 0x4006;
constexpr ULONG kHalftonePatternSupercellM = 17;  // HT_PATSIZE_SUPERCELL_M
constexpr ULONG kHalftoneFormat24Bpp = 6;         // HT_FORMAT_24BPP
constexpr ULONG kHalftoneHasBlackDye = 2;         // HT_FLAG_HAS_BLACK_DYE

}  // namespace

void SetGDIINFO(GDIINFO* info, ULONG size, NTDEVMODE* devmode) {
  DEVMODEW& pub = devmode->dmPublic;
  const BRENMARDEVMODE& p = devmode->dmPrivate;
  // A private resolution of 0 counts as not set and leaves the public value standing.
  if (p.xResolution != 0 && p.xResolution != static_cast<WORD>(pub.dmPrintQuality))
    pub.dmPrintQuality = static_cast<SHORT>(p.xResolution);
  if (p.yResolution != 0 && p.yResolution != static_cast<WORD>(pub.dmYResolution))
    pub.dmYResolution = static_cast<SHORT>(p.yResolution);
  // The resolutions widen with their sign, the geometry words without.
  const LONG x = pub.dmPrintQuality, y = pub.dmYResolution;
  GDIINFO g{};
  g.ulVersion = kGdiInfoVersion;
  g.ulTechnology = DT_RASPRINTER;
  g.ulHorzSize = p.printableWidthMm;
  g.ulVertSize = p.printableLengthMm;
  g.ulHorzRes = p.printableWidth;
  g.ulVertRes = p.printableLength;
  g.cBitsPixel = 8;
  g.cPlanes = 3;
  g.ulNumColors = 8;
  g.ulLogPixelsX = static_cast<ULONG>(x);
  g.ulLogPixelsY = static_cast<ULONG>(y);
  g.ulAspectX = static_cast<ULONG>(x);
  g.ulAspectY = static_cast<ULONG>(y);
  // The diagonal, about 1.414 times x, in integers: 300 * 1414 / 1000 = 424. Dividing first would
  // lose the fraction.
  g.ulAspectXY = static_cast<ULONG>(x) * 1414 / 1000;
  g.xStyleStep = 1;
  g.yStyleStep = 1;
  // Integer division: 300 gives 12, and anything from 0 to 24 gives 0.
  g.denStyleStep = x / 25;
  g.ptlPhysOffset = POINTL{p.leftMargin, p.topMargin};
  g.szlPhysSize = SIZEL{p.paperWidth, p.paperLength};
  g.ulHTPatternSize = kHalftonePatternSupercellM;
  g.ulHTOutputFormat = kHalftoneFormat24Bpp;
  g.flHTFlags = kHalftoneHasBlackDye;
  std::memcpy(info, &g, std::min<std::size_t>(size, sizeof g));
}

void SetDEVINFO(DEVINFO* info, ULONG size, NTDEVMODE*, HPALETTE palette) {
  DEVINFO d{};
  d.flGraphicsCaps = GCAPS_HALFTONE;
  d.iDitherFormat = BMF_24BPP;
  d.hpalDefault = palette;
  std::memcpy(info, &d, std::min<std::size_t>(size, sizeof d));
}

}  // namespace gdibridge
