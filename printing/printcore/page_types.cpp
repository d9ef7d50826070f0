/*
 * Compares raster formats member by member, so padding bytes do not count, but all six component
 * slots do, even those beyond componentCount.
 */
#include "printing/printcore/page_types.h"

bool SameRasterFormat(const RasterPlaneFormat& a, const RasterPlaneFormat& b) {
  if (a.componentCount != b.componentCount || a.trailer != b.trailer) return false;
  for (int i = 0; i < 6; ++i) {
    const RasterComponent& x = a.components[i];
    const RasterComponent& y = b.components[i];
    if (x.xResolution != y.xResolution || x.yResolution != y.yResolution || x.depthCode != y.depthCode) return false;
  }
  return true;
}
