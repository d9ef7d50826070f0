// The page object's life: construction and set-up, renderer ids, rotation,
// the page geometry, destruction and its spool node.
#include "printing/driver/gdibridge/user_mode/ddi_page.h"

#include "platform/kernel/files.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kNoNode = -504;

// Gives a block back to the general collection and nulls the caller's own pointer through the
// reference, so a second call for the same handle does nothing. Only the first nonzero code is
// kept: with *result at -3, a later failure of -7 leaves it at -3. Without a collection the
// pointer is just dropped.
template <class Handle>
void FreeHandle(DeviceContext* context, Handle*& handle, std::int32_t* result) {
  if (handle == nullptr) return;
  const std::int32_t freed = context->memory != nullptr ? context->memory->DeleteBlockPtr(handle) : 0;
  if (*result == 0 && freed != 0) *result = freed;
  handle = nullptr;
}

}  // namespace

// pageScanInfo and pageData.pageScanInfo name the same object, so both are cleared together; a
// pointer left in pageData would dangle for whoever reads the page description.
void DDIPage::DestroyScanInfo(DeviceContext* context, std::int32_t* result) {
  if (pageScanInfo != nullptr) {
    const std::int32_t destroyed = PSIDestroy(context, pageScanInfo);
    if (*result == 0) *result = destroyed;
  }
  pageScanInfo = nullptr;
  pageData.pageScanInfo = nullptr;
}

void DDIPage::CloseReplays(DeviceContext* context, std::int32_t* result) {
  const RBPROCTABLE* procs = context->driverData != nullptr ? &context->driverData->rbProcs : nullptr;
  // The loop runs over the addresses of the two members, so FreeHandle nulls the members
  // themselves. The renderer closes a replay before its memory goes back, because the close call
  // still takes the handle.
  for (ReplayPage** replayer : {&kReplayer, &colorReplayer}) {
    if (*replayer != nullptr && procs != nullptr && procs->RLClosePage != nullptr) procs->RLClosePage(*replayer);
    FreeHandle(context, *replayer, result);
  }
}

DDIPage::DDIPage(DeviceContext* context, std::uint16_t number, const PUBLICPAGEDATA* data, std::int32_t* result) {
  *result = InitPage(context, number, const_cast<PUBLICPAGEDATA*>(data));
  // InitPage may have copied another page's description, its loaded flag included; this page has
  // read nothing back yet.
  pageData.pageLoaded = 0;
  pageNode = PAGENODE{};
  kListPosition = colorListPosition = 0;
  orientationSwapped = context->document != nullptr ? DocIsOrientationSwapped(context->document) : 0;
}

DDIPage::~DDIPage() = default;

// The recording and replay handles are only set to null here, not closed, so a page that still has
// some open must go through DestroyPage first.
std::int32_t DDIPage::InitPage(DeviceContext* context, std::uint16_t number, void* data) {
  DeleteObjectCache(context);
  kPageKind = colorPageKind = -1;
  kRecorder = colorRecorder = nullptr;
  kReplayer = colorReplayer = nullptr;
  rbPageCount = 0;
  bandCount = 0;
  recordStart = recordLength = 0;
  pageScanInfo = nullptr;
  pageData.pageScanInfo = nullptr;
  pageNumber = number;
  if (data != nullptr) {
    pageData = *static_cast<const PUBLICPAGEDATA*>(data);
    pageData.pageScanInfo = nullptr;  // the other page's, never this one's
  }
  // Page number 0 and pages met while the spool is read back get no scan information; both
  // pointers stay null and the result is 0.
  if (number == 0 || InReplayPhase(context)) return 0;
  const std::int32_t result = PSICreate(context, &pageData, &pageScanInfo);
  pageData.pageScanInfo = pageScanInfo;
  return result;
}

std::int32_t DDIPage::Render(DeviceContext*, std::uint16_t, int) { return kPageNotRendered; }

bool DDIPage::IsKnownRendererId(std::uint32_t id) {
  return id == kRendererMono || id == kRendererPlanes || id == kRendererIndexed || id == kRendererRgb ||
         id == kDeepRasterId;
}

std::uint32_t DDIPage::GetRendID(std::uint32_t id) { return id; }

// The paper's angle for the page's orientation decides first, and a document with swapped
// orientation inverts the answer. Orientation 1 with a portraitAngle of 90 gives true; with
// orientationSwapped set as well it gives false. Angles 0 and 180 count as not rotated.
bool DDIPage::bIsRBLandscape() const {
  const PAPERFORMAT& f = pageData.pageFormat;
  const std::int16_t angle = pageData.orientation == 1 ? f.portraitAngle : f.landscapeAngle;
  const bool rotated = angle == 90 || angle == 270;
  return rotated != (orientationSwapped != 0);
}

std::int32_t DDIPage::GetDDIPageInfo(DeviceContext* context, DDIPAGEDATA* info) {
  if (info == nullptr) return kPageNotRendered;
  // A spooled page that is not loaded is read back first, since the band counts, page kinds and
  // formats below are taken from the page's members. Only a negative result stops the call.
  if (IsSpooledJob(context) && pageData.pageLoaded == 0) {
    const std::int32_t result = UnSpoolPage(context->spoolFile, context, pageNode.recordStart, pageNode.recordLength);
    if (result < 0) return result;
  }
  const PAPERFORMAT& k = pageData.kFormat;
  const PAPERFORMAT& c = pageData.colorFormat;
  info->bandCount = bandCount;
  info->hasKPage = kPageKind != -1;
  info->hasColorPage = colorPageKind != -1;
  info->kBandHeight = kPage.bandHeight;
  info->kLastBandHeight = kPage.lastBandHeight;
  // The printable size is the paper less its two margins: a width of 2400 with margins of 50 and
  // 50 gives 2300. The colour page does the same sum on its own format, which may have another
  // resolution.
  info->kWidth = static_cast<std::int16_t>(k.width - k.leftMargin - k.rightMargin);
  info->kHeight = static_cast<std::int16_t>(k.length - k.topMargin - k.bottomMargin);
  info->kResolutionX = pageData.kResolution[0];
  info->kResolutionY = pageData.kResolution[1];
  info->kPlanes = static_cast<std::uint16_t>(kPlanes);
  info->kBitsPerPixel = static_cast<std::uint16_t>(kBitsPerPixel);
  info->colorBandHeight = colorPage.bandHeight;
  info->colorLastBandHeight = colorPage.lastBandHeight;
  info->colorWidth = static_cast<std::int16_t>(c.width - c.leftMargin - c.rightMargin);
  info->colorHeight = static_cast<std::int16_t>(c.length - c.topMargin - c.bottomMargin);
  info->colorResolutionX = pageData.colorResolution[0];
  info->colorResolutionY = pageData.colorResolution[1];
  info->colorPlanes = static_cast<std::uint16_t>(colorPlanes);
  info->colorBitsPerPixel = static_cast<std::uint16_t>(colorBitsPerPixel);
  return 0;
}

std::int32_t DDIPage::DestroyPage(DeviceContext* context, int clearCurrent) {
  // The page becomes the context's current one before anything is closed, because the close calls
  // below receive the context.
  context->page = this;
  context->pageData = &pageData;
  pageData.pageLoaded = 0;
  std::int32_t result = 0;
  const RBPROCTABLE* procs = context->driverData != nullptr ? &context->driverData->rbProcs : nullptr;
  for (RBPAGEHANDLE** recorder : {&kRecorder, &colorRecorder}) {
    if (*recorder != nullptr && procs != nullptr && procs->RBClosePage != nullptr) procs->RBClosePage(*recorder, context);
    FreeHandle(context, *recorder, &result);
  }
  CloseReplays(context, &result);
  DestroyScanInfo(context, &result);
  // The band bitmaps belong to the context, not to the page; nulling both pointers keeps a later
  // DestroyPage from deleting them twice.
  delete context->kBand;
  delete context->colorBand;
  context->kBand = context->colorBand = nullptr;
  if (context->tempFile != 0) {
    // The file is closed before OpenFile deletes it by name, as Windows does not delete a file
    // through OF_DELETE while this handle holds it open. A tempFile of 0 means there is none.
    _lclose(static_cast<HFILE>(context->tempFile));
    context->tempFile = 0;
    OFSTRUCT info;
    OpenFile(context->tempFileName, &info, OF_DELETE);
  }
  // With clearCurrent 0 the context goes on pointing at this page and into its pageData, so the
  // object must outlive that use or the pointers must be replaced before it is deleted.
  if (clearCurrent) {
    context->page = nullptr;
    context->pageData = nullptr;
    if (context->driverData != nullptr) context->driverData->pageObject = nullptr;
  }
  return result;
}

std::int32_t DDIPage::ReleaseReplay(DeviceContext* context) {
  if (!InReplayPhase(context) || pageData.pageLoaded == 0) return 0;
  std::int32_t result = 0;
  CloseReplays(context, &result);
  DestroyScanInfo(context, &result);
  // Clearing the flag makes GetDDIPageInfo read the record again when it is next asked. pageNode
  // is left alone, as it says where that record lies.
  pageData.pageLoaded = 0;
  return result;
}

std::int32_t DDIPage::RegisterPageNode(SpoolFil* spoolFile, PAGENODE node) {
  // A start of 0 counts as no record, so a record at the very beginning of the spool file cannot
  // be registered. On failure the node held so far stays unchanged.
  if (spoolFile == nullptr || node.recordStart == 0 || node.recordLength == 0) {
    BrmLogInternalError(kNoNode, __FILE__, __LINE__);
    return kNoNode;
  }
  pageNode.recordStart = node.recordStart;
  pageNode.recordLength = node.recordLength;
  return 0;
}

}  // namespace gdibridge
