// The exported entry points: context handling and the order of the steps that
// end a page.
#include "devsupport/pagetrim/pagetrim.h"

#include <cstring>
#include <new>

#include "devsupport/pagetrim/context_memory.h"
#include "devsupport/pagetrim/crop_context.h"
#include "devsupport/pagetrim/page_headers.h"
#include "devsupport/pagetrim/rotate_crop.h"
#include "devsupport/pagetrim/skew_estimate.h"

namespace {

using pagetrim::CropContext;

// Holds the context block locked for the length of one call.
class LockedContext {
 public:
  // The size is checked before the block is read as a CropContext, so the signature test stays
  // inside the block. On a wrong signature get() gives null, but the lock is held all the same and
  // the destructor releases it.
  explicit LockedContext(HGLOBAL handle) : handle_(handle) {
    if (pagetrim::ContextBlockSize(handle_) < sizeof(CropContext)) return;
    void* block = pagetrim::LockContextBlock(handle_);
    if (!block) return;
    locked_ = true;
    auto* context = static_cast<CropContext*>(block);
    if (context->signature == CropContext::kSignature) context_ = context;
  }
  ~LockedContext() {
    if (locked_) pagetrim::UnlockContextBlock(handle_);
  }
  LockedContext(const LockedContext&) = delete;
  LockedContext& operator=(const LockedContext&) = delete;
  CropContext* get() const { return context_; }

 private:
  HGLOBAL handle_;
  bool locked_ = false;
  CropContext* context_ = nullptr;
};

// Ends a page that keeps its size: only the header changes, to top-down rows.
LONG FinishUnchanged(BYTE* headers, int bitsPerPixel) {
  pagetrim::DeclareTopDown(headers, bitsPerPixel);
  return kIcdPageUnchanged;
}

}  // namespace

extern "C" {

LONG icdGetFuncPtrs(ICDFUNCPTRS* table) {
  if (!table) return kIcdFuncPtrsSize;
  if (table->size != kIcdFuncPtrsSize) return -1;
  table->icdInit = icdInit;
  table->icdCleanUp = icdCleanUp;
  table->icdSendYRow = icdSendYRow;
  table->icdPostProcess = icdPostProcess;
  table->icdStartNextPage = icdStartNextPage;
  return 0;
}

HGLOBAL icdInit(const ICDPARAMS* params) {
  if (!params) return nullptr;
  HGLOBAL handle = pagetrim::NewContextBlock(sizeof(CropContext));
  if (!handle) return nullptr;
  void* block = pagetrim::LockContextBlock(handle);
  if (!block) {
    pagetrim::FreeContextBlock(handle);
    return nullptr;
  }
  // The object is built inside a raw block, and freeing the block runs no destructor. That is why
  // the refusal below and icdCleanUp both call it by hand.
  CropContext* context = new (block) CropContext();
  const bool wanted = pagetrim::SetUpContext(*context, *params);
  pagetrim::UnlockContextBlock(handle);
  if (!wanted) {
    context->~CropContext();
    pagetrim::FreeContextBlock(handle);
    return nullptr;
  }
  return handle;
}

LONG icdCleanUp(HGLOBAL handle) {
  CropContext* context;
  {
    // The inner scope makes the lock end before the block is freed; its destructor uses the
    // handle, not the destroyed context.
    LockedContext locked(handle);
    context = locked.get();
    if (!context) return 0;
    // The analysis goes with the context, also for a page that never ended.
    context->~CropContext();
    // Must follow the destructor: wiping first would clear the analysis pointer and leak what it
    // owns.
    std::memset(static_cast<void*>(context), 0, sizeof(CropContext));
  }
  pagetrim::FreeContextBlock(handle);
  return 0;
}

LONG icdStartNextPage(HGLOBAL) { return 0; }

LONG icdSendYRow(HGLOBAL handle, const ICDYROW* row) {
  if (!handle) return 0;
  LockedContext locked(handle);
  CropContext* ctx = locked.get();
  if (!ctx || !row || !row->row || ctx->finished) return -1;
  if (row->pixels != static_cast<DWORD>(ctx->rowPixels)) return -1;
  // Without an analysis the row is only counted, which is still needed for the height in the
  // headers.
  if (ctx->analysis) {
    const int bytesPerPixel = ctx->bitsPerPixel == 24 ? 3 : 1;
    // The analysis reads every pixel: a row shorter than its pixels is refused.
    if (row->bytes < static_cast<std::uint64_t>(ctx->rowPixels) * bytesPerPixel) return -1;
    pagetrim::PageAnalysis& a = *ctx->analysis;
    a.dirt.SetWidth(ctx->rowPixels);
    // Only the first byte of each 3-byte pixel is kept, packed into grey, which is why the tracker
    // gets a stride of 1. The dirt detector sees rows of 24-bit pages only.
    if (ctx->bitsPerPixel == 24) {
      for (int c = 0; c < ctx->rowPixels; ++c) a.grey[c] = row->row[3 * c];
      a.dirt.TakeRow(a.grey.data());
      a.tracker.TakeRow(a.grey.data(), 1);
    } else {
      a.tracker.TakeRow(row->row, 1);
    }
  }
  // Refused rows returned earlier, so the count covers accepted rows alone.
  ++ctx->rowsReceived;
  return 0;
}

LONG icdPostProcess(HGLOBAL handle, BYTE* bits, BYTE* headers, ICDPROGRESSPROC progress, LONG_PTR value) {
  if (!handle || !bits || !headers) return kIcdNoContext;
  LockedContext locked(handle);
  CropContext* ctx = locked.get();
  if (!ctx || ctx->finished) return kIcdNoContext;
  // Set before any work, so whatever the outcome, a second call gets kIcdNoContext and further
  // rows are refused.
  ctx->finished = true;
  const int rows = ctx->rowsReceived;
  const int bpp = ctx->bitsPerPixel;
  // The page in bits must be laid out with this stride, rows padded to 4 bytes: 101 pixels at 24
  // bits take 304 bytes, not 303.
  const std::size_t stride = pagetrim::AlignedRowBytes(ctx->rowPixels, bpp);
  ctx->bytesPerRow = static_cast<std::int32_t>(stride);
  // Moved into a local so that it is freed on whichever return is taken, not held until
  // icdCleanUp.
  std::unique_ptr<pagetrim::PageAnalysis> analysis = std::move(ctx->analysis);

  // Runs before the rotation, while the rows in bits still match the ones the detector was fed.
  if (analysis && analysis->dirt.state() == pagetrim::DirtDetector::kRunning) {
    analysis->dirt.Repair(bits, rows, stride);
  }
  // The header counts the rows received, so that no reader loses the last one.
  pagetrim::WritePageHeaders(headers, bpp, ctx->rowPixels, rows, ctx->resolution);
  if (!analysis) return FinishUnchanged(headers, bpp);

  const pagetrim::SkewEstimate estimate = pagetrim::EstimateBoxAndSkew(analysis->tracker);
  // The estimate holds all that is needed from here on, so the analysis is freed before the
  // rotation asks for its own buffers.
  analysis.reset();
  const pagetrim::CropBox& box = estimate.box;
  // Both bounds are inclusive: rows 0 to 49 and columns 0 to 99 make 5000 pixels. The cast comes
  // before the product so that it is made in 64 bits.
  const long long area = static_cast<long long>(box.bottom - box.top + 1) * (box.right - box.left + 1);
  // Negative bounds mean no box. A box as large as the page ends here too, whatever angle was
  // measured.
  if (box.top < 0 || box.left < 0 || area >= static_cast<long long>(ctx->rowPixels) * rows) {
    return FinishUnchanged(headers, bpp);
  }
  // Tested after the box, so a context opened for dirt repair alone still reports that a crop was
  // found, with the repair already done.
  if (!ctx->cropEnabled) return kIcdCropNotEnabled;

  ctx->progress = progress;
  ctx->progressValue = value;
  pagetrim::RotateCropRequest request;
  request.bits = bits;
  request.rowPixels = ctx->rowPixels;
  request.rows = rows;
  request.stride = stride;
  request.bytesPerPixel = bpp == 24 ? 3 : 1;
  request.angleDegrees = estimate.angleDegrees;
  request.top = box.top;
  request.left = box.left;
  request.bottom = box.bottom;
  request.right = box.right;
  request.progress = progress;
  request.progressValue = value;
  const pagetrim::RotateCropResult result = pagetrim::RotateAndCrop(request);
  if (!result.ok) return kIcdRotationFailed;
  // Only after success, because it replaces the full page's width and height in the headers.
  pagetrim::DeclareResult(headers, bpp, result.width, result.height);
  return kIcdPageTrimmed;
}

}  // extern "C"
