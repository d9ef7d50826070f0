// The adjust dialogs' page: the active document's bitmap and image view.
#include "viewer/docscope/adjust/page_ops.h"

#include <utility>

#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope::adjust {

namespace {

// Passes each call on to the view or document. The three pointers are borrowed and not checked
// again, so an object of this class must not be used after its document, view or page bitmap is
// gone; a fresh one comes from ActivePageOps.
class ViewPageOps final : public PageOps {
 public:
  ViewPageOps(CViewrDoc* doc, CViewrView* view, KitBitmap* page) : doc_(doc), view_(view), page_(page) {}
  KitBitmap* PageBitmap() override { return page_; }
  void BeginImageOperation(BOOL undo) override { view_->BeginImageOperation(undo); }
  void EndImageOperation(int result, long context) override { view_->EndImageOperation(result, context); }
  void ImageChanged(LPARAM hint) override { view_->ImageChanged(hint); }
  void SetModified(BOOL modified) override { doc_->SetModified(modified); }
  int Rotate90() override { return view_->Rotate90(); }
  int Rotate180() override { return view_->Rotate180(); }
  int Rotate270() override { return view_->Rotate270(); }
  int FlipTopToBottom() override { return view_->FlipTopToBottom(); }
  int FlipRightToLeft() override { return view_->FlipRightToLeft(); }
  int CreatePreviewBitmap(KitBitmap* record, int width, int height, BOOL diagonal) override {
    return view_->CreatePreviewBitmap(record, width, height, diagonal);
  }
  void SetPageDiagonal(int diagonal) override { doc_->m_nDiagonal = diagonal; }

 private:
  CViewrDoc* doc_;
  CViewrView* view_;
  KitBitmap* page_;
};

// The function-local static is built on first use, so it does not depend on the order in which
// other files' globals are initialized. It starts empty, which selects the real page.
std::function<std::unique_ptr<PageOps>()>& Source() {
  static std::function<std::unique_ptr<PageOps>()> source;
  return source;
}

}  // namespace

// A source that has been set replaces the whole lookup, and what it returns is passed on
// unchecked. Otherwise a missing document leaves page and view null too, so the one test below
// covers all three cases and callers must expect null.
std::unique_ptr<PageOps> ActivePageOps() {
  if (Source()) return Source()();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  KitBitmap* page = doc ? doc->GetPageBitmap() : nullptr;
  CViewrView* view = doc ? doc->GetViewrView() : nullptr;
  if (!page || !view) return nullptr;
  return std::make_unique<ViewPageOps>(doc, view, page);
}

// Success does nothing here; a failure is dropped when there is no application object to report
// it.
void EndWithoutPage(int result, long context) {
  if (result != kKitSuccess)
    if (CViewrApp* app = ViewrApp()) app->ReportImagingError(result, context);
}

// Stays in force for all later calls, so a test has to set an empty function again when it ends.
void SetPageOpsSource(std::function<std::unique_ptr<PageOps>()> source) { Source() = std::move(source); }

}  // namespace docscope::adjust
