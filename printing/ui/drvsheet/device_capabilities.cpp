// DrvDeviceCapabilities: the printer's capabilities from its capability
// file, its devmode and a few fixed answers. Sizes are tenths of a
// millimetre: pixels x 254 / the devmode's resolution.

#include "platform/print/winspool.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/drvsheet_exports.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/printer_objects.h"

namespace {

// DeviceCapabilities reports failure, or a capability that is not supported, as -1.
constexpr DWORD kNoAnswer = static_cast<DWORD>(-1);
constexpr UINT kBinNameId = 686;
// Callers of DC_PAPERNAMES and DC_BINNAMES expect fixed slots of 64 and 24 characters, so these
// widths cannot change.
constexpr std::int32_t kPaperNameChars = 64;
constexpr std::int32_t kBinNameChars = 24;
constexpr std::uint16_t kFallbackResolution = 300;  // what SetResolution falls back to
constexpr std::int16_t kPortrait = 1;

struct Resolutions {
  std::uint16_t x, y;
};

// The devmode's resolutions, 300 for one below 1 (nothing divides by 0).
Resolutions ResolutionsOf(const NTDEVMODE& devmode) {
  auto r = [](SHORT v) { return v < 1 ? kFallbackResolution : static_cast<std::uint16_t>(v); };
  return {r(devmode.dmPublic.dmPrintQuality), r(devmode.dmPublic.dmYResolution)};
}

// The resolution must not be 0, which ResolutionsOf ensures. 2550 pixels at 300 give 2550 * 254 /
// 300 = 2159, or 215.9 mm; fractions are cut off.
LONG TenthsOfMm(int pixels, std::uint16_t resolution) {
  return static_cast<LONG>(static_cast<std::int16_t>(pixels * 254 / resolution));
}

// The status monitor's string into a slot of `chars` units, terminated.
void LoadName(const char16_t* port, UINT id, char16_t* slot, std::int32_t chars) {
  MonHandle* monitor = MonUseMonitor(port);
  // The slot is left untouched here, so callers write a terminator into it first and end up with
  // an empty name.
  if (monitor == nullptr) return;
  MonLoadString(monitor, id, slot, chars);
  MonFreeMonitor(monitor);
}

// The three paper capabilities over the named sizes of the list.
DWORD PaperAnswer(WORD capability, const SupportedPaperSizes& sizes, const NTDEVMODE& devmode, const char16_t* port,
                  void* output) {
  const Resolutions r = ResolutionsOf(devmode);
  DWORD count = 0;
  for (const PaperSizeDescriptor& d : sizes) {
    // Skipped before counting and for all three capabilities, so entry n of the ids, the sizes and
    // the names is the same paper.
    if (d.nameId == 0) continue;
    // Without a buffer the sizes are only counted, which lets a caller learn how much room to
    // provide.
    if (output != nullptr) {
      if (capability == DC_PAPERS) {
        static_cast<WORD*>(output)[count] = d.paperId;
      } else if (capability == DC_PAPERSIZE) {
        PAPERFORMAT f{};
        // Always measured in portrait, so width and length don't swap with the devmode's
        // orientation.
        d.getPaperFormat(&f, r.x, r.y, kPortrait, static_cast<std::int16_t>(devmode.dmPrivate.customWidth),
                         static_cast<std::int16_t>(devmode.dmPrivate.customLength), 1);
        // Each paper takes two LONGs, width then length: paper 3 starts at LONG 6.
        LONG* pair = static_cast<LONG*>(output) + 2 * count;
        pair[0] = TenthsOfMm(f.width, r.x);
        pair[1] = TenthsOfMm(f.length, r.y);
      } else {
        char16_t* slot = static_cast<char16_t*>(output) + kPaperNameChars * count;
        slot[0] = 0;
        LoadName(port, d.nameId, slot, kPaperNameChars);
      }
    }
    ++count;
  }
  return count;
}

DWORD ExtentAnswer(WORD capability, VPCapabilities* caps, const NTDEVMODE& devmode, void* output) {
  const Resolutions r = ResolutionsOf(devmode);
  PAPERRANGE range{};
  const std::int32_t status = caps->GetCustomPaperRange(&range, r.x, r.y);
  if (output != nullptr) {
    const bool minimum = capability == DC_MINEXTENT;
    LONG* pair = static_cast<LONG*>(output);
    // Width goes with the horizontal resolution and length with the vertical one, as the two can
    // differ.
    pair[0] = TenthsOfMm(minimum ? range.minWidth : range.maxWidth, r.x);
    pair[1] = TenthsOfMm(minimum ? range.minLength : range.maxLength, r.y);
  }
  return static_cast<DWORD>(status);
}

// (360 - the landscape rotation) mod 360 of the devmode's paper (the list's
// first when it is not listed); 0 without any paper.
DWORD OrientationAnswer(const SupportedPaperSizes& sizes, const NTDEVMODE& devmode) {
  const PaperSizeDescriptor* d = sizes[static_cast<std::uint16_t>(devmode.dmPublic.dmPaperSize)];
  // The first test replaces an unlisted paper with the list's first; the second catches an empty
  // list, where begin() equals end().
  if (d == sizes.end()) d = sizes.begin();
  if (d == sizes.end()) return 0;
  const Resolutions r = ResolutionsOf(devmode);
  PAPERFORMAT f{};
  d->getPaperFormat(&f, r.x, r.y, devmode.dmPublic.dmOrientation,
                    static_cast<std::int16_t>(devmode.dmPrivate.customWidth),
                    static_cast<std::int16_t>(devmode.dmPrivate.customLength), 1);
  // An angle of 90 gives 270, and 0 gives 0. Adding 360 before the last remainder keeps the result
  // from going negative: 450 leaves -90 and ends as 270.
  return static_cast<DWORD>(((360 - f.landscapeAngle) % 360 + 360) % 360);
}

DWORD ResolutionAnswer(NTDEVMODE* devmode, const char16_t* printerName, void* output) {
  // One resolution pair is reported, so a call without a buffer gets the count 1.
  if (output == nullptr) return 1;
  HANDLE printer{};
  // If the printer can't be opened, the pair comes from the devmode as it stands.
  if (OpenPrinterW(printerName, &printer, nullptr)) {
    SetResolution(devmode, printer);
    ClosePrinter(printer);
  }
  LONG* pair = static_cast<LONG*>(output);
  pair[0] = devmode->dmPublic.dmPrintQuality;
  pair[1] = devmode->dmPublic.dmYResolution;
  return 1;
}

}  // namespace

// Picks a devmode, answers what it or a constant can answer, and builds the capability object only
// for the rest. The paper list is read last, for the paper and orientation answers alone.
DWORD DrvDeviceCapabilities(HANDLE, LPWSTR printerName, WORD capability, void* output, DEVMODEW* callers) {
  std::int32_t error = 0;
  PerPrinter printer(&error, u"", printerName);
  if (error != 0) return kNoAnswer;
  char16_t port[kPPMaxPortList] = {};
  printer.GetStr(kPPPort, port, 128);

  NTDEVMODE local{};
  NTDEVMODE* devmode = &local;
  if (callers == nullptr) {
    std::uint16_t got = 0;
    // Without a caller's devmode the printer's stored one is used, or the defaults if it can't be
    // read.
    if (printer.GetBytes(kDevmodeIndex, &local, sizeof local, &got) != 0) SetDefaultDevMode(&local, printerName, 0);
  } else if (!ValidDevMode(callers)) {
    SetDefaultDevMode(&local, printerName, 0);
  } else {
    // A valid devmode is used in place, not copied, so the writes below reach the caller's memory.
    devmode = reinterpret_cast<NTDEVMODE*>(callers);
  }
  // The printer's name goes into the chosen devmode, a caller's too.
  char16_t* name = devmode->dmPrivate.printerName;
  std::size_t i = 0;
  // Stops one short of the array's size to leave room for the terminator; a null printer name
  // gives an empty string.
  for (; printerName && printerName[i] && i + 1 < kPrinterNameChars; ++i) name[i] = printerName[i];
  name[i] = 0;

  switch (capability) {
    case DC_FIELDS: return devmode->dmPublic.dmFields;
    case DC_SIZE: return devmode->dmPublic.dmSize;
    case DC_EXTRA: return devmode->dmPublic.dmDriverExtra;
    case DC_VERSION: return devmode->dmPublic.dmSpecVersion;
    case DC_DRIVER: return devmode->dmPublic.dmDriverVersion;
    case DC_BINS:
      if (output != nullptr) static_cast<WORD*>(output)[0] = 1;
      return 1;
    case DC_BINNAMES:
      if (output != nullptr) {
        // Keeps the name empty if LoadName gets no monitor.
        static_cast<char16_t*>(output)[0] = 0;
        LoadName(port, kBinNameId, static_cast<char16_t*>(output), kBinNameChars);
      }
      return 1;
    case DC_ENUMRESOLUTIONS: return ResolutionAnswer(devmode, printerName, output);
    case DC_FILEDEPENDENCIES: return 0;
    case DC_TRUETYPE: return 1;
    case DC_EMF_COMPLIANT: return 1;
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
    case DC_MINEXTENT:
    case DC_MAXEXTENT:
    case DC_DUPLEX:
    case DC_ORIENTATION:
    // These capabilities leave the switch and go on to the capability object; an unknown one is
    // refused below before that object is built.
    case DC_COPIES: break;
    default: return kNoAnswer;
  }

  CapabilityObject caps(&printer);
  if (!caps) return kNoAnswer;
  switch (capability) {
    case DC_MINEXTENT:
    case DC_MAXEXTENT: return ExtentAnswer(capability, caps.get(), *devmode, output);
    case DC_DUPLEX: {
      BASICINFO basic{};
      caps->GetBasicInfo(&basic);
      // Duplex is reported unless noDuplex is exactly 1; basic starts zeroed, so an unfilled field
      // counts as duplex.
      return basic.noDuplex != 1 ? 1 : 0;
    }
    case DC_COPIES: return IsSetupOnlyPrinter(caps.PrinterIndex()) ? 1 : 99;
    default: break;
  }
  SupportedPaperSizes sizes;
  caps->GetSupportedPaperSizes(sizes);
  if (capability == DC_ORIENTATION) return OrientationAnswer(sizes, *devmode);
  return PaperAnswer(capability, sizes, *devmode, port, output);
}
