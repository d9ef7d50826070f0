// The Copy To paste's clipboard data, rendered from the picture file.
#include "viewer/docscope/copyto/copyto_data_source.h"

#include <utility>

#include "viewer/docscope/copyto/copyto_picture.h"

namespace docscope {

CCopyToDataSource::CCopyToDataSource(std::string picture_path)
    : m_sPicturePath(std::move(picture_path)), m_hPasteEvent(OpenEvent(EVENT_MODIFY_STATE, FALSE, kPasteEventName)) {
  FORMATETC format{};
  format.cfFormat = CF_DIB;
  format.ptd = nullptr;
  format.dwAspect = DVASPECT_CONTENT;
  format.lindex = -1;
  format.tymed = TYMED_HGLOBAL;
  DelayRenderData(CF_DIB, &format);
}

CCopyToDataSource::~CCopyToDataSource() {
  if (m_hPasteEvent) CloseHandle(m_hPasteEvent);
}

BOOL CCopyToDataSource::OnRenderGlobalData(LPFORMATETC format_etc, HGLOBAL* global) {
  if (!format_etc || !global || format_etc->cfFormat != CF_DIB) return FALSE;
  HGLOBAL dib = ReadPictureDib(m_sPicturePath);
  if (!dib) return FALSE;
  *global = dib;
  if (m_hPasteEvent) SetEvent(m_hPasteEvent);
  return TRUE;
}

}  // namespace docscope
