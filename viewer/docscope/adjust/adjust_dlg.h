// CAdjustDlg: the base of the edit pane's modeless adjust dialogs. It is
// made with new, laid over the pane, posts the pane's notify message when
// OK or Cancel closes it (wParam 1 or 0) and deletes itself once its
// window is gone; the pane never deletes it.
#pragma once

#include <cstdint>

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CAdjustDlg : public CVorneDialog {
 public:
  CAdjustDlg(UINT template_id, CWnd* owner, DWORD help_link_id, const tagNEBROLinkMapEntry* link_map);
  ~CAdjustDlg() override;

  // Makes the modeless window from the template under the owner.
  BOOL Create(UINT notify_message);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  CWnd* m_pOwner;
  std::uint32_t m_nTemplateID;  // a 16-bit resource ID
  UINT m_nNotifyMessage = 0;

  // Tests: adjust dialog objects alive.
  static int LiveCount();

 protected:
  void DoDataExchange(CDataExchange*) override {}
  void PostNcDestroy() override;

 private:
  void Close(WPARAM ok);
};
