// The export that shows the send-later dialog.
#include <new>

#include "fax/addressbook/abp_clients.h"
#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/dialcard_module.h"
#include "fax/addressbook/send_later_dialog.h"

extern "C" LONG abpDateTimeDisplayDialog(DWORD client, DWORD device, DWORD initial_time, HWND parent,
                                         DWORD* time_out) {
  using namespace dialcard;
  if (time_out) *time_out = 0;
  if (!client || !time_out) return kAbpBadArgument;
  ResourceScope resources;
  if (!IsClient(client)) return kAbpBadArgument;
  try {
    SendLaterDialog dialog(device, static_cast<std::int64_t>(initial_time), parent ? CWnd::FromHandle(parent) : nullptr);
    INT_PTR result = dialog.DoModal();
    if (result == -1) return kAbpNotCreated;
    if (result != IDOK) return kAbpCancelled;
    *time_out = static_cast<DWORD>(dialog.chosen_time());
    return kAbpOk;
  } catch (const std::bad_alloc&) {
    return kAbpNotCreated;
  }
}
