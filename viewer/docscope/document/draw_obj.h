// The drawing objects of a page and their list. The objects' drawing comes
// with the viewer's editing; until then the base class draws nothing and
// holds the members the annotation exchange reads and writes.
#pragma once

#include "platform/framework/afxwin.h"

class CViewrView;
class CViewrDoc;

class CDrawObj : public CObject {
 public:
  CDrawObj() = default;
  explicit CDrawObj(const CRect& position) : m_position(position) {}
  ~CDrawObj() override = default;
  // In the order of the class's virtual table after the class library's own.
  virtual void Serialize(CArchive&) {}
  virtual int GetHandleCount() { return 8; }
  virtual CPoint GetHandle(int) { return CPoint(0, 0); }
  virtual HCURSOR GetHandleCursor(int) { return HCURSOR(); }
  virtual void SetLineColor(COLORREF, BOOL) {}
  virtual void SetFillColor(COLORREF, BOOL) {}
  virtual void SetBorder(int) {}
  virtual void Draw(CDC*, CViewrView*, BOOL) {}
  virtual void DrawTracker(CDC*, int) {}
  virtual void MoveTo(const CRect&, CViewrView*) {}
  virtual int HitTest(CPoint, CViewrView*, BOOL) { return 0; }
  // Whether the object's (normalised) position meets the rectangle.
  virtual BOOL Intersects(const CRect& rect) {
    CRect mine = m_position;
    mine.NormalizeRect();
    CRect probe = rect;
    probe.NormalizeRect();
    return mine.left < probe.right && probe.left < mine.right && mine.top < probe.bottom && probe.top < mine.bottom;
  }
  virtual void MoveHandleTo(int, CPoint, CViewrView*) {}
  virtual void OnOpen(CViewrView*) {}
  virtual void OnEditProperties(CViewrView*) {}
  virtual BOOL EditText(CViewrView*) { return FALSE; }
  virtual CDrawObj* Clone(CViewrDoc*) { return nullptr; }
  virtual void Remove() { delete this; }
  virtual void ScaleRect(CRect&) {}
  virtual void SetScale(float, float) {}

  // In order. The position is kept as given (a line runs from its top left
  // to its bottom right), in the view's units at the zoom of m_fScale.
  CRect m_position;
  CViewrDoc* m_pDocument = nullptr;  // not owned
  BOOL m_bPen = TRUE;
  LOGPEN m_logpen{PS_INSIDEFRAME, {2, 2}, 0x000000};
  BOOL m_bBrush = TRUE;
  LOGBRUSH m_logbrush{BS_SOLID, 0xC0C0C0, 0};
  int m_nBorder = 0;
  float m_fRenderScale = 1.0f;
  float m_fScale = 1.0f;  // 100 / the zoom of the position's units
  int m_nDisplayType = 0;
};

// A page's objects in drawing order (the list grows by blocks of 10).
class CDrawObjList : public CPtrList {
 public:
  explicit CDrawObjList(int block_size = 10) : CPtrList(block_size) {}
  CDrawObj* GetNextObj(POSITION& pos) const { return static_cast<CDrawObj*>(GetNext(pos)); }
  // Deletes every object and empties the list.
  void RemoveAndDeleteAll() {
    for (POSITION pos = GetHeadPosition(); pos;) GetNextObj(pos)->Remove();
    RemoveAll();
  }
};
