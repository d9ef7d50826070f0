// RowCallBackProc: each row of a scan into the current page's bitmap, made
// from the first row and grown as the rows come, and painted into the view
// at its place.
#include <algorithm>

#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/scan/scan_row_state.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope {

ScanRowState::~ScanRowState() { delete m_pPalette; }

int RowsPerInch(DWORD width) {
  return std::max(1, static_cast<int>(static_cast<std::uint64_t>(width) * 100 / kPageWidthHundredths));
}

int CheckScanRow(const UpDnRowDesc& row, const KitBitmap* first) {
  if (!row.row || row.pixels == 0) return kKitBadArgument;
  if (row.bits != 1 && row.bits != 8 && row.bits != 24) return kKitBadArgument;
  const std::uint64_t needed = (static_cast<std::uint64_t>(row.pixels) * row.bits + 7) / 8;
  if (row.rowBytes < needed) return kKitBadArgument;
  if (first && first->allocated && first->bits_per_pixel != row.bits) return kKitBadArgument;
  return kKitSuccess;
}

int RowBytesToCopy(const UpDnRowDesc& row, const KitBitmap& bitmap) {
  // A longer or wider row than the first is cut to the bitmap's row.
  const std::uint64_t pixels = std::min<std::uint64_t>(row.pixels, static_cast<std::uint64_t>(bitmap.width));
  const std::uint64_t bytes = (pixels * static_cast<std::uint64_t>(bitmap.bits_per_pixel) + 7) / 8;
  return static_cast<int>(std::min<std::uint64_t>(bytes, row.rowBytes));
}

}  // namespace docscope

namespace {

using docscope::ScanRowState;

// The kit's status callback pumps messages; inside the row callback that
// would hand the scanning library its next notices while it waits for this
// row, so it is set aside while the palette is made.
class StatusCallbackAside {
 public:
  StatusCallbackAside() {
    KitGetStatusCallback(&callback_, &user_);
    KitSetStatusCallback(nullptr, nullptr);
  }
  ~StatusCallbackAside() { KitSetStatusCallback(callback_, user_); }
  StatusCallbackAside(const StatusCallbackAside&) = delete;
  StatusCallbackAside& operator=(const StatusCallbackAside&) = delete;

 private:
  KitStatusCallback callback_ = nullptr;
  void* user_ = nullptr;
};

LONG Report(LONG code) {
  if (CViewrApp* app = ViewrApp()) app->ReportImagingError(code, docscope::kLocationScanRow);
  return code;
}

// The palette of a page: white and black for one bit, a grey ramp for eight.
int CreatePageBitmap(KitBitmap* bitmap, const UpDnRowDesc& row, int rows) {
  RGBQUAD palette[256]{};
  int colors = 0;
  if (row.bits == 1) {
    palette[0] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    palette[1] = RGBQUAD{0, 0, 0, 0};
    colors = 2;
  } else if (row.bits == 8) {
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    colors = 256;
  }
  return KitCreateBitmap(bitmap, static_cast<int>(row.pixels), rows, row.bits, kKitTopDown,
                         colors ? palette : nullptr, colors);
}

// The page's height grows by one step when its rows are full. Its storage
// grows by at least half as much again: the rows received are copied into the
// new storage, and a step at a time a long page would be copied dozens of
// times. The height, and with it the view's scroll range, still moves by the
// step.
int GrowPage(KitBitmap& bitmap, int step) {
  const int height = bitmap.height + step;
  if (height > bitmap.rows_allocated) {
    const int reserve = std::max(height, bitmap.rows_allocated + bitmap.rows_allocated / 2);
    if (int rc = KitGrowRows(&bitmap, reserve); rc != kKitSuccess) return rc;
  }
  return KitSetHeight(&bitmap, height);
}

// The first row of a page: the bitmap of a foot of rows, the view's zoom to
// the row's width, the scan toolbar.
LONG StartPage(ScanRowState& state, const UpDnRowDesc& row, CViewrApp& app) {
  state.m_nRows = 0;
  ScanParameters parameters{};
  if (app.m_hScanClient && static_cast<SHORT>(ScnGetParameter(app.m_hScanClient, &parameters)) == 0)
    app.m_bOcrScan = parameters.ocr;
  const int d = docscope::RowsPerInch(row.pixels);
  if (int rc = CreatePageBitmap(state.m_pBitmap, row, 12 * d); rc != kKitSuccess) return Report(rc);
  state.m_pBitmap->x_resolution = parameters.xResolution;
  state.m_pBitmap->y_resolution = d;
  CViewrView* view = state.m_pView;
  if (CMainFrame* frame = CMainFrame::Get()) {
    CRect client;
    frame->GetClientRect(&client);
    view->SetZoom(static_cast<int>(100LL * (client.Width() - 25) / static_cast<long long>(row.pixels)));
  }
  view->UpdateScrollSizes();
  state.m_nGrowth = d * 5 / 2;
  if (auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame())) child->ShowScanBar(TRUE);
  if (CWnd* main = app.m_pMainWnd) {
    main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
  }
  return kKitSuccess;
}

// Draws row `y` of the page into the view where it falls at the view's zoom.
void PaintRow(ScanRowState& state, int y) {
  CViewrView* view = state.m_pView;
  KitBitmap* bitmap = state.m_pBitmap;
  CDC* dc = view->GetDC();
  if (!dc) return;
  SetMapMode(dc->m_hDC, MM_TEXT);
  if (!state.m_pPalette || state.m_nRows == bitmap->x_resolution) {
    const std::uint32_t mode = KitGetDisplayMode();
    KitSetDisplayMode(mode & ~kKitDisplayFixedPalette);
    delete state.m_pPalette;
    state.m_pPalette = nullptr;
    // The palette of the rows received so far (and this one).
    const int height = bitmap->height;
    KitSetHeight(bitmap, std::min(state.m_nRows + 1, bitmap->rows_allocated));
    HPALETTE made{};
    StatusCallbackAside aside;
    if (KitCreatePaintPalette(dc->m_hDC, bitmap, &made) == kKitSuccess && made) {
      state.m_pPalette = new CPalette;
      state.m_pPalette->Attach(made);
    }
    KitSetHeight(bitmap, height);
    KitSetDisplayMode(mode);
  }
  HPALETTE previous{};
  if (state.m_pPalette) {
    previous = SelectPalette(dc->m_hDC, *state.m_pPalette, TRUE);
    RealizePalette(dc->m_hDC);
  }
  // The view's client area in its scrolled coordinates.
  const CPoint at = view->GetDeviceScrollPosition();
  SetViewportOrgEx(dc->m_hDC, -at.x, -at.y, nullptr);
  RECT client{};
  view->GetClientRect(&client);
  OffsetRect(&client, at.x, at.y);
  const RECT row_clip{0, y, bitmap->width, y + 1};
  const RECT dest = view->m_rectImage;
  KitPaint(dc->m_hDC, bitmap, nullptr, &row_clip, &dest, &client, SRCCOPY);
  if (state.m_pPalette) SelectPalette(dc->m_hDC, previous, TRUE);
  view->ReleaseDC(dc);
}

}  // namespace

extern "C" LONG RowCallBackProc(HWND, void* row_record, DWORD_PTR data) {
  auto* state = reinterpret_cast<ScanRowState*>(data);
  CViewrApp* app = ViewrApp();
  if (!state || !app || !state->m_pView || !state->m_pBitmap) return docscope::kScanCancelCode;
  CViewrView* view = state->m_pView;
  if (view->m_bCancelPressed) return docscope::kScanCancelCode;
  if (view->m_bStopPressed) return docscope::kScanStopCode;
  if (!row_record) return Report(kKitBadArgument);
  const UpDnRowDesc& row = *static_cast<const UpDnRowDesc*>(row_record);
  KitBitmap* bitmap = state->m_pBitmap;
  const bool first = bitmap->height == 0 || !bitmap->allocated;
  if (docscope::CheckScanRow(row, first ? nullptr : bitmap) != kKitSuccess) return Report(kKitBadArgument);
  if (first) {
    if (LONG rc = StartPage(*state, row, *app); rc != kKitSuccess) return rc;
  } else if (state->m_nRows >= bitmap->height) {
    if (int rc = GrowPage(*bitmap, state->m_nGrowth); rc != kKitSuccess) return Report(rc);
    view->UpdateScrollSizes();
  }
  const int y = state->m_nRows;
  int rc = KitLockBitmap(bitmap);
  if (rc == kKitSuccess) rc = KitPutRow(bitmap, row.row, y, docscope::RowBytesToCopy(row, *bitmap));
  KitUnlockBitmap(bitmap);
  if (rc < 0) return Report(rc);
  PaintRow(*state, y);
  ++state->m_nRows;
  return 1;
}
