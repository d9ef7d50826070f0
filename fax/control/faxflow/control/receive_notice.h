// The receive notices (receive_notice.cpp).
#pragma once

#include "platform/windows.h"

namespace faxflow {

enum class ReceiveNotice { kNotRetrieved, kNotViewed };  // dialogs 5301 and 5302

// Opens the notice, modeless and shown, owned by the fax control window; the
// one already open when it is; null when it cannot be made.
HWND OpenReceiveNotice(ReceiveNotice which);
// Closes every open notice as its OK would.
void CloseReceiveNotices();

}  // namespace faxflow
