// The image view's clipboard, paste, crop, select all, delete and undo.
#include <algorithm>
#include <cmath>

#include "platform/imagekit/edit_ops.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/edit/edit_commands.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/views/viewr_view.h"

using namespace docscope::edit;

namespace {

// Past this many bytes of pixels an area is not put on the clipboard.
constexpr double kClipboardLimit = 16000000.0;

// Carries out the Edit menu on the image view: copying, cutting, pasting, cropping, selecting,
// deleting and undoing. A paste first floats as a drawing object, held by the view as a kit
// record, a device bitmap, the object and a flag; DropFloatingPaste later merges it into the page,
// or Undo takes it away. ForgetPaste clears those four together, so they should not be released
// one by one. Undo works from the document's undo bitmap and undo objects, which count only for
// the page they were saved on. Changes to the page's pixels run between BeginImageOperation and
// EndImageOperation.
void Report(int result, long location) {
  if (CViewrApp* app = ViewrApp()) app->ReportImagingError(result, location);
}

// The caller owns the record until it is handed on: Paste gives it to the view, Crop to the
// document.
KitBitmap* NewRecord() {
  auto* record = new KitBitmap;
  KitInitBitmap(record);
  return record;
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void DeleteRecord(KitBitmap*& record) {
  if (!record) return;
  KitFreeRegion(record);
  KitFreeBitmap(record);
  delete record;
  record = nullptr;
}

// Lets go of a floating paste: its record, its device bitmap and, with
// `object`, its drawing object (taken off the page and the selection).
void ForgetPaste(CViewrView* view, bool object) {
  // Safe to repeat: each part is tested before release and cleared afterwards. DropFloatingPaste
  // relies on this, as MergePastedBitmap has already called it.
  DeleteRecord(view->m_pPasteImage);
  if (view->m_hPasteBitmap) DeleteObject(view->m_hPasteBitmap);
  view->m_hPasteBitmap = HBITMAP();
  if (object && view->m_pPasteObject) {
    // The object leaves the page and the selection before it is deleted, or both lists would keep
    // a dangling pointer.
    if (CViewrDoc* doc = view->GetDocument()) doc->RemoveObject(view->m_pPasteObject);
    if (POSITION at = view->m_selection.Find(view->m_pPasteObject)) view->m_selection.RemoveAt(at);
    delete view->m_pPasteObject;
  }
  view->m_pPasteObject = nullptr;
  view->m_bPasteFloating = FALSE;
}

void AskForArea(CWnd* view) {
  CMacroString text, caption;
  text.LoadStringEx(kIdsSelectFirst, 0, 0x3C00);
  caption.LoadStringEx(docscope::kIdsAppName, 0, 0x3C00);
  ::MessageBox(view ? view->m_hWnd : HWND(), text, caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// A result of 1 or more means the clipboard took the picture, and Cut depends on that. Failures
// are reported here under the caller's location, so callers need not report them again.
int CViewrView::CopyAreaToClipboard(long location) {
  KitBitmap* page = GetPageBitmap();
  if (!page) return kKitBadArgument;
  KitBitmap area;
  KitInitBitmap(&area);
  // A whole-page copy reads the page itself and spares a duplicate; `area` then stays empty and is
  // still freed below.
  const KitBitmap* source = page;
  int result = kKitSuccess;
  if (!m_bWholePage) {
    RECT bounds{};
    result = KitGetRegionBounds(page, nullptr, &bounds);
    if (result == kKitSuccess)
      result = KitCopyRect(&area, page, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    source = &area;
  }
  if (result == kKitSuccess) {
    // Bits times pixels times 0.125 gives bytes, worked out in double so that large pages cannot
    // overflow an int. At 24 bits, 2000 by 2000 is 12,000,000 and passes; 3000 by 2000 is
    // 18,000,000 and is refused as out of memory.
    const double bytes = static_cast<double>(source->bits_per_pixel) * source->height * source->width * 0.125;
    if (bytes > kClipboardLimit) {
      result = kKitNoMemory;
    } else {
      result = KitCopyToClipboard(m_hWnd, source, 0);
      // A second attempt with the other flag follows any failure. A final 0 is turned into
      // kKitNoMemory so that the report carries a real error code.
      if (result < 1) result = KitCopyToClipboard(m_hWnd, source, kKitClipboardWithBitmap);
      if (result == 0) result = kKitNoMemory;
    }
  }
  KitFreeBitmap(&area);
  if (result < 1) Report(result, location);
  return result;
}

void CViewrView::DropFloatingPaste() {
  if (m_bPasteFloating && m_pPasteObject) {
    // A pasted picture with no file of its own merges into the page.
    if (m_pPasteObject->m_strPath.empty() && m_hPasteBitmap) {
      // The position is copied out first, because the merge deletes the object it comes from.
      CRect rect = m_pPasteObject->m_position;
      MergePastedBitmap(rect, TRUE);
    }
    ForgetPaste(this, true);
  }
  m_pPasteObject = nullptr;
}

// Uses up the floating paste whether or not the merge succeeds. With `scale`, `rect` is in zoomed
// units; without it, in page pixels.
BOOL CViewrView::MergePastedBitmap(CRect rect, BOOL scale) {
  KitBitmap* page = GetPageBitmap();
  ClearAreaSelection(TRUE);
  BeginImageOperation(TRUE);
  rect.NormalizeRect();
  if (scale) {
    // Only the corner is converted, since the size comes from the pasted record. At zoom 50 the
    // factor is 2 and a left of 40 becomes 80; at zoom 200 a left of 41 becomes 20, the fraction
    // being dropped.
    const float factor = 100.0f / static_cast<float>(m_nZoom);
    rect.left = static_cast<LONG>(static_cast<float>(rect.left) * factor);
    rect.top = static_cast<LONG>(static_cast<float>(rect.top) * factor);
  }
  int result = kKitSuccess;
  if (page && m_pPasteImage && m_pPasteImage->allocated) {
    KitBitmap* paste = m_pPasteImage;
    if (paste->bits_per_pixel != page->bits_per_pixel) {
      // Into the page's own depth and colour table, so a merge into a
      // palette page copies indices and the pixels around keep theirs.
      result = page->bits_per_pixel <= 8
                   ? KitColorRes(paste, page->bits_per_pixel, kKitPaletteGiven | kKitDitherDiffusion, page->palette, page->colors)
                   : KitColorRes(paste, page->bits_per_pixel, kKitPaletteNone, nullptr, 0);
    }
    int operation = kKitCombineCopy;
    // A one-bit paste whose colour 0 is not the page's goes in inverted.
    if (page->bits_per_pixel == 1 && paste->bits_per_pixel == 1 && page->palette[0].rgbBlue != paste->palette[0].rgbBlue)
      operation = kKitCombineInvertedCopy;
    if (result == kKitSuccess)
      result = KitCombine(page, rect.left, rect.top, paste->width, paste->height, paste, 0, 0, operation);
  }
  ForgetPaste(this, true);
  ImageChanged(docscope::kHintPalette);
  EndImageOperation(result == kKitSuccess ? kKitSuccess : result, kLocationMerge);
  SelectArea();
  return TRUE;
}

// Without `force` some mismatches are left alone and still count as success: a 24-bit picture for
// a 1-bit page stays at 24 bits. Paste calls it that way, and MergePastedBitmap does the remaining
// conversion.
int CViewrView::MatchPageColorDepth(KitBitmap* bitmap, BOOL force) {
  const KitBitmap* page = GetPageBitmap();
  if (!page || !bitmap) return kKitBadArgument;
  const int depth = page->bits_per_pixel;
  if (bitmap->bits_per_pixel > 8 && (depth == 8 || depth == 4)) {
    // The page's own colour table, so the indices mean the page's colours.
    return KitColorRes(bitmap, depth, kKitPaletteGiven | kKitDitherDiffusion, page->palette, page->colors);
  }
  if (bitmap->bits_per_pixel <= 8 && depth > 8) return KitColorRes(bitmap, depth, kKitPaletteNone, nullptr, 0);
  if (force && bitmap->bits_per_pixel != depth) return KitColorRes(bitmap, depth, kKitPaletteOptimised | kKitDitherDiffusion, nullptr, 0);
  return kKitSuccess;
}

BOOL CViewrView::CanUndo() const {
  CViewrApp* app = ViewrApp();
  if (app && app->m_bAdjustDialogOpen) return FALSE;
  CViewrDoc* doc = GetDocument();
  // What was saved for one page must not be put back on another, so undo is offered only while its
  // page is the current one.
  if (!doc || doc->m_nUndoPage != doc->m_nCurrentPage) return FALSE;
  return m_bPasteFloating || doc->m_pUndoBitmap || !doc->m_undoObjects.IsEmpty();
}

namespace docscope::edit {

void Copy(CViewrView* view) {
  if (view->m_rectSelection.IsRectEmpty() && !view->m_bWholePage) return AskForArea(view);
  view->CopyAreaToClipboard(kLocationCopy);
}

void Cut(CViewrView* view) {
  if (view->m_rectSelection.IsRectEmpty() && !view->m_bWholePage) return AskForArea(view);
  // Nothing is erased unless the clipboard has the picture.
  if (view->CopyAreaToClipboard(kLocationCut) < 1) return;
  view->BeginImageOperation(TRUE);
  KitBitmap* page = view->GetPageBitmap();
  int result = kKitSuccess;
  if (page) {
    // White: the palette's lightest entry, or the colour itself.
    std::uint32_t white = RGB(255, 255, 255);
    if (page->bits_per_pixel <= 8) {
      // Starting from -1 lets even a black entry win, and on a tie the first entry stays. With
      // black at 0 and white at 1 the sums are 0 and 765, so index 1 is used.
      int best = 0, best_sum = -1;
      for (int i = 0; i < page->colors; ++i) {
        const int sum = page->palette[i].rgbRed + page->palette[i].rgbGreen + page->palette[i].rgbBlue;
        if (sum > best_sum) best_sum = sum, best = i;
      }
      white = static_cast<std::uint32_t>(best);
    }
    result = KitFillBitmap(page, white);
  }
  view->ClearAreaSelection(TRUE);
  view->ImageChanged(docscope::kHintContent);
  view->EndImageOperation(result, kLocationCutFill);
}

void Paste(CViewrView* view) {
  const float s = 100.0f / static_cast<float>(view->m_nZoom);
  // An earlier floating paste is settled first, since the view has room for only one.
  view->DropFloatingPaste();
  CViewrDoc* doc = view->GetDocument();
  if (!doc) return;
  KitBitmap* paste = NewRecord();
  // A one-pixel bitmap gives the kit an allocated record to paste into.
  KitCreateBitmap(paste, 1, 1, 1, kKitTopDown, nullptr, 0);
  // The view owns the record from here, so the failure path deletes it through the member, which
  // also clears it.
  view->m_pPasteImage = paste;
  if (KitPasteFromClipboard(paste) != kKitSuccess || view->MatchPageColorDepth(paste, FALSE) != kKitSuccess) {
    Report(0, kLocationPaste);
    DeleteRecord(view->m_pPasteImage);
    return;
  }
  HBITMAP ddb{};
  {
    CClientDC dc(view);
    if (KitToDDB(paste, dc.m_hDC, &ddb) != kKitSuccess) ddb = HBITMAP();
  }
  if (!ddb) {
    SetCurrentTool(kToolArea);
    view->m_nSelectionState = 0;
    view->SetToolCursor(docscope::kIdcAreaSelection);
    view->m_bWholePage = FALSE;
    return;
  }
  view->BeginImageOperation(TRUE);
  // The view and the drawing object share this one handle. ForgetPaste deletes it through the
  // view.
  view->m_hPasteBitmap = ddb;
  // The picture at its zoomed size from the top left of the page's visible part.
  CRect rect(0, 0, static_cast<LONG>(paste->width / s), static_cast<LONG>(paste->height / s));
  auto* object = new CDrawBitmap(view->ClientToDocRect(rect));
  object->m_hBitmap = ddb;
  object->m_fScale = s;
  object->m_nBorder = 0;
  doc->AddObject(object);
  view->m_pPasteObject = object;
  view->DeselectAll();
  view->m_selection.AddTail(object);
  view->InvalidateRect(nullptr, FALSE);
  SetCurrentTool(kToolObject);
  view->m_nSelectionState = 0;
  view->m_bWholePage = FALSE;
  view->m_bPasteFloating = TRUE;
  view->EndImageOperation(kKitSuccess, kLocationPaste);
}

void Crop(CViewrView* view) {
  KitBitmap* page = view->GetPageBitmap();
  CViewrDoc* doc = view->GetDocument();
  // The area reminder appears only when nothing is selected. With the whole page selected there is
  // nothing to cut away, so the selection is just cleared.
  if (view->m_rectSelection.IsRectEmpty() || view->m_bWholePage || !page || !doc) {
    if (view->m_rectSelection.IsRectEmpty() && !view->m_bWholePage) AskForArea(view);
    view->ClearAreaSelection(TRUE);
    return;
  }
  KitBitmap* cropped = NewRecord();
  view->BeginImageOperation(TRUE);
  RECT bounds{};
  int result = KitGetRegionBounds(page, nullptr, &bounds);
  if (result == kKitSuccess)
    result = KitCopyRect(cropped, page, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (result == kKitSuccess) {
    KitFreeRegion(page);
    view->m_rectSelection.SetRectEmpty();
    // The document takes the record over here, which is why only the failure branch deletes it.
    doc->ReplacePageBitmap(cropped);
    // The page's diagonal in pixels, rounded to the nearest whole number by adding 0.5: 300 by 400
    // gives 500. Squaring in double avoids integer overflow.
    doc->m_nDiagonal = static_cast<int>(std::sqrt(static_cast<double>(cropped->width) * cropped->width +
                                                  static_cast<double>(cropped->height) * cropped->height) + 0.5);
    view->ZoomTo(view->m_nZoom);
    view->ImageChanged(docscope::kHintAll);
  } else {
    DeleteRecord(cropped);
    Report(result, kLocationCrop);
  }
  // A failed crop has been reported above, so the operation closes with success and the user is
  // not told twice.
  view->EndImageOperation(kKitSuccess, kLocationCrop);
  view->ClearAreaSelection(TRUE);
}

void SelectAll(CViewrView* view) {
  view->ClearAreaSelection(TRUE);
  view->DropFloatingPaste();
  CViewrDoc* doc = view->GetDocument();
  // The current tool decides what "all" means: the page's pixels with the area tool, otherwise its
  // drawing objects.
  if (CurrentTool() == kToolArea) {
    KitBitmap* page = view->GetPageBitmap();
    view->DeselectAll();
    if (!page) return;
    view->m_bWholePage = TRUE;
    const CSize total = view->GetTotalSize();
    view->m_rectSelection = CRect(0, 0, total.cx, total.cy);
    CRect image = view->ImageRectFromClient(view->m_rectSelection, page, FALSE);
    // A RECT's right and bottom edges lie outside it, so one is added to take in the last column
    // and row: a last column of 99 gives a right edge of 100.
    RECT region{image.left, image.top, image.right + 1, image.bottom + 1};
    KitSetRectRegion(page, &region);
    view->DrawSelectionFrame(view->m_nFramePhase);
    ::SetTimer(view->m_hWnd, kTimerFrame, kFrameMs, nullptr);
    return;
  }
  SetCurrentTool(kToolObject);
  if (!doc || !doc->m_pCurrentPage) return;
  for (POSITION pos = doc->m_pCurrentPage->m_objects.GetHeadPosition(); pos;) {
    CDrawObj* object = doc->m_pCurrentPage->m_objects.GetNextObj(pos);
    // Objects already selected are skipped, so none is listed twice.
    if (!view->IsSelected(object)) view->m_selection.AddTail(object);
  }
  view->OnUpdate(nullptr, docscope::kHintObjectList, nullptr);
}

void Delete(CViewrView* view) {
  CViewrDoc* doc = view->GetDocument();
  if (!doc) return;
  view->OnUpdate(nullptr, docscope::kHintObjectList, nullptr);
  // Only the latest deletion can be undone: objects kept from the one before are destroyed here.
  doc->m_undoObjects.RemoveAndDeleteAll();
  // An undo bitmap for the current page is kept, so one Undo can restore both the pixels and the
  // objects.
  if (doc->m_pUndoBitmap && doc->m_nUndoPage != doc->m_nCurrentPage) DeleteRecord(doc->m_pUndoBitmap);
  doc->m_nUndoPage = doc->m_nCurrentPage;
  for (POSITION pos = view->m_selection.GetHeadPosition(); pos;) {
    CDrawObj* object = view->m_selection.GetNextObj(pos);
    if (object == view->m_pPasteObject) {
      // The picture's device bitmap goes with the paste.
      static_cast<CDrawBitmap*>(object)->m_hBitmap = HBITMAP();
      ForgetPaste(view, false);
    }
    doc->RemoveObject(object);
    // Deleted objects are moved, not destroyed: the undo list owns them until Undo returns them to
    // the page or the next Delete clears it.
    doc->m_undoObjects.AddTail(object);
  }
  view->m_selection.RemoveAll();
  view->InvalidateRect(nullptr, FALSE);
}

void Undo(CViewrView* view) {
  CViewrDoc* doc = view->GetDocument();
  if (!doc) return;
  {
    CWaitCursor wait;
    // A floating paste is withdrawn first and alone; a saved bitmap or saved objects wait for
    // another Undo.
    if (view->m_bPasteFloating) {
      SetCurrentTool(kToolArea);
      ForgetPaste(view, true);
      view->m_selection.RemoveAll();
      view->ImageChanged(docscope::kHintAll);
    } else if (doc->m_pUndoBitmap || !doc->m_undoObjects.IsEmpty()) {
      if (doc->m_pUndoBitmap) {
        KitBitmap* page = doc->m_pCurrentBitmap;
        view->ClearAreaSelection(FALSE);
        if (page) {
          doc->ForgetBorrowedPictures(doc->m_nCurrentPage);
          // The page's record stays in place and receives the saved picture, so pointers to it
          // remain valid. The undo record is then deleted, which leaves nothing to redo from.
          KitTakeOver(page, doc->m_pUndoBitmap);
        }
        DeleteRecord(doc->m_pUndoBitmap);
      }
      while (!doc->m_undoObjects.IsEmpty()) doc->AddObject(static_cast<CDrawObj*>(doc->m_undoObjects.RemoveHead()));
      const KitBitmap* page = view->GetPageBitmap();
      view->ImageChanged(docscope::kHintAll);
      // The restored picture may differ in size, as after a crop, so the zoom is applied again.
      if (page) view->ZoomTo(view->m_nZoom);
    }
  }
  if (CurrentTool() == kToolArea) view->SelectArea();
}

}  // namespace docscope::edit
