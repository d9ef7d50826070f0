#include "viewer/docscope/dialogs/line_properties_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "viewer/docscope/dialogs/dialog_help.h"
#include "viewer/docscope/dialogs/dialog_ids.h"

using namespace docscope::dlg;

namespace {
constexpr tagNEBROLinkMapEntry kContextHelp[] = {{kWidthList, 7210}, {0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CLinePropertiesDlg, CVorneDialog)
  ON_COMMAND(kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CLinePropertiesDlg::CLinePropertiesDlg(CWnd* parent)
    : CVorneDialog(kIddLineProperties, 0, kDialogHelpLink, 0, kContextHelp, parent, TRUE, TRUE) {}

void CLinePropertiesDlg::SetWidth(int width) { m_strWidth = std::to_string(width).c_str(); }

void CLinePropertiesDlg::DoDataExchange(CDataExchange* dx) {
  CVorneDialog::DoDataExchange(dx);
  DDX_Control(dx, kWidthList, m_WidthList);
  DDX_CBString(dx, kWidthList, m_strWidth);
}

BOOL CLinePropertiesDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  for (int w = 1; w <= 10; ++w) m_WidthList.AddString(std::to_string(w).c_str());
  // A width outside the list (or no number) selects its nearest end.
  long width = std::strtol(m_strWidth, nullptr, 10);
  m_WidthList.SetCurSel(static_cast<int>(std::clamp(width - 1, 0L, 9L)));
  return TRUE;
}

void CLinePropertiesDlg::OnHelpButton() { OpenHelpTopic(m_hWnd, kLineHelpTopic); }
