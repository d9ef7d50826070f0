#include "viewer/docscope/dialogs/number_of_colors_dlg.h"

#include "viewer/docscope/dialogs/dialog_ids.h"

using namespace docscope::dlg;

namespace {

constexpr tagNEBROLinkMapEntry kNoContextHelp[] = {{0, 0}};

struct DepthButton {
  int id;
  int bits;
};
constexpr DepthButton kDepthButtons[] = {{kDepth1, 1},   {kDepth4, 4},   {kDepth8, 8},
                                         {kDepth16, 16}, {kDepth24, 24}, {kDepth32, 32}};
constexpr int kDitherControls[] = {kComboLabel, kDitherNone, kDitherPhotos, kDitherGraphics};

}  // namespace

BEGIN_MESSAGE_MAP(CNumberOfColorsDlg, CVorneDialog)
  ON_COMMAND_RANGE(kDepth1, kDepth32, OnDepth)
END_MESSAGE_MAP()

CNumberOfColorsDlg::CNumberOfColorsDlg(CWnd* parent)
    : CVorneDialog(kIddNumberOfColors, 0, kDialogHelpLink, 0, kNoContextHelp, parent, TRUE, TRUE) {}

BOOL CNumberOfColorsDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  m_nOpeningBitsPerPixel = m_nBitsPerPixel;
  // A depth without a button (2 bits) checks none.
  for (const DepthButton& b : kDepthButtons) {
    CheckDlgButton(m_hWnd, b.id, b.bits == m_nBitsPerPixel ? BST_CHECKED : BST_UNCHECKED);
  }
  for (int id : {kDitherNone, kDitherPhotos, kDitherGraphics}) {
    CheckDlgButton(m_hWnd, id, id == kDitherPhotos ? BST_CHECKED : BST_UNCHECKED);
  }
  EnableDithering();
  return TRUE;
}

void CNumberOfColorsDlg::OnDepth(UINT id) {
  for (const DepthButton& b : kDepthButtons) {
    if (b.id == static_cast<int>(id)) m_nBitsPerPixel = b.bits;
  }
  EnableDithering();
}

void CNumberOfColorsDlg::EnableDithering() {
  for (int id : kDitherControls) ::EnableWindow(::GetDlgItem(m_hWnd, id), m_nBitsPerPixel <= 8);
}

void CNumberOfColorsDlg::OnOK() {
  m_nFlags = kColorResFlagBase;
  if (m_nBitsPerPixel > 8) {
    m_nFlags = kColorResFlagDeep;
  } else if (IsDlgButtonChecked(m_hWnd, kDitherNone) != BST_CHECKED) {
    m_nFlags |= IsDlgButtonChecked(m_hWnd, kDitherPhotos) == BST_CHECKED ? kColorResFlagPhotos : kColorResFlagGraphics;
  }
  CVorneDialog::OnOK();
}
