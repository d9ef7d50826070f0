// The page scan information's C entries, the way the graphics driver and the
// encapsulator reach it: the object is made for a page description and the
// table geometry comes from its paper format (printable size, landscape).
#pragma once

#include <cstdint>

#include "printing/plugins/jobwrap/page_scan_info.h"

struct PUBLICPAGEDATA;
class SpoolFil;

// The printable page of a page description.
PageScanGeometry PageScanGeometryOf(const PUBLICPAGEDATA& page);

// Every entry but the page-flag queries answers -4 for a missing pointer.
// *object is null when there is no memory for the object itself (result 0);
// otherwise the constructor's result.
std::int32_t PSICreate(void* context, const PUBLICPAGEDATA* page, PageScanInfo** object);
std::int32_t PSIDestroy(void* context, PageScanInfo* object);
std::int32_t PSIRegisterObject(PageScanInfo* object, PSObject* area, void* context, const PUBLICPAGEDATA* page);
std::int32_t PSIGetAreaInfo(PageScanInfo* object, PSObject* area, void* context, const PUBLICPAGEDATA* page);
std::int32_t PSIGetNextKArea(PageScanInfo* object, const PUBLICPAGEDATA* page, std::uint16_t startRow,
                             std::uint16_t* areaStart, std::uint16_t* areaEnd);
// For a page without scan information (null) a page counts as coloured and
// not monochrome, so that nothing drawn in colour is lost.
std::int32_t PSIIsColorOnPage(const PageScanInfo* object);
std::int32_t PSIIsMonochromePage(const PageScanInfo* object);
// Appends the spooled form to the spool file; *byteCount is its size.
std::int32_t PSISpoolPSInfo(PageScanInfo* object, void* context, SpoolFil* spoolFile, std::uint32_t* byteCount);
// Reads the spooled form of *byteCount bytes at `position`. It must be
// exactly the spooled size for the page's geometry and its stored cell side:
// else -4, as for a short read.
std::int32_t PSIUnspoolPSInfo(PageScanInfo* object, void* context, const PUBLICPAGEDATA* page, SpoolFil* spoolFile,
                              std::int32_t position, std::uint32_t* byteCount);
