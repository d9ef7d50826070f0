// The page scan information's C entries over PageScanInfo.
#include "printing/plugins/jobwrap/page_scan_entries.h"

#include <new>
#include <vector>

#include "printing/printcore/page_types.h"
#include "printing/printcore/spool_file.h"

// Takes both margins off each axis: a width of 5000 with margins of 100 and 100 gives 4800. The
// entries that take a page derive the geometry afresh through this function, so an object must be
// given pages of one format throughout its life, or its tables no longer match.
PageScanGeometry PageScanGeometryOf(const PUBLICPAGEDATA& page) {
  const PAPERFORMAT& f = page.pageFormat;
  return {f.width - f.leftMargin - f.rightMargin, f.length - f.topMargin - f.bottomMargin, page.orientation == 2};
}

std::int32_t PSICreate(void*, const PUBLICPAGEDATA* page, PageScanInfo** object) {
  if (page == nullptr || object == nullptr) return kPageScanBadArgument;
  std::int32_t result = 0;
  *object = new (std::nothrow) PageScanInfo(PageScanGeometryOf(*page), &result);
  // When the tables could not be built, *object still points to a live object beside the -1700,
  // and that object still has to go through PSIDestroy.
  return *object != nullptr ? result : 0;
}

std::int32_t PSIDestroy(void*, PageScanInfo* object) {
  if (object == nullptr) return kPageScanBadArgument;
  object->DestroyTables();
  delete object;
  return 0;
}

std::int32_t PSIRegisterObject(PageScanInfo* object, PSObject* area, void*, const PUBLICPAGEDATA* page) {
  if (object == nullptr || area == nullptr || page == nullptr) return kPageScanBadArgument;
  // The area is also an output: it comes back grown and clamped, so registering it a second time
  // would grow it again.
  return object->RegisterObject(*area, PageScanGeometryOf(*page));
}

std::int32_t PSIGetAreaInfo(PageScanInfo* object, PSObject* area, void*, const PUBLICPAGEDATA* page) {
  if (object == nullptr || area == nullptr || page == nullptr) return kPageScanBadArgument;
  // Content flags set by the caller are replaced by what the tables hold for the area.
  return object->GetAreaInfo(*area, PageScanGeometryOf(*page));
}

std::int32_t PSIGetNextKArea(PageScanInfo* object, const PUBLICPAGEDATA* page, std::uint16_t startRow,
                             std::uint16_t* areaStart, std::uint16_t* areaEnd) {
  if (object == nullptr || page == nullptr || areaStart == nullptr || areaEnd == nullptr) return kPageScanBadArgument;
  // The result is 0 whether or not an area was found; kNoKArea in *areaStart means there was none.
  return object->GetNextKArea(PageScanGeometryOf(*page), startRow, areaStart, areaEnd);
}

std::int32_t PSIIsColorOnPage(const PageScanInfo* object) { return object == nullptr || object->IsColorOnPage(); }

std::int32_t PSIIsMonochromePage(const PageScanInfo* object) {
  return object != nullptr && object->IsMonochromePage();
}

std::int32_t PSISpoolPSInfo(PageScanInfo* object, void*, SpoolFil* spoolFile, std::uint32_t* byteCount) {
  if (object == nullptr || spoolFile == nullptr || byteCount == nullptr) return kPageScanBadArgument;
  *byteCount = 0;
  const std::vector<std::uint8_t> form = object->SpooledForm();
  const std::int32_t written = SFWriteData(spoolFile, static_cast<std::uint32_t>(form.size()), form.data());
  // *byteCount stays 0 on this path because it was cleared before the write.
  if (written < 0) return written;
  *byteCount = static_cast<std::uint32_t>(form.size());
  return 0;
}

std::int32_t PSIUnspoolPSInfo(PageScanInfo* object, void*, const PUBLICPAGEDATA* page, SpoolFil* spoolFile,
                              std::int32_t position, std::uint32_t* byteCount) {
  if (object == nullptr || page == nullptr || spoolFile == nullptr || byteCount == nullptr) return kPageScanBadArgument;
  std::vector<std::uint8_t> form;
  try {
    form.resize(*byteCount);
  } catch (const std::bad_alloc&) {
    return kPageScanNoMemory;
  }
  const std::int32_t read = SFReadBytes(spoolFile, position, *byteCount, form.data());
  if (read < 0) return read;
  if (static_cast<std::uint32_t>(read) != *byteCount) return kPageScanBadArgument;
  const std::int32_t result = object->ReadSpooledForm(form, PageScanGeometryOf(*page));
  if (result != 0) return result;
  // The size is compared after reading because a different stored cell side rebuilds the tables
  // and changes tableSize. A record that is too long is refused here, when its flags and tables
  // have already been loaded.
  return object->SpooledSize() == *byteCount ? 0 : kPageScanBadArgument;
}
