// The driver's page object: the page description the rest of the printing
// system reads, the plan of its black and colour logical pages, the band
// renderer's recording and replay handles of both, its scan information and
// palette, and where its record lies in the spool file.
//
// A page is planned between the scanning and the recording pass
// (band_planning.cpp, next_band.cpp), described while it is scanned
// (drawing/page_scanning.cpp), spooled and read back as a page record
// (page_record.cpp), routed while it is recorded (drawing/ddi_output.cpp)
// and replayed band by band (page_replay.cpp).
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/page.h"

class PageScanInfo;
struct PSObject;

namespace gdibridge {

struct GOPPEN;
struct GOPBRUSH;

// The page geometry handed to the job layout code.
struct DDIPAGEDATA {
  std::uint16_t bandCount = 0;
  BOOL hasKPage = 0;
  BOOL hasColorPage = 0;
  std::uint16_t kBandHeight = 0, kLastBandHeight = 0;
  std::int16_t kWidth = 0, kHeight = 0;
  std::int16_t kResolutionX = 0, kResolutionY = 0;
  std::uint16_t kPlanes = 0, kBitsPerPixel = 0;
  std::uint32_t reserved = 0;  // not set
  std::uint16_t colorBandHeight = 0, colorLastBandHeight = 0;
  std::int16_t colorWidth = 0, colorHeight = 0;
  std::int16_t colorResolutionX = 0, colorResolutionY = 0;
  std::uint16_t colorPlanes = 0, colorBitsPerPixel = 0;
};

// Renderer ids a page may name; 0xFFFF0001 is the 24-bit raster renderer.
inline constexpr std::uint32_t kRendererMono = 0;
inline constexpr std::uint32_t kRendererPlanes = 4;
inline constexpr std::uint32_t kRendererIndexed = 10;
inline constexpr std::uint32_t kRendererRgb = 15;

// Result codes of the page.
inline constexpr std::int32_t kPageBadPointer = -4;
inline constexpr std::int32_t kPageBadRecord = -1602;
inline constexpr std::int32_t kPageReplayFailed = -1605;
// The application's page is larger than the printable area of its paper.
inline constexpr std::int32_t kPageOverflowsPaper = -1606;
inline constexpr std::int32_t kPageNotRendered = -16;
inline constexpr std::int32_t kPageNoMemory = -3;

class DDIPage : public Page {
 public:
  // *result: InitPage's result. The page description is copied when given.
  DDIPage(DeviceContext* context, std::uint16_t pageNumber, const PUBLICPAGEDATA* data, std::int32_t* result);
  ~DDIPage() override;

  // Clears the page's plan and handles; for a page being drawn (number not 0,
  // the job not reading spooled pages back) makes its scan information:
  // PSICreate's result.
  std::int32_t InitPage(DeviceContext* context, std::uint16_t pageNumber, void* data) override;
  std::int32_t Render(DeviceContext* context, std::uint16_t value, int extra) override;  // always -16
  // Makes the page current, closes its open recordings and replays (their
  // memory back to the general collection), its scan information, the band
  // bitmaps and its temporary display-list file; with clearCurrent the job
  // has no current page afterwards.
  std::int32_t DestroyPage(DeviceContext* context, int clearCurrent) override;
  // Closes both replays and frees their handles, or destroys the scan
  // information; the first failure goes to *result when it holds 0.
  void CloseReplays(DeviceContext* context, std::int32_t* result);
  void DestroyScanInfo(DeviceContext* context, std::int32_t* result);
  // 0; -504 without a spool file or for an empty node.
  std::int32_t RegisterPageNode(SpoolFil* spoolFile, PAGENODE node);
  // A page read back from a spooled job, once a physical page is out: closes
  // its replays and drops what was read from its record (scan information
  // with it), so that a job holds the replays of the pages being printed
  // only; a page printed again (a later collated copy) reads its record
  // again from the spool file. Nothing for any other page. 0 or the first
  // failure of freeing.
  std::int32_t ReleaseReplay(DeviceContext* context);

  // What the band renderer takes for a renderer id: the known ids, the
  // 24-bit renderer as its library token (the id itself, which the host's
  // library callback resolves). IsKnownRendererId tells the ids a page may
  // hold apart from the rest.
  static std::uint32_t GetRendID(std::uint32_t rendererId);
  static bool IsKnownRendererId(std::uint32_t rendererId);
  // Whether the band renderer draws the page rotated.
  bool bIsRBLandscape() const;
  // 0; -16 for a null record; a spooled page's read-back error.
  std::int32_t GetDDIPageInfo(DeviceContext* context, DDIPAGEDATA* info);
  // Renders band `bandIndex` (from 0) of both logical pages; see page_replay.cpp.
  std::int32_t RenderKestrel(DeviceContext* context, BITMAP_OBJ* kBitmap, BITMAP_OBJ* colorBitmap,
                             std::uint16_t bandIndex, std::int32_t* kInked, std::int32_t* colorInked);

  // The page record (page_record.cpp).
  std::int32_t SpoolPageStart(DeviceContext* context);
  std::int32_t SpoolPageEnd(DeviceContext* context);
  std::int32_t UnSpoolPage(SpoolFil* spoolFile, DeviceContext* context, std::uint32_t start, std::uint32_t length);

  // The band plan (next_band.cpp).
  std::int32_t NextBand(DeviceContext* context);
  std::int32_t NBDetermineMonoColorAndGray(DeviceContext* context, std::int32_t* mono, std::int32_t* colour,
                                           std::int32_t* grey);
  std::int32_t NBDoTestAuto(DeviceContext* context);
  std::int32_t NBDeterminePageNumColors(DeviceContext* context, std::int32_t grey, std::int32_t colour);
  std::int32_t NBSetupPrintModes(DeviceContext* context, std::int32_t mono, std::int32_t colour);
  void NBForceBannerKFort();
  std::int32_t NBResBitDepthRenderCalc(DeviceContext* context);
  std::int32_t NBSetupAndOpenWCPS(DeviceContext* context);
  // The page length along the bands, or a band geometry error.
  std::int32_t NBCalcClogpageinfo(PAGESTUFFtag* page, bool scale);
  std::int32_t NBCalcKlogpageinfo(PAGESTUFFtag* page, const PAGESTUFFtag* colour, bool scale);
  void NBCalcPageinfo(PAGESTUFFtag* page, bool scale);
  std::int32_t NBOpenRBPage(DeviceContext* context, PAGESTUFFtag* page, RBPAGEHANDLE** handle,
                            std::uint32_t rendererId);
  void NBForceHiColors(DeviceContext* context);
  // Band height H = A * ceil((L / N) / A), N = ceil(L / H), last = L - (N - 1) * H.
  // 0, or -1600 for a band count of 0, a page shorter than its band count or
  // a length of 0 or below.
  static std::int32_t ComputeRPLSizes(std::int32_t length, std::uint16_t alignment, std::uint16_t* bandCount,
                                      std::uint16_t* bandHeight, std::uint16_t* lastBandHeight);

  // The recording pass's routing of a call to the black page, the colour
  // page or both (drawing/ddi_output.cpp): the band renderer's answer, or
  // 0xFFFF when nothing was sent.
  std::uint16_t DDIOutput(DeviceContext* context, std::int16_t style, std::int16_t count, const QXPOINT* points,
                          GOPPEN* pen, GOPBRUSH* brush, DRAWMODE* mode, const QXRECT* clip,
                          const QXPENSTYLE* penStyle, const void* counts);

  // The recording pass of an image (drawing/ddi_images.cpp): routed to the
  // logical pages by what lies under it, its colour table fitted to each.
  // The band renderer's answer, or 0xFFFF when nothing was sent.
  std::int16_t DDIStretchDIBits(DeviceContext* context, std::int32_t getFlag, std::int16_t x, std::int16_t y,
                                std::int16_t width, std::int16_t height, std::int16_t sourceX, std::int16_t sourceY,
                                std::int16_t sourceWidth, std::int16_t sourceHeight, const void* bits,
                                const BITMAPINFOHEADER* header, std::uint32_t usage, std::uint32_t rop,
                                GOPBRUSH* brush, DRAWMODE* mode, const QXRECT* clip, std::int32_t brushImage);

  // The scanning pass's descriptions (drawing/page_scanning.cpp); `area` null
  // registers the call, else it is filled from the scan information.
  std::int16_t PSOutput(DeviceContext* context, std::int16_t style, std::int16_t count, const QXPOINT* points,
                        const GOPPEN* pen, const GOPBRUSH* brush, const DRAWMODE* mode, const QXRECT* clip,
                        const QXPENSTYLE* penStyle, const void* counts, PSObject* area);
  std::int16_t PSStretchDIBits(DeviceContext* context, std::int32_t getFlag, std::int16_t x, std::int16_t y,
                               std::int16_t width, std::int16_t height, std::int16_t sourceX, std::int16_t sourceY,
                               std::int16_t sourceWidth, std::int16_t sourceHeight, const void* bits,
                               const BITMAPINFOHEADER* header, std::uint32_t usage, std::uint32_t rop,
                               const GOPBRUSH* brush, const DRAWMODE* mode, const QXRECT* clip,
                               std::int32_t brushImage, PSObject* area);

  // Text (drawing/text_output.cpp), the packet's bytes as NTTextOut holds
  // them. PSNTTextOut registers the text, or with `area` fills it from the
  // scan information under the text; DDINTTextOut draws it on the logical
  // pages its colours and what lies under it choose: the band renderer's
  // answer, 0 when the page has no logical page.
  std::int16_t PSNTTextOut(DeviceContext* context, const std::uint8_t* packet, PSObject* area, const QXRECT* clip);
  std::int32_t DDINTTextOut(DeviceContext* context, std::uint8_t* packet, const QXRECT* clip);

  std::int16_t rbPageCount = 0;
  std::uint16_t bandCount = 0;
  PAGESTUFFtag kPage{};
  PAGESTUFFtag colorPage{};
  std::int16_t colorBitsPerPixel = 0;
  std::int16_t kBitsPerPixel = 0;
  std::int16_t colorPlanes = 0;
  std::int16_t kPlanes = 0;
  std::int8_t kRendererId = 0;
  std::uint32_t colorRendererId = 0;
  std::uint16_t pageNumber = 0;
  std::uint32_t recordLength = 0;
  std::uint32_t recordStart = 0;
  RBPAGEHANDLE* kRecorder = nullptr;
  ReplayPage* kReplayer = nullptr;
  std::int16_t kPageKind = -1;
  RBPAGEHANDLE* colorRecorder = nullptr;
  ReplayPage* colorReplayer = nullptr;
  std::int16_t colorPageKind = -1;
  std::uint32_t kListPosition = 0;
  std::uint32_t colorListPosition = 0;
  std::uint32_t tempFilePosition = 0;
  PageScanInfo* pageScanInfo = nullptr;
  PUBLICPAGEDATA pageData{};
  BOOL orientationSwapped = 0;
  PAGENODE pageNode{};
};

// The current page as the driver's page object, or null.
inline DDIPage* CurrentDDIPage(DeviceContext* context) { return dynamic_cast<DDIPage*>(context->page); }

// Pattern factors of a logical page: (resolution + 75) / 150, at least 1.
void ResToPattFac(std::uint8_t* factorX, std::uint8_t* factorY, const PAGESTUFFtag* page);

// The question band planning asks of the virtual printer: whether a photo
// pen is in (nonzero) and its state. Tests put their own in its place.
using PhotoPenQuery = std::int32_t (*)(VirtualPrinter* printer, const char16_t* port, std::uint16_t* penState);
void SetPhotoPenQuery(PhotoPenQuery query);  // null: the virtual printer's own

// Whether the job is reading its spooled pages back (the end-of-document walk).
inline bool InReplayPhase(const DeviceContext* context) { return context->createParam != 0; }

}  // namespace gdibridge
