// The print preview: the view's pages drawn one at a time on a preview DC
// (a memory DC made for the printer, scaled by its extents) into a bitmap
// shown in the main frame under the preview's buttons.
#include "platform/framework/print_preview.h"

#include <algorithm>

#include "platform/framework/afxres.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/view.h"
#include "platform/gdi/printing.h"
#include "platform/user/input.h"

namespace {

CPreviewView* current_preview = nullptr;

constexpr int kBarHeight = 30;
constexpr int kButtonHeight = 22;
constexpr int kMargin = 8;
constexpr COLORREF kBackground = RGB(128, 128, 128);

struct Button {
  UINT id;
  const char* text;
  int width;
};
// Listed from left to right; Show places them by these widths, in pixels.
constexpr Button kButtons[] = {{AFX_ID_PREVIEW_PRINT, "&Print...", 72},
                               {AFX_ID_PREVIEW_NEXT, "&Next Page", 80},
                               {AFX_ID_PREVIEW_PREV, "Pre&v Page", 80},
                               {AFX_ID_PREVIEW_CLOSE, "&Close", 64}};

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnPreviewNext)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPreviewPrev)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
END_MESSAGE_MAP()

CPreviewView* CPreviewView::Current() { return current_preview; }

// Nothing has been changed yet when the first test refuses. A second preview is refused as long as
// current_preview is set, which lasts until End or the destructor clears it.
BOOL CPreviewView::Show(CView* view, CWnd* frame, std::unique_ptr<CPrintInfo> info) {
  if (!view || !frame || !info || !info->m_hPrinterDC || current_preview) return FALSE;
  auto* preview = new CPreviewView;
  preview->m_pPrintView = view;
  preview->m_hPrintView = view->m_hWnd;
  preview->m_pInfo = std::move(info);
  CPrintInfo& run = *preview->m_pInfo;
  run.m_bPreview = TRUE;
  preview->m_sizePrinterPage =
      CSize(GetDeviceCaps(run.m_hPrinterDC, HORZRES), GetDeviceCaps(run.m_hPrinterDC, VERTRES));
  // A starting page outside the range is pulled into it: with pages 1 to 5, a from page of 9 opens
  // the preview at 5. std::clamp needs the minimum to be no greater than the maximum.
  preview->m_nCurrentPage = std::clamp(run.GetFromPage(), run.GetMinPage(), run.GetMaxPage());

  // The frame's own windows (its client, bars) give way to the preview.
  for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::IsWindowVisible(child)) preview->m_hidden.push_back(child);
  // Only windows that were visible are listed, so End does not bring up one that was hidden
  // before. Hiding starts after the walk over the children is done.
  for (HWND child : preview->m_hidden) ::ShowWindow(child, SW_HIDE);

  CRect client;
  frame->GetClientRect(&client);
  if (!preview->Create(AfxRegisterWndClass(0), "Print Preview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client,
                       frame, AFX_IDW_PANE_FIRST)) {
    for (HWND child : preview->m_hidden) ::ShowWindow(child, SW_SHOW);
    delete preview;
    return FALSE;
  }
  current_preview = preview;
  int x = kMargin / 2;
  // Each button starts 4 pixels after the one before: x is 4, 80, 164 and 248, and the page label
  // follows at 324. The button's id is passed as the menu handle, so a click arrives as a
  // WM_COMMAND that the message map routes.
  for (const Button& b : kButtons) {
    CreateWindowEx(0, "Button", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, (kBarHeight - kButtonHeight) / 2,
                   b.width, kButtonHeight, preview->m_hWnd, HMENU::FromValue(b.id), HINSTANCE(), nullptr);
    x += b.width + 4;
  }
  preview->m_hPageDesc = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, x + kMargin,
                                        (kBarHeight - 14) / 2, 120, 14, preview->m_hWnd, HMENU(), HINSTANCE(), nullptr);
  CDC dc(run.m_hPrinterDC);
  dc.m_bPrinting = TRUE;
  // Comes before DrawPage, so what the view prepares here is ready for its OnPrepareDC and
  // OnPrint. End makes the matching OnEndPrinting call.
  view->OnBeginPrinting(&dc, &run);
  preview->DrawPage();
  return TRUE;
}

CPreviewView::~CPreviewView() {
  if (m_hPage) DeleteObject(m_hPage);
  if (current_preview == this) current_preview = nullptr;
}

// The window owns the object: once it is destroyed, the preview is gone, so code that calls
// DestroyWindow must not touch a member afterwards.
void CPreviewView::PostNcDestroy() { delete this; }

// The page at the largest size that fits below the buttons, drawn by the
// view on the preview DC.
void CPreviewView::DrawPage() {
  CRect client;
  GetClientRect(&client);
  const int room_x = std::max(1, static_cast<int>(client.Width()) - 2 * kMargin);
  const int room_y = std::max(1, static_cast<int>(client.Height()) - kBarHeight - 2 * kMargin);
  // At least 1, because both extents serve as divisors below.
  const long page_x = std::max<long>(1, m_sizePrinterPage.cx), page_y = std::max<long>(1, m_sizePrinterPage.cy);
  // Tries the full width first, then falls back to the full height. For an 800 by 600 client the
  // room is 784 by 554; a page of 2400 by 3200 would be 1045 high, so it becomes 554 high and 415
  // wide, with its left edge at 192. The products are taken in 64 bits to avoid overflow.
  int width = room_x, height = static_cast<int>(static_cast<long long>(page_y) * room_x / page_x);
  if (height > room_y) {
    height = room_y;
    width = static_cast<int>(static_cast<long long>(page_x) * room_y / page_y);
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  m_rectPage = CRect(client.left + (client.Width() - width) / 2, kBarHeight + kMargin,
                     client.left + (client.Width() - width) / 2 + width, kBarHeight + kMargin + height);

  if (m_hPage) DeleteObject(m_hPage);
  m_hPage = HBITMAP();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, its first row at the top.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(m_pInfo->m_hPrinterDC);
  m_hPage = dc ? CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, HANDLE(), 0) : HBITMAP();
  if (dc && m_hPage) {
    HGDIOBJ old = SelectObject(dc, m_hPage);
    // Whitened while the DC still counts in pixels; under the mapping set next, the same numbers
    // would cover only a corner of the page.
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    // The mode must be set first, since GDI ignores the extents in the default MM_TEXT. With the
    // sizes above, printer pixel 1200 across lands on bitmap pixel 207 or 208.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, page_x, page_y, nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    CDC preview_dc(dc);
    preview_dc.m_bPrinting = TRUE;
    m_pInfo->m_nCurPage = m_nCurrentPage;
    m_pInfo->m_rectDraw = CRect(0, 0, page_x, page_y);
    // The view may have been destroyed while the preview shows. Looking its handle up in the map
    // and comparing pointers tells this without touching the view.
    const bool view_alive = CWnd::FromHandlePermanent(m_hPrintView) == m_pPrintView;
    if (view_alive) {
      m_pPrintView->OnPrepareDC(&preview_dc, m_pInfo.get());
      // OnPrepareDC may clear m_bContinuePrinting; the page then stays white.
      if (m_pInfo->m_bContinuePrinting) m_pPrintView->OnPrint(&preview_dc, m_pInfo.get());
    }
    // The bitmap has to leave this DC before OnPaint can select it into another.
    SelectObject(dc, old);
  }
  if (dc) DeleteDC(dc);
  CString desc;
  if (!m_pInfo->m_strPageDesc.IsEmpty()) desc.Format(m_pInfo->m_strPageDesc, m_nCurrentPage);
  ::SetWindowText(m_hPageDesc, desc);
  UpdateButtons();
  Invalidate(TRUE);
}

void CPreviewView::UpdateButtons() {
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(AFX_ID_PREVIEW_NEXT)), m_nCurrentPage < m_pInfo->GetMaxPage());
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(AFX_ID_PREVIEW_PREV)), m_nCurrentPage > m_pInfo->GetMinPage());
}

// OnPaint fills the whole client area itself, so erasing first would only add flicker.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &client, background);
  DeleteObject(background);
  RECT bar{client.left, client.top, client.right, kBarHeight};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
  // Without a bitmap, before the first DrawPage or after a failed one, only the background and the
  // bar are painted.
  if (!m_hPage) return;
  // The page with a black edge and a dark shadow, as on a desk.
  RECT shadow{m_rectPage.left + 4, m_rectPage.top + 4, m_rectPage.right + 4, m_rectPage.bottom + 4};
  FillRect(dc, &shadow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // FrameRect draws its one-pixel line inside the rectangle, so growing it by 1 puts the line just
  // outside the page: a page from 192 to 607 gets its edge from 191 to 608.
  RECT edge{m_rectPage.left - 1, m_rectPage.top - 1, m_rectPage.right + 1, m_rectPage.bottom + 1};
  FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, m_hPage);
  BitBlt(dc, m_rectPage.left, m_rectPage.top, m_rectPage.Width(), m_rectPage.Height(), source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

void CPreviewView::OnPreviewNext() {
  if (m_nCurrentPage >= m_pInfo->GetMaxPage()) return;
  ++m_nCurrentPage;
  DrawPage();
}

void CPreviewView::OnPreviewPrev() {
  if (m_nCurrentPage <= m_pInfo->GetMinPage()) return;
  --m_nCurrentPage;
  DrawPage();
}

// The run ends (OnEndPrinting), the frame's windows come back, the preview goes.
void CPreviewView::End() {
  // OnEndPrinting must reach the view once per run, however often End is called.
  if (m_bEnded) return;
  m_bEnded = true;
  if (CWnd::FromHandlePermanent(m_hPrintView) == m_pPrintView) {
    CDC dc(m_pInfo->m_hPrinterDC);
    dc.m_bPrinting = TRUE;
    m_pPrintView->OnEndPrinting(&dc, m_pInfo.get());
  }
  for (HWND child : m_hidden)
    if (::IsWindow(child)) ::ShowWindow(child, SW_SHOW);
  m_hidden.clear();
  // From here on Show accepts a new preview, even though this window still exists.
  if (current_preview == this) current_preview = nullptr;
}

void CPreviewView::OnPreviewClose() {
  // End needs the run and the list of hidden windows, which go with the object in DestroyWindow.
  End();
  DestroyWindow();
}

void CPreviewView::OnPreviewPrint() {
  // Copied to locals because OnPreviewClose deletes this object. The view is looked up again
  // afterwards, as closing runs its OnEndPrinting.
  HWND view = m_hPrintView;
  CView* print_view = m_pPrintView;
  OnPreviewClose();
  if (CWnd::FromHandlePermanent(view) == print_view) print_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}
