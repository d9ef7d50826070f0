/*
 * Sets up the picture and text objects drawn on a page and loads a picture object's file. A
 * picture starts out marked as not loaded and returns to that mark whenever LoadImage fails.
 */
#include "viewer/docscope/document/draw_shapes.h"

#include <cstdlib>

CDrawBitmap::CDrawBitmap(const CRect& position) : CDrawRect(position) {
  m_logbrush.lbColor = 0xFFFFFF;
  KitInitBitmap(&m_bitmap);
  m_bitmap.width = m_bitmap.bits_per_pixel = kKitNotLoaded;
}

CDrawBitmap::~CDrawBitmap() {
  KitFreeBitmap(&m_bitmap);
  // The handle is deleted only for an object that has a file path; without a path it is left
  // alone.
  if (m_hBitmap && !m_strPath.empty()) DeleteObject(m_hBitmap);
}

BOOL CDrawBitmap::LoadImage() {
  KitFreeBitmap(&m_bitmap);
  KitInitBitmap(&m_bitmap);
  KitLoadOptions first{sizeof(KitLoadOptions), 1};
  KitLoadOptions kept{sizeof(KitLoadOptions), 1};
  // The load options are shared kit state, so the current ones are kept and put back before the
  // result is looked at, on success and failure alike.
  KitGetLoadOptions(&kept);
  KitSetLoadOptions(&first);
  const int rc = m_strPath.empty() ? kKitFileNotFound : KitLoadFile(m_strPath.c_str(), &m_bitmap, 0);
  KitSetLoadOptions(&kept);
  if (rc == kKitSuccess) return TRUE;
  m_bitmap.width = m_bitmap.bits_per_pixel = kKitNotLoaded;
  return FALSE;
}

CDrawText::CDrawText(const CRect& position, float scale) : CDrawRect(position) {
  m_fRenderScale = scale;
  m_bBrush = TRUE;
}

int CDrawText::GetPointSize() const { return std::atoi(m_strSize.c_str()); }

void CDrawText::SetText(const std::string& text, int lines) {
  m_strText = text;
  m_nLines = lines;
}

CDrawCVField::CDrawCVField(const CRect& position, float scale) : CDrawText(position, scale) {
  m_logbrush.lbColor = 0xC0C0C0;
}
