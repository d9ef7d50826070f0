// How the Cover Page Data dialog looks: the selected template's preview,
// centred in its control.
#include "annotate/markup/cover_page_data_dlg.h"

namespace markup {

LRESULT CCoverPageDataDlg::OnDrawItem(WPARAM id, LPARAM item) {
  if (id != kPreviewControl || item == 0) return FALSE;
  DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(item));
  return TRUE;
}

void CCoverPageDataDlg::DrawPreview(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  const RECT& box = item.rcItem;
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  CoverTemplateEntry* entry = Selected();
  if (entry == nullptr || !entry->preview) return;
  BITMAP picture{};
  GetObject(entry->preview, sizeof picture, &picture);
  // The picture's pixels in the control's logical units.
  POINT size{picture.bmWidth, picture.bmHeight};
  DPtoLP(dc, &size, 1);
  const int x = box.left + (box.right - box.left - size.x) / 2;
  const int y = box.top + (box.bottom - box.top - size.y) / 2;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, entry->preview);
  StretchBlt(dc, x, y, size.x, size.y, source, 0, 0, picture.bmWidth, picture.bmHeight, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace markup
