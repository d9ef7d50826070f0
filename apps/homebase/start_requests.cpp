// The start window's fax requests, about box and fax error box.
#include "apps/homebase/requests/reply.h"
#include "apps/homebase/requests/start_box.h"
#include "apps/homebase/resource_ids.h"
#include "apps/homebase/start_messages.h"
#include "apps/homebase/start_window.h"
#include "fax/control/faxflow/faxflow.h"

namespace homebase {

// Both fax roads run a modal send-fax dialog owned by the requester's
// window; a second request meanwhile is refused rather than nested.
void StartWindow::OnFaxRequest(UINT msg, HWND requester, UINT reply) {
  if (fax_request_busy_) {
    ShowStartBox({requester, DeviceId(), resources_}, kBoxFaxInProgress, kBoxClassError, kBoxKindCopyFax,
                 kStrFaxInProgress, kStrCannotFax, kButtonsOk);
    PostStartReply(requester, reply, 0);
    return;
  }
  fax_request_busy_ = true;
  LONG r = msg == kReqFeederFax ? QXFCScheduleADFFax(requester) : QXFCScheduleQuickNoteFax(requester);
  fax_request_busy_ = false;
  PostStartReply(requester, reply, r == 0 ? 1 : 0);
}

void StartWindow::OnAboutRequest(HWND requester, UINT reply) {
  if (about_busy_) {
    PostStartReply(requester, reply, 0);
    return;
  }
  about_busy_ = true;
  vdiUIMAboutBox(requester, client_);
  about_busy_ = false;
  PostStartReply(requester, reply, 1);
}

void StartWindow::OnFaxError(LONG status) {
  UINT text = static_cast<SHORT>(status) == -267 ? kStrTempFileError : kStrCheckConnection;
  ShowStatusErrorBox({hwnd_, DeviceId(), resources_}, kBoxFaxError, text, kStrFaxingError, status);
}

}  // namespace homebase
