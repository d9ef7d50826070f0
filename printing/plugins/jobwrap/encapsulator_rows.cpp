// Row delivery: blank rows batched into vertical moves, plane rows inverted,
// mirrored, counted and compressed, black-only stretches of the page.
#include <algorithm>

#include "printing/common/cs_memory.h"
#include "printing/common/cs_profiling.h"
#include "printing/plugins/jobwrap/page_scan_info.h"
#include "printing/plugins/jobwrap/pcl_encapsulator.h"
#include "printing/plugins/jobwrap/row_compression.h"
#include "printing/printcore/vp_api.h"

namespace {

// Brackets a stretch of row work with an average-time event of the process's
// profiling watch, when it has one.
class ProfiledEvent {
 public:
  explicit ProfiledEvent(int slot) : watch_(CSQXAGetWatch()), slot_(slot) {
    if (watch_) watch_->AverageEventStart(slot_);
  }
  ~ProfiledEvent() {
    if (watch_) watch_->AverageEventStop(slot_);
  }
  ProfiledEvent(const ProfiledEvent&) = delete;
  ProfiledEvent& operator=(const ProfiledEvent&) = delete;

 private:
  CSQXAWatch* watch_;
  int slot_;
};

constexpr int kPlaneRowEvent = 29;
constexpr int kTransferEvent = 30;
constexpr int kCompressEvent = 35;

}  // namespace

std::uint16_t PCLDataEncapsulator::RowYResolution() const {
  if (!rasterConfigured) return dyeYResolution;
  const RasterPlaneFormat& f = storedFormat;
  const std::uint16_t rows = f.componentCount >= 3 ? f.components[1].yResolution : f.components[0].yResolution;
  return rows != 0 ? rows : dyeYResolution;
}

std::uint32_t PCLDataEncapsulator::ReferenceRow() const {
  const std::uint16_t rows = RowYResolution();
  if (rows == dyeYResolution || rows == 0) return rowNumber;
  return static_cast<std::uint32_t>(rowNumber) * dyeYResolution / rows;
}

std::size_t PCLDataEncapsulator::PlaneRowBytes(std::int16_t plane) const {
  return plane < kPlaneCount ? kRowBytes : colorRowBytes;
}

std::int32_t PCLDataEncapsulator::StartRasterRow(std::int16_t rowPlanes, std::int16_t blackPlanes,
                                                 std::int16_t* lastPlaneIndex, std::uint32_t options_) {
  kPlaneCount = blackPlanes;
  rowOptions = options_;
  std::int32_t result = 0;
  std::int16_t last = lastPlaneIndex ? *lastPlaneIndex : -1;
  if (last == -1) {
    if (blankRun) {
      ++blankRows;
    } else {
      blankRun = 1;
      if (SeedRowInUse()) {
        // The first blank row of a run is sent plane by plane, so that the
        // seed rows follow it. It goes out as a row, so it counts as one:
        // uncounted, a black-only area with many blank runs would end that
        // many rows late and drop the colour below it.
        last = static_cast<std::int16_t>(rowPlanes - 1);
        if (lastPlaneIndex) *lastPlaneIndex = last;
        blankRows = 0;
        ++rowNumber;
      } else {
        blankRows = 1;
      }
    }
  } else {
    if (blankRun && (result = WritePendingBlankRows()) < 0) return result;
    ++rowNumber;
    blankRun = 0;
  }

  if ((encapsulatorData.pageFlags & kPageBlackAreas) && currentPage && currentPage->printMode.modeType != 4 &&
      currentPage->printMode.modeType != 5) {
    const std::uint32_t row = ReferenceRow();
    if (kAreaStart <= row && row < kAreaEnd) {
      if ((result = SwitchKArea(0)) < 0) return result;
      kAreaStart = 0xFFFF;
      kAreaActive = 1;
    }
    if (kAreaActive && row >= kAreaEnd) {
      if ((result = SwitchKArea(1)) < 0) return result;
      if (currentPage->pageScanInfo) currentPage->pageScanInfo->GetNextKArea(ScanGeometry(), kAreaEnd, &kAreaStart, &kAreaEnd);
      kAreaActive = 0;
    }
  }
  if (last >= 0) {
    // A black plane that is a raster row of its own always goes out: left
    // out, the page's later rows would move up by one.
    if (BlackPlanesAreRows()) last = std::max<std::int16_t>(last, static_cast<std::int16_t>(kPlaneCount - 1));
    // A plane left out of a row is a blank row to some printers and a repeat
    // of its seed to others. Every plane whose seed is not blank goes out
    // (an empty row clears the seed), so both read the same page.
    if (SeedRowInUse()) {
      for (std::int16_t p = static_cast<std::int16_t>(std::min<int>(rowPlanes, planeCount) - 1); p > last; --p) {
        if (!seedBlank[static_cast<std::size_t>(p)]) {
          last = p;
          break;
        }
      }
    }
    if (lastPlaneIndex) *lastPlaneIndex = last;
  }
  lastPlane = last;
  return result;
}

std::int32_t PCLDataEncapsulator::SendPlaneRow(std::uint8_t* data, std::uint16_t length, std::int32_t hasData,
                                               std::int16_t plane) {
  // The row buffers are sized by the configured format: a plane or a length
  // outside it is refused rather than written past them.
  if (plane < 0 || plane >= planeCount || static_cast<std::size_t>(plane) >= planes.size()) {
    return Fail(kPclBadPlane, __LINE__);
  }
  if (length > PlaneRowBytes(plane) || (length > 0 && !data)) return Fail(kPclBadPlane, __LINE__);
  if (kAreaActive && (encapsulatorData.pageFlags & kPageBlackAreas) && kPlaneCount >= 0 && plane >= kPlaneCount) return 0;
  ProfiledEvent rowEvent(kPlaneRowEvent);

  if (rowOptions & kRowInvert) CSFlipMemory(data, data, length);

  if (dotCounting) {
    dotCounts[plane] += jobwrap::CountDots(data, length);
    const bool isBlack = plane < kPlaneCount;
    const std::uint32_t depth = isBlack ? storedFormat.components[0].depthCode : storedFormat.components[1].depthCode;
    if (depth != 1) {
      if (dotScratch.size() < PlaneRowBytes(plane)) dotScratch.resize(PlaneRowBytes(plane));
      const int position = isBlack ? plane : plane - kPlaneCount;
      if (position % 2 == 0) {
        std::fill(dotScratch.begin(), dotScratch.end(), 0);
        std::copy_n(data, length, dotScratch.begin());
      } else {
        for (std::uint16_t i = 0; i < length; ++i) dotScratch[i] &= data[i];
        levelCounts[plane] += jobwrap::CountDots(dotScratch.data(), length);
      }
    }
  }

  // The seed row this plane row is coded against.
  const std::size_t seed = BlackPlanesAreRows() && plane < kPlaneCount ? 0 : static_cast<std::size_t>(plane);
  if (!hasData && seedBlank[seed]) {
    for (BlankCache* cache : {&blankCacheA, &blankCacheB}) {
      if (cache->rawLength != 0 && cache->rawLength == length) {
        return SendRow(plane, lastPlane, kAreaActive, cache->bytes.data(), cache->compressedLength);
      }
    }
  }
  if ((rowOptions & kRowMirror) && (hasData || !seedBlank[seed])) {
    TQXRaster raster{data, length, 0, length};
    QXPlaneMirror(&raster);
  }

  PlaneBuffers& buffers = planes[static_cast<std::size_t>(plane)];
  const std::uint8_t* out = data;
  std::uint16_t outLength = length;
  if (compressionMethod != kCompressNone) {
    ProfiledEvent compressEvent(kCompressEvent);
    std::int16_t n = 0;
    if (compressionMethod == kCompressMethod2) {
      n = jobwrap::CompressMethod2(length, data, buffers.compressed.data());
    } else if (SeedRowInUse()) {
      std::vector<std::uint8_t>& seedRow = planes[seed].seed;
      n = compressionMethod == kCompressMethod3 ? jobwrap::CompressMethod3(length, data, seedRow.data(), buffers.compressed.data())
                                 : jobwrap::CompressMethod9(length, data, seedRow.data(), buffers.compressed.data());
      std::copy_n(data, length, seedRow.begin());
    }
    out = buffers.compressed.data();
    outLength = static_cast<std::uint16_t>(n);
    if (!hasData && seedBlank[seed] && outLength < 32) {
      for (BlankCache* cache : {&blankCacheA, &blankCacheB}) {
        if (cache->rawLength == 0) {
          cache->rawLength = length;
          cache->compressedLength = outLength;
          std::copy_n(out, outLength, cache->bytes.begin());
          break;
        }
      }
    }
    seedBlank[seed] = hasData ? 0 : 1;
  }
  return SendRow(plane, lastPlane, kAreaActive, out, outLength);
}

std::int32_t PCLDataEncapsulator::SendRow(std::int16_t plane, std::int16_t last, std::uint32_t areaFlag,
                                          const std::uint8_t* data, std::uint16_t length) {
  ProfiledEvent transferEvent(kTransferEvent);
  const bool combined = (encapsulatorData.rasterFlags & kRasterCombined) != 0;
  std::int32_t r = 0;
  if (!combinedOpen) {
    if (combined) combinedOpen = 1;
    if ((r = Write("\033*b")) < 0) return r;
  }
  std::string count = std::to_string(length);
  const bool areaEnd = areaFlag && (encapsulatorData.pageFlags & kPageBlackAreas) &&
                       (plane == kPlaneCount - 1 || storedFormat.components[0].yResolution == 600);
  if (plane == last || areaEnd) {
    count += combined ? 'w' : 'W';
    if (!combined) combinedOpen = 0;
  } else {
    count += 'v';
  }
  if ((r = Write(count)) < 0) return r;
  return Write(data, length);
}

std::int32_t PCLDataEncapsulator::ReceiveBlankBand(std::int32_t first, std::int32_t skip) {
  if (skip == 0) return 0;
  ProfiledEvent skipEvent(kCompressEvent);
  const std::uint32_t flags = encapsulatorData.rasterFlags;
  if (skip < 0 && !(flags & kRasterNegativeSkips)) return Fail(kPclNegativeSkip, __LINE__);
  const std::uint16_t rowResolution = RowYResolution();
  std::int32_t rows = skip * rowResolution / 2400;
  rowNumber = static_cast<std::uint16_t>(rowNumber + rows);
  if (SeedRowInUse()) ClearSeedRows();
  if (!(flags & kRasterVerticalSkips)) return Fail(kPclNoVerticalMoves, __LINE__);
  std::int32_t r = 0;
  const bool open = combinedOpen != 0;
  switch (rotation) {
    case 0:
      if ((encapsulatorData.pageFlags & kPageBlackAreas) && kAreaActive &&
          storedFormat.components[0].yResolution == 2 * storedFormat.components[1].yResolution) {
        rows *= 2;
      }
      if (!open) r = Write("\033*b");
      if (r >= 0) r = WriteNumber("", rows, open ? "y" : "Y");
      break;
    case 1:
    case 3: {
      if (open) r = Write("0Y");
      const auto move = static_cast<std::int16_t>(rows * pixelUnit / std::max<std::uint16_t>(rowResolution, 1));
      if (r >= 0) r = WriteNumber(rotation == 1 ? "\033*p-" : "\033*p+", move, "X");
      if (r >= 0 && open) r = Write("\033*b");
      break;
    }
    default: break;
  }
  if (r < 0) return r;
  if (first != 0) return Fail(kPclNoVerticalMoves, __LINE__);
  return 0;
}

// The blank rows counted and not yet written, as one vertical move.
std::int32_t PCLDataEncapsulator::WritePendingBlankRows() {
  if (blankRows == 0) return 0;
  const std::int32_t r = ReceiveBlankBand(0, blankRows * 2400 / std::max<std::uint16_t>(RowYResolution(), 1));
  if (r >= 0) blankRows = 0;
  return r;
}

std::int32_t PCLDataEncapsulator::SwitchKArea(std::int32_t leave) {
  std::int32_t r = WritePendingBlankRows();
  if (r < 0) return r;
  const std::uint32_t flags = encapsulatorData.rasterFlags;
  if ((flags & kRasterCombined) && combinedOpen) {
    if ((r = Write("0Y")) < 0) return r;
    combinedOpen = 0;
  }
  if ((r = WriteEntry(43)) < 0) return r;
  RasterPlaneFormat next{};
  if (leave == 0) {
    next.componentCount = 1;
    next.components[0] = storedFormat.components[0];
  } else {
    next = storedFormat;
    if (next.componentCount == 3) {
      next.components[0].xResolution = storedFormat.components[1].xResolution;
      next.components[0].depthCode = storedFormat.components[1].depthCode;
    }
  }
  if ((flags & kRasterAlwaysConfigure) ||
      ((flags & kRasterConfigureFormat1) && next.components[0].xResolution == 600 && next.components[0].yResolution == 300)) {
    std::int32_t error = 0;
    const bool doubling = currentPage && (currentPage->printMode.colorDoubling & 0x01);
    // Beside a finer colour the rows inside a black-only area stay the
    // colour's rows (each black row goes out once for every row it lies
    // under): the raster declares their resolution down, so that a printer
    // advancing by it lays the stretch at its true height.
    RasterPlaneFormat declared = next;
    if (leave == 0) declared.components[0].yResolution = std::max(next.components[0].yResolution, RowYResolution());
    std::vector<std::uint8_t> command = BuildConfigureRaster(declared, doubling, &error);
    if (error < 0) return Fail(error, __LINE__);
    if ((r = Write(command.data(), static_cast<std::uint32_t>(command.size()))) < 0) return r;
  }
  // The raster width follows the format: the colour width cut black-only
  // rows of a finer black to the colour's inches.
  if ((r = WriteRasterWidth(next)) < 0) return r;
  if ((r = WriteEntry(42)) < 0) return r;
  if ((r = WriteCompressionMode((flags & kRasterAlwaysConfigure) != 0)) < 0) return r;
  // A new raster starts with blank seed rows at the printer: so here.
  ClearSeedRows();
  blankRun = 0;
  return 0;
}

void PCLDataEncapsulator::ClearSeedRows() {
  for (auto& p : planes) std::fill(p.seed.begin(), p.seed.end(), 0);
  seedBlank.fill(1);
}

std::int32_t PCLDataEncapsulator::ReleaseRowBuffers() {
  planes.clear();
  planeCount = 0;
  return 0;
}
