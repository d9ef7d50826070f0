// SetPrivateDMPageFields and SetPrivateDMHackerFields.
#include "printing/ui/drvsheet/page_fields.h"

#include "printing/common/per_cis.h"
#include "printing/ui/drvsheet/printer_objects.h"

namespace {
constexpr std::int16_t kBannerLetter = 269, kBannerA4 = 270;
}

std::int32_t SetPrivateDMPageFields(NTDEVMODE* devmode, CSPerPrinter* printer) {
  DEVMODEW& pub = devmode->dmPublic;
  BRENMARDEVMODE& p = devmode->dmPrivate;
  std::int16_t paper = pub.dmPaperSize;
  if (p.banner == 1 && paper == kPaperLetter) paper = kBannerLetter;
  if (p.banner == 1 && paper == kPaperA4) paper = kBannerA4;
  CapabilityObject caps(printer);
  if (!caps) return caps.status();
  SupportedPaperSizes sizes;
  caps->GetSupportedPaperSizes(sizes);
  const PaperSizeDescriptor* d = sizes[static_cast<std::uint16_t>(paper)];
  if (d == sizes.end()) d = sizes.begin();
  const int x = pub.dmPrintQuality, y = pub.dmYResolution;
  if (d == sizes.end() || x < 1 || y < 1) return caps.status();
  PAPERFORMAT f{};
  if (d->getPaperFormat(&f, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), pub.dmOrientation,
                        static_cast<std::int16_t>(p.customWidth), static_cast<std::int16_t>(p.customLength), 1) < 0)
    return caps.status();
  const int width = f.width - f.leftMargin - f.rightMargin;
  const int length = f.length - f.topMargin - f.bottomMargin;
  if (f.width <= 0 || f.length <= 0 || width <= 0 || length <= 0) return caps.status();
  p.paperWidth = static_cast<std::uint16_t>(f.width);
  p.paperLength = static_cast<std::uint16_t>(f.length);
  p.leftMargin = static_cast<std::uint16_t>(f.leftMargin);
  p.topMargin = static_cast<std::uint16_t>(f.topMargin);
  p.printableWidth = static_cast<std::uint16_t>(width);
  p.printableLength = static_cast<std::uint16_t>(length);
  p.printableWidthMm = static_cast<std::uint16_t>(width * 254 / (x * 10));
  p.printableLengthMm = static_cast<std::uint16_t>(length * 254 / (y * 10));
  return caps.status();
}

std::int32_t SetPrivateDMHackerFields(NTDEVMODE* devmode) {
  std::int32_t error = 0;
  PerMachine machine(&error);
  devmode->dmPrivate.userModeText = machine.RetrieveOrStoreWord(u"UserModeText", std::uint16_t{1});
  return 0;
}
