// The driver's default devmode, the country's measurement system, and the
// document name area.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/codepage.h"
#include "printing/driver/devmode/devmode.h"

namespace {

constexpr DWORD kDefaultFields = 0x0780FF0F;
// Fax pages leave out copies, duplex, collation and the colour-matching method and intent.
constexpr DWORD kFaxFields = 0x06006E0F;

// Products in double precision, truncated toward zero.
std::uint16_t Times(double inches, int resolution) {
  // At 216 dpi 11.07 inches is 2391.12, stored as 2391.
  return static_cast<std::uint16_t>(std::trunc(inches * resolution));
}

// Copies at most capacity - 1 characters and always terminates, so capacity must be at least 1. A
// null name gives an empty string; the rest of the buffer is left as it was.
void CopyName(char16_t* to, std::size_t capacity, const char16_t* name) {
  std::size_t n = 0;
  for (; name && name[n] && n + 1 < capacity; ++n) to[n] = name[n];
  to[n] = 0;
}

}  // namespace

BOOL IsMetricCountry() {
  char text[16] = {};
  // An unreadable country counts as not metric, which selects Letter paper in the defaults.
  if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, sizeof text) == 0) return FALSE;
  long code = std::strtol(text, nullptr, 10);
  // Country 52 falls in the range 50 to 59 and gives FALSE; 44 matches nothing here and gives
  // TRUE.
  bool imperial = code == 1 || code == 2 || (code >= 50 && code <= 59) || (code >= 500 && code <= 599);
  return imperial ? FALSE : TRUE;
}

void SetDefaultDevModeH(NTDEVMODE* devmode, const char16_t* printerName, BOOL, BOOL faxMode) {
  if (devmode == nullptr) return;
  // Asked once, so that paper size, custom size and margins all follow the same system.
  const bool metric = IsMetricCountry() != FALSE;
  const int r = faxMode ? 216 : 300;
  // Clears the whole record first; fields not set below, the document name among them, stay zero.
  std::memset(devmode, 0, sizeof *devmode);

  DEVMODEW& pub = devmode->dmPublic;
  CopyName(pub.dmDeviceName, CCHDEVICENAME, printerName);
  pub.dmSpecVersion = DM_SPECVERSION;
  pub.dmDriverVersion = kDriverVersion;
  pub.dmSize = kPublicSize;
  pub.dmDriverExtra = kPrivateSize;
  pub.dmFields = faxMode ? kFaxFields : kDefaultFields;
  pub.dmOrientation = 1;
  pub.dmPaperSize = metric ? kPaperA4 : kPaperLetter;
  pub.dmPaperLength = metric ? 2969 : 2794;  // tenths of a millimetre
  pub.dmPaperWidth = metric ? 2099 : 2159;
  pub.dmScale = 100;
  pub.dmCopies = 1;
  pub.dmDefaultSource = 15;
  pub.dmPrintQuality = static_cast<SHORT>(r);
  pub.dmColor = 2;
  pub.dmDuplex = 1;
  pub.dmYResolution = static_cast<SHORT>(r);
  pub.dmTTOption = 3;
  pub.dmCollate = 0;
  pub.dmICMMethod = 1;
  pub.dmICMIntent = 3;
  pub.dmMediaType = 1;
  pub.dmDitherType = 1;

  BRENMARDEVMODE& p = devmode->dmPrivate;
  p.signature = kDevmodeSignature;
  // The name goes through a zeroed array that is copied whole, so nothing but zeros follows it.
  char16_t name[kPrinterNameChars] = {};
  CopyName(name, kPrinterNameChars, printerName);
  std::memcpy(p.printerName, name, sizeof name);
  p.customInInches = metric ? 0 : 1;
  p.qualityType = 1;
  p.mediaType = 1;
  p.manualColor = 0;
  p.colorSettingA = 1;
  p.grayscale = 0;
  p.colorLevel = 2;
  p.paperSource = 7;
  p.xResolution = static_cast<std::uint16_t>(r);
  p.yResolution = static_cast<std::uint16_t>(r);
  // Eight inches on either paper: 2400 pixels at 300 dpi, 1728 at 216.
  p.printableWidth = static_cast<std::uint16_t>(8 * r);
  p.printableLength = metric ? Times(11.07, r) : Times(10.46, r);
  // Millimetres at 300 dpi.
  p.printableWidthMm = static_cast<std::uint16_t>(p.printableWidth * 254 / 3000);
  p.printableLengthMm = static_cast<std::uint16_t>(p.printableLength * 254 / 3000);
  // Custom sizes are in pixels at 300 dpi whatever r is: 2550 x 3300 is 8.5 x 11 inches.
  // MergeDevMode checks them against a range fetched at 300 x 300, so the unit must stay the same.
  p.customWidth = metric ? 2480 : 2550;
  p.customLength = metric ? 3507 : 3300;
  p.leftMargin = metric ? 39 : 75;
  p.topMargin = 12;
  p.paperWidth = metric ? Times(8.26, r) : Times(8.5, r);
  p.paperLength = metric ? Times(11.69, r) : static_cast<std::uint16_t>(11 * r);
  p.userModeText = 1;
  p.pagesPerSheet = 1;
  p.posterTiles = 1;
  p.viewGrow = 0;
  p.nUpOptions = NUPOPTIONS{1, 1, 1, 1};
  p.layoutOption = 1;
  p.posterMarks = 1;
  p.viewGrowByPercent = 0;
  p.viewGrowPercent = 100;
  // Follows the paper chosen above, so it has to come after dmPaperSize is set.
  p.viewGrowPaper = static_cast<std::uint16_t>(pub.dmPaperSize);
  p.endSignature = kDevmodeSignature;
}

void SetDocumentName(NTDEVMODE* devmode, const char16_t* name) {
  if (devmode == nullptr) return;
  char16_t area[kDocumentNameChars] = {};
  CopyName(area, kDocumentNameChars, name);
  // Copying the full area wipes the tail of a longer earlier name; a null name clears it entirely.
  std::memcpy(devmode->dmPrivate.documentName, area, sizeof area);
}
