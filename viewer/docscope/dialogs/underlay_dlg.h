// CUnderlayDlg: picks an open document whose page becomes the pattern laid
// under the current page, and whether the pattern is tiled or stretched.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CUnderlayDlg : public CVorneDialog {
 public:
  explicit CUnderlayDlg(CWnd* parent = nullptr);

  CComboBox m_PatternBox;
  // The open documents while the window lives (the documents are not owned).
  std::unique_ptr<std::vector<CDocument*>> m_pDocuments;
  CDocument* m_pChosenDocument = nullptr;
  BOOL m_bTile = TRUE;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
