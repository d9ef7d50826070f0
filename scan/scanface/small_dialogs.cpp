// The small modal dialogs' exports: the OCR output format, the word
// processor warning and the "Did You Know" information dialog.
#include "scan/scanface/scanface.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/scanface_module.h"
#include "uikit/widgetlib/info_dot_dialog.h"

using namespace scanface;

namespace {

// "$ProdFullName$ - OCR Options": the format radios from 8329, brought to
// the top of the window order when it opens.
class COcrOptionsDialog : public CVorneDialog {
 public:
  COcrOptionsDialog(DWORD device, CWnd* parent)
      : CVorneDialog(kOcrOptionsTemplate, device, kOcrOptionsHelpLink, 0, nullptr, parent, FALSE, FALSE) {}
  int format = 0;

 protected:
  BOOL OnInitDialog() override {
    CVorneDialog::OnInitDialog();
    SetWindowText(LoadText(kStrOcrCaption).c_str());
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, kKeep);
    ::CheckRadioButton(m_hWnd, kFirstFormatRadio, kFirstFormatRadio + kFormatCount - 1, kFirstFormatRadio + format);
    return TRUE;
  }
  void OnOK() override {
    for (int i = 0; i < kFormatCount; ++i)
      if (::IsDlgButtonChecked(m_hWnd, kFirstFormatRadio + i) == BST_CHECKED) format = i;
    CVorneDialog::OnOK();
  }
};

class CWarningDialog : public CDialog {
 public:
  explicit CWarningDialog(CWnd* parent) : CDialog(kWarningTemplate, parent) {}
  int checked = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, kWarningBox, BST_UNCHECKED);
    return TRUE;
  }
  void OnOK() override {
    checked = ::IsDlgButtonChecked(m_hWnd, kWarningBox) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
  }
};

}  // namespace

extern "C" {

SCANFACE_API LONG DisplayWpOptions(HWND parent, DWORD device) {
  ResourceScope resources;
  COcrOptionsDialog dialog(device, CWnd::FromHandle(parent));
  return dialog.DoModal() == IDOK ? dialog.format : -1;
}

SCANFACE_API LONG DisplayMSWarning() {
  ResourceScope resources;
  CWarningDialog dialog(nullptr);
  return dialog.DoModal() == IDOK ? dialog.checked : -1;
}

SCANFACE_API LONG InfoDotModalDialog(HMODULE module, UINT bitmap, LONG option, DWORD help_link, HWND parent) {
  if (bitmap == 0) return -1;
  ResourceScope resources;
  CInfoDotDialog dialog(kInfoTemplate, kInfoPicture, kInfoBox, bitmap, module, 0, help_link, 0,
                        CWnd::FromHandle(parent));
  dialog.m_nCheckState = option;
  return dialog.DoModal() == IDOK ? dialog.m_nCheckState : -1;
}

}  // extern "C"
