/*
 * Draws a button in layers: background, border, bitmap, caption and focus rectangle, in that
 * order. The constructor or SetUpBitmapButton fixes the bitmap size that DrawItem uses for its
 * layout, while resource bitmaps themselves are loaded and freed on each draw. ActivePalette picks
 * the palette for both drawing and the palette messages, which go to the base class when there is
 * none. Caption changes pass through CheckMultiline, whose result decides whether DrawItem wraps
 * the text.
 */
#include "uikit/widgetlib/bitmap_palette_button.h"

#include <cstring>

#include "uikit/widgetlib/dib_palette.h"

using widgetlib::DrawMaskedBitmap;
using widgetlib::LoadBitmapPalette;
using widgetlib::LoadBitmapResource;
using widgetlib::LoadScreenBitmapResource;

namespace {

void FillWith(HDC dc, const RECT& r, int system_color) { FillRect(dc, &r, GetSysColorBrush(system_color)); }

// A one-pixel frame: top and left in one colour, bottom and right in another.
void Frame(HDC dc, const RECT& r, int top_left, int bottom_right) {
  FillWith(dc, RECT{r.left, r.top, r.right, r.top + 1}, top_left);
  FillWith(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, top_left);
  // These two strips come after the top and left ones, so their colour takes the shared
  // bottom-left and top-right corner pixels.
  FillWith(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
  FillWith(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottom_right);
}

// A null or unreadable bitmap counts as 0 by 0, so callers need no check of their own.
SIZE SizeOf(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObject(bitmap, sizeof(bm), &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

}  // namespace

BEGIN_MESSAGE_MAP(CBitmapPaletteButton, CButton)
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CBitmapPaletteButton::CBitmapPaletteButton(HMODULE module, UINT normal_id, UINT normal_mask_id, UINT pressed_id,
                                           UINT pressed_mask_id, UINT disabled_id, UINT disabled_mask_id, DWORD style)
    : m_hModule(module),
      m_nNormalID(normal_id),
      m_nNormalMaskID(normal_mask_id),
      m_nPressedID(pressed_id),
      m_nPressedMaskID(pressed_mask_id),
      m_nDisabledID(disabled_id),
      m_nDisabledMaskID(disabled_mask_id),
      m_dwStyle(style) {
  if (normal_id) {
    // The bitmap is loaded here for its size and palette and deleted at once; the palette stays
    // with the button until the destructor, SetImagePalette or a system colour change deletes it.
    HBITMAP bitmap = LoadScreenBitmapResource(module, normal_id, &m_hPalette, TRUE);
    SIZE size = SizeOf(bitmap);
    m_nBitmapWidth = size.cx;
    m_nBitmapHeight = size.cy;
    if (bitmap) DeleteObject(bitmap);
  }
}

CBitmapPaletteButton::~CBitmapPaletteButton() {
  if (m_hPalette) DeleteObject(m_hPalette);
}

WNDPROC* CBitmapPaletteButton::GetSuperWndProcAddr() { return CButton::GetSuperWndProcAddr(); }

BOOL CBitmapPaletteButton::SubclassDlgItem(UINT id, CWnd* parent) {
  BOOL ok = CButton::SubclassDlgItem(id, parent);
  if (ok) {
    // The caption was set before this object took over the window, so no WM_SETTEXT reached
    // OnSetText for it and it is measured here.
    CString text;
    GetWindowText(text);
    CheckMultiline(text);
  }
  return ok;
}

void CBitmapPaletteButton::SetUpBitmapButton(HBITMAP bitmap, CPalette* palette) {
  m_hModule = nullptr;
  // With the ids at zero DrawItem can draw only m_hBitmap, and a null bitmap leaves just the
  // caption.
  m_nNormalID = m_nNormalMaskID = m_nPressedID = m_nPressedMaskID = m_nDisabledID = m_nDisabledMaskID = 0;
  m_nBitmapWidth = m_nBitmapHeight = 0;
  m_hBitmap = nullptr;
  if (bitmap) {
    m_hBitmap = bitmap;
    m_pImagePalette = palette;
    SIZE size = SizeOf(bitmap);
    m_nBitmapWidth = size.cx;
    m_nBitmapHeight = size.cy;
  }
}

// The button's own palette is deleted first, so a null argument leaves it with no palette at all.
// From then on OnSysColorChange has nothing to reload.
void CBitmapPaletteButton::SetImagePalette(CPalette* palette) {
  if (m_hPalette) DeleteObject(m_hPalette);
  m_hPalette = nullptr;
  m_pImagePalette = palette;
}

// BPB_NOPALETTE wins over everything, then a borrowed palette that has a live handle, then the
// button's own.
HPALETTE CBitmapPaletteButton::ActivePalette() const {
  if (m_dwStyle & BPB_NOPALETTE) return nullptr;
  if (m_pImagePalette && m_pImagePalette->m_hObject) return *m_pImagePalette;
  return m_hPalette;
}

void CBitmapPaletteButton::CheckMultiline(LPCSTR text) {
  m_bMultiline = FALSE;
  if (!text || !m_hWnd) return;
  // A line break settles the matter without measuring.
  if (std::strchr(text, '\n')) {
    m_bMultiline = TRUE;
    return;
  }
  CRect client;
  GetClientRect(&client);
  HDC dc = ::GetDC(m_hWnd);
  CRect measured(0, 0, client.Width(), 0);
  // DT_CALCRECT without DT_WORDBREAK widens the rectangle to the full length of the line. A
  // 95-pixel caption in an 80-pixel client area therefore counts as multiline.
  DrawText(dc, text, -1, &measured, DT_CALCRECT);
  ::ReleaseDC(m_hWnd, dc);
  m_bMultiline = measured.Width() > client.Width();
}

void CBitmapPaletteButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  HDC dc = draw->hDC;
  CRect item(draw->rcItem);
  bool pressed = (draw->itemState & ODS_SELECTED) != 0;
  bool disabled = (draw->itemState & ODS_DISABLED) != 0;
  // A pressed button moves its bitmap and caption one pixel right and down; the border and focus
  // rectangle stay put.
  int shift = pressed ? 1 : 0;

  if (!(m_dwStyle & (BPB_STRETCH | BPB_NOFILLBKGND))) FillWith(dc, item, COLOR_BTNFACE);
  if (!(m_dwStyle & BPB_NO3DBORDER)) {
    CRect inner(item);
    inner.DeflateRect(1, 1);
    if (pressed) {
      Frame(dc, item, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT);
      Frame(dc, inner, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    } else {
      Frame(dc, item, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
      Frame(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
  }

  CString caption;
  GetWindowText(caption);
  int left_margin = 0;
  if (m_nNormalID || m_hBitmap) {
    CRect target;
    if (m_dwStyle & BPB_STRETCH) {
      target = item;
      if (!(m_dwStyle & BPB_NO3DBORDER)) target.DeflateRect(2, 2);
      target.OffsetRect(shift, shift);
    } else {
      // The vertical gap doubles as the left margin when there is a caption. A 20x20 bitmap in a
      // 100x30 item has a margin of 5: with a caption it starts at x 5 and the text at 25, without
      // one it is centred at x 40.
      int margin = (item.Height() - m_nBitmapHeight) / 2;
      int x = caption.IsEmpty() ? item.left + (item.Width() - m_nBitmapWidth) / 2 : item.left + margin;
      left_margin = caption.IsEmpty() ? 0 : margin;
      target = CRect(x + shift, item.top + margin + shift, x + shift + m_nBitmapWidth,
                     item.top + margin + shift + m_nBitmapHeight);
    }
    HDC mem = CreateCompatibleDC(dc);
    HPALETTE palette = ActivePalette();
    HPALETTE old_item_palette = nullptr, old_mem_palette = nullptr;
    if (palette) {
      // Both contexts get the same palette before the bitmaps are loaded, since the loads are
      // given this context.
      old_item_palette = SelectPalette(dc, palette, TRUE);
      RealizePalette(dc);
      old_mem_palette = SelectPalette(mem, palette, TRUE);
      RealizePalette(mem);
    }
    HBITMAP image = m_hBitmap, mask = nullptr;
    bool loaded = false;
    if (!image) {
      // A state's bitmap and mask each fall back to the normal ones.
      UINT id = m_nNormalID, mask_id = m_nNormalMaskID;
      if (disabled && m_nDisabledID) {
        id = m_nDisabledID;
        if (m_nDisabledMaskID) mask_id = m_nDisabledMaskID;
      } else if (pressed && m_nPressedID) {
        id = m_nPressedID;
        if (m_nPressedMaskID) mask_id = m_nPressedMaskID;
      }
      image = LoadBitmapResource(m_hModule, id, dc, nullptr, FALSE);
      if (mask_id) mask = LoadBitmapResource(m_hModule, mask_id, dc, nullptr, FALSE);
      // Marks the handles as made here, so they are deleted below while a borrowed m_hBitmap is
      // left alone.
      loaded = true;
    }
    if (image) {
      SIZE source = SizeOf(image);
      if (mask) {
        DrawMaskedBitmap(dc, target, image, mask, source);
      } else {
        HGDIOBJ old = SelectObject(mem, image);
        StretchBlt(dc, target.left, target.top, target.Width(), target.Height(), mem, 0, 0, source.cx, source.cy,
                   SRCCOPY);
        // GDI does not delete a bitmap that is still selected into a context, so it is taken out
        // before the DeleteObject below.
        SelectObject(mem, old);
      }
    }
    if (loaded) {
      if (image) DeleteObject(image);
      if (mask) DeleteObject(mask);
    }
    if (old_mem_palette) SelectPalette(mem, old_mem_palette, TRUE);
    // The context belongs to the caller and must get its old palette back.
    if (old_item_palette) SelectPalette(dc, old_item_palette, TRUE);
    DeleteDC(mem);
  }

  if (!caption.IsEmpty()) {
    CRect text(item);
    text.DeflateRect(4, 4);
    // The caption already starts 4 pixels in. Only a bitmap and margin that reach 5 pixels or more
    // push it further, so a button without a bitmap keeps the 4.
    if (m_nBitmapWidth + left_margin >= 5) text.left = item.left + m_nBitmapWidth + left_margin;
    text.OffsetRect(shift, shift);
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top of its
    // rectangle.
    UINT format = DT_CENTER | (m_bMultiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    DrawText(dc, caption, -1, &text, format);
  }

  if (!(m_dwStyle & BPB_NOFOCUSRECT) && (draw->itemState & ODS_FOCUS)) {
    CRect focus(item);
    focus.DeflateRect(4, 4);
    DrawFocusRect(dc, &focus);
  }
}

UINT CBitmapPaletteButton::RealizeInWindow() { return widgetlib::RealizePaletteInWindow(m_hWnd, ActivePalette()); }

void CBitmapPaletteButton::OnPaletteChanged(CWnd* focus_window) {
  if (!ActivePalette()) {
    CButton::OnPaletteChanged(focus_window);
    return;
  }
  if (focus_window == this) return;  // caused by this window
  RealizeInWindow();
}

BOOL CBitmapPaletteButton::OnQueryNewPalette() {
  if (!ActivePalette()) return CButton::OnQueryNewPalette();
  return RealizeInWindow() != 0 ? TRUE : FALSE;
}

void CBitmapPaletteButton::OnSysColorChange() {
  // Only the button's own palette is rebuilt from the resource; a borrowed one is its owner's
  // concern.
  if (m_hPalette) {
    DeleteObject(m_hPalette);
    m_hPalette = LoadBitmapPalette(m_hModule, m_nNormalID);
  }
  CButton::OnSysColorChange();
}

BOOL CBitmapPaletteButton::OnEraseBkgnd(CDC* dc) {
  if (!(m_dwStyle & BPB_NOERASEBKGND)) {
    CRect client;
    GetClientRect(&client);
    FillWith(dc->m_hDC, client, COLOR_BTNFACE);
  }
  // TRUE even when nothing was filled, so that no default erasing follows.
  return TRUE;
}

LRESULT CBitmapPaletteButton::OnSetText(WPARAM wparam, LPARAM lparam) {
  // The new text is measured from the message itself, because the window still holds the old
  // caption until DefWindowProc stores it.
  CheckMultiline(reinterpret_cast<LPCSTR>(lparam));
  return DefWindowProc(WM_SETTEXT, wparam, lparam);
}
