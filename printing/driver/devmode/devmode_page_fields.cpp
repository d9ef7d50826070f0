// The devmode's page fitted to the printer: its resolution one the printer
// prints at, and the geometry words that the graphics driver reports to the
// graphics engine worked out from the printer's paper description, so that
// what an application is told (GetDeviceCaps) is the page the printer prints.
#include <cstdlib>

#include "printing/driver/devmode/devmode.h"
#include "printing/driver/devmode/printer_capabilities.h"

namespace {

using devmode_internal::Capabilities;
using devmode_internal::CapabilitiesOf;

constexpr std::uint16_t kBannerLetter = 269, kBannerA4 = 270;

struct Resolution {
  std::uint16_t x, y;
};

// The resolution the devmode asks for: the private words, which the graphics
// driver puts over the public ones when they are set.
Resolution AskedResolution(const NTDEVMODE& d) {
  const BRENMARDEVMODE& p = d.dmPrivate;
  return {p.xResolution != 0 ? p.xResolution : static_cast<std::uint16_t>(d.dmPublic.dmPrintQuality),
          p.yResolution != 0 ? p.yResolution : static_cast<std::uint16_t>(d.dmPublic.dmYResolution)};
}

// The printer's resolution nearest the asked one, among every resolution its
// media list; the first of equally near ones. False when it lists none.
bool NearestResolution(VPCapabilities& caps, Resolution asked, Resolution* nearest) {
  SupportedMedia media;
  if (caps.GetSupportedMedia(media) != 0) return false;
  long best = -1;
  for (const MediaDescriptor& m : media)
    for (const auto& r : m.resolutions) {
      if (r[0] == 0 || r[1] == 0) continue;
      const long distance = std::labs(long{r[0]} - asked.x) + std::labs(long{r[1]} - asked.y);
      if (best < 0 || distance < best) best = distance, *nearest = {r[0], r[1]};
    }
  return best >= 0;
}

// The paper format of the devmode's paper (banner paper for a banner job on
// letter or A4; the printer's first size for one it does not list) at the
// resolution, in the devmode's orientation. Never a booklet page.
bool PaperOf(const NTDEVMODE& d, VPCapabilities& caps, Resolution r, PAPERFORMAT* format) {
  std::uint16_t size = static_cast<std::uint16_t>(d.dmPublic.dmPaperSize);
  if (d.dmPrivate.banner == 1 && size == kPaperLetter) size = kBannerLetter;
  if (d.dmPrivate.banner == 1 && size == kPaperA4) size = kBannerA4;
  SupportedPaperSizes sizes;
  if (caps.GetSupportedPaperSizes(sizes) != 0) return false;
  const PaperSizeDescriptor* paper = sizes[size];
  if (paper == sizes.end()) paper = sizes.At(0);
  if (paper == sizes.end()) return false;
  std::uint16_t width = d.dmPrivate.customWidth, length = d.dmPrivate.customLength;
  if (paper->paperId == kCustomPaperSize) caps.HoldCustomPaperSize(*paper, &width, &length);
  const std::int16_t orientation = d.dmPublic.dmOrientation == 2 ? 2 : 1;
  return paper->getPaperFormat(format, r.x, r.y, orientation, static_cast<std::int16_t>(width),
                               static_cast<std::int16_t>(length), 0) == 0;
}

int PrintableWidth(const PAPERFORMAT& f) { return f.width - f.leftMargin - f.rightMargin; }
int PrintableLength(const PAPERFORMAT& f) { return f.length - f.topMargin - f.bottomMargin; }

// A page of the devmode's own that the paper holds: a sound geometry no
// larger than the paper, with a printable area no larger than the paper's.
bool PaperHolds(const NTDEVMODE& d, const PAPERFORMAT& f) {
  const BRENMARDEVMODE& p = d.dmPrivate;
  return ValidPrivateGeometry(&d) && p.paperWidth <= f.width && p.paperLength <= f.length &&
         p.printableWidth <= PrintableWidth(f) && p.printableLength <= PrintableLength(f);
}

}  // namespace

void SetPageFields(NTDEVMODE* devmode, const PAPERFORMAT& format) {
  BRENMARDEVMODE& p = devmode->dmPrivate;
  const int width = PrintableWidth(format), length = PrintableLength(format);
  p.paperWidth = static_cast<std::uint16_t>(format.width);
  p.paperLength = static_cast<std::uint16_t>(format.length);
  p.leftMargin = static_cast<std::uint16_t>(format.leftMargin);
  p.topMargin = static_cast<std::uint16_t>(format.topMargin);
  p.printableWidth = static_cast<std::uint16_t>(width);
  p.printableLength = static_cast<std::uint16_t>(length);
  if (p.xResolution != 0) p.printableWidthMm = static_cast<std::uint16_t>(width * 254 / (p.xResolution * 10));
  if (p.yResolution != 0) p.printableLengthMm = static_cast<std::uint16_t>(length * 254 / (p.yResolution * 10));
}

std::int32_t FitDevModeToPrinter(NTDEVMODE* devmode, HANDLE printer, BOOL keepResolution) {
  if (devmode == nullptr) return -1;
  Capabilities caps = CapabilitiesOf(printer);
  if (!caps) return -1;
  const Resolution asked = AskedResolution(*devmode);
  Resolution r = asked;
  if (!keepResolution && !NearestResolution(*caps, asked, &r)) r = asked;
  const bool moved = r.x != asked.x || r.y != asked.y;
  devmode->dmPublic.dmPrintQuality = static_cast<SHORT>(r.x);
  devmode->dmPublic.dmYResolution = static_cast<SHORT>(r.y);
  devmode->dmPrivate.xResolution = r.x;
  devmode->dmPrivate.yResolution = r.y;
  PAPERFORMAT format{};
  if (r.x == 0 || r.y == 0 || !PaperOf(*devmode, *caps, r, &format)) return -1;
  // A geometry in the pixels of another resolution is the paper's again.
  if (moved || !PaperHolds(*devmode, format)) SetPageFields(devmode, format);
  return 0;
}
