// Thin framework wrappers of drawing handles: CDC over an HDC and the GDI
// object classes, owning their handle unless attached from outside.
#pragma once

#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"

class FRAMEWORK_API CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  CDC() = default;
  explicit CDC(HDC hdc) : m_hDC(hdc) {}
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT
  // A DC the caller made and deletes itself: attached for drawing, then let go.
  BOOL Attach(HDC hdc) {
    m_hDC = hdc;
    return hdc != nullptr;
  }
  HDC Detach() {
    HDC hdc = m_hDC;
    m_hDC = nullptr;
    return hdc;
  }
  BOOL IsPrinting() const { return m_bPrinting; }
  HDC m_hDC;
  BOOL m_bPrinting = FALSE;
};

class FRAMEWORK_API CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  HGDIOBJ m_hObject;
};

class FRAMEWORK_API CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
 public:
  BOOL CreatePalette(const LOGPALETTE* palette);
  BOOL CreateHalftonePalette(CDC* dc);
  operator HPALETTE() const { return HandleCast<HPALETTE>(m_hObject); }  // NOLINT
  int GetEntryCount() const;
};

class FRAMEWORK_API CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  operator HBITMAP() const { return HandleCast<HBITMAP>(m_hObject); }  // NOLINT
};

class FRAMEWORK_API CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  operator HBRUSH() const { return HandleCast<HBRUSH>(m_hObject); }  // NOLINT
};

class CWnd;

// The DC of a WM_PAINT: BeginPaint when made, EndPaint when destroyed.
class FRAMEWORK_API CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 private:
  HWND hwnd_;
};

// A window's client-area DC for the object's life.
class FRAMEWORK_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND hwnd_;
};

class FRAMEWORK_API CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  BOOL CreateFontIndirect(const LOGFONTA* font);
  BOOL CreatePointFont(int tenths_of_a_point, LPCSTR face, CDC* dc = nullptr);
  operator HFONT() const { return HandleCast<HFONT>(m_hObject); }  // NOLINT
};
