// A spooled page's record in the job's spool file, written while the page is
// recorded and read back at the end of the document.
//
// Layout (little-endian, offsets from the record's start):
//   0 u16 page number          2 i16 rbPageCount       4 u16 bandCount
//   6 i16 colour bits/pixel    8 i16 colour planes    10 i16 colour page kind
//  12 u32 colour renderer id  16 colour PAGESTUFFtag (50 bytes)
//  66 i16 black bits/pixel    68 i16 black planes     70 i16 black page kind
//  72 i8  black renderer id   73 black PAGESTUFFtag (50 bytes)
// 123 PUBLICPAGEDATA (1292 bytes; its scan information pointer stored as 0)
// 1415 what the band renderer spools while the page is recorded
//   E u32 colour list position, E+4 u32 black list position,
// E+8 the page scan tables (n bytes, none without scan information),
// E+8+n u32 E, the record's last four bytes.
#include <array>
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/page_stuff_form.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kHeaderSize = 1415;
constexpr std::uint32_t kPageDataOffset = 123;
constexpr std::uint32_t kEndBlockMinimum = 12;  // the two list positions and E

// The header's fields after the page number, in the order they are written.
constexpr std::array<std::uint32_t, 13> kFieldSizes = {2, 2, 2, 2, 2, 4, 50, 2, 2, 2, 1, 50, kPublicPageDataSize};

void WritePageData(const PUBLICPAGEDATA& p, std::uint8_t* r) {
  using lumaro::StoreLE16;
  using lumaro::StoreLE32;
  std::memset(r, 0, kPublicPageDataSize);
  StoreLE16(r + 0, p.printQuality);
  StoreLE16(r + 2, p.useImagingMode);
  StoreLE16(r + 4, p.greyScale);
  StoreLE16(r + 6, p.mediaType);
  StoreLE16(r + 8, p.imagingMode);
  StoreLE16(r + 10, p.setupValue10);
  StoreLE32(r + 12, p.setupValue12);
  StoreLE32(r + 16, p.photoPen);
  StoreLE16(r + 20, p.penKind);
  StoreLE16(r + 22, p.expectedPen);
  StoreLE16(r + 24, p.installedPens);
  StoreLE16(r + 26, p.pageFlags26);
  StoreLE16(r + 28, p.paperSize);
  StoreLE16(r + 30, p.orientation);
  StoreLE32(r + 32, p.pageBlank);
  WritePaperFormat(p.pageFormat, r + 36);
  WritePaperFormat(p.colorFormat, r + 60);
  WritePaperFormat(p.kFormat, r + 84);
  WritePrintMode(p.printMode, r + 108);
  for (int i = 0; i < 2; ++i) {
    StoreLE16(r + 230 + 2 * i, static_cast<std::uint16_t>(p.kResolution[i]));
    StoreLE16(r + 234 + 2 * i, static_cast<std::uint16_t>(p.colorResolution[i]));
    StoreLE16(r + 238 + 2 * i, static_cast<std::uint16_t>(p.pageResolution[i]));
  }
  StoreLE32(r + 242, p.subSampling);
  for (int i = 0; i < 256; ++i) StoreLE32(r + 246 + 4 * i, p.palette[i]);
  StoreLE16(r + 1270, p.colorClass);
  // 1272: the scan information pointer means nothing outside the process.
  StoreLE32(r + 1276, p.pageLoaded);
  StoreLE32(r + 1280, p.reserved1280);
  StoreLE32(r + 1284, p.modeFlag);
  StoreLE16(r + 1288, static_cast<std::uint16_t>(p.customWidth));
  StoreLE16(r + 1290, static_cast<std::uint16_t>(p.customLength));
}

void ReadPageData(const std::uint8_t* r, PUBLICPAGEDATA* p) {
  using lumaro::LoadLE16;
  using lumaro::LoadLE32;
  p->printQuality = LoadLE16(r + 0);
  p->useImagingMode = LoadLE16(r + 2);
  p->greyScale = LoadLE16(r + 4);
  p->mediaType = LoadLE16(r + 6);
  p->imagingMode = LoadLE16(r + 8);
  p->setupValue10 = LoadLE16(r + 10);
  p->setupValue12 = LoadLE32(r + 12);
  p->photoPen = LoadLE32(r + 16);
  p->penKind = LoadLE16(r + 20);
  p->expectedPen = LoadLE16(r + 22);
  p->installedPens = LoadLE16(r + 24);
  p->pageFlags26 = LoadLE16(r + 26);
  p->paperSize = LoadLE16(r + 28);
  p->orientation = LoadLE16(r + 30);
  p->pageBlank = LoadLE32(r + 32);
  ReadPaperFormat(r + 36, &p->pageFormat);
  ReadPaperFormat(r + 60, &p->colorFormat);
  ReadPaperFormat(r + 84, &p->kFormat);
  ReadPrintMode(r + 108, &p->printMode);
  for (int i = 0; i < 2; ++i) {
    p->kResolution[i] = static_cast<std::int16_t>(LoadLE16(r + 230 + 2 * i));
    p->colorResolution[i] = static_cast<std::int16_t>(LoadLE16(r + 234 + 2 * i));
    p->pageResolution[i] = static_cast<std::int16_t>(LoadLE16(r + 238 + 2 * i));
  }
  p->subSampling = LoadLE32(r + 242);
  for (int i = 0; i < 256; ++i) p->palette[i] = LoadLE32(r + 246 + 4 * i);
  p->colorClass = LoadLE16(r + 1270);
  p->pageScanInfo = nullptr;
  p->pageLoaded = LoadLE32(r + 1276);
  p->reserved1280 = LoadLE32(r + 1280);
  p->modeFlag = LoadLE32(r + 1284);
  p->customWidth = static_cast<std::int16_t>(LoadLE16(r + 1288));
  p->customLength = static_cast<std::int16_t>(LoadLE16(r + 1290));
}

// The band geometry the band renderer accepts for a logical page.
bool SoundGeometry(const PAGESTUFFtag& d) {
  const std::int32_t width = d.landscape ? d.pageExtentY : d.pageExtentX;
  const std::int32_t height = d.landscape ? d.pageExtentX : d.pageExtentY;
  const std::int32_t n = d.bandCount;
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || n == 0) return false;
  return height >= n && height >= d.bandHeight && height >= d.lastBandHeight &&
         height == (n - 1) * d.bandHeight + d.lastBandHeight;
}

std::int32_t ShortRead(std::int32_t result) { return result < 0 ? result : kPageBadRecord; }

}  // namespace

std::int32_t DDIPage::SpoolPageStart(DeviceContext* context) {
  SpoolFil* sf = context->spoolFile;
  const std::int32_t start = SFNextWritePosition(sf);
  if (start < 0) return start;
  recordStart = static_cast<std::uint32_t>(start);
  std::uint8_t header[kHeaderSize] = {};
  using lumaro::StoreLE16;
  using lumaro::StoreLE32;
  StoreLE16(header + 0, pageNumber);
  StoreLE16(header + 2, static_cast<std::uint16_t>(rbPageCount));
  StoreLE16(header + 4, bandCount);
  StoreLE16(header + 6, static_cast<std::uint16_t>(colorBitsPerPixel));
  StoreLE16(header + 8, static_cast<std::uint16_t>(colorPlanes));
  StoreLE16(header + 10, static_cast<std::uint16_t>(colorPageKind));
  StoreLE32(header + 12, colorRendererId);
  WritePageStuff(colorPage, header + 16);
  StoreLE16(header + 66, static_cast<std::uint16_t>(kBitsPerPixel));
  StoreLE16(header + 68, static_cast<std::uint16_t>(kPlanes));
  StoreLE16(header + 70, static_cast<std::uint16_t>(kPageKind));
  header[72] = static_cast<std::uint8_t>(kRendererId);
  WritePageStuff(kPage, header + 73);
  WritePageData(pageData, header + kPageDataOffset);

  std::int32_t result = SFStartPage(sf, 2, header);
  if (result != 2) return result < 0 ? result : kSFShortWrite;
  recordLength = 2;
  std::uint32_t at = 2;
  for (std::uint32_t size : kFieldSizes) {
    result = SFWriteData(sf, size, header + at);
    if (result != static_cast<std::int32_t>(size)) return result < 0 ? result : kSFShortWrite;
    recordLength += size;
    at += size;
  }
  return 0;
}

std::int32_t DDIPage::SpoolPageEnd(DeviceContext* context) {
  SpoolFil* sf = context->spoolFile;
  const std::int32_t end = SFNextWritePosition(sf);
  if (end < 0) return end;
  std::uint8_t positions[8];
  lumaro::StoreLE32(positions, colorListPosition);
  lumaro::StoreLE32(positions + 4, kListPosition);
  std::int32_t result = SFWriteData(sf, sizeof positions, positions);
  if (result != static_cast<std::int32_t>(sizeof positions)) return result < 0 ? result : kSFShortWrite;
  std::uint32_t tables = 0;
  if (pageScanInfo != nullptr && (result = PSISpoolPSInfo(pageScanInfo, context, sf, &tables)) < 0) return result;
  std::uint8_t locator[4];
  lumaro::StoreLE32(locator, static_cast<std::uint32_t>(end));
  result = SFWriteData(sf, sizeof locator, locator);
  if (result != static_cast<std::int32_t>(sizeof locator)) return result < 0 ? result : kSFShortWrite;
  recordLength += 4 + 4 + tables + 4;

  void* block = nullptr;
  if (context->memory == nullptr) return kPageNoMemory;
  if ((result = context->memory->NewBlockPtrA(sizeof(PAGENODE), 1, &block, nullptr, 0)) != 0) return result;
  auto* node = new (block) PAGENODE{pageNumber, recordStart, recordLength, nullptr};
  if (context->lastPageNode != nullptr) context->lastPageNode->next = node;
  else context->firstPageNode = node;
  context->lastPageNode = node;
  return 0;
}

// Checks what it reads before it uses it: a record that names another page,
// whose end block lies outside it, whose logical pages have no sound band
// geometry or an unknown renderer, whose list positions lie outside its
// display lists, or whose scan tables do not fit the page, is refused with
// -1602 and nothing of it is drawn.
std::int32_t DDIPage::UnSpoolPage(SpoolFil* sf, DeviceContext* context, std::uint32_t start, std::uint32_t length) {
  if (pageData.pageLoaded != 0) return 0;
  if (sf == nullptr) return kPageBadRecord;
  recordStart = start;
  recordLength = length;
  std::uint8_t header[kHeaderSize];
  std::int32_t result = SFReadBytes(sf, static_cast<std::int32_t>(start), 2, header);
  if (result != 2) return ShortRead(result);
  if (lumaro::LoadLE16(header) != pageNumber) return kPageBadRecord;
  std::uint32_t at = 2;
  for (std::uint32_t size : kFieldSizes) {
    result = SFReadBytes(sf, -1, size, header + at);
    if (result != static_cast<std::int32_t>(size)) return ShortRead(result);
    at += size;
  }
  if (length < kHeaderSize + kEndBlockMinimum) return kPageBadRecord;
  std::uint8_t word[8];
  const std::uint32_t last = start + length - 4;
  result = SFReadBytes(sf, static_cast<std::int32_t>(last), 4, word);
  if (result != 4) return ShortRead(result);
  const std::uint32_t end = lumaro::LoadLE32(word);
  if (end < start + kHeaderSize || end > last - 8) return kPageBadRecord;
  result = SFReadBytes(sf, static_cast<std::int32_t>(end), 8, word);
  if (result != 8) return ShortRead(result);

  using lumaro::LoadLE16;
  using lumaro::LoadLE32;
  DDIPage read(*this);  // taken over only once every check has passed
  read.rbPageCount = static_cast<std::int16_t>(LoadLE16(header + 2));
  read.bandCount = LoadLE16(header + 4);
  read.colorBitsPerPixel = static_cast<std::int16_t>(LoadLE16(header + 6));
  read.colorPlanes = static_cast<std::int16_t>(LoadLE16(header + 8));
  read.colorPageKind = static_cast<std::int16_t>(LoadLE16(header + 10));
  read.colorRendererId = LoadLE32(header + 12);
  read.colorPage = ReadPageStuff(header + 16);
  read.kBitsPerPixel = static_cast<std::int16_t>(LoadLE16(header + 66));
  read.kPlanes = static_cast<std::int16_t>(LoadLE16(header + 68));
  read.kPageKind = static_cast<std::int16_t>(LoadLE16(header + 70));
  read.kRendererId = static_cast<std::int8_t>(header[72]);
  read.kPage = ReadPageStuff(header + 73);
  ReadPageData(header + kPageDataOffset, &read.pageData);
  read.colorListPosition = LoadLE32(word);
  read.kListPosition = LoadLE32(word + 4);

  const auto listInside = [&](std::uint32_t position) { return position >= start + kHeaderSize && position < end; };
  if (read.kPageKind != -1 &&
      (!SoundGeometry(read.kPage) || !IsKnownRendererId(static_cast<std::uint32_t>(std::int32_t{read.kRendererId})) ||
       !listInside(read.kListPosition)))
    return kPageBadRecord;
  if (read.colorPageKind != -1 &&
      (!SoundGeometry(read.colorPage) || !IsKnownRendererId(read.colorRendererId) ||
       !listInside(read.colorListPosition)))
    return kPageBadRecord;

  // The scan tables lie between the list positions and E; a page spooled
  // without scan information has none, and keeps none.
  const std::uint32_t tables = last - (end + 8);
  PageScanInfo* scan = nullptr;
  if (tables > 0) {
    if ((result = PSICreate(context, &read.pageData, &scan)) < 0) return result;
    if (scan == nullptr) return kPageNoMemory;
    std::uint32_t count = tables;
    result = PSIUnspoolPSInfo(scan, context, &read.pageData, sf, static_cast<std::int32_t>(end + 8), &count);
    if (result < 0) {
      PSIDestroy(context, scan);
      return kPageBadRecord;
    }
  }
  *this = read;
  pageScanInfo = scan;
  pageData.pageScanInfo = scan;
  pageData.pageLoaded = 1;
  return 0;
}

}  // namespace gdibridge
