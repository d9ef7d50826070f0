// The font dialogs of text boxes and cover fields: face, point size, bold,
// italic and underline, shown in an "AaBb" sample as they change, and the
// outline. CTextProperties also edits the text box's lines;
// CCoverTextProp is the same without them.
#pragma once

#include <memory>

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

// What both font dialogs share: the face and size boxes and the sample.
class CFontPropertiesDlg : public CVorneDialog {
 public:
  CStatic m_Sample;
  CComboBox m_SizeBox;
  CComboBox m_FaceBox;
  CString m_strSizeText = "18";
  CString m_strFaceName = "Arial";
  BOOL m_bBold = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bItalic = FALSE;
  int m_nOutline = 0;  // 0 none, 1 thin, 2 thick
  std::unique_ptr<CFont> m_pSampleFont;
  int m_nPointSize = 0;
  int m_nFaceSel = -1;

 protected:
  CFontPropertiesDlg(UINT template_id, const tagNEBROLinkMapEntry* link_map, CWnd* parent);
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Makes the sample font anew from the members and shows "AaBb" in it.
  void UpdateSample();
  void OnSelChangeFace();
  void OnSelChangeSize();
  void OnKillFocusSize();
  void OnBold();
  void OnItalic();
  void OnUnderline();
  DECLARE_MESSAGE_MAP()
};

class CTextProperties : public CFontPropertiesDlg {
  DECLARE_DYNCREATE(CTextProperties)
 public:
  explicit CTextProperties(CWnd* parent = nullptr);

  CEdit m_TextEdit;
  CString m_strText;
  int m_nLineCount = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};

class CCoverTextProp : public CFontPropertiesDlg {
  DECLARE_DYNCREATE(CCoverTextProp)
 public:
  explicit CCoverTextProp(CWnd* parent = nullptr);

 protected:
  void OnOK() override;
};

namespace docscope::dlg {

// The point size a size text stands for: its leading decimal number, 0 when
// it has none.
int PointSizeOf(const char* text);
// The height of a font of `points` on a screen of `pixels_per_inch`: −(points
// × pixels_per_inch ÷ 72), rounded.
LONG SampleHeight(int points, int pixels_per_inch);

}  // namespace docscope::dlg
