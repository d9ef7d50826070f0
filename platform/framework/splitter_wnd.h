// CSplitterWnd: a static splitter, a window divided into a fixed grid of
// panes (rows and columns given at creation), each pane a view or a nested
// splitter made in it. Columns and rows take their ideal sizes from the
// first on, the last takes what is left; the panes are separated by a bar
// of kSplitterBar pixels that cannot be dragged. There are no dynamic
// splitters and no scroll bars shared between panes.
#pragma once

#include "platform/framework/afxres.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/wnd.h"

class CFrameWnd;
struct CCreateContext;

class FRAMEWORK_API CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
 public:
  static constexpr int kMaxPanes = 16;
  static constexpr int kSplitterBar = 4;

  CSplitterWnd();
  // The grid window in `parent` (a frame, or a pane of another splitter by
  // that pane's ID). The panes are made after it with CreateView.
  BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                    UINT id = AFX_IDW_PANE_FIRST);
  // A view of `view_class` in the pane, attached to the context's document.
  BOOL CreateView(int row, int col, const CRuntimeClass* view_class, SIZE initial, CCreateContext* context);

  int GetRowCount() const { return rows_; }
  int GetColumnCount() const { return cols_; }
  // An ideal size below 0 counts as 0.
  void SetColumnInfo(int col, int ideal, int min);
  void SetRowInfo(int row, int ideal, int min);
  void GetColumnInfo(int col, int& ideal, int& min) const;
  void GetRowInfo(int row, int& ideal, int& min) const;
  // Places the panes in the window's client area.
  virtual void RecalcLayout();

  // The pane's ID in this window: AFX_IDW_PANE_FIRST + row * 16 + col.
  int IdFromRowCol(int row, int col) const;
  CWnd* GetPane(int row, int col) const;
  // Makes the pane (a view) its frame's active view and gives it the focus.
  void SetActivePane(int row, int col, CWnd* wnd = nullptr);
  // The frame's active view when it is a pane of this window, with its place.
  CWnd* GetActivePane(int* row = nullptr, int* col = nullptr);

 protected:
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void PostNcDestroy() override {}
  CFrameWnd* ParentFrame() const;

  struct Track {
    int ideal = 0;
    int min = 0;
  };
  int rows_ = 0, cols_ = 0;
  Track row_info_[kMaxPanes];
  Track col_info_[kMaxPanes];
  DECLARE_MESSAGE_MAP()
};
