// The PCL encapsulator: turns the printer object library's job, page, band and
// row calls into the PCL byte stream of one printer job. Printer-specific
// command strings come from the printer's escape table and its paper, source
// and media descriptors; this class adds only the generic PCL raster commands.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "printing/plugins/jobwrap/page_scan_info.h"
#include "printing/printcore/event_list.h"
#include "printing/printcore/paper_format.h"
#include "printing/printcore/pml_binder.h"
#include "printing/printcore/vp_capabilities.h"
#include "printing/printcore/vp_data_encapsulator.h"
#include "printing/printcore/vp_device_context.h"

// Errors of the encapsulator.
inline constexpr std::int32_t kPclNoResource = -8;
inline constexpr std::int32_t kPclPenQueryFailed = -16;
inline constexpr std::int32_t kPclJobRunning = -900;
inline constexpr std::int32_t kPclWrongPen = -905;
inline constexpr std::int32_t kPclNoVerticalMoves = -1200;
inline constexpr std::int32_t kPclBadResolution = -1201;
inline constexpr std::int32_t kPclNoCompression = -1202;
inline constexpr std::int32_t kPclBadRasterFormat = -1203;
inline constexpr std::int32_t kPclNegativeSkip = -1204;
inline constexpr std::int32_t kPclNoCursorMoves = -1206;
inline constexpr std::int32_t kPclBadQuality = -1208;
inline constexpr std::int32_t kPclBadPlane = -1209;
inline constexpr std::int32_t kPclBadEscapeEntry = -1211;

// Bits of the option word (`options`, every one on after construction).
inline constexpr std::uint32_t kOptJobStartEntries = 0x01;  // OpenJob writes entries 1 and 0
inline constexpr std::uint32_t kOptJobEndEntry1 = 0x02;     // CloseJob writes entry 1
inline constexpr std::uint32_t kOptPageEject = 0x08;        // EndRasterPage writes entry 6
inline constexpr std::uint32_t kOptResyncZeros = 0x10;      // Resynchronize writes 600 zero bytes first
inline constexpr std::uint32_t kOptJobEntry2 = 0x20;        // OpenJob writes entry 2
inline constexpr std::uint32_t kOptJobEndEntries = 0x40;    // CloseJob writes entries 16 and 3
inline constexpr std::uint32_t kOptDateStamp = 0x80;        // OpenJob writes the date stamp

class PCLDataEncapsulator : public VPDataEncapsulator {
 public:
  static constexpr int kMaxPlanes = 18;

  PCLDataEncapsulator(VPCapabilities* capabilities, CSPerPrinter& perPrinter, std::int32_t* error,
                      std::uint32_t options);
  ~PCLDataEncapsulator() override;

  // Job framing.
  std::int32_t OpenJob(VPDeviceContext* context, std::uint32_t value1, std::uint32_t value2) override;
  std::int32_t CloseJob(std::int32_t abort) override;
  std::int32_t WriteRaw(const void* data, std::uint32_t length) override;
  std::int32_t ReceiveRaw(const void* data, std::uint32_t length) override;
  std::int32_t ReceiveBitmap(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                             std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                             std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                             std::intptr_t) override;
  std::int32_t Resynchronize() override;

  // Page framing and raster configuration.
  std::int32_t StartRasterPage(std::uint16_t xResolution, std::uint16_t yResolution,
                               std::uint16_t dyeYResolution) override;
  std::int32_t ConfigureRaster(const RasterPlaneFormat* format, std::int32_t ignored) override;
  std::int32_t TopOfPage() override;
  std::int32_t EndRasterPage() override;
  std::int32_t EncapsulatePick(PUBLICPAGEDATA* page, VPDeviceContext* context) override;
  std::int32_t PickAndKick(VPDeviceContext* context) override;
  // The "\033*g" configure raster data command of a format; empty when the
  // format has none, *error -1203 when it is not supported.
  std::vector<std::uint8_t> BuildConfigureRaster(const RasterPlaneFormat& format, bool doubleColours,
                                                 std::int32_t* error) const;

  // Rows.
  std::int32_t StartRasterRow(std::int16_t planeCount, std::int16_t blackPlaneCount, std::int16_t* lastPlane,
                              std::uint32_t rowOptions) override;
  std::int32_t SendPlaneRow(std::uint8_t* data, std::uint16_t length, std::int32_t hasData,
                            std::int16_t plane) override;
  std::int32_t ReceiveBlankBand(std::int32_t first, std::int32_t skip2400) override;
  std::int32_t SendRow(std::int16_t plane, std::int16_t lastPlane, std::uint32_t areaFlag, const std::uint8_t* data,
                       std::uint16_t length);
  std::int32_t SwitchKArea(std::int32_t leave);
  std::int32_t ReleaseRowBuffers();

  // Pages, pens, status and events. With a management-language binder the
  // status and pen queries go to it; without one they keep the base's fixed
  // answers.
  std::int32_t StartPage(PUBLICPAGEDATA* page, std::uint16_t logicalPage, VPDeviceContext* context) override;
  std::int32_t EndPage() override;
  std::int32_t RegisterEventMessage(std::uint16_t eventType, HWND window, std::uint32_t message) override;
  std::int32_t UnregisterEventMessage(std::uint16_t eventType, HWND window) override;
  std::int32_t SuppressEvents() override;
  std::int32_t EnableEvents() override;
  std::int32_t FindState(DEVSTATE* state, HWND window, std::int32_t kind) override;
  std::int32_t ControlPrinter(std::int32_t code, std::int32_t* value, std::int32_t extra) override;
  std::int32_t QueryPenTypes(std::int32_t* types) override;
  std::int32_t QueryPenAlign(std::int32_t* answer) override;
  std::int32_t PreInitializePens() override;
  std::int32_t IsPhotoPen() override;
  std::int32_t QueryDVC(std::int32_t* values, std::int32_t count) override;
  std::int32_t PMLStatusLevel() override;
  std::int32_t PrintEngineReady() override;
  std::int32_t OpenStatusPath() override;
  std::int32_t CloseStatusPath() override;
  std::int32_t SendRawResource(const char* resourceName) override;
  // Message 1031 (wParam 0) to the status window, with a nonzero status level.
  void PostJobEndToStatusWindow();
  PMLBinder* Binder() const { return binder; }
  std::int32_t WaitForEventAnswer(EVENT_TYPE event);
  bool HasStatusReader() const;
  std::int32_t AnswerEvent(std::int32_t kind, DEVSTATE* state);
  std::int32_t CheckInstalledPen(std::uint16_t wantedPen);
  std::int32_t NoteColorUpgrade();

  // Dot statistics of the page, for tests and the page report.
  const std::array<std::uint32_t, kMaxPlanes>& DotCounts() const { return dotCounts; }
  const std::array<std::uint32_t, kMaxPlanes>& LevelCounts() const { return levelCounts; }

 private:
  struct BlankCache {
    std::uint16_t rawLength = 0;
    std::uint16_t compressedLength = 0;
    std::array<std::uint8_t, 32> bytes{};
  };
  struct PlaneBuffers {
    std::vector<std::uint8_t> compressed;  // twice the row bytes
    std::vector<std::uint8_t> seed;        // the row as last written
  };

  std::int32_t Write(const void* bytes, std::uint32_t count);
  std::int32_t Write(std::string_view text) { return Write(text.data(), static_cast<std::uint32_t>(text.size())); }
  std::int32_t WriteNumber(const char* prefix, long value, const char* suffix);
  std::int32_t WriteEntry(int k);
  std::int32_t Flush();
  std::int32_t Fail(std::int32_t error, int line);
  std::int32_t WriteDateStamp();
  std::int32_t WriteCompressionMode(bool leaveOutSeedReset);
  std::int32_t WriteRasterWidth(const RasterPlaneFormat& format);
  void ClearSeedRows();
  std::int32_t AllocateRowBuffers(const RasterPlaneFormat& format, std::uint16_t blackWidth,
                                  std::uint16_t colourWidth);
  void SetUpKAreas();
  PageScanGeometry ScanGeometry() const;
  std::int32_t WritePendingBlankRows();
  void UpdateUsageCounter(std::int32_t counter);
  // Posts the status window (one attempt) under the printer's device identifier.
  void PostStatusMessage(std::uint32_t message, std::uintptr_t wParam);
  // The answers of a state query without the binder's.
  std::int32_t FixedState(DEVSTATE* state, HWND window, std::int32_t kind);
  std::uint16_t PageAngle() const;
  const PaperSizeDescriptor* PaperOf(std::uint16_t paperId) const;
  bool HasColourDyes() const;
  std::size_t PlaneRowBytes(std::int16_t plane) const;
  // Inside a black-only area each black plane row is a raster row of its own
  // (the planes are the black rows of a finer black): they end their rows
  // and chain one seed row, the previous black row.
  bool BlackPlanesAreRows() const {
    return kAreaActive && (encapsulatorData.pageFlags & kPageBlackAreas) &&
           storedFormat.components[0].yResolution == 600;
  }
  // The resolution down of the rows the band pipeline delivers: each row
  // carries one colour row when the raster has colour, else one black row.
  // Vertical moves count these rows, so that a move skips as many rows as
  // the pipeline skipped. Beside a coarser black they are finer than the
  // page's reference resolution, in which the black-only areas are given.
  std::uint16_t RowYResolution() const;
  // The reference row (black-only area bounds are in these) that the
  // current raster row lies in.
  std::uint32_t ReferenceRow() const;
  // Whether rows are coded against their plane's seed row (methods 3 and 9).
  bool SeedRowInUse() const {
    return compressionMethod == kCompressMethod3 || compressionMethod == kCompressMethod9;
  }

  EscapeStruct escapeTable{};
  VPDeviceContext* currentContext = nullptr;
  PUBLICPAGEDATA* currentPage = nullptr;
  SupportedPaperSizes paperSizes;
  EncapsulatorData encapsulatorData{};

  // Row state.
  std::uint32_t rasterConfigured = 0;
  RasterPlaneFormat storedFormat{};
  std::uint32_t compressionMethod = 0;  // the kCompress* bit of the method in use, 0 before any
  std::uint32_t combinedOpen = 0;
  std::uint32_t blankRun = 0;
  std::uint16_t blankRows = 0;
  std::array<std::uint32_t, kMaxPlanes> seedBlank{};
  // Not a constant, despite its design name: the number of black planes of
  // the row in progress (the lowest plane indices), set by every
  // StartRasterRow and by the raster configuration.
  std::int16_t kPlaneCount = 0;
  std::int16_t planeCount = 0;
  std::int16_t lastPlane = 0;
  std::uint32_t rowOptions = 0;  // kRowInvert, kRowMirror
  std::uint16_t kRowBytes = 0;
  std::uint16_t colorRowBytes = 0;
  std::vector<PlaneBuffers> planes;
  BlankCache blankCacheA;
  BlankCache blankCacheB;
  std::uint32_t dotCounting = 0;
  std::array<std::uint32_t, kMaxPlanes> dotCounts{};
  std::array<std::uint32_t, kMaxPlanes> levelCounts{};
  std::vector<std::uint8_t> dotScratch;

  std::atomic<std::uint16_t> pagesInFlight{0};
  std::uint32_t jobHeaderSent = 0;
  std::uint32_t localPort = 0;
  std::uint32_t networked = 0;
  std::uint32_t penCheckPending = 0;
  std::uint16_t pageCounter = 0;
  std::uint16_t rowNumber = 0;  // rows of the raster, at RowYResolution()
  std::uint16_t kAreaStart = 0xFFFF;
  std::uint16_t kAreaEnd = 0xFFFF;
  std::uint32_t kAreaActive = 0;
  std::uint32_t pickDone = 0;
  std::atomic<std::uint32_t> waitedEvent{0};
  std::atomic<std::uint32_t> waitAnswer{0};
  std::uint32_t eventsEnabled = 1;
  std::uint16_t pageXResolution = 0;
  std::uint16_t pageYResolution = 0;
  std::uint16_t pixelUnit = 0;
  std::uint16_t dyeYResolution = 0;
  std::uint16_t rotation = 0;
  std::uint16_t pagePaperSize = 0;
  std::uint32_t statusMessage = 0;
  PMLBinder* binder = nullptr;  // owned; only for printers whose capabilities name one
  HWND postedWindow = nullptr;  // the status window the last post reached
};

extern "C" LUMARO_EXPORT std::int32_t LoadEncapsulator(VPDataEncapsulator** place, VPCapabilities* capabilities,
                                                       CSPerPrinter& perPrinter, std::uint32_t options);
