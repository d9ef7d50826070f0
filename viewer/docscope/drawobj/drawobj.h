// The drawing objects that lie over a page in the viewer: lines, rectangles
// and highlighter boxes (CDrawRect), pictures (CDrawBitmap), free text and
// sticky notes (CDrawText), cover-page field placeholders (CDrawCVField) and
// polygons (CDrawPoly), and a page's list of them (CDrawObjList).
//
// Coordinates are the view's document coordinates at the zoom the object's
// coordinate scale (100 / zoom) records; a position is kept as given, so a
// line runs from (left, top) to (right, bottom). Geometry and scaling are in
// drawobj_geometry.cpp, text lines in drawobj_text.cpp, the archive form in
// drawobj_archive.cpp, drawing in drawobj_draw.cpp, pictures in
// drawobj_picture.cpp and the property dialogs in drawobj_edit.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/framework/archive.h"
#include "platform/imagekit/imagekit.h"

class CViewrView;
class CViewrDoc;

// Annotation drawing types a CDrawRect draws; others are kept, never drawn or hit.
inline constexpr int kDrawLine = 17;
inline constexpr int kDrawHighlight = 19;
inline constexpr int kDrawRectangle = 20;
// Annotation text types: 1 to 13 cover fields, 14 free text, 15 sticky note.
inline constexpr int kTextFree = 14;
inline constexpr int kTextSticky = 15;

// Thrown by Serialize when an archive ends before the object does; the
// reader catches it and keeps no object.
struct CArchiveTruncated {};

class CDrawObj : public CObject {
  DECLARE_DYNCREATE(CDrawObj)
 public:
  CDrawObj() = default;
  explicit CDrawObj(const CRect& position) : m_position(position) {}
  ~CDrawObj() override = default;

  // In the order of the class's virtual table after the class library's own.
  virtual void Serialize(CArchive& ar);
  virtual int GetHandleCount();
  virtual CPoint GetHandle(int n);
  virtual HCURSOR GetHandleCursor(int n);
  virtual void SetLineColor(COLORREF color, BOOL update);
  virtual void SetFillColor(COLORREF color, BOOL update);
  virtual void SetBorder(int border);
  virtual void Draw(CDC*, CViewrView*, BOOL) {}
  virtual void DrawTracker(CDC* dc, int state);
  virtual void MoveTo(const CRect& position, CViewrView* view);
  virtual int HitTest(CPoint point, CViewrView* view, BOOL selected);
  virtual BOOL Intersects(const CRect& rect);
  virtual void MoveHandleTo(int n, CPoint point, CViewrView* view);
  virtual void OnOpen(CViewrView* view) { OnEditProperties(view); }
  virtual void OnEditProperties(CViewrView* view);
  virtual BOOL EditText(CViewrView*) { return FALSE; }
  virtual CDrawObj* Clone(CViewrDoc* doc);
  virtual void Remove() { delete this; }
  virtual void ScaleRect(CRect& rect);
  virtual void SetScale(float new_scale, float old_scale);

  // Asks every view of the document to repaint the object (hint 32).
  void Invalidate();
  void SetLineWidth(int width) { m_logpen.lopnWidth = {width, width}; }

  // In order. The position is kept as given, in the view's units at the zoom of m_fScale.
  CRect m_position;
  CViewrDoc* m_pDocument = nullptr;  // not owned
  BOOL m_bPen = TRUE;
  LOGPEN m_logpen{PS_INSIDEFRAME, {2, 2}, 0x000000};
  BOOL m_bBrush = TRUE;
  LOGBRUSH m_logbrush{BS_SOLID, 0xC0C0C0, 0};
  int m_nBorder = 0;  // 0 none, 1 thin, 2 thick
  float m_fRenderScale = 1.0f;
  float m_fScale = 1.0f;  // 100 / the zoom of the position's units
  int m_nDisplayType = 0;

 protected:
  // The handle's hit area in document coordinates (6 x 6 client pixels).
  CRect HandleArea(int n, CViewrView* view);
  // Copies pen and brush into a fresh clone.
  void CopyLookTo(CDrawObj* clone) const;
  // Marks the document modified.
  void Modified();
  // Repaints the object through the view when one is given, else every view.
  void InvalidateIn(CViewrView* view);
};

class CDrawRect : public CDrawObj {
  DECLARE_DYNCREATE(CDrawRect)
 public:
  CDrawRect() = default;
  explicit CDrawRect(const CRect& position) : CDrawObj(position) {
    m_nBorder = 1;
    m_bBrush = FALSE;
  }
  void Serialize(CArchive& ar) override;
  int GetHandleCount() override;
  CPoint GetHandle(int n) override;
  HCURSOR GetHandleCursor(int n) override;
  void SetBorder(int border) override;
  void Draw(CDC* dc, CViewrView* view, BOOL into_image) override;
  BOOL Intersects(const CRect& rect) override;
  void MoveHandleTo(int n, CPoint point, CViewrView* view) override;
  void OnEditProperties(CViewrView* view) override;
  CDrawObj* Clone(CViewrDoc* doc) override;
  // The rectangle in the printer's pixels: image pixels, then printer over image resolution.
  void ConvertToPrinter(CDC* dc, CViewrView* view, CRect& rect);
  BOOL IsLine() const { return m_nShape == kDrawLine; }

  int m_nShape = kDrawRectangle;  // the annotation drawing type: 17 line, 19 highlight, 20 rectangle
  CPoint m_roundness{16, 16};     // carried in the archive form only

 protected:
  // Gives a new clone this object's pen, brush, kind and corner, and adds it to `doc` when given.
  CDrawObj* FinishClone(CDrawRect* clone, CViewrDoc* doc) const;
};

class CDrawBitmap : public CDrawRect {
  DECLARE_DYNCREATE(CDrawBitmap)
 public:
  CDrawBitmap() : CDrawBitmap(CRect()) {}
  explicit CDrawBitmap(const CRect& position);
  ~CDrawBitmap() override;
  void Serialize(CArchive& ar) override;
  void Draw(CDC* dc, CViewrView* view, BOOL into_image) override;
  void OnEditProperties(CViewrView* view) override;
  // Loads m_strPath into the kit record and makes the display bitmap; FALSE
  // (the record marked not loaded, no display bitmap) when it cannot.
  BOOL LoadImage();
  // A floating paste only: merges it into the page (the view deletes the object).
  void DropIntoImage(CViewrView* view);
  BOOL SetBitmap(HBITMAP bitmap) {
    m_hBitmap = bitmap;
    return TRUE;
  }
  BOOL IsLoaded() const { return m_bitmap.width != kKitNotLoaded && m_bitmap.allocated; }

  std::string m_strPath;  // empty for a pasted picture
  HBITMAP m_hBitmap{};    // owned when m_strPath is not empty; a paste's is the view's
  BOOL m_bAwaitingFile = FALSE;
  KitBitmap m_bitmap{};
  BOOL m_bSameDepthAsPage = FALSE;
};

class CDrawText : public CDrawRect {
  DECLARE_DYNCREATE(CDrawText)
 public:
  CDrawText() : CDrawText(CRect(), 1.0f) {}
  CDrawText(const CRect& position, float scale);
  ~CDrawText() override;
  void Serialize(CArchive& ar) override;
  void Draw(CDC* dc, CViewrView* view, BOOL into_image) override;
  void OnEditProperties(CViewrView* view) override;
  BOOL EditText(CViewrView* view) override;
  CDrawObj* Clone(CViewrDoc* doc) override;
  void SetScale(float new_scale, float old_scale) override;
  int GetPointSize() const;
  // Copies the text and splits it into `lines` NUL-ended lines (Return
  // between them); missing lines are empty.
  void SetText(const std::string& text, int lines);
  void SetFont(const std::string& face, int points, CViewrView* view);
  // Line k of the split text ("" past the lines the text holds).
  const char* Line(int k) const;
  int LineOffsetCount() const { return static_cast<int>(m_lineOffsets.size()); }
  int TextCapacity() const { return static_cast<int>(m_textBuffer.size()); }
  void DeleteFont();

  std::vector<char> m_textBuffer = std::vector<char>(256, '\0');
  std::vector<std::uint32_t> m_lineOffsets = std::vector<std::uint32_t>(20, 0);
  int m_nTextKind = kTextFree;  // 14 free text, 15 sticky note, 1 to 13 cover fields
  int m_nLines = 1;
  int m_nLineHeight = 0;
  std::string m_strText;  // lines separated by carriage return and line feed
  std::string m_strFace = "Arial";
  std::string m_strSize = "18";  // the point size as text
  int m_nDisplaySize = 28;
  BOOL m_bBold = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bItalic = FALSE;
  HFONT m_hFont{};  // owned; made on first drawing

 protected:
  // The display size and line height from the size text at `scale`.
  void ComputeDisplaySize(float scale);
  // Offsets of the split lines in use (bounded by the buffer).
  int m_nSplitLines = 0;
};

class CDrawCVField : public CDrawText {
  DECLARE_DYNCREATE(CDrawCVField)
 public:
  CDrawCVField() : CDrawCVField(CRect(), 1.0f) {}
  CDrawCVField(const CRect& position, float scale);
  void Serialize(CArchive& ar) override;
  void Draw(CDC* dc, CViewrView* view, BOOL into_image) override;
  void OnEditProperties(CViewrView* view) override;
  CDrawObj* Clone(CViewrDoc* doc) override;
  void LoadLabel();
  std::string m_strLabel;  // loaded on first drawing
};

class CDrawPoly : public CDrawObj {
  DECLARE_DYNCREATE(CDrawPoly)
 public:
  CDrawPoly() : CDrawPoly(CRect()) {}
  explicit CDrawPoly(const CRect& position) : CDrawObj(position) { m_bBrush = FALSE; }
  void Serialize(CArchive& ar) override;
  int GetHandleCount() override { return m_nPoints; }
  CPoint GetHandle(int n) override;
  HCURSOR GetHandleCursor(int n) override;
  void Draw(CDC* dc, CViewrView* view, BOOL into_image) override;
  void MoveTo(const CRect& position, CViewrView* view) override;
  BOOL Intersects(const CRect& rect) override;
  void MoveHandleTo(int n, CPoint point, CViewrView* view) override;
  CDrawObj* Clone(CViewrDoc* doc) override;
  // The points rescale with the position, so a polygon keeps its place at a new zoom.
  void SetScale(float new_scale, float old_scale) override;
  void AddPoint(CPoint point, CViewrView* view);
  BOOL RecalcBounds(CViewrView* view);
  // Drops the last point (the polygon tool's moving one).
  void DropLastPoint() {
    if (m_nPoints > 0) --m_nPoints;
  }

  int m_nPoints = 0;
  int m_nAllocPoints = 0;
  std::vector<POINT> m_points;  // m_nAllocPoints long
};

// A page's objects in drawing order (the list grows by blocks of 10). The
// list owns its objects; the document deletes them.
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
