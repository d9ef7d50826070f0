// The box that brings a received fax again from the device's memory while a
// person waits, with Cancel to give up.
#pragma once

#include "fax/control/faxflow/logs/fclog.h"
#include "uikit/widgetlib/vorne_dialog.h"

class CFaxUploadDialog : public CVorneDialog {
 public:
  CFaxUploadDialog(FCLogClient* client, WORD view, LONG entry_id, DWORD device_id, CWnd* parent);

  // 0 when the fax came (the log's -19), IDCANCEL when given up, else the
  // log's code.
  BOOL OnInitDialog() override;
  void OnCancel() override;

 protected:
  LRESULT OnUploadNotice(WPARAM wparam, LPARAM lparam);

  FCLogClient* m_pClient;
  WORD m_wView;
  LONG m_lEntryID;
  BOOL m_bUploading = FALSE;

  DECLARE_MESSAGE_MAP()
};
