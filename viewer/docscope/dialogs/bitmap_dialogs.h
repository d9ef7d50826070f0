// The picture's dialogs: CBitmapLocationDlg asks for the file of a picture
// just drawn, CBitmapProperties for a picture's file and outline. Browse
// picks the file among the image formats the viewer reads.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CBitmapLocationDlg : public CVorneDialog {
 public:
  explicit CBitmapLocationDlg(CWnd* parent = nullptr);

  CEdit m_Edit;
  CString m_strPath;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

class CBitmapProperties : public CVorneDialog {
  DECLARE_DYNCREATE(CBitmapProperties)
 public:
  explicit CBitmapProperties(CWnd* parent = nullptr);

  CEdit m_Edit;
  CString m_strPath;
  int m_nOutline = 0;  // 0 none, 1 thin, 2 thick

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};

namespace docscope::dlg {

// The file-open dialog of Browse; on OK `path` takes the chosen full path.
// Either way the edit `edit_id` is then refilled from `path`.
void BrowseForPicture(CWnd* dialog, int edit_id, CString& path);

}  // namespace docscope::dlg
