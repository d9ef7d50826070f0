// The drawing objects the annotation exchange makes and reads: rectangles,
// lines and highlights, pictures, free text and sticky notes, cover-page
// fields. Their drawing, hit testing and editing come with the viewer's
// editing; here they hold what an annotation carries.
#pragma once

#include <string>

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/document/draw_obj.h"

class CDrawRect : public CDrawObj {
 public:
  CDrawRect() = default;
  explicit CDrawRect(const CRect& position) : CDrawObj(position) {
    m_nBorder = 1;
    m_bBrush = FALSE;
  }
  int m_nShape = 20;  // the annotation drawing type: 17 line, 19 highlight, 20 rectangle
  CPoint m_roundness{16, 16};
};

class CDrawBitmap : public CDrawRect {
 public:
  explicit CDrawBitmap(const CRect& position);
  ~CDrawBitmap() override;
  // Loads the picture from m_strPath; FALSE (the record marked not loaded) when it cannot be read.
  BOOL LoadImage();
  std::string m_strPath;  // empty for a pasted picture
  HBITMAP m_hBitmap{};
  BOOL m_bAwaitingFile = FALSE;
  KitBitmap m_bitmap{};
  BOOL m_bSameDepthAsPage = FALSE;
};

class CDrawText : public CDrawRect {
 public:
  CDrawText(const CRect& position, float scale);
  int GetPointSize() const;
  void SetText(const std::string& text, int lines);
  int m_nTextKind = 14;  // the annotation text type: 14 free text, 15 sticky note, 1 to 13 cover fields
  int m_nLines = 1;
  std::string m_strText;  // lines separated by carriage return and line feed
  std::string m_strFace = "Arial";
  std::string m_strSize = "18";  // the point size as text
  BOOL m_bBold = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bItalic = FALSE;
  BOOL m_bFilled = TRUE;
};

class CDrawCVField : public CDrawText {
 public:
  CDrawCVField(const CRect& position, float scale);
};
