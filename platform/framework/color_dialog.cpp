/*
 * Fills the record that ChooseColor reads and writes, and turns its answer into a dialog result.
 */
#include "platform/framework/color_dialog.h"

#include <array>

#include "platform/dialog/dialog.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_cc{} {
  m_cc.lStructSize = sizeof m_cc;
  m_cc.hwndOwner = parent ? parent->m_hWnd : HWND();
  m_cc.Flags = flags;
  m_cc.rgbResult = initial;
  // Colour 0 adds no flag of its own; other colours need CC_RGBINIT to be shown at first.
  if (initial != 0) m_cc.Flags |= CC_RGBINIT;
  m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  // Lives as long as the process, as the dialog's custom colours do.
  static std::array<COLORREF, kCustomColorCount> saved = [] {
    std::array<COLORREF, kCustomColorCount> white{};
    white.fill(RGB(255, 255, 255));
    return white;
  }();
  // Callers share this one array, so changes made through the pointer last.
  return saved.data();
}

int CColorDialog::DoModal() {
  return ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}
