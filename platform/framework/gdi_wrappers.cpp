/*
 * Each creation call passes its new GDI handle to Attach, so a failed call, which yields null,
 * comes back as FALSE. The base class holds the handle until Detach gives it up or DeleteObject,
 * which the destructor also calls, frees it. The two window DCs instead take their DC in the
 * constructor and give it back in the destructor, using the window handle they kept.
 */
#include "platform/framework/gdi_wrappers.h"

#include <cstring>

#include "platform/framework/wnd.h"

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// A null handle is refused and leaves the one already held in place.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach clears the member first, so a second call or the destructor finds nothing left to free.
  return ::DeleteObject(Detach());
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }

BOOL CPalette::CreateHalftonePalette(CDC* dc) { return Attach(::CreateHalftonePalette(dc ? dc->m_hDC : HDC{})); }

int CPalette::GetEntryCount() const {
  WORD count = 0;
  if (!m_hObject || ::GetObject(m_hObject, sizeof(count), &count) == 0) return 0;
  return count;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }

CPaintDC::CPaintDC(CWnd* wnd) : hwnd_(wnd->m_hWnd) { m_hDC = BeginPaint(hwnd_, &m_ps); }
CPaintDC::~CPaintDC() { EndPaint(hwnd_, &m_ps); }

CClientDC::CClientDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : HWND{}) { m_hDC = GetDC(hwnd_); }
CClientDC::~CClientDC() { ReleaseDC(hwnd_, m_hDC); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) { return Attach(::CreateFontIndirectA(font)); }

BOOL CFont::CreatePointFont(int tenths, LPCSTR face, CDC*) {
  // Starts zeroed, so a face name cut to LF_FACESIZE - 1 characters stays terminated. For 95
  // tenths the height is (9120 + 360) / 720 = 13, stored as -13; the 360 rounds to the nearest
  // pixel.
  LOGFONTA lf{};
  // Points to pixels at 96 per inch, as a negative (em) height.
  lf.lfHeight = -((tenths * 96 + 360) / 720);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}
