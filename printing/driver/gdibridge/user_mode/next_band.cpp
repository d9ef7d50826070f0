// The band plan of a page, made between its scanning and recording passes:
// colour class, print mode, the black and colour logical pages with their
// resolutions, pixel layouts and band geometry, and their recordings.
#include <new>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/error_mode.h"
#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/temp_files.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"
#include "printing/printcore/paper_format.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"
#include "printing/ui/alertmon/alertmon.h"

namespace gdibridge {
namespace {

// The failure codes of the plan: kBadPlan for sizes or mode kinds that cannot be planned,
// kTempFileFailed for the recording's file, and kNoStore when the PerMachine settings cannot be
// opened.
constexpr std::int32_t kBadPlan = -1600;
constexpr std::int32_t kTempFileFailed = -1604;
constexpr std::int32_t kNoStore = -1;
constexpr std::uint16_t kBannerLetter = 269, kBannerA4 = 270;
constexpr std::uint16_t kPhotoMedia1 = 245, kPhotoMedia2 = 33;
constexpr std::uint16_t kPhotoPenKind = 24, kPlainPenKind = 22;
constexpr std::uint32_t kPhotoPenMessage = 0x13033276;
constexpr std::uint32_t kPhotoPenPrinterClass = 12;
constexpr std::uint32_t kRecordingBudget = 500000;
constexpr std::uint16_t kBandAlignment = 8;
constexpr DWORD kTempPathSize = 144;

// The default behind g_photoPenQuery. Without a virtual printer it answers 0, which
// NBSetupPrintModes takes as no photo pen, and leaves the state untouched.
std::int32_t AskVirtualPrinter(VirtualPrinter* printer, const char16_t* port, std::uint16_t* state) {
  return printer != nullptr ? printer->IsPhotoPen(port, state) : 0;
}

// Shared by the whole process. SetPhotoPenQuery puts this default back when given null, so the
// pointer can be called without a test.
PhotoPenQuery g_photoPenQuery = &AskVirtualPrinter;

bool IsBanner(std::uint16_t paper) { return paper == kBannerLetter || paper == kBannerA4; }

// The mapping of a failed RBOpenPage to the job's codes.
std::int32_t MapOpenFailure(std::int32_t result) {
  // Only negative results of RBOpenPage get here. Codes outside -8 to -1 share the general one, so
  // -9 gives -16.
  switch (result) {
    case -8: return -12;
    case -7: return -10;
    case -6: return -11;
    case -5: return -13;
    case -4: return -3;
    case -3: return -5;
    case -2: return -14;
    case -1: return -8;
    default: return -16;
  }
}

// The virtual printer's own capabilities come first and the context's are the fallback. The result
// can be null, so the caller has to test it.
VPCapabilities* CapabilitiesOf(DeviceContext* c) {
  if (c->virtualPrinter != nullptr && c->virtualPrinter->Capabilities() != nullptr)
    return c->virtualPrinter->Capabilities();
  return c->capabilities;
}

void Exchange(std::int16_t pair[2]) {
  const std::int16_t x = pair[0];
  pair[0] = pair[1];
  pair[1] = x;
}

}  // namespace

void SetPhotoPenQuery(PhotoPenQuery query) { g_photoPenQuery = query != nullptr ? query : &AskVirtualPrinter; }

// On entry count is the wanted number of bands, on return the number that the aligned height
// really gives. The outputs are left alone on failure.
std::int32_t DDIPage::ComputeRPLSizes(std::int32_t length, std::uint16_t alignment, std::uint16_t* count,
                                      std::uint16_t* height, std::uint16_t* last) {
  // A band count of 0, or a page shorter than its band count (bands of no
  // rows), would divide by zero; margins that eat the paper leave no page.
  if (length <= 0 || *count == 0 || length < *count || alignment == 0) return kBadPlan;
  // For a length of 3150, 10 bands and alignment 8 this is 315; the height rounds up to 320, the
  // count stays 10 and the last band gets 3150 - 9 * 320 = 270 rows.
  const std::int32_t perBand = length / *count;
  const std::int32_t h = alignment * ((perBand + alignment - 1) / alignment);
  // The count is worked out again because rounding can move it either way. A length of 100 in 12
  // bands gives 8 rows a band, so 13 bands are needed and the last has 4 rows.
  const std::int32_t n = (length + h - 1) / h;
  *height = static_cast<std::uint16_t>(h);
  *count = static_cast<std::uint16_t>(n);
  *last = static_cast<std::uint16_t>(length - (n - 1) * h);
  return 0;
}

// Gives the resolution as a multiple of 150, rounded to the nearest: 300 gives 2, 360 gives 2 and
// 600 gives 4. The result is held between 1 and 255, so a resolution of 0 still gives a usable
// factor.
void ResToPattFac(std::uint8_t* factorX, std::uint8_t* factorY, const PAGESTUFFtag* page) {
  const auto factor = [](std::uint32_t resolution) {
    const std::uint32_t f = (resolution + 75) / 150;
    return static_cast<std::uint8_t>(f < 1 ? 1 : f > 255 ? 255 : f);
  };
  *factorX = factor(page->resolutionX);
  *factorY = factor(page->resolutionY);
}

// Makes banner, N-up and booklet pages count as rich in colour whatever was scanned. It registers
// an invented drawn object with both black and colour, so it must run before
// NBDetermineMonoColorAndGray asks about the page.
void DDIPage::NBForceHiColors(DeviceContext* c) {
  const bool nUp = c->document != nullptr && (c->document->IsNUpJob() || c->document->IsBookletJob());
  if (!IsBanner(pageData.paperSize) && !nUp) return;
  PSObject forced;
  forced.hasBlack = forced.hasColor = 1;
  forced.isDrawn = 1;
  if (pageScanInfo != nullptr) PSIRegisterObject(pageScanInfo, &forced, c, &pageData);
  // NBDeterminePageNumColors turns this flag into colour class 12.
  if (c->driverData != nullptr) c->driverData->hiColorsForced = 1;
}

// Grey is what remains when the scan reports neither a monochrome page nor colour, so at most one
// of mono and grey is set.
std::int32_t DDIPage::NBDetermineMonoColorAndGray(DeviceContext*, std::int32_t* mono, std::int32_t* colour,
                                                  std::int32_t* grey) {
  *mono = PSIIsMonochromePage(pageScanInfo);
  *colour = PSIIsColorOnPage(pageScanInfo);
  *grey = !*mono && !*colour;
  return 0;
}

// Test automation: "TestAutoActive" "Yes" runs the test hook once, from the
// program directory only (a library of that name anywhere else on the search
// path is never loaded).
std::int32_t DDIPage::NBDoTestAuto(DeviceContext* c) {
  std::int32_t error = 0;
  PerTestAuto store(&error);
  char16_t active[6] = u"No";
  // A failed read empties the text, which then does not match "Yes" and ends the step.
  if (store.RetrieveStr(u"TestAutoActive", active, 6) != 0) active[0] = 0;
  if (std::u16string(active) != u"Yes") return 0;
  // Switched back before the library is loaded, so one "Yes" gives one attempt even if the load
  // fails.
  store.StoreStr(u"TestAutoActive", u"No");
  SetErrorMode(SEM_NOOPENFILEERRORBOX);
  const std::string path = std::string(lumaro::kProgramDirectory) + "\\testhook.DLL";
  HMODULE hook = LoadLibrary(path.c_str());
  if (!hook) return 0;
  char16_t port[288] = u"NOPORT";
  if (store.RetrieveStr(u"TestAutoPort", port, 288) != 0) std::u16string(u"NOPORT").copy(port, 7);
  // "NOPORT" stands for no stored port; the library is then loaded and freed without being called.
  if (std::u16string(port) != u"NOPORT") {
    using Transfer = void (*)(DeviceContext*, const char16_t*, PUBLICPAGEDATA*);
    if (auto transfer = reinterpret_cast<Transfer>(GetProcAddress(hook, "TransferAutotestEnvironment")))
      transfer(c, port, &pageData);
  }
  FreeLibrary(hook);
  // Each way out returns 0, so a missing library or entry does not stop the band plan.
  return 0;
}

std::int32_t DDIPage::NBDeterminePageNumColors(DeviceContext* c, std::int32_t grey, std::int32_t colour) {
  const DRIVERDATA* data = c->driverData;
  // Class 10 is the starting point and stays for a monochrome page unless high colours are forced.
  pageData.colorClass = 10;
  // The thresholds are 10 and 60 allocations: a count of 9 gives class 10, 59 gives 11 and 60
  // gives 12.
  if ((colour || grey) && data != nullptr)
    pageData.colorClass = data->allocCount < 10 ? 10 : data->allocCount < 60 ? 11 : 12;
  // Comes last so that it overrides the count, even on a page found to be monochrome.
  if (data != nullptr && data->hiColorsForced) pageData.colorClass = 12;
  return 0;
}

// On banner paper, mode types other than 0 and 1 become 4, so a type of 5 turns into 4 while 0 and
// 1 stay.
void DDIPage::NBForceBannerKFort() {
  if (IsBanner(pageData.paperSize) && pageData.printMode.modeType != 0 && pageData.printMode.modeType != 1)
    pageData.printMode.modeType = 4;
}

// Chooses the print mode from media, quality, colour and pens, then derives from it the
// resolutions, the paper formats and the wanted band count. mono and colour are copies, so
// changing them here does not reach NextBand.
std::int32_t DDIPage::NBSetupPrintModes(DeviceContext* c, std::int32_t mono, std::int32_t colour) {
  char16_t port[MAX_PATH] = {};
  if (c->perPrinter != nullptr) c->perPrinter->GetStr(kPPPort, port, MAX_PATH);
  // On this port the pen comes from a stored word and no printer is asked. For other ports only
  // one printer family is queried; the rest keep the photoPen they had.
  if (std::u16string(port) == u"FILE") {
    std::int32_t error = 0;
    PerMachine machine(&error);
    pageData.photoPen = machine.RetrieveOrStoreWord(u"PhotoPen", std::uint16_t{0});
  } else if (c->printerFamily == kPhotoPenPrinterClass) {
    std::uint16_t state = 0;
    pageData.photoPen = g_photoPenQuery(c->virtualPrinter, port, &state) != 0 ? 1 : 0;
    // A monochrome first page with the photo pen raises a message. The pen is then asked for
    // again, and the second answer is the one that counts.
    if (pageData.photoPen == 1 && mono && pageNumber == 1) {
      if (MonHandle* monitor = MonUseMonitor(u"PhotoPen")) {
        MonDoError(monitor, kPhotoPenMessage, 0, 0xFFFF, HWND::FromValue(state), u"nextband", 1);
        MonFreeMonitor(monitor);
      }
      pageData.photoPen = g_photoPenQuery(c->virtualPrinter, port, &state) != 0 ? 1 : 0;
    }
  }
  // On these two media a page without the photo pen is planned as colour, even if the scan found
  // only black.
  if (pageData.photoPen != 1 && (pageData.mediaType == kPhotoMedia1 || pageData.mediaType == kPhotoMedia2)) {
    colour = 1;
    mono = 0;
  }

  VPCapabilities* capabilities = CapabilitiesOf(c);
  if (capabilities == nullptr) return kCapBadArgument;
  GetPrintModeParams query;
  query.setMediaType(static_cast<std::int16_t>(pageData.mediaType));
  query.setOutputQuality(static_cast<std::int16_t>(PrintModeTypeMapper::qualityType(pageData.printQuality)));
  // A page with greyScale set is passed as monochrome whatever the scan or the media rule decided.
  query.setPageColorMetric(static_cast<std::int16_t>(
      PrintModeTypeMapper::pageType(mono || pageData.greyScale != 0, colour, pageData.colorClass)));
  query.setAvailablePens(static_cast<std::int16_t>(PrintModeTypeMapper::pensType(pageData.photoPen == 1 ? 3 : 2)));
  if (const std::int32_t result = capabilities->GetPrintMode(&pageData.printMode, query); result < 0) return result;
  // Has to follow GetPrintMode, which fills printMode, and precede the copy and modeFlag below. A
  // banner of type 5 thus ends with type 4 and modeFlag 0.
  NBForceBannerKFort();
  if (c->pageData != nullptr) c->pageData->printMode = pageData.printMode;
  const std::int32_t type = pageData.printMode.modeType;
  pageData.modeFlag = type == 1 || type == 3 || type == 5;

  const PrintMode& mode = pageData.printMode;
  pageData.kResolution[0] = static_cast<std::int16_t>(mode.kResolutionX);
  pageData.kResolution[1] = static_cast<std::int16_t>(mode.kResolutionY);
  // One missing axis is enough to replace both, so the pair is never mixed from two sources.
  if (mode.kResolutionX == 0 || mode.kResolutionY == 0) {
    pageData.kResolution[0] = pageData.pageResolution[0];
    pageData.kResolution[1] = pageData.pageResolution[1];
  }
  pageData.colorResolution[0] = static_cast<std::int16_t>(mode.colorResolutionX);
  pageData.colorResolution[1] = static_cast<std::int16_t>(mode.colorResolutionY);
  // A colour resolution of 300 by 300 is replaced by the page's, just as a missing one is. With a
  // page at 600 by 600 it becomes 600 by 600, while 600 by 300 is kept.
  if ((mode.colorResolutionX == 300 && mode.colorResolutionY == 300) || mode.colorResolutionX == 0 ||
      mode.colorResolutionY == 0) {
    pageData.colorResolution[0] = pageData.pageResolution[0];
    pageData.colorResolution[1] = pageData.pageResolution[1];
  }
  // Done after the fallbacks so that values taken from the page are turned too: 600 by 300 becomes
  // 300 by 600.
  if (bIsRBLandscape()) {
    Exchange(pageData.kResolution);
    Exchange(pageData.colorResolution);
  }

  SupportedPaperSizes sizes;
  if (const std::int32_t result = capabilities->GetSupportedPaperSizes(sizes); result < 0) return result;
  const PaperSizeDescriptor* paper = sizes[pageData.paperSize];
  // An unknown paper falls back to the first supported one; only an empty list ends in an error.
  if (paper == sizes.end()) paper = sizes.At(0);
  if (paper == sizes.end()) return kCapRecordMissing;
  // Both formats are made from the same paper but at their own resolution, since black and colour
  // may differ. The resolutions are already in their landscape order here.
  for (auto [format, resolution] : {std::pair{&pageData.kFormat, pageData.kResolution},
                                    std::pair{&pageData.colorFormat, pageData.colorResolution}}) {
    const std::int32_t result = paper->getPaperFormat(
        format, static_cast<std::uint16_t>(resolution[0]), static_cast<std::uint16_t>(resolution[1]),
        static_cast<std::int16_t>(pageData.orientation), pageData.customWidth, pageData.customLength,
        DocBookletPage(c->document));
    if (result < 0) return result;
  }
  // This is only the wish of the print mode; ComputeRPLSizes later replaces it with the count that
  // fits the page.
  bandCount = mode.bandCount;
  return 0;
}

// Turns the chosen print mode into pixel layouts and renderers. A page kind of -1 means that the
// logical page does not exist, and NBSetupAndOpenWCPS then neither plans nor opens it. driverData
// must be set, as it is used without a test.
std::int32_t DDIPage::NBResBitDepthRenderCalc(DeviceContext* c) {
  DRIVERDATA* data = c->driverData;
  // Cleared first, so a logical page that is absent leaves 0 here.
  data->kColorKind = data->colorColorKind = 0;
  std::int32_t error = 0;
  PerMachine machine(&error);
  if (error < 0 || !machine.IsValid()) return kNoStore;
  switch (pageData.printMode.colorDepthKind) {
    case 0:
      colorPageKind = -1;
      break;
    case 1:
      // One bit in each of three planes, that is 3 bits for a pixel; the indexed case below uses a
      // single plane of 8 bits.
      colorPageKind = 1, colorBitsPerPixel = 1, colorPlanes = 3, colorRendererId = kRendererPlanes;
      data->colorColorKind = 2;
      break;
    case 2:
      colorPageKind = 2, colorBitsPerPixel = 8, colorPlanes = 1, colorRendererId = kRendererIndexed;
      data->colorColorKind = 3;
      break;
    case 64:
      // Three 8-bit planes. The 24-bit raster renderer that "External24"
      // chooses renders into the same layout; until it renders pages the
      // built-in renderer takes them, so that none replays empty.
      machine.RetrieveOrStoreWord(u"External24", std::uint16_t{1});
      colorPageKind = 3, colorBitsPerPixel = 8, colorPlanes = 3, colorRendererId = kRendererRgb;
      data->colorColorKind = 4;
      break;
    default:
      BrmLogInternalError(kBadPlan, __FILE__, __LINE__);
      return kBadPlan;
  }
  switch (pageData.printMode.blackPlaneKind) {
    case 0:
      kPageKind = -1;
      break;
    case 1:
      // The black page's kind is 0 when it exists, so its presence must be tested against -1 and
      // not against zero.
      kPageKind = 0, kBitsPerPixel = 1, kPlanes = 1, kRendererId = kRendererMono;
      data->kColorKind = 1;
      break;
    default:
      BrmLogInternalError(kBadPlan, __FILE__, __LINE__);
      return kBadPlan;
  }
  return 0;
}

// Fills the fields that do not depend on the page's size. The caller must have set the
// resolutions, because ResToPattFac reads them.
void DDIPage::NBCalcPageinfo(PAGESTUFFtag* page, bool scale) {
  page->ditherOriginX = page->ditherOriginY = 0;
  if (scale) {
    ResToPattFac(&page->patternScaleX, &page->patternScaleY, page);
    // The resolutions were already exchanged for landscape, and this turns the factors back. A
    // mode of 600 by 300 arrives as 300 by 600, gives 2 and 4, and ends as 4 and 2.
    if (bIsRBLandscape()) std::swap(page->patternScaleX, page->patternScaleY);
  } else {
    page->patternScaleX = page->patternScaleY = 1;
  }
  page->dashScaleX = page->patternScaleX;
  page->dashScaleY = page->patternScaleY;
  page->matrixWidth = page->matrixHeight = 0;
  for (const std::uint8_t*& matrix : page->thresholdMatrix) matrix = nullptr;
  // The wanted count, or the real one once the colour page has been planned.
  page->bandCount = bandCount;
  page->fixed100 = 100;
}

namespace {

// What both logical pages share: resolution, printable size, extents and
// direction. The page length along the bands.
std::int32_t FillLogicalPage(PAGESTUFFtag* page, const std::int16_t resolution[2], const PAPERFORMAT& format,
                             bool rotated, std::uint32_t listKind) {
  page->resolutionX = static_cast<std::uint16_t>(resolution[0]);
  page->resolutionY = static_cast<std::uint16_t>(resolution[1]);
  // Only the area inside the margins is recorded, so the bands are laid over the printable size
  // and not the paper.
  const std::int32_t width = format.width - format.leftMargin - format.rightMargin;
  const std::int32_t height = format.length - format.topMargin - format.bottomMargin;
  page->printableWidth = static_cast<std::uint16_t>(width);
  page->printableHeight = static_cast<std::uint16_t>(height);
  page->pageExtentX = static_cast<std::int16_t>(width);
  page->pageExtentY = static_cast<std::uint16_t>(height);
  page->landscape = rotated ? 1 : 0;
  page->nearestColour = 0;
  page->listKind = listKind;
  // On a rotated page the bands follow one another along the width, so that side is the length to
  // be divided.
  return rotated ? width : height;
}

// The band sizes of a logical page of length `length`. Mended: a page of one
// band whose length is not a multiple of the alignment got a band taller than
// the page, which the band renderer refuses (a page must be at least one band
// high), so the page could not be recorded at all; its band is the page.
std::int32_t PlanBands(std::int32_t length, PAGESTUFFtag* page) {
  const std::int32_t result =
      DDIPage::ComputeRPLSizes(length, kBandAlignment, &page->bandCount, &page->bandHeight, &page->lastBandHeight);
  // A length of 3147 in one band rounds up to 3152 rows, and this cuts the band back to 3147.
  if (result == 0 && page->bandHeight > length) page->bandHeight = static_cast<std::uint16_t>(length);
  return result;
}

}  // namespace

// Returns the page length along the bands, or a negative code. The resolutions are set ahead of
// NBCalcPageinfo because the pattern factors come from them.
std::int32_t DDIPage::NBCalcClogpageinfo(PAGESTUFFtag* page, bool scale) {
  page->resolutionX = static_cast<std::uint16_t>(pageData.colorResolution[0]);
  page->resolutionY = static_cast<std::uint16_t>(pageData.colorResolution[1]);
  NBCalcPageinfo(page, scale);
  const std::int32_t length = FillLogicalPage(page, pageData.colorResolution, pageData.colorFormat, bIsRBLandscape(), 2);
  const std::int32_t result = PlanBands(length, page);
  if (result < 0) return result;
  // Keeps the real count, which can differ from the print mode's.
  bandCount = page->bandCount;
  return length;
}

// Without a colour page the black page plans its own bands. With one it takes over the colour
// bands, scaled, so that both recordings have the same number of bands and each pair covers the
// same strip of paper.
std::int32_t DDIPage::NBCalcKlogpageinfo(PAGESTUFFtag* page, const PAGESTUFFtag* colour, bool scale) {
  page->resolutionX = static_cast<std::uint16_t>(pageData.kResolution[0]);
  page->resolutionY = static_cast<std::uint16_t>(pageData.kResolution[1]);
  NBCalcPageinfo(page, scale);
  const bool rotated = bIsRBLandscape();
  const std::int32_t length = FillLogicalPage(page, pageData.kResolution, pageData.kFormat, rotated, 1);
  if (colour == nullptr) {
    const std::int32_t result = PlanBands(length, page);
    if (result < 0) return result;
    bandCount = page->bandCount;
    return length;
  }
  // The resolution that matters is the one along the bands: X on a rotated page, Y otherwise.
  const std::uint32_t kRes = rotated ? page->resolutionX : page->resolutionY;
  const std::uint32_t cRes = rotated ? colour->resolutionX : colour->resolutionY;
  if (cRes == 0) return kBadPlan;
  page->bandCount = colour->bandCount;
  // With black at 600 and colour at 300, a colour band of 320 rows gives 640 black rows, and a
  // last band of 270 gives 540. The division drops fractions.
  page->bandHeight = static_cast<std::uint16_t>(colour->bandHeight * kRes / cRes);
  page->lastBandHeight = static_cast<std::uint16_t>(colour->lastBandHeight * kRes / cRes);
  return length;
}

// Allocates a recorder and opens it for one logical page. The handle is stored before the open, so
// the block can still be reached through the page's recorder field if the open fails.
std::int32_t DDIPage::NBOpenRBPage(DeviceContext* c, PAGESTUFFtag* page, RBPAGEHANDLE** handle,
                                   std::uint32_t rendererId) {
  DRIVERDATA* data = c->driverData;
  const RBPROCTABLE& procs = data->rbProcs;
  if (procs.RBOpenPage == nullptr) return kPageNotRendered;
  const std::uint32_t id = GetRendID(rendererId);
  procs.RBOpenPage(nullptr, page, id, 0, &data->rbCallbacks, c, kRecordingBudget);  // the size query; the type is ours
  void* block = nullptr;
  if (c->memory == nullptr) return kPageNoMemory;
  if (const std::int32_t result = c->memory->NewBlockPtrA(sizeof(RBPAGEHANDLE), 1, &block, nullptr, 0); result != 0)
    return result;
  *handle = new (block) RBPAGEHANDLE{};
  const std::int16_t opened = procs.RBOpenPage(*handle, page, id, 0, &data->rbCallbacks, c, kRecordingBudget);
  // Counted before the result is tested, so failed opens are included.
  ++rbPageCount;
  if (opened >= 0) return 0;
  // An error already noted on the context takes precedence over the renderer's code. With no such
  // error, -4 is reported as -3.
  const std::int32_t result = c->drawError < 0 ? c->drawError : MapOpenFailure(opened);
  BrmLogInternalError(result, __FILE__, __LINE__);
  return result;
}

std::int32_t DDIPage::NBSetupAndOpenWCPS(DeviceContext* c) {
  std::int32_t error = 0;
  PerMachine machine(&error);
  if (error < 0 || !machine.IsValid()) return kNoStore;
  const bool scale = machine.RetrieveOrStoreWord(u"ScaleHatch", std::uint16_t{1}) != 0;
  // Both descriptions start from zero, so nothing of an earlier page remains in a logical page
  // that is skipped.
  kPage = PAGESTUFFtag{};
  colorPage = PAGESTUFFtag{};
  std::int32_t result = 0;
  // The colour page must be planned first, because the black page takes its bands from it.
  if (colorPageKind != -1 && (result = NBCalcClogpageinfo(&colorPage, scale)) < 0) return result;
  if (kPageKind != -1 && (result = NBCalcKlogpageinfo(&kPage, colorPageKind != -1 ? &colorPage : nullptr, scale)) < 0)
    return result;
  if (kPageKind != -1 &&
      (result = NBOpenRBPage(c, &kPage, &kRecorder, static_cast<std::uint32_t>(std::int32_t{kRendererId}))) < 0)
    return result;
  if (colorPageKind != -1 && (result = NBOpenRBPage(c, &colorPage, &colorRecorder, colorRendererId)) < 0)
    return result;
  // A spooled job goes its own way here and does not use the temporary file below.
  if (IsSpooledJob(c)) return SpoolPageStart(c);

  tempFilePosition = 0;
  // The name is made once and used again for the job's later pages.
  if (c->tempFileName[0] == 0) {
    char folder[kTempPathSize];
    const DWORD length = GetTempPathA(kTempPathSize, folder);
    // GetTempPathA returns the size it needs when the buffer is too small, so a length above the
    // buffer's counts as a failure. Passing 0 to GetTempFileNameA makes it pick an unused name and
    // create the file.
    if (length == 0 || length > kTempPathSize || GetTempFileNameA(folder, "qx", 0, c->tempFileName) == 0) {
      // Emptied again so that the next page tries for a new name.
      c->tempFileName[0] = 0;
      BrmLogInternalError(kTempFileFailed, __FILE__, __LINE__);
      return kTempFileFailed;
    }
  }
  // The handle of the previous page is closed before the same name is opened again.
  if (c->tempFile != 0) _lclose(static_cast<HFILE>(c->tempFile));
  c->tempFile = 0;
  OFSTRUCT info;
  // OF_CREATE cuts an existing file to zero length, so each page starts with an empty one.
  const HFILE file = OpenFile(c->tempFileName, &info, OF_CREATE | OF_READWRITE);
  if (file == HFILE_ERROR) {
    BrmLogInternalError(kTempFileFailed, __FILE__, __LINE__);
    return kTempFileFailed;
  }
  c->tempFile = static_cast<std::uint32_t>(file);
  return 0;
}

// Runs the planning steps in the order in which they feed each other: scan result, colour class,
// print mode, pixel layout, then the open recordings. The first negative result stops the chain
// and is returned.
std::int32_t DDIPage::NextBand(DeviceContext* c) {
  NBForceHiColors(c);
  std::int32_t error = 0;
  PerMachine machine(&error);
  if (error < 0 || !machine.IsValid()) return kNoStore;
  pageData.penKind = c->pageData != nullptr && c->pageData->photoPen == 1 ? kPhotoPenKind : kPlainPenKind;
  pageData.subSampling = machine.RetrieveOrStoreWord(u"SubSampling", std::uint16_t{0});
  std::int32_t mono = 0, colour = 0, grey = 0;
  std::int32_t result = NBDetermineMonoColorAndGray(c, &mono, &colour, &grey);
  if (result >= 0) result = NBDoTestAuto(c);
  if (result >= 0) result = NBDeterminePageNumColors(c, grey, colour);
  if (result >= 0) result = NBSetupPrintModes(c, mono, colour);
  if (result >= 0) result = NBResBitDepthRenderCalc(c);
  if (result >= 0) result = NBSetupAndOpenWCPS(c);
  return result;
}

}  // namespace gdibridge
