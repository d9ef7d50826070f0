// The NEXTBAND cycle that moves a page from its scanning pass through its
// plan into its recording pass and on to the next page; the resets of the
// driver and page data; the printer's default pens.
#include "printing/driver/gdibridge/user_mode/band_planning.h"

#include <new>

#include "platform/kernel/error.h"
#include "platform/kernel/os_version.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/printcore/paper_format.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"

namespace gdibridge {
namespace {

// Advances a page by one step on each NEXTBAND call, chosen by drawingEnabled: 0 begins scanning,
// 1 plans the page and starts its recording pass, and any other value ends it and installs the
// next page object, back at 0. The steps report failure as codes that MapCode turns into the small
// result for the caller. The job's output is opened while page 1 is planned. ResetPageData is what
// returns the cycle to its start, both after a page and from ResetDriverData; GetPenInfo stands
// apart from the cycle.
constexpr std::int32_t kCancelledFaxCode = -501;
constexpr std::int32_t kNoPage = -16;
constexpr std::uint16_t kPaperScalesPage = 0x4000;

// Zero is the only code that maps to success; a positive code falls to the default and gives -1.
// Some failures are also reported through BrmHandleError, but -502 and -10 stay quiet for a print
// manager job.
std::int16_t MapCode(DeviceContext* context, std::int32_t code) {
  switch (code) {
    case 0: return 1;
    case -6:
    case -500:
    case -1105:
    case -1107: return -2;
    case -503:
      BrmHandleError(code, context->perPrinter, -1);
      return -5;
    case -502:
    case -10:
      if (!IsPrintManagerJob(context)) BrmHandleError(code, context->perPrinter, -1);
      return -4;
    case kCancelledFaxCode: {
      // The low byte is the major version and the next one the minor: 3.51 arrives as 0x3303 and
      // leaves the last error alone, while 3.95 or 4.0 sets it.
      const DWORD version = GetVersion();
      const unsigned major = version & 0xFF, minor = (version >> 8) & 0xFF;
      if (major >= 4 || (major == 3 && minor >= 95)) SetLastError(ERROR_PRINT_CANCELLED);
      return -3;
    }
    default: return -1;
  }
}

// State 0: the scanning pass begins.
std::int32_t BeginScanning(DeviceContext* c) {
  // EndThePage numbers the next page object pageCount + 1, so the count must rise once per page,
  // here.
  ++c->pageCount;
  c->driverData->scanPass = 1;
  c->driverData->drawingEnabled = 1;
  return 0;
}

// The job is opened with its first page: a spool file for a spooled job,
// else the virtual printer's job (a fax job has its own).
std::int32_t OpenTheJob(DeviceContext* c) {
  if (IsSpooledJob(c)) {
    std::int32_t result = SFCreateFrontEndSpoolFile(&c->spoolFile, c->deviceType, c->perPrinter, c->jobId, 0, 0,
                                                    IsPrintManagerJob(c) ? 0 : 1);
    if (result < 0) return result;
    // The device type is stored low byte first whatever the host's byte order: 0x0102 is written
    // as 02 01.
    const std::uint8_t kind[2] = {static_cast<std::uint8_t>(c->deviceType), static_cast<std::uint8_t>(c->deviceType >> 8)};
    result = SFWriteData(c->spoolFile, sizeof kind, kind);
    return result < 0 ? result : 0;
  }
  // Tested before the virtual printer, so a fax job passes even when the context has none.
  if (c->faxMode != kFaxNone) return 0;
  if (c->virtualPrinter == nullptr) return kVPNotFound;
  return c->virtualPrinter->OpenJob(c, &c->vpJob);
}

// The virtual printer's own capabilities take precedence over those of the context. Missing
// capabilities, a failed query and an unlisted paper all answer false, so the page is then not
// forced to scale.
bool PaperScalesThePage(DeviceContext* c, std::uint16_t paperSize) {
  VPCapabilities* capabilities =
      c->virtualPrinter != nullptr && c->virtualPrinter->Capabilities() != nullptr ? c->virtualPrinter->Capabilities()
                                                                                   : c->capabilities;
  if (capabilities == nullptr) return false;
  SupportedPaperSizes sizes;
  if (capabilities->GetSupportedPaperSizes(sizes) < 0) return false;
  const PaperSizeDescriptor* paper = sizes[paperSize];
  return paper != sizes.end() && (paper->uiFlags & kPaperScalesPage) != 0;
}

// A page that cannot be laid out: the application's page (the engine's
// surface) is larger than the printable area of the paper the page prints
// on, so that part of what it draws would be lost without a word.
bool SurfaceOverflowsThePaper(const DeviceContext* c, const DDIPage* page) {
  // With a width of 2550 and side margins of 75 each, a surface 2400 wide still fits and one of
  // 2401 does not.
  const PAPERFORMAT& f = page->pageData.pageFormat;
  return c->surfaceSize[0] > f.width - f.leftMargin - f.rightMargin ||
         c->surfaceSize[1] > f.length - f.topMargin - f.bottomMargin;
}

// State 1: the page is planned and its recording pass begins.
std::int32_t PlanThePage(DeviceContext* c, DDIPage* page) {
  DRIVERDATA* data = c->driverData;
  Document* document = c->document;
  // Checked before anything is changed: a refused page opens no job, leaves the document's
  // configuration unfrozen and stays in state 1.
  if (SurfaceOverflowsThePaper(c, page)) {
    BrmLogInternalError(kPageOverflowsPaper, __FILE__, __LINE__);
    return kPageOverflowsPaper;
  }
  if (document != nullptr) {
    // Forcing VIEWGROW changes the document's configuration, so it comes before FreezeConfig; a
    // document that already is a VG job keeps its own settings.
    if (PaperScalesThePage(c, page->pageData.paperSize) && !document->IsVGJob()) document->VGForceVIEWGROW();
    document->FreezeConfig();
  }
  if (data->imageServer != nullptr) data->imageServer->imageCount = 0;
  if (page->pageNumber == 1) {
    if (const std::int32_t result = OpenTheJob(c); result < 0) return result;
  }
  data->scanPass = 0;
  data->trackColors = 0;
  const std::int32_t result = page->NextBand(c);
  if (result < 0) return result;
  const std::uint16_t paper = page->pageData.paperSize;
  // The document may replace the paper with the one it scales to. That size stands in the page
  // data only while VPPageScanComplete runs; the page's own size is put back below, because the
  // later steps, and the next page built from this data, start from it.
  std::uint16_t target = paper;
  if (document != nullptr && document->VGChangesPaperSize(&target)) page->pageData.paperSize = target;
  VirtualPrinter* printer = nullptr;
  if (VPFindPointer2(c->vpPerPrinter != nullptr ? c->vpPerPrinter : c->perPrinter, &printer) >= 0 && printer != nullptr)
    VPPageScanComplete(printer, c, &page->pageData, IsSpooledJob(c));
  // Set only after the steps that can fail, so a page whose planning failed is not taken for one
  // being recorded.
  data->drawingEnabled = 2;
  page->pageData.paperSize = paper;
  return 0;
}

// Closes one recording: the job's sticky error, or -16, when it fails.
std::int32_t CloseRecording(DeviceContext* c, RBPAGEHANDLE*& handle) {
  // A page need not have both recordings; an absent one counts as closed.
  if (handle == nullptr) return 0;
  const RBPROCTABLE& procs = c->driverData->rbProcs;
  // A missing close procedure counts as a failed close.
  const std::int16_t closed = procs.RBClosePage != nullptr ? procs.RBClosePage(handle, c) : -1;
  // The block is freed and the caller's handle cleared even when closing failed, so the same
  // recording cannot be closed or freed twice. The failure is reported only afterwards: a
  // drawError of -500 is returned as it is, one of 0 becomes -16.
  const std::int32_t freed = c->memory != nullptr ? c->memory->DeleteBlockPtr(handle) : 0;
  handle = nullptr;
  if (closed != 0) return c->drawError < 0 ? c->drawError : kNoPage;
  return freed;
}

// State 2: the page ends and the next page object takes its place.
std::int32_t EndThePage(DeviceContext* c, DDIPage* page) {
  DRIVERDATA* data = c->driverData;
  std::int32_t result = 0;
  // Built while the old page still exists, because it takes over that page's data.
  auto* next = new (std::nothrow) DDIPage(c, static_cast<std::uint16_t>(c->pageCount + 1), &page->pageData, &result);
  if (next == nullptr) return kPageNoMemory;
  // Undoes the construction of the next page and leaves the ended page current, passing the code
  // through for the caller to return.
  const auto dropNext = [&](std::int32_t code) {
    // The next page is not installed: its scan information goes with it.
    c->page = page;
    c->pageData = &page->pageData;
    next->DestroyPage(c, 0);
    delete next;
    c->page = page;
    c->pageData = &page->pageData;
    return code;
  };
  if (result < 0) return dropNext(result);
  // Runs while both recording handles are still valid; the two calls below free and clear them.
  FlushDibCache(c);
  if ((result = CloseRecording(c, page->kRecorder)) != 0) return dropNext(result);
  if ((result = CloseRecording(c, page->colorRecorder)) != 0) return dropNext(result);
  if (IsSpooledJob(c)) {
    result = page->SpoolPageEnd(c);
    // A spooled page is finished here and deleted whether or not its end was written. In the other
    // branch the page is handed to DocRegisterPage and must not be touched here again.
    page->DestroyPage(c, 0);
    delete page;
    if (result < 0) {
      // Both page objects are gone on this path, so the context must not keep a pointer to either.
      c->page = nullptr;
      c->pageData = nullptr;
      data->pageObject = nullptr;
      next->DestroyPage(c, 1);
      delete next;
      return result;
    }
  } else {
    data->pageObject = nullptr;
    result = DocRegisterPage(c->document, c, page);
  }
  // The next page is installed even when DocRegisterPage failed; its code is still returned. This
  // has to precede ResetPageData, which does nothing without a current page.
  data->pageObject = c->page = next;
  c->pageData = &next->pageData;
  data->drawingEnabled = 0;
  ResetPageData(c);
  return result;
}

}  // namespace

// An abandoned fax goes through MapCode and gives -3; any other nonzero job state returns -1 at
// once, with point and rect untouched. The sticky drawing error is looked at only when the job
// state is 0, and it keeps the step from running.
std::int16_t ControlNEXTBAND(DeviceContext* context, std::int16_t point[2], std::int16_t rect[4]) {
  std::int32_t code = 0;
  if (context->jobState == kJobStateFaxAbandoned) code = kCancelledFaxCode;
  else if (context->jobState != 0) return -1;
  else if (context->drawError < 0) code = context->drawError;
  if (code == 0) {
    point[0] = point[1] = 0;
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    // The rectangle is the printable area with its origin at 0, for example 2550 less two margins
    // of 75 gives 2400. It is taken before the step, since ending a page can delete the object
    // this data belongs to.
    if (const PUBLICPAGEDATA* page = context->pageData) {
      const PAPERFORMAT& f = page->pageFormat;
      rect[2] = static_cast<std::int16_t>(f.width - f.leftMargin - f.rightMargin);
      rect[3] = static_cast<std::int16_t>(f.length - f.topMargin - f.bottomMargin);
    }
    DDIPage* page = CurrentDDIPage(context);
    if (context->driverData == nullptr || page == nullptr) code = kNoPage;
    else if (context->driverData->drawingEnabled == 0) code = BeginScanning(context);
    else if (context->driverData->drawingEnabled == 1) code = PlanThePage(context, page);
    else code = EndThePage(context, page);
  }
  return MapCode(context, code);
}

// Puts the cycle back to state 0, with colour tracking on until PlanThePage turns it off. Without
// driver data or a current page it changes nothing and still returns 0.
std::int32_t ResetPageData(DeviceContext* context) {
  DRIVERDATA* data = context->driverData;
  if (data == nullptr || context->page == nullptr || context->pageData == nullptr) return 0;
  data->drawingEnabled = 0;
  data->trackColors = 1;
  data->hiColorsForced = 0;
  ResetPagePalette(context);
  return 0;
}

// The page list is only forgotten, not freed. Clearing the job state lets ControlNEXTBAND run its
// steps again, and the page count restarts so that the next page scanned counts as the first.
std::int32_t ResetDriverData(DeviceContext* context) {
  context->pageCount = 0;
  context->firstPageNode = context->lastPageNode = nullptr;
  if (context->pageData != nullptr) context->pageData->pageFlags26 = 0;
  context->jobState = 0;
  if (context->perPrinter != nullptr) BrmSetCancelState2(context->perPrinter, 0, 0);
  return ResetPageData(context);
}

// The count is zeroed before anything can fail, so a caller that ignores the result reads 0 pens
// and not an old value.
std::int32_t GetPenInfo(VPCapabilities* capabilities, const NTDEVMODE*, std::uint16_t* pens, CSPerPrinter*) {
  *pens = 0;
  if (capabilities == nullptr) return kCapBadArgument;
  BASICINFO info{};
  const std::int32_t result = capabilities->GetBasicInfo(&info);
  if (result == 0) *pens = info.pens;
  return result;
}

}  // namespace gdibridge
