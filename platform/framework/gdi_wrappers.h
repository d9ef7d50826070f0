// Thin framework wrappers of drawing handles: CDC over an HDC and the GDI
// object classes, owning their handle unless attached from outside.
#pragma once

#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"
#include "platform/gdi/gdi.h"

class FRAMEWORK_API CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  CDC() = default;
  explicit CDC(HDC hdc) : m_hDC(hdc) {}
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT
  HDC m_hDC;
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
