// The device context's life: DCCreate fills it (collections, per-printer
// copy, printer binding, document, page description), DCGetVP binds the
// virtual printer, DCReset hands a context's objects to another, DCDestroy
// frees what it owns; and whether its job is spooled.
//
// Mended: a paper size the printer does not list takes the printer's first
// listed size, as the driver's user interface does for the same lookup,
// instead of reading past the descriptor list; the page then names that size
// (LayoutPaper).
#include <algorithm>
#include <new>

#include "platform/kernel/os_version.h"
#include "printing/common/cs_library.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_mutex.h"
#include "printing/common/cs_per_printer.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kNoMemory = -3;
constexpr std::uint32_t kCollectionLimit = 1000000;
constexpr std::uint32_t kBannerCollectionLimit = 1500000;  // Windows 9x with banner paper
constexpr std::uint16_t kBannerLetter = 269, kBannerA4 = 270;

// A macro rather than a function, so that __FILE__ and __LINE__ name the place that failed.
#define LOG_INTERNAL(code) BrmLogInternalError((code), __FILE__, __LINE__)

// The capabilities are taken from the virtual printer and go with it, which is why
// ReleasePrinterBinding frees them only when there is no virtual printer. They are stored even
// when DCInitialize fails, and its result is what the caller gets.
std::int32_t BindVirtualPrinter(DeviceContext* c) {
  std::int32_t result = VPGetPointer2(c->perPrinter, &c->virtualPrinter, &c->vpPerPrinter, GetJobId(c));
  if (result < 0) return result;
  result = c->virtualPrinter->DCInitialize(c);
  c->capabilities = c->virtualPrinter->Capabilities();
  return result;
}

// Undoes either kind of binding: a virtual printer is de-initialised while it still exists and
// then destroyed, while capabilities got on their own are freed directly. *result is written only
// in the first case, so callers set it to 0 beforehand.
void ReleasePrinterBinding(DeviceContext* c, std::int32_t* result) {
  if (c->virtualPrinter != nullptr) {
    *result = c->virtualPrinter->DCDeInitialize(c);
    VPDestroy(c->virtualPrinter);
  } else {
    VPCapFreePtr(c->capabilities);
  }
  c->virtualPrinter = nullptr;
  c->vpPerPrinter = nullptr;
  c->capabilities = nullptr;
}

// When an allocation fails, the collections already made stay in the context, where DCDestroy
// finds and frees them. A null setup takes the ordinary limit.
std::int32_t MakeCollections(DeviceContext* c, const DCINITDATA* setup) {
  const bool banner = setup != nullptr && (setup->paperSize == kBannerLetter || setup->paperSize == kBannerA4);
  const std::uint32_t large = CSGetOSVersion() == 2 && banner ? kBannerCollectionLimit : kCollectionLimit;
  try {
    c->largeMemory = new CSMemCollection(large);
    c->auxMemory = new CSMemCollection(kCollectionLimit);
    c->memory = new CSMemCollection();
    c->spareMemory = new CSMemCollection();
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return 0;
}

// Copies the caller's settings to the page and the context. It has to run before QueryPrintMode,
// which reads the pens, media type and quality stored here.
void TakeSetup(PUBLICPAGEDATA* page, DeviceContext* c, const DCINITDATA& setup) {
  page->printQuality = setup.printQuality;
  page->pageResolution[0] = setup.pageResolution[0];
  page->pageResolution[1] = setup.pageResolution[1];
  page->photoPen = static_cast<std::uint32_t>(setup.photoPen);
  // -1 marks the spooling state as unknown, so GetDCSpooling asks for the path attributes again at
  // its next call.
  c->spoolingState = -1;
  for (std::size_t i = 0; i < sizeof c->reservedSetup; ++i) c->reservedSetup[i] = setup.reserved[i];
  page->useImagingMode = setup.useImagingMode;
  page->greyScale = setup.greyScale;
  page->mediaType = setup.mediaType;
  page->penKind = setup.installedPens;
  page->installedPens = setup.installedPens;
  page->pageFlags26 = 0;
  page->setupValue12 = setup.setupValue12;
  page->setupValue10 = setup.setupValue10;
  page->imagingMode = setup.imagingMode;
  page->subSampling = 0;
  page->pageBlank = 1;
}

// Without a setup, TakeSetup does not run, and the query uses whatever pens, media type and
// quality the page already holds. The mode found goes to page->printMode, from which FillFormats
// takes the resolutions.
std::int32_t QueryPrintMode(DeviceContext* c, PUBLICPAGEDATA* page) {
  GetPrintModeParams query;
  query.setAvailablePens(static_cast<std::int16_t>(PrintModeTypeMapper::pensType(page->installedPens)));
  query.setMediaType(static_cast<std::int16_t>(page->mediaType));
  query.setOutputQuality(static_cast<std::int16_t>(PrintModeTypeMapper::qualityType(page->printQuality)));
  query.setPageColorMetric(5);
  return c->capabilities->GetPrintMode(&page->printMode, query);
}

void SwapPair(std::int16_t pair[2]) {
  const std::int16_t x = pair[0];
  pair[0] = pair[1];
  pair[1] = x;
}

// The paper a page is laid out on, with the page's paper size and custom
// size set to it. Mended: a size the printer does not list was laid out on
// the first listed size while the page kept the unlisted id, so its PCL had
// no page size command and no margins; the page now names the size it is
// laid out on. A custom size outside the printer's custom range (0 or 65535
// gave a printable area below zero) is held to the range, or takes the
// custom entry's own size when the printer gives no range.
const PaperSizeDescriptor* LayoutPaper(DeviceContext* c, const SupportedPaperSizes& sizes, const DCINITDATA& setup,
                                       PUBLICPAGEDATA* page) {
  // The lookup here is by paper id, while At(0) below goes by position in the list. If the list is
  // empty both give end(), which FillFormats turns into kCapRecordMissing.
  const PaperSizeDescriptor* paper = sizes[setup.paperSize];
  if (paper == sizes.end()) paper = sizes.At(0);  // not listed: the printer's first size
  if (paper == sizes.end()) return paper;
  page->paperSize = paper->paperId;
  std::uint16_t width = setup.customWidth, length = setup.customLength;
  if (paper->paperId == kCustomPaperSize) c->capabilities->HoldCustomPaperSize(*paper, &width, &length);
  page->customWidth = static_cast<std::int16_t>(width);
  page->customLength = static_cast<std::int16_t>(length);
  return paper;
}

// Works from the print mode to three paper formats: black, colour and the page itself. printMode
// and pageResolution must be filled before, and the context must have its capabilities and
// document.
std::int32_t FillFormats(DeviceContext* c, PUBLICPAGEDATA* page, const DCINITDATA& setup) {
  const PrintMode& mode = page->printMode;
  page->kResolution[0] = static_cast<std::int16_t>(mode.kResolutionX);
  page->kResolution[1] = static_cast<std::int16_t>(mode.kResolutionY);
  page->colorResolution[0] = static_cast<std::int16_t>(mode.colorResolutionX);
  page->colorResolution[1] = static_cast<std::int16_t>(mode.colorResolutionY);
  const std::int16_t* own = page->pageResolution;
  std::int16_t* colour = page->colorResolution;
  // A colour resolution of 300 by 300, or one with a zero in it, gives way to the page's own. With
  // pageResolution 600 by 1200, a mode of 300 by 300 becomes 600 by 1200, while 300 by 600 is
  // kept.
  if ((colour[0] == 300 && colour[1] == 300) || colour[0] == 0 || colour[1] == 0) {
    colour[0] = own[0];
    colour[1] = own[1];
  }
  if (page->kResolution[0] == 0 || page->kResolution[1] == 0) {
    page->kResolution[0] = own[0];
    page->kResolution[1] = own[1];
  }
  // The swap comes after the fallbacks, so values taken from pageResolution are turned too: 600 by
  // 1200 becomes 1200 by 600 for orientation 2. pageResolution itself keeps its order.
  if (setup.orientation == 2) {
    SwapPair(page->kResolution);
    SwapPair(page->colorResolution);
  }
  // The requested size is only provisional: LayoutPaper replaces it with the id of the paper
  // really used. If the list of sizes cannot be had, the requested id remains.
  page->paperSize = setup.paperSize;
  page->orientation = setup.orientation;
  page->pageScanInfo = nullptr;
  SupportedPaperSizes sizes;
  std::int32_t result = c->capabilities->GetSupportedPaperSizes(sizes);
  if (result < 0) return result;
  const PaperSizeDescriptor* paper = LayoutPaper(c, sizes, setup, page);
  if (paper == sizes.end()) return kCapRecordMissing;
  // The lambda reads orientation and the custom size from the page at the time of the call, so it
  // may run only after the assignments above and after LayoutPaper.
  const auto format = [&](PAPERFORMAT* f, const std::int16_t* r) {
    return paper->getPaperFormat(f, static_cast<std::uint16_t>(r[0]), static_cast<std::uint16_t>(r[1]),
                                 static_cast<std::int16_t>(page->orientation), page->customWidth, page->customLength,
                                 DocBookletPage(c->document));
  };
  if ((result = format(&page->kFormat, page->kResolution)) < 0) return result;
  if ((result = format(&page->colorFormat, page->colorResolution)) < 0) return result;
  return format(&page->pageFormat, page->pageResolution);
}

}  // namespace

UMJOBDATA::UMJOBDATA() = default;
UMJOBDATA::~UMJOBDATA() = default;

bool IsFaxPrinterIndex(std::uint32_t index) { return index == 31 || index == 33 || index == 36 || index == 38; }

// Several indexes share a family, and an index not listed gives 0. The fax indexes are spread over
// two families: 31, 33 and 36 give 7, and 38 gives 21.
std::uint32_t PrinterFamilyOf(std::uint32_t index) {
  switch (index) {
    case 0: return 4;
    case 1: return 3;
    case 6: return 1;
    case 7: return 2;
    case 10: return 5;
    case 13: return 6;
    case 14: case 23: case 30: case 31: case 32: case 33: case 36: return 7;
    case 15: return 10;
    case 16: case 22: return 9;
    case 17: return 8;
    case 19: return 11;
    case 20: case 28: case 34: case 35: return 12;
    case 21: return 18;
    case 24: return 20;
    case 25: return 17;
    case 26: return 19;
    case 27: case 29: case 37: case 38: return 21;
    default: return 0;
  }
}

// Fills a context in dependent steps: collections and printer binding, then the document, the
// settings, the print mode and last the paper formats. With kDCReset the first two are skipped, so
// the context must already hold them, as it does after DCReset. A failure returns at once and
// leaves what was made so far in the context.
std::int32_t DCCreate(std::uint32_t flags, std::uint32_t options, DeviceContext* c, CSPerPrinter* printer,
                      const DCINITDATA* setup, PUBLICPAGEDATA* page, std::uint16_t deviceType,
                      std::uint32_t createParam) {
  // Answered before the context is touched, so a caller can ask for the size before it has memory
  // for one.
  if (flags & kDCSizeQuery) return kDeviceContextSize;
  if (!(flags & (kDCEnable | kDCClearCopySource | kDCReset))) {
    LOG_INTERNAL(-400);
    return -400;
  }
  // DCDestroy makes the matching unload call when it is given its destroy flag.
  VP_LoadVCOMMLib();
  if ((flags & kDCEnable) && setup != nullptr) c->paperSource = setup->paperSource;
  if (flags & kDCClearCopySource) c->isCopySource = 0;
  c->createParam = createParam;
  c->cancelState = 0;
  c->deviceType = deviceType;
  c->dcVersion = kDcVersion;
  c->sizeMark = kDeviceContextSize;
  c->drawError = 0;
  for (std::int32_t& v : c->dvcValues) v = -1;
  std::int32_t result = 0;
  if (!(flags & kDCReset)) {
    if ((result = MakeCollections(c, setup)) < 0) return result;
    try {
      // The context keeps its own copy of the per-printer data and deletes it itself, so the
      // caller's object stays the caller's. With kDCReset the printer argument is not read.
      c->perPrinter = new CSPerPrinter(*printer);
    } catch (const std::bad_alloc&) {
      return kNoMemory;
    }
    // A context with its own capabilities has no virtual printer. The null pointer is what later
    // tells ReleasePrinterBinding and DCGetVP to free the capabilities on their own.
    if (flags & kDCOwnCapabilities) {
      c->virtualPrinter = nullptr;
      c->vpPerPrinter = nullptr;
      if ((result = VPCapGetPtr2(&c->capabilities, c->perPrinter)) < 0) return result;
    } else if ((result = BindVirtualPrinter(c)) < 0) {
      return result;
    }
    std::uint32_t index = 0;
    if ((result = c->capabilities->GetPrinterIndex(&index)) < 0) return result;
    c->faxMode = IsFaxPrinterIndex(index) ? kFaxPrinter : kFaxNone;
  }
  c->jobState = 0;
  // A document already in the context is kept; after DCReset that is the one taken over from the
  // source.
  if (c->document == nullptr && (result = DocCreate(&c->document, c)) < 0) return result;
  if (page != nullptr && setup != nullptr) TakeSetup(page, c, *setup);
  c->pageSpooling[0] = 1;
  c->pageSpooling[1] = 0;
  // Can be reached with kDCReset, where nothing above sets the capabilities and the context came
  // without any.
  if (c->capabilities == nullptr) return kCapBadArgument;
  if (page != nullptr && (result = QueryPrintMode(c, page)) < 0) return result;
  std::uint32_t index = 0;
  // A failed index lookup is held back until the version, environment and family fields are
  // filled, and is returned before the paper formats are worked out.
  result = c->capabilities->GetPrinterIndex(&index);
  c->reserved1 = 0;
  c->osVersion = GetVersion();
  c->asianEnvironment = static_cast<std::uint16_t>(CheckAsianEnv());
  c->reserved2 = 0;
  c->printerFamily = PrinterFamilyOf(index);
  if (result < 0) return result;
  if (page != nullptr && setup != nullptr && (result = FillFormats(c, page, *setup)) < 0) return result;
  if (c->faxMode != kFaxNone && c->document != nullptr) c->document->SetCopyCount(1);
  // One of the two options has to be given: without either, the call ends in -401 although the
  // context is filled by then. When both are given, this one wins and openJobOption is left as it
  // was.
  if (options & kDCReturnAtOnce) return 0;
  if (options & kDCClearOpenJobOption) {
    c->openJobOption = 0;
    return 0;
  }
  LOG_INTERNAL(-401);
  return -401;
}

// Makes sure the context is bound to a live virtual printer. One that is still listed is kept; a
// context with only its own capabilities gives those up and is bound anew.
std::int32_t DCGetVP(DeviceContext* c) {
  if (c->virtualPrinter == nullptr) {
    VPCapFreePtr(c->capabilities);
    c->capabilities = nullptr;
  } else {
    VirtualPrinter* listed = nullptr;
    if (VPFindPointer2(c->perPrinter, &listed) == 0) return 0;
    // The printer's entry went away: the device was reinstalled.
    std::int32_t result = c->virtualPrinter->DevInstall();
    // Each step runs only if the one before it succeeded. The pointers are cleared either way, so
    // after a failure the context holds no printer and the first error is returned.
    if (result >= 0) result = c->virtualPrinter->DCDeInitialize(c);
    if (result >= 0) result = VPDestroy(c->virtualPrinter);
    c->virtualPrinter = nullptr;
    c->capabilities = nullptr;
    if (result < 0) return result;
  }
  return BindVirtualPrinter(c);
}

// The target takes over the source's document, printer binding, per-printer data and general
// collection, but keeps its own large, auxiliary and spare collections. What the target held must
// be released before the member copy, which overwrites the pointers.
std::int32_t DCReset(DeviceContext* target, DeviceContext* source) {
  if (target->document != nullptr && source->document != nullptr)
    source->document->GetConfigFromOtherDocument(target->document);
  CSMemCollection* large = target->largeMemory;
  CSMemCollection* aux = target->auxMemory;
  CSMemCollection* spare = target->spareMemory;
  delete target->perPrinter;
  target->perPrinter = nullptr;
  DocDestroy(target->document);
  target->document = nullptr;
  CSMemCollection* kept = nullptr;
  // A general collection with blocks still in use cannot be deleted yet; it is put aside as
  // previousMemory, and DCDestroy deletes it once it is empty.
  if (target->memory != nullptr && target->memory->GetAmountAllocated() != 0) kept = target->memory;
  else delete target->memory;
  target->memory = nullptr;
  std::int32_t result = 0;
  ReleasePrinterBinding(target, &result);
  *target = *source;  // member by member
  // Set after the copy, so the mark does not pass to the target. It tells DCDestroy that the
  // shared objects now belong to the target, and without it both contexts would free them.
  source->isCopySource = 1;
  target->largeMemory = large;
  target->auxMemory = aux;
  target->spareMemory = spare;
  target->previousMemory = kept;
  return result;
}

// Bit 0x1 is needed to destroy anything. Without it nothing is freed, and the answer is -5 when
// bit 0x2 is set and -402 otherwise.
std::int32_t DCDestroy(DeviceContext* c, std::uint32_t flags) {
  if (!(flags & 0x1)) {
    const std::int32_t code = (flags & 0x2) ? -5 : -402;
    LOG_INTERNAL(code);
    return code;
  }
  VP_UnloadVCOMMLib();
  std::int32_t result = 0;
  // A copy source gave its document, binding, per-printer data and general collection to another
  // context in DCReset, so these are left to that context.
  if (!c->isCopySource) {
    DocDestroy(c->document);
    c->document = nullptr;
    ReleasePrinterBinding(c, &result);
    delete c->perPrinter;
    c->perPrinter = nullptr;
    // A collection that still has blocks in use is left standing together with its pointer, so
    // those blocks stay valid.
    if (c->memory != nullptr && c->memory->GetAmountAllocated() == 0) {
      delete c->memory;
      c->memory = nullptr;
    }
  }
  // These three are never handed over by DCReset, so even a copy source frees its own. They go
  // whether or not blocks in them are still in use.
  for (CSMemCollection** owned : {&c->largeMemory, &c->auxMemory, &c->spareMemory}) {
    delete *owned;
    *owned = nullptr;
  }
  if (c->previousMemory != nullptr && c->previousMemory->GetAmountAllocated() == 0) {
    delete c->previousMemory;
    c->previousMemory = nullptr;
  }
  return result;
}

// Asks for the path attributes once and keeps the answer until TakeSetup sets the state back to
// -1. Only a spooling, local path that does not print to a file gives 1: spooling 1, networked 1,
// toFile 0 gives 0.
std::int32_t GetDCSpooling(DeviceContext* c) {
  if (c->spoolingState == -1) {
    std::int32_t spooling = 0, networked = 0, toFile = 0;
    VPGetPathAttributes(c->perPrinter, &spooling, &networked, &toFile);
    c->spoolingState = spooling && !networked && !toFile ? 1 : 0;
  }
  return c->spoolingState;
}

std::int32_t IsPrintManagerJob(DeviceContext* c) { return GetDCSpooling(c); }

// A job counts as spooled when its path spools or when its document needs it; the document is
// asked only if the path says no. GetDDIPageInfo relies on this to decide whether a page has to be
// read back.
std::int32_t IsSpooledJob(DeviceContext* c) {
  if (GetDCSpooling(c) == 1) return 1;
  return c->document != nullptr && c->document->DocNeedsJobSpooled() ? 1 : 0;
}

}  // namespace gdibridge
