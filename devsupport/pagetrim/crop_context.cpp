#include "devsupport/pagetrim/crop_context.h"

#include <new>

namespace pagetrim {
namespace {
// Narrower rows hold no page worth analysing (the edge margins alone take 10).
constexpr int kNarrowestAnalysedRow = 16;
}  // namespace

bool SetUpContext(CropContext& ctx, const ICDPARAMS& p) {
  ctx.resolution = p.resolution;
  ctx.level = p.level;
  ctx.bitsPerPixel = p.bitsPerPixel;
  if (p.bitsPerPixel >= 1) {
    ctx.bytesPerRow = static_cast<std::int32_t>(p.resolution * 8.64 * p.bitsPerPixel / 8 + 0.5);
  }
  if (p.cropOption == kIcdCropNone && p.dirtOption == 0) return false;
  ctx.cropEnabled = p.cropOption == kIcdCropMixed || p.cropOption == kIcdCropPhoto;
  ctx.dirtOption = static_cast<int>(p.dirtOption);
  ctx.photo = p.cropOption != kIcdCropMixed;
  ctx.rowPixels = static_cast<int>(p.resolution * 8.64);
  // Packed rows of 1 or 4 bits per pixel are never analysed: their pages come
  // back unchanged, and reading them a byte per pixel would run past the row.
  const bool analysed = (p.bitsPerPixel == 8 || p.bitsPerPixel == 24) && ctx.rowPixels >= kNarrowestAnalysedRow;
  if (analysed) {
    EdgeTrackerSetup setup{p.resolution, p.level, p.bitsPerPixel, ctx.photo};
    try {
      ctx.analysis = std::make_unique<PageAnalysis>(setup);
      if (p.bitsPerPixel == 24) ctx.analysis->grey.resize(ctx.rowPixels);
    } catch (const std::bad_alloc&) {
      ctx.analysis.reset();  // the page then comes back unchanged
    }
    if (ctx.analysis && p.dirtOption == kIcdRepairDirt && p.bitsPerPixel == 24) ctx.analysis->dirt.Arm();
  }
  return true;
}

}  // namespace pagetrim
