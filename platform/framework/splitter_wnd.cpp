// The static splitter's grid, its layout and its active pane.
#include "platform/framework/splitter_wnd.h"

#include <algorithm>

#include "platform/framework/afxres.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/view.h"
#include "platform/user/input.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Sizes along one axis: every track but the last at its ideal size while
// room lasts (bars between them), the last one the rest; none below 0.
void LayOut(const int* ideal, int count, int room, int bar, int* sizes) {
  int left = room;
  for (int i = 0; i < count; ++i) {
    if (i == count - 1) {
      sizes[i] = std::max(0, left);
      break;
    }
    sizes[i] = std::clamp(ideal[i], 0, std::max(0, left));
    left -= sizes[i] + bar;
  }
}

}  // namespace

CSplitterWnd::CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
  if (!parent || rows < 1 || cols < 1 || rows > kMaxPanes || cols > kMaxPanes) return FALSE;
  rows_ = rows;
  cols_ = cols;
  RECT client{};
  parent->GetClientRect(&client);
  return CreateWindowAndAttach(0, AfxRegisterWndClass(0), nullptr, style | WS_CHILD, client, parent, id, nullptr)
             ? TRUE
             : FALSE;
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* view_class, SIZE initial,
                              CCreateContext* context) {
  if (!m_hWnd || row < 0 || col < 0 || row >= rows_ || col >= cols_ || !view_class || GetPane(row, col)) return FALSE;
  if (col < cols_ - 1) col_info_[col].ideal = std::max<int>(0, initial.cx);
  if (row < rows_ - 1) row_info_[row].ideal = std::max<int>(0, initial.cy);
  auto* wnd = dynamic_cast<CWnd*>(view_class->CreateObject());
  if (!wnd) return FALSE;
  CCreateContext local;
  if (context) local = *context;
  local.m_pNewViewClass = view_class;
  RECT rect{0, 0, std::max<LONG>(0, initial.cx), std::max<LONG>(0, initial.cy)};
  BOOL made = FALSE;
  if (auto* view = dynamic_cast<CView*>(wnd)) {
    made = view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, rect, this, static_cast<UINT>(IdFromRowCol(row, col)),
                        &local);
  } else {
    made = wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, col)));
  }
  if (!made) {
    delete wnd;
    return FALSE;
  }
  return TRUE;
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int min) {
  if (col < 0 || col >= cols_) return;
  col_info_[col] = Track{std::max(0, ideal), std::max(0, min)};
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int min) {
  if (row < 0 || row >= rows_) return;
  row_info_[row] = Track{std::max(0, ideal), std::max(0, min)};
}

void CSplitterWnd::GetColumnInfo(int col, int& ideal, int& min) const {
  ideal = min = 0;
  if (col < 0 || col >= cols_) return;
  ideal = col_info_[col].ideal;
  min = col_info_[col].min;
}

void CSplitterWnd::GetRowInfo(int row, int& ideal, int& min) const {
  ideal = min = 0;
  if (row < 0 || row >= rows_) return;
  ideal = row_info_[row].ideal;
  min = row_info_[row].min;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const {
  return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (!m_hWnd || row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
  HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
  return pane ? CWnd::FromHandlePermanent(pane) : nullptr;
}

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT client{};
  GetClientRect(&client);
  int widths[kMaxPanes] = {}, heights[kMaxPanes] = {}, ideal_w[kMaxPanes] = {}, ideal_h[kMaxPanes] = {};
  for (int c = 0; c < cols_; ++c) ideal_w[c] = col_info_[c].ideal;
  for (int r = 0; r < rows_; ++r) ideal_h[r] = row_info_[r].ideal;
  LayOut(ideal_w, cols_, client.right, kSplitterBar, widths);
  LayOut(ideal_h, rows_, client.bottom, kSplitterBar, heights);
  int y = 0;
  for (int r = 0; r < rows_; ++r) {
    int x = 0;
    for (int c = 0; c < cols_; ++c) {
      if (CWnd* pane = GetPane(r, c)) ::SetWindowPos(pane->m_hWnd, HWND(), x, y, widths[c], heights[r],
                                                     SWP_NOZORDER | SWP_NOACTIVATE);
      x += widths[c] + kSplitterBar;
    }
    y += heights[r] + kSplitterBar;
  }
  Invalidate(TRUE);
}

CFrameWnd* CSplitterWnd::ParentFrame() const {
  for (HWND w = ::GetParent(m_hWnd); w; w = ::GetParent(w))
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(w))) return frame;
  return nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* wnd) {
  CWnd* pane = wnd ? wnd : GetPane(row, col);
  if (!pane) return;
  if (auto* view = DYNAMIC_DOWNCAST(CView, pane)) {
    if (CFrameWnd* frame = ParentFrame()) frame->SetActiveView(view, TRUE);
  }
  ::SetFocus(pane->m_hWnd);
}

CWnd* CSplitterWnd::GetActivePane(int* row, int* col) {
  CFrameWnd* frame = ParentFrame();
  CView* active = frame ? frame->GetActiveView() : nullptr;
  for (int r = 0; r < rows_ && active; ++r)
    for (int c = 0; c < cols_; ++c)
      if (GetPane(r, c) == active) {
        if (row) *row = r;
        if (col) *col = c;
        return active;
      }
  return nullptr;
}

void CSplitterWnd::OnSize(UINT, int, int) { RecalcLayout(); }

// The bars between the panes in the face colour.
BOOL CSplitterWnd::OnEraseBkgnd(CDC* dc) {
  RECT r{};
  GetClientRect(&r);
  FillRect(dc->m_hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  return TRUE;
}

void CSplitterWnd::OnPaint() { CPaintDC dc(this); }
