// The drawing tools: the mouse in the image view turned into drawing
// objects, and the objects selected, moved and resized. One tool per kind
// (1 selection, 2 line, 3 rectangle, 5 highlight, 6 picture, 7 text,
// 8 sticky note, 9 cover field, 10 polygon; no kind 4), all in one list made
// at program start. The view hands its left button and mouse moves to the
// tool of the current kind while it is active. Key flags are the mouse
// message's (MK_LBUTTON, MK_SHIFT, MK_CONTROL); points are client points.
#pragma once

#include "platform/framework/afxwin.h"

class CViewrView;
class CDrawPoly;

class CDrawTool {
 public:
  explicit CDrawTool(int kind);
  virtual ~CDrawTool();
  CDrawTool(const CDrawTool&) = delete;
  CDrawTool& operator=(const CDrawTool&) = delete;

  virtual void OnLButtonDown(CViewrView* view, UINT flags, const CPoint& point);
  virtual void OnLButtonDblClk(CViewrView* view, UINT flags, const CPoint& point);
  virtual void OnLButtonUp(CViewrView* view, UINT flags, const CPoint& point);
  virtual void OnMouseMove(CViewrView* view, UINT flags, const CPoint& point);
  virtual void OnEditProperties(CViewrView* view);
  virtual void OnEditText(CViewrView* view);
  virtual void OnCancel();

  // The first tool of that kind, or none.
  static CDrawTool* FindByKind(int kind);

  int m_nKind;
  CDrawPoly* m_pDrawObj = nullptr;  // the polygon tool's polygon in progress
};

namespace docscope::drawobj {
// The tools' drag state, for tests and the view: 0 none, 1 area, 2 move, 3 size.
int SelectionMode();
}  // namespace docscope::drawobj
