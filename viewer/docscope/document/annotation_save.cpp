// Annotation files and cover pages: their objects turned into drawing
// objects when shown and back when saved, and the save itself (the
// companion image, a cover page at fax size, its preview bitmap).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <string>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/ann_object.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/document/save_target.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// A cover page is a fax page: 1728 pixels across at 200 dpi.
constexpr int kFaxWidth = 1728;
constexpr int kFaxResolution = 200;
constexpr int kPreviewWidth = 102, kPreviewHeight = 132;
// The picture files of a cover page are "bmap0" to "bmap9999" in its folder.
constexpr int kBitmapFileLimit = 10000;

// Without a view, or with a zoom that is not positive, 100 stands in, so callers can divide by the
// result.
int ZoomOf(const CViewrView* view) { return view && view->m_nZoom > 0 ? view->m_nZoom : 100; }

// Rounds to nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int Scaled(long value, double factor) { return static_cast<int>(std::lround(static_cast<double>(value) * factor)); }

void Report(int code, long location) {
  if (CViewrApp* app = ViewrApp()) app->ReportImagingError(code, location);
}

// `path` with its extension (the text after the last dot of the name) replaced.
std::string WithExtension(const std::string& path, const char* extension) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::size_t dot = path.find_last_of('.');
  // A dot in a folder's name is no extension: "C:\a.b\page" with "tif" becomes "C:\a.b\page.tif",
  // while "cover.old.x" becomes "cover.old.tif".
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
  return stem + "." + extension;
}

}  // namespace

// Turns the annotation file's objects into drawing objects on their page records and then empties
// the file, so an object lives in one of the two places at a time. ExportAnnotations is the way
// back. File positions are in page pixels, drawing positions in the view's units: at zoom 50 a
// left edge of 200 becomes 100.
void CViewrDoc::ImportAnnotations(CViewrView* view) {
  if (!m_pAnnFile || m_pAnnFile->IsEmpty()) return;
  const int zoom = ZoomOf(view);
  const double to_view = zoom / 100.0;
  const bool cover = m_nFormat == docscope::kFormatCoverPage;
  // Without a usable resolution 72 is taken, which leaves a cover page's font heights unchanged in
  // the conversion to points.
  const int page_dpi = m_pCurrentBitmap && m_pCurrentBitmap->y_resolution > 0 ? m_pCurrentBitmap->y_resolution : 72;
  for (POSITION pos = m_pAnnFile->GetHeadPos(); pos;) {
    CAnnObject* annotation = m_pAnnFile->GetNext(pos);
    // GetNext has already moved `pos` on, so skipping cannot stall the loop. Pages count from 1.
    if (!annotation || annotation->GetPageNumber() > m_nPageCount || annotation->GetPageNumber() < 1) continue;
    RECT r{};
    annotation->GetDimensions(r);
    const CRect rect(Scaled(r.left, to_view), Scaled(r.top, to_view), Scaled(r.right, to_view), Scaled(r.bottom, to_view));
    CDrawObj* object = nullptr;
    switch (annotation->GetFieldType()) {
      case kFieldBitmap: {
        auto* picture = new CDrawBitmap(rect);
        picture->m_pDocument = this;
        const char* file = static_cast<CAnnBitmapObject*>(annotation)->GetBitmapPath();
        picture->m_strPath = file ? file : "";
        // LoadImage takes no arguments, so the path and document have to be in the members before
        // it runs.
        picture->LoadImage();
        object = picture;
        break;
      }
      case kFieldDrawing: {
        auto* drawing = static_cast<CAnnDrawObject*>(annotation);
        auto* shape = new CDrawRect(rect);
        shape->m_bBrush = drawing->GetFill() != 0;
        shape->m_nShape = drawing->GetType();
        shape->m_logpen.lopnColor = static_cast<COLORREF>(drawing->GetColor());
        shape->m_logbrush.lbColor = static_cast<COLORREF>(drawing->GetFillColor());
        shape->m_logpen.lopnWidth = {drawing->GetLineWidth(), drawing->GetLineWidth()};
        object = shape;
        break;
      }
      default: {
        auto* text_object = static_cast<CAnnTextObject*>(annotation);
        const int type = text_object->GetType();
        // Kinds below kFreeText are cover page fields and get the field class. The file's kind is
        // kept in m_nTextKind, from which the export makes the same kind again.
        CDrawText* text = type < kFreeText ? new CDrawCVField(rect, 1.0f) : new CDrawText(rect, 1.0f);
        text->m_nTextKind = type;
        text->m_bBrush = type != kFreeText;
        text->m_bItalic = text_object->GetFontAttrItalic();
        text->m_bBold = text_object->GetFontAttrBold();
        text->m_bUnderline = text_object->GetFontAttrULine();
        text->m_strFace = text_object->GetFontName() ? text_object->GetFontName() : "Arial";
        // A cover page keeps its font heights in pixels of its page.
        const int height = text_object->GetFontHeight();
        // At 200 dpi a height of 50 pixels is 50 × 72 / 200 = 18 points. Rounding also recovers
        // sizes the export cut: 10 points are written as 27 pixels, which is 9.72 and comes back
        // as 10.
        text->m_strSize = std::to_string(cover ? static_cast<int>(std::lround(height * 72.0 / page_dpi)) : height);
        text->SetText(text_object->GetText() ? text_object->GetText() : "", text_object->GetNumLines());
        text->m_logbrush.lbColor = static_cast<COLORREF>(text_object->GetBackGroundColor());
        object = text;
        break;
      }
    }
    const int page = annotation->GetPageNumber();
    // Records are indexed by page number, leaving slot 0 without a page. A missing record is made
    // here, before the object is added to it below.
    if (static_cast<int>(m_pages.size()) <= page || !m_pages[static_cast<std::size_t>(page)]) AddPageRecord(page);
    object->m_pDocument = this;
    object->SetBorder(annotation->GetBorder());
    // Text and pictures are ruled out first because the cast to CAnnDrawObject in the next
    // statement holds only for an annotation of the drawing kind.
    if (auto* shape = dynamic_cast<CDrawRect*>(object); shape && !dynamic_cast<CDrawText*>(object) &&
                                                         !dynamic_cast<CDrawBitmap*>(object))
      shape->SetLineWidth(static_cast<CAnnDrawObject*>(annotation)->GetLineWidth());
    // The position is in the view's units already: the scales only take the zoom.
    object->m_fScale = object->m_fRenderScale = 100.0f / static_cast<float>(zoom);
    if (auto* text = dynamic_cast<CDrawText*>(object)) {
      text->m_nLineHeight = 0;
      text->SetScale(object->m_fScale, object->m_fScale);
    }
    object->m_nDisplayType = annotation->GetDisplayType();
    // Adding at the tail keeps the file's order, and the export walks from the head, so the order
    // survives a round trip.
    m_pages[static_cast<std::size_t>(page)]->m_objects.AddTail(object);
  }
  m_pAnnFile->RemoveAll();
  m_bAnnotationsPending = FALSE;
}

// Writes a picture that has no file of its own as a TIFF beside the cover page and returns the
// path. A failure is reported and gives an empty string; the caller then leaves the annotation
// without a path.
std::string CViewrDoc::SavePastedPicture(CDrawBitmap* picture) {
  CMacroString text, caption;
  text.LoadStringEx(docscope::kIdsCoverBitmapBlackWhite, 0, 0x3C00);
  caption.LoadStringEx(docscope::kIdrMainFrame, 0, 0x3C00);
  CViewrApp* app = ViewrApp();
  MessageBox(app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : HWND(), text, caption, MB_OK);
  // The first free name; an existing file is never written over.
  std::string file;
  for (int n = 0; n < kBitmapFileLimit && file.empty(); ++n) {
    // Nothing is put between folder and name, so m_strDirectory has to end in a separator.
    const std::string candidate = m_strDirectory + "bmap" + std::to_string(n);
    if (GetFileAttributes(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) file = candidate;
  }
  // An empty name here means that all 10000 candidates were taken.
  int rc = file.empty() ? kKitCannotCreate : kKitSuccess;
  if (rc == kKitSuccess && (!picture->m_bitmap.allocated || picture->m_bitmap.width == kKitNotLoaded)) rc = kKitNoPixels;
  if (rc == kKitSuccess) {
    KitSaveOptions first{sizeof(KitSaveOptions), 1};
    KitSetSaveOptions(&first);
    rc = KitSaveFile(file.c_str(), &picture->m_bitmap, kKitFormatTiff, picture->m_bitmap.bits_per_pixel, 0);
  }
  if (rc != kKitSuccess) {
    Report(rc, docscope::kLocationCoverBitmap);
    return {};
  }
  // With the path remembered, the next export refers to this file instead of writing the picture
  // under another free name.
  picture->m_strPath = file;
  return file;
}

// Rebuilds the annotation file's objects from the page records, dividing the view's zoom out of
// the positions: at zoom 50 a left edge of 100 is written as 200. The drawing objects stay where
// they are, so the document remains open for editing after a save.
void CViewrDoc::ExportAnnotations(CViewrView* view) {
  CViewrApp* app = ViewrApp();
  if (!m_pAnnFile)
    m_pAnnFile = std::make_unique<CAnnFile>(view ? view->m_hWnd : (app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : HWND()));
  // Emptied first, or a second save would add each object again beside its earlier copy.
  m_pAnnFile->RemoveAll();
  const double to_pixels = 100.0 / ZoomOf(view);
  const bool cover = m_nFormat == docscope::kFormatCoverPage;
  // Page 1 decides for the whole document: pasted pictures are given files when its bitmap has one
  // bit per pixel.
  const bool one_bit_cover = cover && m_pages.size() > 1 && m_pages[1] && m_pages[1]->m_pBitmap &&
                             m_pages[1]->m_pBitmap->bits_per_pixel == 1;
  for (std::size_t page = 1; page < m_pages.size(); ++page) {
    if (!m_pages[page]) continue;
    for (POSITION at = m_pages[page]->m_objects.GetHeadPosition(); at;) {
      CDrawObj* object = m_pages[page]->m_objects.GetNextObj(at);
      auto* shape = dynamic_cast<CDrawRect*>(object);
      CRect rect = object->m_position;
      // A line keeps its direction: it runs from its first corner to its second.
      if (!shape || shape->m_nShape != kLine || dynamic_cast<CDrawText*>(object) || dynamic_cast<CDrawBitmap*>(object))
        rect.NormalizeRect();
      RECT r{Scaled(rect.left, to_pixels), Scaled(rect.top, to_pixels), Scaled(rect.right, to_pixels),
             Scaled(rect.bottom, to_pixels)};
      POSITION made = nullptr;
      // Pictures and texts are tried before plain shapes, because they can pass the CDrawRect test
      // as well.
      if (auto* picture = dynamic_cast<CDrawBitmap*>(object)) {
        made = m_pAnnFile->AddBitmapObject(&r);
        std::string file = picture->m_strPath;
        if (one_bit_cover && file.empty()) file = SavePastedPicture(picture);
        if (!file.empty()) m_pAnnFile->GetBitmapObject(made)->SetBitmapPath(file.c_str());
      } else if (auto* text = dynamic_cast<CDrawText*>(object)) {
        made = m_pAnnFile->AddTextObject(static_cast<TextType>(text->m_nTextKind), &r);
        CAnnTextObject* annotation = m_pAnnFile->GetTextObject(made);
        const int size = text->GetPointSize();
        // Heights on a cover page are pixels at 200 dpi, the resolution FitCoverPageToFax gives
        // the page before the export: 18 points become 18 × 200 / 72 = 50.
        annotation->SetFontHeight(cover ? size * kFaxResolution / 72 : size);
        annotation->SetFontName(text->m_strFace.c_str());
        annotation->SetFontAttrBold(text->m_bBold);
        annotation->SetFontAttrItalic(text->m_bItalic);
        annotation->SetFontAttrULine(text->m_bUnderline);
        annotation->SetText(text->m_strText.c_str());
        annotation->SetNumLines(text->m_nLines);
        annotation->SetBackGroundColor(text->m_logbrush.lbColor);
        annotation->SetDisplayType(static_cast<DisplayType>(text->m_nDisplayType));
      } else if (shape) {
        made = m_pAnnFile->AddDrawObject(static_cast<DrawType>(shape->m_nShape), &r);
        CAnnDrawObject* annotation = m_pAnnFile->GetDrawObject(made);
        annotation->SetFill(shape->m_bBrush ? 1 : 0);
        annotation->SetColor(shape->m_logpen.lopnColor);
        annotation->SetFillColor(shape->m_logbrush.lbColor);
        // The pen width is a point whose x alone counts; the import sets x and y alike.
        annotation->SetLineWidth(shape->m_logpen.lopnWidth.x);
      }
      // An object that is no picture, text or shape made no annotation, so there is nothing to put
      // a border or page on.
      if (!made) continue;
      CAnnObject* annotation = m_pAnnFile->GetAt(made);
      annotation->SetBorder(static_cast<BorderType>(object->m_nBorder));
      annotation->SetPageNumber(static_cast<unsigned short>(page));
    }
  }
}

// Brings page 1 to 1728 pixels across in proportion, moves its objects along and marks it 200 dpi.
// This changes the open document's own page, not a copy. The result is a kit status, kKitSuccess
// when the page is ready to write.
int CViewrDoc::FitCoverPageToFax(CViewrView* view) {
  GoToPage(1, 0);
  KitBitmap* page = GetPageBitmap();
  // A load that failed earlier explains the missing bitmap better than the general code, so its
  // status goes first.
  if (!page) return m_nLastLoadResult != kKitSuccess ? m_nLastLoadResult : kKitNoPixels;
  // Both are kept from before the resize, which works on the page itself; the object scales below
  // need the old size.
  const int width = page->width, height = page->height;
  if (width != kFaxWidth) {
    // The product is formed in 64 bits so that a tall page cannot overflow. 850 by 1100 becomes
    // 1728 by 2236, from 1100 × 1728 / 850 = 2236.2 cut down.
    const long long new_height = static_cast<long long>(height) * kFaxWidth / width;
    // The page is resized before its objects move, so a failed resize
    // leaves the cover page as it was.
    const int rc = new_height < 1 || new_height > 0x7FFFFFFF
                       ? kKitNoMemory
                       : KitSize(page, kFaxWidth, static_cast<int>(new_height), kKitSizeSmooth, nullptr);
    if (rc != kKitSuccess) return rc;
    // The vertical factor comes from the height after cutting, 2236 / 1100 in that example, so the
    // objects follow the bitmap's real size.
    const double across = static_cast<double>(kFaxWidth) / width, down = static_cast<double>(new_height) / height;
    for (POSITION at = m_pages[1]->m_objects.GetHeadPosition(); at;) {
      CDrawObj* object = m_pages[1]->m_objects.GetNextObj(at);
      CRect& p = object->m_position;
      p = CRect(Scaled(p.left, across), Scaled(p.top, down), Scaled(p.right, across), Scaled(p.bottom, down));
    }
    // The view's zoom follows the new width with the image view.
    (void)view;
    UpdateAllViews(nullptr, docscope::kHintSize);
  }
  // Set even when the width was right already, since the export's font heights assume this
  // resolution.
  page->x_resolution = page->y_resolution = kFaxResolution;
  return kKitSuccess;
}

// Writes the page as Group 4 TIFF when it has one bit per pixel and as JPEG otherwise, which
// matches the "tif" and "jpg" names SaveAnnotationDocument chooses.
int CViewrDoc::WriteCoverPage(const std::string& image) {
  KitBitmap* page = GetPageBitmap();
  if (!page) return kKitNoPixels;
  if (docscope::IsReadOnlyFile(image.c_str())) return docscope::kResultReadOnly;
  docscope::SaveTarget target(image);
  // With a temporary name the page is written there and Commit puts it in place, so a failed write
  // returns before the image is replaced. Without one the image itself is written and there is
  // nothing to commit.
  const std::string written = target.temp().empty() ? image : target.temp();
  KitSaveOptions first{sizeof(KitSaveOptions), 1};
  KitSetSaveOptions(&first);
  const int rc = page->bits_per_pixel == 1 ? KitSaveFile(written.c_str(), page, kKitFormatTiffG4, 1, 0)
                                           : SavePage(written.c_str(), page, kKitFormatJpeg);
  if (rc != kKitSuccess) return rc;
  return written == image || target.Commit() ? kKitSuccess : kKitCannotCreate;
}

// Paints the page into a small bitmap in memory and saves it as a BMP. Nothing is returned: a
// failure is reported, but the save that called this still counts as done.
void CViewrDoc::WriteCoverPreview(const std::string& path, CViewrView* view) {
  const KitBitmap* page = GetPageBitmap();
  if (!page) return;
  HDC screen = GetDC(view ? view->m_hWnd : HWND());
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP preview = CreateCompatibleBitmap(screen, kPreviewWidth, kPreviewHeight);
  HGDIOBJ old = SelectObject(memory, preview);
  // A new compatible bitmap has undefined contents, so it is whitened before the page is painted.
  PatBlt(memory, 0, 0, kPreviewWidth, kPreviewHeight, WHITENESS);
  HPALETTE palette{};
  KitCreatePaintPalette(memory, page, &palette);
  HPALETTE old_palette = palette ? SelectPalette(memory, palette, FALSE) : HPALETTE();
  if (palette) RealizePalette(memory);
  // The display mode outlasts this call, so the previous one is kept and put back right after
  // painting.
  const std::uint32_t mode =
      KitSetDisplayMode(kKitDisplayFixedPalette | kKitDisplayFavourBlack | kKitDisplayScaleToGrey);
  RECT whole{0, 0, kPreviewWidth, kPreviewHeight};
  KitPaint(memory, page, nullptr, nullptr, &whole, nullptr, SRCCOPY);
  KitSetDisplayMode(mode);
  // GDI does not read the bits of a bitmap reliably while it is selected, nor delete it then, so
  // it is taken out before the conversion. The palette stays selected until the conversion is
  // over.
  SelectObject(memory, old);
  KitBitmap bitmap;
  KitInitBitmap(&bitmap);
  int rc = KitFromDDB(&bitmap, memory, preview, palette);
  if (rc == kKitSuccess) {
    KitSaveOptions first{sizeof(KitSaveOptions), 1};
    KitSetSaveOptions(&first);
    // A page of one bit per pixel gets a one-bit preview, a deeper page one of 8 bits.
    rc = KitSaveFile(path.c_str(), &bitmap, kKitFormatBmp, page->bits_per_pixel == 1 ? 1 : 8, 0);
  }
  if (rc != kKitSuccess) Report(rc, docscope::kLocationSavePage);
  KitFreeBitmap(&bitmap);
  if (palette) {
    // The old palette goes back in first, as a palette should not be deleted while a device
    // context holds it.
    SelectPalette(memory, old_palette, FALSE);
    DeleteObject(palette);
  }
  DeleteObject(preview);
  DeleteDC(memory);
  ReleaseDC(view ? view->m_hWnd : HWND(), screen);
}

// Saves in a fixed order: the image, then the annotations that name it, then a cover page's
// preview. A failed image ends the save before the annotation file is touched. The result tells
// whether the annotation file was written.
BOOL CViewrDoc::SaveAnnotationDocument(const char* path, CViewrView* view) {
  const bool cover = m_nFormat == docscope::kFormatCoverPage;
  // The companion image: the target's own name, unless the document came
  // from the target and its image lives elsewhere.
  std::string image;
  // Names are compared without regard to case. Saving back to the opened path keeps its separate
  // image file; saving under another name gives the copy an image of its own.
  if (strcasecmp(m_strOpenedPath.c_str(), path) == 0 && strcasecmp(m_strImagePath.c_str(), path) != 0 &&
      !m_strImagePath.empty()) {
    image = m_strImagePath;
  } else {
    // Page 1 has to be current before its bitmap is asked for, as its depth picks a cover page's
    // extension.
    GoToPage(1, 0);
    const KitBitmap* page = GetPageBitmap();
    image = WithExtension(path, !cover ? "dcx" : page && page->bits_per_pixel == 1 ? "tif" : "jpg");
  }
  int rc;
  if (cover) {
    // Fitting comes before the image is written and before ExportAnnotations below, because it
    // changes both the page's size and the objects' positions.
    rc = FitCoverPageToFax(view);
    if (rc == kKitSuccess) rc = WriteCoverPage(image);
    if (rc != kKitSuccess) Report(rc, docscope::kLocationSavePage);
  } else {
    rc = WriteImageFile(image.c_str(), view, kKitFormatPcx, FALSE);
  }
  if (rc != kKitSuccess) {
    EndProgress();
    return FALSE;
  }
  // Taken over only now that the image exists; a failed write leaves the document with its earlier
  // image path.
  m_strImagePath = image;
  ExportAnnotations(view);
  // The base image is set before Write, so that the file written refers to the image just saved.
  m_pAnnFile->SetBaseImage(m_strImagePath.c_str());
  m_pAnnFile->Write(AfxGetResourceHandle(), path);
  // The file's own write status: its Write answers 1 whatever happened.
  const bool annotations_written = m_pAnnFile->GetLastStatus() == 0;
  if (!annotations_written) Report(kKitWriteFailed, docscope::kLocationSavePage);
  if (cover && annotations_written) WriteCoverPreview(WithExtension(path, "bmp"), view);
  // The image is written: the pages are saved.
  SetModified(FALSE);
  m_bNewScan = FALSE;
  EndProgress();
  return annotations_written;
}
