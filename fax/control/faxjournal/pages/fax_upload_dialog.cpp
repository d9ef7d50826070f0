// The upload box of a received fax that is still only in the device, and
// the page's use of it.
#include "fax/control/faxjournal/pages/fax_upload_dialog.h"

#include "fax/control/faxjournal/pages/fax_log_page.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"

using namespace faxjournal;

namespace {

constexpr LONG kUploadDone = -19;

}  // namespace

BEGIN_MESSAGE_MAP(CFaxUploadDialog, CVorneDialog)
  ON_MESSAGE(kUploadNotice, OnUploadNotice)
END_MESSAGE_MAP()

CFaxUploadDialog::CFaxUploadDialog(FCLogClient* client, WORD view, LONG entry_id, DWORD device_id, CWnd* parent)
    : CVorneDialog(kUploadTemplate, device_id, 0, 0, nullptr, parent, FALSE, FALSE),
      m_pClient(client),
      m_wView(view),
      m_lEntryID(entry_id) {}

BOOL CFaxUploadDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  LONG started = FCLogDevFaxStartUpload(m_pClient, m_wView, m_hWnd, kUploadNotice, m_lEntryID);
  if (started != 0) {
    EndDialog(started);
  } else {
    m_bUploading = TRUE;
  }
  return TRUE;
}

LRESULT CFaxUploadDialog::OnUploadNotice(WPARAM wparam, LPARAM lparam) {
  if (!m_bUploading) return 0;
  LONG result = FCLogDevFaxVDIMsg(m_pClient, static_cast<DWORD>(wparam), static_cast<LONG>(lparam));
  if (result != 0) {
    m_bUploading = FALSE;
    EndDialog(result == kUploadDone ? 0 : result);
  }
  return 0;
}

// Giving up also ends the transfer, so that the log client is free for the
// next upload.
void CFaxUploadDialog::OnCancel() {
  if (m_bUploading) FCLogDevFaxCancelUpload(m_pClient);
  m_bUploading = FALSE;
  EndDialog(IDCANCEL);
}

BOOL CFaxLogPage::UploadFromDevice(const FCLogEntry& entry) {
  CFaxUploadDialog dialog(m_pClient, m_wView, entry.record_number, m_dwDeviceID, this);
  if (dialog.DoModal() == 0) return TRUE;
  ShowBox(kCodeUploadFailed, kStrUploadFailed, MB_OK);
  return FALSE;
}
