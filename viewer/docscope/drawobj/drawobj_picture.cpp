// Pictures: the file loaded through the imaging kit at its own depth (and
// made the page's where the page asks), the question while the file is
// missing, the display bitmap, drawing it stretched into its box, and a
// floating paste dropped into the page.
#include <string>

#include "platform/kernel/files.h"
#include "uikit/alertbox/alertbox.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/draw_context.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/views/viewr_view.h"

IMPLEMENT_DYNCREATE(CDrawBitmap, CDrawRect)

namespace {

constexpr long kLocationLoadPicture = 504400;
constexpr UINT kIdsMissingBefore = 36359;  // "Unable to locate the bitmap file :\n"
constexpr UINT kIdsMissingAfter = 36360;   // "\nPlease copy the file back ..."
constexpr UINT kIdsMissingCaption = 36361;  // "File not found"

std::string ResourceString(UINT id) {
  char text[512] = {};
  LoadString(AfxGetResourceHandle(), id, text, sizeof text);
  return text;
}

// The picture's file opens for reading. Only reading: a picture on a CD, a
// read-only share or with the read-only attribute is there all the same.
bool PictureFileOpens(const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, HANDLE());
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Asks to put the missing file back: TRUE for Retry.
bool AskRetryMissing(CViewrView* view, const std::string& path) {
  const std::string text = ResourceString(kIdsMissingBefore) + path + ResourceString(kIdsMissingAfter);
  const std::string caption = ResourceString(kIdsMissingCaption);
  VORNEMSGBOXPARAMS params{};
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = view ? view->m_hWnd : HWND();
  params.dwType = MB_RETRYCANCEL;
  params.lpszText = text.c_str();
  params.lpszHeadline = caption.c_str();
  return VorneMessageBoxIndirectEx(&params, __FILE__, __LINE__) == IDRETRY;
}

}  // namespace

CDrawBitmap::CDrawBitmap(const CRect& position) : CDrawRect(position) {
  m_logbrush.lbColor = 0xFFFFFF;
  KitInitBitmap(&m_bitmap);
  m_bitmap.width = m_bitmap.bits_per_pixel = kKitNotLoaded;
}

CDrawBitmap::~CDrawBitmap() {
  KitFreeBitmap(&m_bitmap);
  if (m_hBitmap && !m_strPath.empty()) DeleteObject(m_hBitmap);
}

BOOL CDrawBitmap::LoadImage() {
  CViewrView* view = m_pDocument ? m_pDocument->GetViewrView() : nullptr;
  if (view) view->BeginImageOperation(FALSE);
  KitLoadOptions first{sizeof(KitLoadOptions), 1};
  KitLoadOptions kept{sizeof(KitLoadOptions), 1};
  KitGetLoadOptions(&kept);
  KitSetLoadOptions(&first);
  if (IsLoaded()) KitFreeBitmap(&m_bitmap);
  KitInitBitmap(&m_bitmap);
  // Cancel goes on: the load then fails on its own.
  while (!m_strPath.empty() && !PictureFileOpens(m_strPath) && AskRetryMissing(view, m_strPath)) {
  }
  int rc = m_strPath.empty() ? kKitFileNotFound : KitLoadFile(m_strPath.c_str(), &m_bitmap, 0);
  KitSetLoadOptions(&kept);
  if (rc == kKitSuccess) {
    const KitBitmap* page = m_pDocument ? m_pDocument->GetPageBitmap() : nullptr;
    const int page_depth = page ? page->bits_per_pixel : m_bitmap.bits_per_pixel;
    m_bSameDepthAsPage = m_bitmap.bits_per_pixel == page_depth;
    if (view && !(m_bitmap.bits_per_pixel > 8 && m_bSameDepthAsPage)) rc = view->MatchPageColorDepth(&m_bitmap, TRUE);
  }
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hBitmap = HBITMAP();
  if (rc == kKitSuccess) {
    HWND wnd = view ? view->m_hWnd : HWND();
    HDC dc = GetDC(wnd);
    if (KitToDDB(&m_bitmap, dc, &m_hBitmap) != kKitSuccess) m_hBitmap = HBITMAP();
    ReleaseDC(wnd, dc);
  } else {
    KitFreeBitmap(&m_bitmap);
    KitInitBitmap(&m_bitmap);
    m_bitmap.width = m_bitmap.bits_per_pixel = kKitNotLoaded;
  }
  // A file not found was asked about already.
  if (view) view->EndImageOperation(rc == kKitFileNotFound ? kKitSuccess : rc, kLocationLoadPicture);
  return rc == kKitSuccess;
}

void CDrawBitmap::Draw(CDC* dc, CViewrView* view, BOOL into_image) {
  // A floating paste is the view's to paint.
  if (m_strPath.empty() && view && view->m_pPasteObject == this && !into_image) return;
  HDC hdc = dc->m_hDC;
  CRect r = m_position;
  r.NormalizeRect();
  HBITMAP picture = m_hBitmap;
  HBITMAP temporary{};
  if (into_image) {
    m_fRenderScale = m_fScale;
    ScaleRect(r);
    if (IsLoaded() && KitToDDB(&m_bitmap, hdc, &temporary) == kKitSuccess) picture = temporary;
  } else if (docscope::drawobj::IsPrinterDC(hdc)) {
    ConvertToPrinter(dc, view, r);
  }
  HBRUSH fill = CreateBrushIndirect(&m_logbrush);
  const RECT box = r;
  FillRect(hdc, &box, fill);
  DeleteObject(fill);
  BITMAP info{};
  if (r.Height() != 0 && picture && GetObject(picture, sizeof info, &info) && info.bmWidth > 0 && info.bmHeight > 0) {
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ before = SelectObject(memory, picture);
    const int saved = SaveDC(hdc);
    HPALETTE palette = static_cast<HPALETTE>(GetCurrentObject(hdc, OBJ_PAL));
    HPALETTE memory_before = palette ? SelectPalette(memory, palette, TRUE) : HPALETTE();
    StretchBlt(hdc, r.left, r.top, r.Width(), r.Height(), memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    if (palette) SelectPalette(memory, memory_before, TRUE);
    RestoreDC(hdc, saved);
    SelectObject(memory, before);
    DeleteDC(memory);
  }
  if (temporary) DeleteObject(temporary);
  if (m_nBorder != 0) {
    HPEN pen = CreatePenIndirect(&m_logpen);
    HGDIOBJ old_pen = SelectObject(hdc, pen);
    HGDIOBJ old_brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    SelectObject(hdc, old_brush);
    SelectObject(hdc, old_pen);
    DeleteObject(pen);
  }
}

void CDrawBitmap::DropIntoImage(CViewrView* view) {
  if (!view || !m_strPath.empty() || !m_hBitmap || view->m_pPasteObject != this) return;
  // The view merges the picture and deletes this object.
  view->DropFloatingPaste();
}
