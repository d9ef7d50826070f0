// RotateBuffer: checks the call, sets the rotation up, settles the memory
// mode, takes every block it needs before writing anything, and runs the rows.
#include "viewer/docscope/rotate_buffer.h"

#include <algorithm>
#include <cstdlib>

#include "viewer/docscope/rotate_context.h"
#include "viewer/docscope/rotate_memory.h"
#include "viewer/docscope/rotate_shrink.h"
#include "viewer/docscope/row_queue.h"

namespace docscope {
namespace {

using namespace rotate_detail;

constexpr SHORT kWholeOutput = static_cast<SHORT>(0x8000);  // bit 15 of the clip top

void Report(SHORT* outWidth, SHORT* outHeight, int width, int height) {
  if (outWidth) *outWidth = static_cast<SHORT>(width);
  if (outHeight) *outHeight = static_cast<SHORT>(height);
}

// The clip window as displayed, cut to the output; empty when it selects
// nothing. Bottom-up, its rows become memory rows.
Window ClipWindow(const RotateContext& ctx, SHORT top, SHORT left, SHORT bottom, SHORT right, bool bottomUp) {
  const int width = ctx.outputWidth, height = ctx.outputHeight;
  Window window{0, 0, height - 1, width - 1};
  if ((top & kWholeOutput) == 0) {
    window = Window{top, std::max<int>(left, 0), std::min<int>(bottom, height - 1), std::min<int>(right, width - 1)};
  }
  if (bottomUp && window.rows() > 0) {
    window = Window{height - window.bottom - 1, window.left, height - window.top - 1, window.right};
  }
  return window;
}

// Every block of one call, freed on every path unless handed out.
struct Blocks {
  RotateContext* ctx = nullptr;
  BYTE* rowBuffer = nullptr;
  BYTE* queue = nullptr;
  BYTE* destination = nullptr;  // taken by the engine
  ~Blocks() {
    if (ctx) FreeProductTable(*ctx);
    std::free(rowBuffer);
    std::free(queue);
    std::free(destination);
  }
};

}  // namespace

void* RotateBuffer(void* source, void* destination, SHORT width, SHORT height, SHORT bytesPerPixel, float angle,
                   SHORT smoothing, SHORT mode, SHORT bottomUp, SHORT clipTop, SHORT clipLeft, SHORT clipBottom,
                   SHORT clipRight, BYTE c1, BYTE c2, BYTE c3, SHORT* outWidth, SHORT* outHeight) {
  Report(outWidth, outHeight, 0, 0);
  const bool upward = bottomUp != 0;
  if (source == nullptr || mode < 0 || mode > 4) return nullptr;
  if (width < 1 || height < 1 || (bytesPerPixel != 1 && bytesPerPixel != 3)) return nullptr;
  const int sourceRowLength = RowLength(width, bytesPerPixel, upward);
  if (sourceRowLength > 32767) return nullptr;

  RotateContext ctx;
  if (!RotateSetUp(ctx, width, height, bytesPerPixel, angle, smoothing, upward)) return nullptr;
  ctx.sourceData = static_cast<const BYTE*>(source);
  ctx.sourceRowLength = static_cast<SHORT>(sourceRowLength);
  if (upward) {
    ctx.background[0] = c3, ctx.background[1] = c2, ctx.background[2] = c1;
  } else {
    ctx.background[0] = c1, ctx.background[1] = c2, ctx.background[2] = c3;
  }
  if (bytesPerPixel == 1) ctx.background[0] = c1;

  Window window = ClipWindow(ctx, clipTop, clipLeft, clipBottom, clipRight, upward);
  const std::size_t sourceBytes = std::size_t(width) * height * bytesPerPixel;
  const auto outputBytes = [&] {
    return std::size_t(RowLength(window.columns(), bytesPerPixel, upward)) * window.rows();
  };
  const bool empty = window.rows() < 1 || window.columns() < 1;

  // Settle the memory mode: where the output goes, and whether in place.
  bool inPlace = true;
  Blocks blocks;
  void* output = source;
  if (mode == 0) {
    inPlace = false;
    output = destination;
  } else if (mode == 2 && !empty && outputBytes() > sourceBytes) {
    inPlace = false;
    output = nullptr;
  } else if (mode == 3 && !empty) {
    ShrinkToFit(window, bytesPerPixel, upward, sourceBytes);
  } else if (mode == 4 && !empty && outputBytes() > sourceBytes) {
    Report(outWidth, outHeight, width, height);
    return source;
  }
  if (empty) {
    if (output == nullptr) output = RotateAllocate(RotateBlock::kDestination, 1);
    return output;
  }

  const int outputRowLength = RowLength(window.columns(), bytesPerPixel, upward);
  int queueRows = 0;
  if (inPlace) {
    const int planned = PlanRowQueue(width, height, static_cast<SHORT>(bytesPerPixel * 8), ctx.angle, bottomUp,
                                     static_cast<SHORT>(window.top), static_cast<SHORT>(window.left),
                                     static_cast<SHORT>(window.bottom), static_cast<SHORT>(window.right));
    queueRows = RaiseQueueRows(ctx, window, sourceRowLength, outputRowLength, planned);
    if (queueRows > 0) {
      blocks.queue = static_cast<BYTE*>(
          RotateAllocate(RotateBlock::kQueue, std::size_t(queueRows) * outputRowLength));
      if (blocks.queue == nullptr) return nullptr;
    } else {
      blocks.rowBuffer = static_cast<BYTE*>(RotateAllocate(RotateBlock::kRowBuffer, outputRowLength));
      if (blocks.rowBuffer == nullptr) return nullptr;
    }
  }
  if (output == nullptr) {
    blocks.destination = static_cast<BYTE*>(RotateAllocate(RotateBlock::kDestination, outputBytes()));
    if (blocks.destination == nullptr) return nullptr;
    output = blocks.destination;
  }
  blocks.ctx = &ctx;
  if (ctx.smoothing) BuildProductTable(ctx);

  WriteRows(ctx, window, outputRowLength, static_cast<BYTE*>(output), blocks.queue, queueRows, blocks.rowBuffer);

  blocks.destination = nullptr;  // handed to the caller
  if (mode == 2 && !inPlace) std::free(source);
  Report(outWidth, outHeight, window.columns(), window.rows());
  return output;
}

}  // namespace docscope
