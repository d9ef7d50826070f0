// What an adjust dialog does to the page it adjusts: the active document's
// current page bitmap, its image view's operation frame, turns and flips,
// and the reduced preview copy. A dialog asks for them once it opens and
// again on OK; with no document, page or view it gets none and previews
// nothing. Tests put a recording stand-in in the real one's place.
#pragma once

#include <functional>
#include <memory>

#include "platform/framework/afxwin.h"
#include "platform/imagekit/imagekit.h"

namespace docscope::adjust {

class PageOps {
 public:
  virtual ~PageOps() = default;
  // The page's kit bitmap (never null: a target is made only with one).
  virtual KitBitmap* PageBitmap() = 0;
  virtual void BeginImageOperation(BOOL undo) = 0;
  virtual void EndImageOperation(int result, long context) = 0;
  virtual void ImageChanged(LPARAM hint) = 0;
  virtual void SetModified(BOOL modified) = 0;
  virtual int Rotate90() = 0;
  virtual int Rotate180() = 0;
  virtual int Rotate270() = 0;
  virtual int FlipTopToBottom() = 0;
  virtual int FlipRightToLeft() = 0;
  virtual int CreatePreviewBitmap(KitBitmap* record, int width, int height, BOOL diagonal) = 0;
  // The document's page diagonal, after a resize.
  virtual void SetPageDiagonal(int) {}
};

// The active document's page and view; none when there is no active
// viewer document, its page holds no image or it has no image view.
std::unique_ptr<PageOps> ActivePageOps();
// Ends an operation with nothing to adjust: the main window enabled, the
// progress bar gone, a failure reported (the Rotate dialog's OK).
void EndWithoutPage(int result, long context);

// Tests: where ActivePageOps takes its target from (empty: the real one).
void SetPageOpsSource(std::function<std::unique_ptr<PageOps>()> source);

// The update hint of a changed page image.
inline constexpr LPARAM kHintImageChanged = 19;

}  // namespace docscope::adjust
