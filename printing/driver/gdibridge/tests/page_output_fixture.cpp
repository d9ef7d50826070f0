// The page renderers' fixture: the stand-in band renderer, the recording
// encapsulator and test pages.
#include "printing/driver/gdibridge/tests/page_output_fixture.h"

#include <cstring>

#include "printing/printcore/qxbitmap.h"
#include "printing/printcore/virtual_printer.h"

namespace gdibridge_test {

using namespace gdibridge;

// Pages are rendered here without a real display list: SetUp puts the StandIn functions into the
// job's band-renderer table and attaches a RowRecorder to the virtual printer. MakePage gives the
// black plane list kind 1 and the colour plane 2, and StandInRender uses that kind to look up in
// g_replay which bands have ink. The rows sent to the printer gather in the recorder's sheet,
// which BlackAt and BlackPage read. The table's functions get no pointer to the fixture, so their
// settings are global, and SetUp resets them for each test.
StandInReplay g_replay;

namespace {

std::int16_t StandInOpen(ReplayPage* page, const PAGESTUFFtag* d, std::uint32_t, const void*, const RBPACALLBACKS*,
                         void*, std::uint32_t, std::uint32_t) {
  if (page == nullptr) return 398;
  if (g_replay.refuseOpen) return -2;
  // The field serves to carry the list kind to StandInRender, which is handed the page but not the
  // PAGESTUFFtag.
  page->indexBufferOffset = d->listKind;
  page->bandCount = d->bandCount;
  page->bandHeight = d->bandHeight;
  return 0;
}

std::int16_t StandInRender(ReplayPage* page, std::uint16_t band, QXBITMAP* bitmap, std::uint16_t first,
                           std::uint16_t last) {
  const std::uint32_t kind = page->indexBufferOffset;
  // Both ends are included, so rows 0 to 99 make 100.
  const std::uint32_t rows = last - first + 1u;
  // Logged before the blank test, so bands without ink appear as well: "2:1:100" is the colour
  // plane, band 1, 100 rows.
  g_replay.renders.push_back(std::to_string(kind) + ":" + std::to_string(band) + ":" + std::to_string(rows));
  // A band without ink returns 1 and leaves the bitmap as it was.
  if (!g_replay.inkAll && g_replay.inked[kind].count(band) == 0) return 1;
  auto* bits = static_cast<std::uint8_t*>(bitmap->bmBits);
  if (g_replay.pattern != nullptr) {
    for (std::uint32_t r = 0; r < rows; ++r)
      for (std::uint32_t x = 0; x < bitmap->bmWidth; ++x) {
        // A row spans all its planes, and only the first of them is written. Pixel 10 is in byte 1
        // under mask 0x20.
        std::uint8_t& byte = bits[r * bitmap->bmWidthBytes * bitmap->bmPlanes + x / 8];
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
        // A cleared bit is ink in the band bitmap. Bands count from 1, so with a band height of
        // 100, row 5 of band 2 asks the pattern for page row 105.
        byte = g_replay.pattern(x, (band - 1u) * page->bandHeight + r) ? byte & ~mask : byte | mask;
      }
    return 0;
  }
  // Without solid, only the top row of the band is inked, across all its planes.
  std::memset(bits, 0, static_cast<std::size_t>(bitmap->bmWidthBytes) * bitmap->bmPlanes * (g_replay.solid ? rows : 1));
  return 0;
}

std::int16_t StandInClose(ReplayPage*) { return 0; }

}  // namespace

std::int32_t RowRecorder::StartRasterRow(std::int16_t planes, std::int16_t black, std::int16_t* last,
                                         std::uint32_t options) {
  // Read before the base class is handed the pointer; -1 stands for a row without ink.
  inked.push_back(*last != -1);
  sheet.emplace_back();
  return RecordingEncapsulator::StartRasterRow(planes, black, last, options);
}

std::int32_t RowRecorder::SendPlaneRow(std::uint8_t* data, std::uint16_t length, std::int32_t hasData,
                                       std::int16_t plane) {
  // The base class goes first because the row copied below is the one it has just added to rows.
  const std::int32_t result = RecordingEncapsulator::SendPlaneRow(data, length, hasData, plane);
  if (!sheet.empty()) {
    auto& row = sheet.back();
    // Grown to fit the plane's number, so a plane that was skipped stays as an empty entry.
    if (row.size() <= static_cast<std::size_t>(plane)) row.resize(static_cast<std::size_t>(plane) + 1);
    row[static_cast<std::size_t>(plane)] = rows.back();
  }
  return result;
}

std::int32_t RowRecorder::ReceiveBlankBand(std::int32_t a, std::int32_t skip) {
  // Blank space is kept as empty rows so that later rows hold their place on the sheet. The skip
  // is in 1/2400 units: 400 at a blankResolution of 600 adds 100 rows.
  sheet.resize(sheet.size() + static_cast<std::size_t>(skip) * blankResolution / 2400);
  return RecordingEncapsulator::ReceiveBlankBand(a, skip);
}

std::int32_t RowRecorder::StartPage(PUBLICPAGEDATA* page, std::uint16_t index, VPDeviceContext* dc) {
  // The number of rows so far is the index of this page's first row, and also where BlackPage ends
  // the page before it.
  pageStarts.push_back(sheet.size());
  pageBlank.push_back(page->pageBlank);
  scanInfo.push_back(page->pageScanInfo);
  return RecordingEncapsulator::StartPage(page, index, dc);
}

void PageOutputTest::SetUp() {
  UserModeTest::SetUp();
  g_replay = StandInReplay{};
  ASSERT_TRUE(OpenJob());
  // The pages here are the test's own.
  Page* first = job_->driverData->pageObject;
  first->DestroyPage(job_, 1);
  delete first;
  // Cleared so that nothing later reaches the deleted page through the job.
  job_->driverData->pageObject = nullptr;
  VirtualPrinter* vp = job_->virtualPrinter;
  ASSERT_NE(vp, nullptr);
  std::int32_t error = 0;
  encapsulator_ = new RowRecorder(vp->Capabilities(), vp->PerPrinter(), &error);
  ASSERT_EQ(error, 0);
  vp->AttachEncapsulator(encapsulator_);
  ASSERT_EQ(vp->OpenJob(job_, &job_->vpJob), 0);
  RBPROCTABLE& procs = job_->driverData->rbProcs;
  procs.RLOpenPage = &StandInOpen;
  procs.RLRenderRPL = &StandInRender;
  procs.RLClosePage = &StandInClose;
  job_->tempFile = 1;  // a display-list file the stand-in never reads
}

void PageOutputTest::TearDown() {
  // The 1 set in SetUp is no file the test opened, so it is taken back before the base class tears
  // down. A test may have left no job, hence the null check.
  if (job_ != nullptr) job_->tempFile = 0;
  UserModeTest::TearDown();
}

DDIPage* PageOutputTest::MakePage(const Plane* black, const Plane* colour, std::uint16_t orientation,
                                  std::int16_t landscapeAngle, const Paper& paper, std::uint16_t colourBits) {
  std::int32_t result = 0;
  auto* page = new DDIPage(job_, 1, job_->pageData, &result);
  EXPECT_EQ(result, 0);
  page->pageData.orientation = orientation;
  page->pageData.pageFormat.portraitAngle = 0;
  page->pageData.pageFormat.landscapeAngle = landscapeAngle;
  page->pageData.pageResolution[0] = page->pageData.pageResolution[1] = 600;
  // Landscape alone does not turn the page; the angle must be 90 or 270 as well.
  const bool rotated = orientation == 2 && (landscapeAngle == 90 || landscapeAngle == 270);
  const auto fill = [&](const Plane& p, PAGESTUFFtag* stuff, PAPERFORMAT* format, std::int16_t* resolution,
                        std::uint32_t listKind) {
    *stuff = PAGESTUFFtag{};
    stuff->bandCount = p.bands;
    stuff->bandHeight = p.bandHeight;
    stuff->lastBandHeight = p.lastBandHeight;
    stuff->listKind = listKind;
    stuff->resolutionX = stuff->resolutionY = p.resolution;
    stuff->pageExtentX = static_cast<std::int16_t>(p.width);
    stuff->pageExtentY = p.height;
    *format = PAPERFORMAT{};
    // The format is the page's unturned paper; the band renderer draws it turned.
    const std::int16_t w = static_cast<std::int16_t>(rotated ? p.height : p.width);
    // For a turned page the sides are swapped: a plane of 6400 by 4800 gives a format of 4800 by
    // 6400.
    const std::int16_t h = static_cast<std::int16_t>(rotated ? p.width : p.height);
    // A paper the test gives is in the plane's own pixels.
    format->width = paper.width != 0 ? paper.width : w;
    format->length = paper.length != 0 ? paper.length : h;
    format->leftOffset = paper.leftOffset;
    format->topOffset = paper.topOffset;
    // The margin is the whole difference between paper and plane, with the left offset not taken
    // off: paper 5100 and plane 4800 give 300. With no paper given it is 0.
    format->rightMargin = static_cast<std::int16_t>(format->width - w);
    format->bottomMargin = static_cast<std::int16_t>(format->length - h);
    resolution[0] = resolution[1] = static_cast<std::int16_t>(p.resolution);
    // With both planes present the colour plane is filled last, so its band count is the one the
    // page keeps.
    page->bandCount = p.bands;
  };
  if (black != nullptr) {
    // The kind and renderer fields are set only for a plane that is given; otherwise they stay as
    // the constructor left them.
    page->kPageKind = 0, page->kPlanes = 1, page->kBitsPerPixel = 1, page->kRendererId = 0;
    fill(*black, &page->kPage, &page->pageData.kFormat, page->pageData.kResolution, 1);
  }
  if (colour != nullptr) {
    page->colorPageKind = 1, page->colorPlanes = 3;
    page->colorBitsPerPixel = static_cast<std::int16_t>(colourBits);
    page->colorRendererId = colourBits == 8 ? 15 : 4;
    fill(*colour, &page->colorPage, &page->pageData.colorFormat, page->pageData.colorResolution, 2);
  }
  return page;
}

std::int32_t PageOutputTest::PrintPage(const Plane* black, const Plane* colour, std::uint16_t orientation,
                                       std::int16_t landscapeAngle) {
  DDIPage* page = MakePage(black, colour, orientation, landscapeAngle);
  return DocRegisterPage(job_->document, job_, page);
}

std::vector<std::string> PageOutputTest::Calls(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& c : encapsulator_->calls)
    if (c.rfind(prefix, 0) == 0) found.push_back(c);
  return found;
}

bool PageOutputTest::BlackAt(std::uint32_t x, std::uint32_t y) const {
  const auto& sheet = encapsulator_->sheet;
  // Rows from blank bands have no planes and read as white, as does anything beyond the sheet.
  if (y >= sheet.size() || sheet[y].empty()) return false;
  const auto& plane = sheet[y][0];
  return x / 8 < plane.size() && (plane[x / 8] & (0x80 >> (x % 8))) != 0;
}

std::vector<std::vector<bool>> PageOutputTest::BlackPage(std::size_t index, std::uint32_t width) const {
  const auto& starts = encapsulator_->pageStarts;
  std::vector<std::vector<bool>> page;
  if (index >= starts.size()) return page;
  // The last page has no successor, so it runs to the end of the sheet.
  const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : encapsulator_->sheet.size();
  for (std::size_t y = starts[index]; y < end; ++y) {
    std::vector<bool> row(width);
    for (std::uint32_t x = 0; x < width; ++x) row[x] = BlackAt(x, static_cast<std::uint32_t>(y));
    page.push_back(row);
  }
  return page;
}

}  // namespace gdibridge_test
