// Page framing: the pick sequence, page-start commands, raster configuration,
// the cursor at the top of the printable area, and the page end.
#include <cstring>

#include "printing/plugins/jobwrap/page_scan_info.h"
#include "printing/plugins/jobwrap/pcl_encapsulator.h"
#include "printing/printcore/data_comm_path.h"
#include "printing/printcore/vp_api.h"

namespace {

std::uint16_t Levels(std::uint32_t depthCode) {
  switch (depthCode) {
    case 16: return 3;
    case 32: return 4;
    case 128: return 8;
    default: return 2;
  }
}

// The media counter of a media kind.
std::int32_t MediaCounter(std::uint16_t kind) {
  switch (kind) {
    case 15: case 18: return 34;
    case 16: case 68: return 33;
    case 17: case 31: case 79: return 30;
    case 19: return 41;
    case 33: case 34: case 35: case 47: return 32;
    case 49: case 63: return 29;
    case 50: return 44;
    case 66: return 46;
    case 67: return 47;
    default: return 28;
  }
}

// Whether two formats are the same in every field, the trailing value included.
bool SameFormat(const RasterPlaneFormat& a, const RasterPlaneFormat& b) {
  if (a.componentCount != b.componentCount || a.trailer != b.trailer) return false;
  for (int c = 0; c < 6; ++c) {
    const RasterComponent& x = a.components[c];
    const RasterComponent& y = b.components[c];
    if (x.xResolution != y.xResolution || x.yResolution != y.yResolution || x.depthCode != y.depthCode) return false;
  }
  return true;
}

}  // namespace

bool PCLDataEncapsulator::HasColourDyes() const {
  return currentPage && currentPage->printMode.getDyeInfoCMYBitDepth() != 0;
}

// The page's rotation angle: the paper format's portrait angle for a portrait
// page, else its landscape angle.
std::uint16_t PCLDataEncapsulator::PageAngle() const {
  if (!currentPage) return 0;
  const PAPERFORMAT& f = currentPage->pageFormat;
  return static_cast<std::uint16_t>(currentPage->orientation == 1 ? f.portraitAngle : f.landscapeAngle);
}

// Counters live behind the binder's open management interface: without a
// binder, or when no interface can be opened, nothing is counted.
void PCLDataEncapsulator::UpdateUsageCounter(std::int32_t counter) {
  if (!binder) return;
  const bool opened = binder->StatusDevice() < 0;
  if (opened) binder->OpenStatusPath();
  const std::int32_t device = binder->StatusDevice();
  if (device >= 0) VP_UpdateCounter(device, counter);
  if (opened) binder->CloseStatusPath();
}

void PCLDataEncapsulator::SetUpKAreas() {
  kAreaStart = kAreaEnd = 0xFFFF;
  if (!currentPage || !currentPage->pageScanInfo) return;
  if (!(encapsulatorData.pageFlags & kPageBlackAreas) || !currentPage->printMode.isMidPageModeSwitchAllowed()) return;
  currentPage->pageScanInfo->GetNextKArea(ScanGeometry(), 0, &kAreaStart, &kAreaEnd);
}

// The printable page of the current page, as its scan information covers it.
PageScanGeometry PCLDataEncapsulator::ScanGeometry() const {
  const PAPERFORMAT& f = currentPage->pageFormat;
  return {f.width - f.leftMargin - f.rightMargin, f.length - f.topMargin - f.bottomMargin,
          currentPage->orientation == 2};
}

std::int32_t PCLDataEncapsulator::StartRasterPage(std::uint16_t xResolution, std::uint16_t yResolution,
                                                  std::uint16_t dyeResolution) {
  if (!currentPage) return Fail(kPclBadRasterFormat, __LINE__);
  pageXResolution = xResolution;
  pageYResolution = yResolution;
  const std::uint16_t angle = PageAngle();
  if (HasColourDyes()) {
    dyeYResolution = dyeResolution;
  } else {
    dyeYResolution = static_cast<std::uint16_t>(
        (angle == 90 || angle == 270) ? currentPage->kResolution[0] : currentPage->kResolution[1]);
  }
  std::int32_t r = EncapsulatePick(currentPage, currentContext);
  if (r < 0) return r;
  if (HasColourDyes() && currentPage->printQuality != 2 && (r = WriteEntry(18)) < 0) return r;
  if (currentPage->printMode.isDisableFWDepletion() && (r = WriteEntry(50)) < 0) return r;

  // Media.
  SupportedMedia media;
  const MediaDescriptor* medium = nullptr;
  if (capabilities && capabilities->GetSupportedMedia(media) >= 0) {
    const MediaDescriptor* d = media[currentPage->mediaType];
    if (d != media.end()) medium = d;
  }
  const std::uint16_t mediaFlags = medium ? medium->flags : 0;
  if (mediaFlags & kMediaPauseBetweenPages) {
    if (pageCounter > 1 && eventList) {
      if ((r = eventList->AddEvent(49)) < 0) return r;
      WaitForEventAnswer(49);
      eventList->DeleteEvent(49);
    }
  } else if (mediaFlags & kMediaIndexedEntry) {
    if ((r = WriteEntry(19 + currentPage->printMode.mediaIndex)) < 0) return r;
  } else if ((r = WriteEntry(20)) < 0) {
    return r;
  }

  // Rotation.
  if (encapsulatorData.rasterFlags & kRasterRotation) {
    if (currentPage->orientation == 1 || currentPage->orientation == 2) {
      if (angle == 0) {
        r = WriteEntry(44);
        rotation = 0;
      } else if (angle == 90) {
        r = WriteEntry(47);
        rotation = 3;
      } else if (angle == 270) {
        r = WriteEntry(46);
        rotation = 1;
      }
      if (r < 0) return r;
    }
  } else {
    if ((r = WriteEntry(44)) < 0) return r;
    rotation = 0;
  }

  switch (dyeYResolution) {
    case 75: r = WriteEntry(31); break;
    case 150: r = WriteEntry(32); break;
    case 300: r = WriteEntry(33); break;
    case 600: r = WriteEntry(34); break;
    default: return Fail(kPclBadResolution, __LINE__);
  }
  if (r < 0) return r;

  std::int32_t qualityCounter = 0;
  switch (currentPage->printQuality) {
    case 0:
      r = WriteEntry(41);
      qualityCounter = 27;
      break;
    case 1: {
      char16_t model[40] = {};
      if (capabilities) capabilities->GetModelName(model);
      if (std::u16string_view(model) == u"QX Windrose" && currentPage->printMode.colorDepthKind != 0) {
        static const std::uint8_t kWindrose[10] = {0x1B, '*', 'o', '5', 'W', 0x04, 0x65, 0x00, 0x00, 0x03};
        if ((r = Write(kWindrose, sizeof kWindrose)) < 0) return r;
      }
      if (encapsulatorData.pageFlags & kPageContentCommand) {
        std::uint8_t content[10] = {0x1B, '*', 'o', '5', 'W', 0x07, 0x08, 0x00, 0x00, 0x02};
        if (currentPage->pageBlank) content[9] = 0x01;
        if ((r = Write(content, sizeof content)) < 0) return r;
      }
      r = WriteEntry(40);
      qualityCounter = 26;
      break;
    }
    case 2:
      r = WriteEntry(39);
      qualityCounter = 25;
      break;
    default: return Fail(kPclBadQuality, __LINE__);
  }
  if (r < 0) return r;

  pixelUnit = std::max({pageXResolution, pageYResolution, dyeResolution});
  if ((r = WriteNumber("\033&u", pixelUnit, "D")) < 0) return r;

  const PaperSizeDescriptor* paper = PaperOf(currentPage->paperSize);
  if (rotation == 3 && paper && (paper->flags & kPaperBannerMargins)) {
    if ((r = WriteNumber("\033&l", pixelUnit, "D")) < 0) return r;
    PAPERFORMAT format{};
    PAPERRANGE range{};
    paper->getPaperFormat(&format, pixelUnit, pixelUnit, 1, currentPage->customWidth, currentPage->customLength, 0);
    if (capabilities) capabilities->GetCustomPaperRange(&range, pixelUnit, pixelUnit);
    const std::uint16_t e = static_cast<std::uint16_t>(static_cast<std::uint16_t>(format.rightOffset) -
                                                       static_cast<std::uint16_t>(format.width) + range.maxWidth);
    if ((r = WriteNumber("\033&l", e, "E")) < 0) return r;
  }
  if ((r = Flush()) < 0) return r;

  rowNumber = 0;
  kAreaActive = 0;
  SetUpKAreas();
  UpdateUsageCounter(MediaCounter(medium ? medium->kind : 0));
  UpdateUsageCounter(qualityCounter);
  return r;
}

std::vector<std::uint8_t> PCLDataEncapsulator::BuildConfigureRaster(const RasterPlaneFormat& format,
                                                                    bool doubleColours, std::int32_t* error) const {
  *error = 0;
  const bool format1 = (encapsulatorData.rasterFlags & kRasterConfigureFormat1) != 0;
  std::vector<int> order;  // components in the order written
  if (!format1) {
    switch (format.componentCount) {
      case 1: {
        const std::uint32_t depth = format.components[0].depthCode;
        if (depth == 2) return {};
        if (depth != 1 && depth != 32) break;
        order = {0};
        break;
      }
      case 3: order = {1, 2, 3}; break;
      case 4: order = {0, 1, 2, 3}; break;
      case 6: order = {0, 1, 2, 3, 4, 5}; break;
      default: break;
    }
  } else if (format.componentCount == 1) {
    order = {0};
  } else if (format.componentCount == 4) {
    order = {1, 2, 3, 0};
  }
  if (order.empty()) {
    *error = kPclBadRasterFormat;
    return {};
  }
  std::vector<std::uint8_t> data;
  data.push_back(format1 ? 1 : 2);
  data.push_back(static_cast<std::uint8_t>(order.size()));
  for (int c : order) {
    const RasterComponent& comp = format.components[c];
    std::uint16_t across = comp.xResolution;
    if (doubleColours && c != 0) across = static_cast<std::uint16_t>(across * 2);
    for (std::uint16_t v : {across, comp.yResolution, Levels(comp.depthCode)}) {
      data.push_back(static_cast<std::uint8_t>(v >> 8));  // big-endian, as the printer reads it
      data.push_back(static_cast<std::uint8_t>(v));
    }
  }
  std::string head = "\033*g" + std::to_string(data.size()) + "W";
  std::vector<std::uint8_t> command(head.begin(), head.end());
  command.insert(command.end(), data.begin(), data.end());
  return command;
}

// The raster width of a format, in dots of its black component when it has
// only that one, else of its first colour (unless the printer takes none).
std::int32_t PCLDataEncapsulator::WriteRasterWidth(const RasterPlaneFormat& f) {
  if (f.componentCount <= 1) return WriteNumber("\033*r", 8 * f.components[0].xResolution, "S");
  if (encapsulatorData.pageFlags & kPageNoColourWidth) return 0;
  return WriteNumber("\033*r", 8 * f.components[1].xResolution, "S");
}

std::int32_t PCLDataEncapsulator::WriteCompressionMode(bool leaveOutSeedReset) {
  const std::uint32_t methods = encapsulatorData.compressionMethods;
  std::int32_t r;
  if (methods & kCompressMethod9) {
    compressionMethod = kCompressMethod9;
    r = Write("\033*b9M");
    if (r >= 0 && !leaveOutSeedReset) r = Write("\033*b0S");
  } else if (methods & kCompressMethod3) {
    compressionMethod = kCompressMethod3;
    r = Write("\033*b3M");
  } else if (methods & kCompressMethod2) {
    compressionMethod = kCompressMethod2;
    r = Write("\033*b2M");
  } else if (methods & kCompressNone) {
    compressionMethod = kCompressNone;
    r = Write("\033*b0M");
  } else {
    return Fail(kPclNoCompression, __LINE__);
  }
  return r;
}

std::int32_t PCLDataEncapsulator::ConfigureRaster(const RasterPlaneFormat* format, std::int32_t) {
  if (!format) return Fail(kPclBadRasterFormat, __LINE__);
  if (rasterConfigured && SameFormat(*format, storedFormat)) return 0;
  std::int32_t r = 0;
  if (rasterConfigured) {
    ReleaseRowBuffers();
    if (combinedOpen && (encapsulatorData.rasterFlags & kRasterCombined)) {
      if ((r = Write("0Y")) < 0) return r;
      combinedOpen = 0;
    }
    if ((r = WriteEntry(43)) < 0) return r;
  } else {
    rasterConfigured = 1;
  }

  auto failed = [this](std::int32_t error) {
    ReleaseRowBuffers();
    return error;
  };
  const RasterPlaneFormat& f = *format;
  const std::uint32_t flags = encapsulatorData.rasterFlags;
  if ((flags & kRasterAlwaysConfigure) || ((flags & kRasterConfigureFormat1) && f.components[0].xResolution == 600 && f.components[0].yResolution == 300)) {
    std::int32_t error = 0;
    std::vector<std::uint8_t> command = BuildConfigureRaster(f, false, &error);
    if (error < 0) return failed(Fail(error, __LINE__));
    if ((r = Write(command.data(), static_cast<std::uint32_t>(command.size()))) < 0) return failed(r);
  } else {
    int entry = -1;
    if (f.componentCount == 1 && f.components[0].depthCode == 1) entry = 10;
    if (f.componentCount == 3 && f.components[1].depthCode == 1) entry = 11;
    if (f.componentCount == 4 && f.components[1].depthCode == 1) entry = 12;
    if (entry < 0) return failed(Fail(kPclBadRasterFormat, __LINE__));
    if ((r = WriteEntry(entry)) < 0) return failed(r);
    const int across = f.components[f.componentCount == 3 ? 1 : 0].xResolution;
    if ((r = WriteNumber("\033*t", across, "R")) < 0) return failed(r);
  }
  storedFormat = f;

  if (currentPage) {
    switch (currentPage->printMode.modeEntrySelector) {
      case 0: case 4: break;
      case 1: r = WriteEntry(36); break;
      case 2: r = WriteEntry(37); break;
      case 3: r = WriteEntry(38); break;
      default: r = WriteEntry(35); break;
    }
    if (r < 0) return failed(r);
  }

  const std::uint16_t blackWidth = static_cast<std::uint16_t>(8 * f.components[0].xResolution);
  const std::uint16_t colourWidth = static_cast<std::uint16_t>(8 * f.components[1].xResolution);
  if ((r = WriteRasterWidth(f)) < 0) return failed(r);
  if ((r = WriteEntry(42)) < 0) return failed(r);
  if ((r = WriteCompressionMode((flags & (kRasterAlwaysConfigure | kRasterConfigureFormat1)) != 0)) < 0) return failed(r);
  if ((r = AllocateRowBuffers(f, blackWidth, colourWidth)) < 0) return failed(r);

  blankRun = 0;
  blankRows = 0;
  combinedOpen = 0;
  const std::uint32_t seed = SeedRowInUse() ? 0 : 1;
  seedBlank.fill(seed);
  return 0;
}

std::int32_t PCLDataEncapsulator::AllocateRowBuffers(const RasterPlaneFormat& f, std::uint16_t blackWidth,
                                                     std::uint16_t colourWidth) {
  int black = 0;
  kRowBytes = static_cast<std::uint16_t>((blackWidth + 7) / 8);
  if (f.componentCount == 3) {
    kRowBytes = 0;
  } else {
    const std::uint32_t depth = f.components[0].depthCode;
    const bool finer = depth == 1 && f.components[1].yResolution != 0 &&
                       f.components[0].yResolution > f.components[1].yResolution;
    black = (depth == 16 || depth == 32 || finer) ? 2 : 1;
  }
  int colour = 0;
  colorRowBytes = static_cast<std::uint16_t>((colourWidth + 7) / 8);
  const std::uint32_t cdepth = f.components[1].depthCode;
  const bool onePlane = cdepth == 1 || cdepth == 2 || cdepth == 64;
  switch (f.componentCount) {
    case 1: colorRowBytes = 0; break;
    case 3: colour = 3; break;
    case 4: colour = onePlane ? 3 : (cdepth == 16 || cdepth == 32) ? 6 : cdepth == 128 ? 9 : -1; break;
    case 6: colour = onePlane ? 5 : (cdepth == 16 || cdepth == 32) ? 10 : -1; break;
    default: colour = -1; break;
  }
  // A colour depth outside the lists would leave planes without buffers for
  // the rows that follow: such formats are refused.
  if (colour < 0 || black + colour > kMaxPlanes) return Fail(kPclBadRasterFormat, __LINE__);
  kPlaneCount = static_cast<std::int16_t>(black);
  planeCount = static_cast<std::int16_t>(black + colour);
  planes.assign(static_cast<std::size_t>(planeCount), {});
  for (int p = 0; p < planeCount; ++p) {
    const std::size_t bytes = p < black ? kRowBytes : colorRowBytes;
    planes[static_cast<std::size_t>(p)].compressed.assign(2 * bytes + 2, 0);
    planes[static_cast<std::size_t>(p)].seed.assign(bytes, 0);
  }
  return 0;
}

std::int32_t PCLDataEncapsulator::TopOfPage() {
  std::int32_t r = Flush();
  if (r < 0) return r;
  if (!(encapsulatorData.rasterFlags & kRasterCursorMoves)) return Fail(kPclNoCursorMoves, __LINE__);
  if (!currentPage) return Fail(kPclBadRasterFormat, __LINE__);
  PAPERFORMAT pf{};
  if (const PaperSizeDescriptor* paper = PaperOf(currentPage->paperSize)) {
    paper->getPaperFormat(&pf, pixelUnit, pixelUnit, 1, currentPage->customWidth, currentPage->customLength, 0);
  }
  auto u = [](std::int16_t v) { return static_cast<std::uint16_t>(v); };
  std::uint16_t x = 0, y = 0;
  switch (rotation) {
    case 0:
      x = static_cast<std::uint16_t>(u(pf.leftMargin) - u(pf.leftOffset));
      y = static_cast<std::uint16_t>(u(pf.topMargin) - u(pf.topOffset));
      break;
    case 1:
      x = static_cast<std::uint16_t>(u(pf.width) - u(pf.rightMargin) - u(pf.leftOffset));
      y = static_cast<std::uint16_t>(u(pf.topMargin) - u(pf.topOffset));
      break;
    case 3:
      x = static_cast<std::uint16_t>(u(pf.leftMargin) - u(pf.leftOffset));
      y = static_cast<std::uint16_t>(u(pf.bottomMargin) - 2 * u(pf.bottomOffset) - u(pf.topOffset) + u(pf.length));
      break;
    default: break;
  }
  if ((encapsulatorData.rasterFlags & kRasterPaper273Offsets) && currentPage->paperSize == 273) {
    if (rotation == 0) {
      x = static_cast<std::uint16_t>(x + 108);
    } else {
      x = static_cast<std::uint16_t>(x + 354);
      y = static_cast<std::uint16_t>(y + 108);
    }
  }
  if ((r = WriteNumber("\033*p", x, "X")) < 0) return r;
  if ((r = WriteNumber("\033*p", y, "Y")) < 0) return r;
  kAreaActive = 0;
  SetUpKAreas();
  return r;
}

std::int32_t PCLDataEncapsulator::EndRasterPage() {
  std::int32_t r = 0;
  if ((encapsulatorData.rasterFlags & kRasterCombined) && combinedOpen) {
    r = Write("0Y");
    combinedOpen = 0;
  }
  if (r >= 0) r = WriteEntry(43);
  if (r >= 0 && (options & kOptPageEject)) {
    const PaperSizeDescriptor* paper = currentPage ? PaperOf(currentPage->paperSize) : nullptr;
    if (!(paper && (paper->flags & kPaperContinuous))) r = WriteEntry(6);
  }
  if (r >= 0) r = WriteEntry(7);
  if (r >= 0) {
    r = Flush();
    rasterConfigured = 0;
    ReleaseRowBuffers();
  }
  pickDone = 0;
  return r;
}

std::int32_t PCLDataEncapsulator::EncapsulatePick(PUBLICPAGEDATA* page, VPDeviceContext* context) {
  if (!dataPath) return Fail(kEncapsulatorNoPath, __LINE__);
  if (pickDone) return 0;
  currentContext = context;
  std::int32_t r = WriteEntry(5);
  if (r >= 0 && capabilities) {  // paper source
    SupportedPaperSrc sources;
    if (capabilities->GetSupportedPaperSrc(sources) >= 0 && sources.Count() > 0) {
      const PaperSourceDescriptor* s = sources[context ? context->paperSource : 0];
      if (s == sources.end()) s = sources.begin();
      r = Write(s->escape, s->escapeLength);
    }
  }
  if (r >= 0 && context && context->printerFamily == 21 && context->sourceCommandFlag) r = Write("\033&l5H");
  if (r >= 0 && page && (encapsulatorData.flagsA & kFlagsADyeEntry)) {
    r = WriteEntry(page->printMode.getDyeInfoCMYBitDepth() != 0 ? 52 : 53);
  }
  if (r >= 0 && page) {
    if (const PaperSizeDescriptor* paper = PaperOf(page->paperSize)) r = Write(paper->escape, paper->escapeLength);
    if (r >= 0 && page->paperSize != 269 && page->paperSize != 270) r = WriteEntry(17);
  }
  if (r >= 0 && page && capabilities) {
    SupportedMedia media;
    if (capabilities->GetSupportedMedia(media) >= 0) {
      const MediaDescriptor* m = media[page->mediaType];
      if (m != media.end()) r = Write(m->escape, m->escapeLength);
    }
  }
  if (r >= 0) r = Flush();
  pickDone = 1;
  return r;
}

std::int32_t PCLDataEncapsulator::PickAndKick(VPDeviceContext* context) {
  currentContext = context;
  currentPage = context ? context->pageData : nullptr;
  std::int32_t r = EncapsulatePick(currentPage, context);
  if (r >= 0) r = EndRasterPage();
  return r;
}
