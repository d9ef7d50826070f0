// Merging a caller's devmode into the driver's, field by field with the
// driver's clamps, and the resolution the printer's capabilities give for
// the devmode's media and quality.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

#include "printing/common/cs_per_printer.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/driver/devmode/printer_capabilities.h"

namespace {

using devmode_internal::Capabilities;
using devmode_internal::CapabilitiesOf;

// The printer's name (per-printer string 0), empty when it cannot be had.
std::u16string PrinterNameOf(HANDLE printer) {
  // The constructor reports failure through this word, which is checked before the object is used.
  std::int32_t error = 0;
  CSPerPrinter perPrinter(&error, printer);
  char16_t name[kPrinterNameChars] = {};
  if (error != 0 || perPrinter.GetStr(kPPName, name, kPrinterNameChars) != 0) return {};
  return name;
}

// Writes the name into both parts. copy() adds no terminator, so the zeroed fields and the lengths
// one short of capacity supply it.
void SetNames(NTDEVMODE* target, const std::u16string& name) {
  std::memset(target->dmPublic.dmDeviceName, 0, sizeof target->dmPublic.dmDeviceName);
  name.copy(target->dmPublic.dmDeviceName, CCHDEVICENAME - 1);
  char16_t full[kPrinterNameChars] = {};
  name.copy(full, kPrinterNameChars - 1);
  std::memcpy(target->dmPrivate.printerName, full, sizeof full);
}

// A private part is taken only with the geometry later code divides by and
// allocates from, and with its strings terminated.
bool AcceptablePrivatePart(NTDEVMODE* work) {
  // The checks come first, so a refused part is left unchanged. Strings taken from the caller may
  // lack a terminator, so the last character of each is forced to zero.
  if (!ValidPrivateDevMode(&work->dmPublic) || !ValidPrivateGeometry(work)) return false;
  work->dmPrivate.documentName[kDocumentNameChars - 1] = 0;
  work->dmPrivate.printerName[kPrinterNameChars - 1] = 0;
  return true;
}

template <typename T>
T OneOf(T value, std::initializer_list<T> allowed, T otherwise) {
  for (T a : allowed)
    if (value == a) return value;
  return otherwise;
}

// A paper size in the source takes precedence over a form name. Explicit width and length are
// applied last, in either case.
void MergePaper(DEVMODEW& to, const DEVMODEW& from, VPCapabilities& caps, bool metric) {
  if (from.dmFields & DM_PAPERSIZE) {
    to.dmFields &= ~DM_FORMNAME;
    SupportedPaperSizes sizes;
    // A failed query counts as unsupported, and the size falls back to the country's paper.
    bool supported = caps.GetSupportedPaperSizes(sizes) == 0 &&
                     sizes.isSupported(static_cast<std::uint16_t>(from.dmPaperSize));
    to.dmPaperSize = supported ? from.dmPaperSize : (metric ? kPaperA4 : kPaperLetter);
    to.dmFields |= DM_PAPERSIZE;
    if (to.dmPaperSize == kPaperCustom) {
      to.dmPaperLength = from.dmPaperLength;
      to.dmPaperWidth = from.dmPaperWidth;
      to.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    } else {
      // A listed size needs no dimensions of its own. If the source also sets DM_PAPERWIDTH to
      // 2100, the code below puts 2100 back as the width and the length stays 0.
      to.dmPaperLength = 0;
      to.dmPaperWidth = 0;
    }
  } else if (from.dmFields & DM_FORMNAME) {
    // Naming a form withdraws the size bits; the width and length bits return below if the source
    // sets them.
    to.dmFields = (to.dmFields | DM_FORMNAME) & ~(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH);
    std::memcpy(to.dmFormName, from.dmFormName, sizeof to.dmFormName);
  }
  if (from.dmFields & DM_PAPERWIDTH) {
    to.dmPaperWidth = from.dmPaperWidth;
    to.dmFields |= DM_PAPERWIDTH;
  }
  if (from.dmFields & DM_PAPERLENGTH) {
    to.dmPaperLength = from.dmPaperLength;
    to.dmFields |= DM_PAPERLENGTH;
  }
}

void MergePublicFields(NTDEVMODE* target, const DEVMODEW& from, VPCapabilities& caps, HANDLE printer, bool metric) {
  DEVMODEW& to = target->dmPublic;
  const DWORD f = from.dmFields;
  // Marks the field as set in the target and tells whether the source supplies it. Fields the
  // source does not supply keep the target's value and bit.
  auto take = [&](DWORD bit) {
    if (f & bit) to.dmFields |= bit;
    return (f & bit) != 0;
  };
  if (take(DM_DEFAULTSOURCE)) to.dmDefaultSource = from.dmDefaultSource;
  if (take(DM_ORIENTATION)) to.dmOrientation = OneOf<SHORT>(from.dmOrientation, {1, 2}, 1);
  MergePaper(to, from, caps, metric);
  // The scale is fixed at 100 whatever was asked, and the target's field bit is left alone.
  if (f & DM_SCALE) to.dmScale = 100;
  // Clamped to 1 to 99: 0 becomes 1 and 150 becomes 99.
  if (take(DM_COPIES)) to.dmCopies = from.dmCopies < 1 ? 1 : from.dmCopies > 99 ? 99 : from.dmCopies;
  if (take(DM_COLOR)) to.dmColor = 2;
  if (take(DM_DUPLEX)) to.dmDuplex = OneOf<SHORT>(from.dmDuplex, {1, 2, 3}, 1);
  if (take(DM_COLLATE)) to.dmCollate = OneOf<SHORT>(from.dmCollate, {0, 1}, 0);
  if (take(DM_ICMMETHOD)) to.dmICMMethod = OneOf<DWORD>(from.dmICMMethod, {1, 2}, 1);
  if (take(DM_ICMINTENT)) to.dmICMIntent = 3;
  if (take(DM_MEDIATYPE)) to.dmMediaType = 1;
  if (take(DM_DITHERTYPE)) to.dmDitherType = 1;
  // The quality value in the source is not copied; the resolution is looked up from the target's
  // private media and quality type.
  if (take(DM_PRINTQUALITY)) SetResolution(target, printer);
}

}  // namespace

std::int32_t SetResolution(NTDEVMODE* devmode, HANDLE printer) {
  if (devmode == nullptr) return -1;
  Res_2d resolution{300, 300};
  std::int32_t result = -1;
  if (Capabilities caps = CapabilitiesOf(printer)) {
    std::int32_t quality = ConvertQualityTypeToQXTNType(devmode->dmPrivate.qualityType);
    // Queried into a separate variable, so a failed call cannot disturb the 300 x 300 fallback.
    Res_2d asked{};
    if (caps->GetGDIRes(&asked, static_cast<std::int16_t>(devmode->dmPrivate.mediaType),
                        static_cast<std::int16_t>(quality)) == 0) {
      resolution = asked;
      result = 0;
    }
  }
  // Written on failure too, so the public and private words always agree when this returns.
  devmode->dmPublic.dmPrintQuality = static_cast<SHORT>(resolution.x);
  devmode->dmPublic.dmYResolution = static_cast<SHORT>(resolution.y);
  devmode->dmPrivate.xResolution = resolution.x;
  devmode->dmPrivate.yResolution = resolution.y;
  return result;
}

// Repairs the target if needed, converts the source onto a working copy, then takes the public
// fields one by one and the private part whole or not at all. Failures that return 0 come before
// the first merged field is written.
BOOL MergeDevMode(NTDEVMODE* target, const DEVMODEW* source, HANDLE printer) {
  if (target == nullptr) return FALSE;
  const std::u16string name = PrinterNameOf(printer);
  if (!ValidDevMode(&target->dmPublic)) SetDefaultDevMode(target, name.c_str(), IsMetricCountry());
  // Nothing to merge counts as success, though the target may just have been reset to defaults.
  if (!ValidPublicDevMode(source)) return TRUE;

  // The copy starts from the target, so whatever a shorter source record lacks keeps the target's
  // values after conversion.
  std::unique_ptr<NTDEVMODE> work(new (std::nothrow) NTDEVMODE(*target));
  if (!work || !ConvertDevMode(&work->dmPublic, source)) return FALSE;
  Capabilities caps = CapabilitiesOf(printer);
  if (!caps) return FALSE;
  const bool metric = IsMetricCountry() != FALSE;

  SetNames(target, name);
  MergePublicFields(target, *source, *caps, printer, metric);
  if (AcceptablePrivatePart(work.get())) target->dmPrivate = work->dmPrivate;

  if ((source->dmFields & DM_PAPERSIZE) && source->dmPaperSize == kPaperCustom) {
    PAPERRANGE range{};
    // The range is requested at 300 x 300, the unit of the custom sizes and of the fallback values
    // below.
    if (caps->GetCustomPaperRange(&range, 300, 300) != 0) return TRUE;
    const BRENMARDEVMODE& asked = work->dmPrivate;
    // Length and width are judged separately: a length outside the range becomes 3507 or 3300
    // while a fitting width is kept.
    if (asked.customLength < range.minLength || asked.customLength > range.maxLength)
      target->dmPrivate.customLength = metric ? 3507 : 3300;
    if (asked.customWidth < range.minWidth || asked.customWidth > range.maxWidth)
      target->dmPrivate.customWidth = metric ? 2480 : 2550;
  }
  // Taking the private part replaced the printer name with the one in the working copy, so the
  // names are written again.
  SetNames(target, name);
  return TRUE;
}
