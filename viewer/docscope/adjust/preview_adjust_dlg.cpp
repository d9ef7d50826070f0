// The previewing adjust dialogs' shared parts: the preview copies and the
// value edits with their sliders.
#include "viewer/docscope/adjust/preview_adjust_dlg.h"

#include <algorithm>
#include <cstdio>

#include "platform/kernel/codepage.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/value_text.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/scroll_steps.h"
#include "viewer/docscope/frames/main_frame.h"

using namespace docscope::adjust;

// Both records are initialized here so that the `allocated` tests hold even if SetUpPreview never
// runs.
CPreviewAdjustDlg::CPreviewAdjustDlg(UINT template_id, CWnd* owner, DWORD help_link_id)
    : CAdjustDlg(template_id, owner, help_link_id, nullptr) {
  KitInitBitmap(&m_pristine);
  KitInitBitmap(&m_working);
}

// The preview control still points at m_working, so it is detached before that bitmap is freed.
// The strips belong to this dialog and are deleted with it.
CPreviewAdjustDlg::~CPreviewAdjustDlg() {
  m_preview.m_pBitmap = nullptr;
  if (m_pristine.allocated) KitFreeBitmap(&m_pristine);
  if (m_working.allocated) KitFreeBitmap(&m_working);
  for (CBitmapPaletteWnd* strip : m_strips) delete strip;
}

// The control is subclassed and measured first, because the copy is made to fit its client area.
// m_pristine then keeps the unadjusted pixels. Without a page no copy is made, yet the control is
// still bound to m_working.
void CPreviewAdjustDlg::SetUpPreview(BOOL diagonal) {
  m_pApp = ViewrApp();
  if (CMainFrame* main = CMainFrame::Get()) main->EndProgress();
  m_page = ActivePageOps();
  m_preview.SubclassDlgItem(kIdPreview, this);
  RECT client{};
  m_preview.GetClientRect(&client);
  if (m_page && m_page->CreatePreviewBitmap(&m_working, client.right, client.bottom, diagonal) == kKitSuccess)
    KitCopyBitmap(&m_pristine, &m_working);
  m_preview.m_pBitmap = &m_working;
  m_preview.FitToImage();
  m_preview.Invalidate(TRUE);
}

// Each preview starts again from the unadjusted copy, so changes do not pile up: brightness 10
// followed by 20 shows 20, not 30. m_working keeps its address, so the control's pointer stays
// valid.
int CPreviewAdjustDlg::RestoreWorkingCopy() {
  if (m_working.allocated) KitFreeBitmap(&m_working);
  if (!m_pristine.allocated) return kKitNoPixels;
  return KitCopyBitmap(&m_working, &m_pristine);
}

// A dialog lacking the placeholder, or a strip that could not be made, simply goes without the
// picture.
void CPreviewAdjustDlg::AttachStrip(UINT placeholder_id, UINT bitmap_id) {
  CWnd* placeholder = GetDlgItem(static_cast<int>(placeholder_id));
  if (!placeholder) return;
  if (CBitmapPaletteWnd* strip = CBitmapPaletteWnd::AddBitmapWnd(AfxGetResourceHandle(), this, placeholder,
                                                                  bitmap_id, 0, CBitmapPaletteWnd::ATTACH_STRETCH,
                                                                  0, 0))
    m_strips.push_back(strip);
}

// *v.value must hold its opening value by now. The line and page sizes match the steps of 1 and 10
// in OnValueScroll.
void CPreviewAdjustDlg::SetUpSlider(CSliderCtrl& slider, const ValueControl& v) {
  slider.SubclassDlgItem(v.slider_id, this);
  slider.SetRange(v.min, v.max, FALSE);
  slider.SetLineSize(1);
  slider.SetPageSize(10);
  slider.SetPos(*v.value);
}

namespace {

bool LeadByte(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

// 32767 lies past any text these edits hold, so the caret lands at the end with nothing selected.
// Setting the text puts the caret in front, where the next digit would go before the number.
void CaretToEnd(HWND edit) { SendMessage(edit, EM_SETSEL, 32767, 32767); }

}  // namespace

// Text the scan calls broken is replaced by "0" on the spot; a missing control reads as 0. The
// flag is raised around the write because the edit sends its change notices before SetWindowText
// returns.
int CPreviewAdjustDlg::ReadEdit(UINT edit_id) {
  char text[kValueTextBytes] = {};
  HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(edit_id));
  if (!edit) return 0;
  ::GetWindowText(edit, text, static_cast<int>(sizeof text));
  const ValueText scanned = ScanValueText(text, LeadByte);
  if (scanned.broken) {
    m_bUpdating = 1;
    ::SetWindowText(edit, "0");
    CaretToEnd(edit);
    m_bUpdating = 0;
  }
  return scanned.value;
}

void CPreviewAdjustDlg::WriteEdit(UINT edit_id, int value) {
  HWND edit = ::GetDlgItem(m_hWnd, static_cast<int>(edit_id));
  if (!edit) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  // The earlier flag is restored, so a caller that had already raised it stays guarded after this
  // write.
  const std::int32_t held = m_bUpdating;
  m_bUpdating = 1;
  ::SetWindowText(edit, text);
  CaretToEnd(edit);
  m_bUpdating = held;
}

// Brings edit, slider, stored value and preview into step. It does no clamping, so callers pass a
// value in range. The value is read back from the edit so that it matches the text shown, and
// TBM_SETPOS sends no scroll message that could loop back here.
void CPreviewAdjustDlg::SetValue(const ValueControl& v, int value) {
  WriteEdit(v.edit_id, value);
  SendDlgItemMessage(m_hWnd, static_cast<int>(v.slider_id), TBM_SETPOS, TRUE, value);
  *v.value = ReadEdit(v.edit_id);
  RefreshPreview();
}

// A value in range is only stored; slider and preview follow in OnValueChange. One out of range is
// corrected everywhere at once: 250 typed for a maximum of 100 becomes 100 in edit, slider and
// preview.
void CPreviewAdjustDlg::OnValueUpdate(const ValueControl& v) {
  if (m_bUpdating) return;
  const int read = ReadEdit(v.edit_id);
  const int clamped = std::clamp(read, v.min, v.max);
  *v.value = clamped;
  if (clamped != read) {
    m_bUpdating = 1;
    SetValue(v, clamped);
    m_bUpdating = 0;
  }
}

// The slider takes *v.value as OnValueUpdate left it, so that handler has to run first for the
// same text.
void CPreviewAdjustDlg::OnValueChange(const ValueControl& v) {
  if (m_bUpdating) return;
  SendDlgItemMessage(m_hWnd, static_cast<int>(v.slider_id), TBM_SETPOS, TRUE, *v.value);
  *v.value = std::clamp(ReadEdit(v.edit_id), v.min, v.max);
  RefreshPreview();
}

// Puts the stored number back as plain text; WriteEdit's guard keeps this from refreshing the
// preview.
void CPreviewAdjustDlg::OnValueKillFocus(const ValueControl& v) { WriteEdit(v.edit_id, *v.value); }

// The step starts from the edit's number, not the slider's position, and goes through SetValue so
// that both agree afterwards.
void CPreviewAdjustDlg::OnValueScroll(const ValueControl& v, UINT code, int thumb) {
  const int value = std::clamp(ReadEdit(v.edit_id), v.min, v.max);
  SetValue(v, docscope::dlg::SteppedValue<int>(code, thumb, value, v.min, v.max, 1, 10));
}

// Scroll messages carry the control's handle in lParam, and 0 for a window's own scroll bar, which
// gives ID 0 here. Window handles have only 32 significant bits, so the narrowing loses nothing.
UINT CPreviewAdjustDlg::ScrolledControl(LPARAM lparam) {
  HWND control = HWND::FromValue(static_cast<std::uint32_t>(lparam));
  return control ? static_cast<UINT>(::GetDlgCtrlID(control)) : 0;
}
