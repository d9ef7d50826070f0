// The export that runs the phone book window.
#include <new>

#include "fax/addressbook/abp_clients.h"
#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/dialcard_module.h"
#include "fax/addressbook/pb_dialog.h"

extern "C" LONG abpPhonebookModalDialog(DWORD client, HWND parent, DWORD device, DWORD start_option) {
  using namespace dialcard;
  if (!client) return kAbpBadArgument;
  ResourceScope resources;
  if (!IsClient(client)) return kAbpBadArgument;
  try {
    CPhoneBookDialog dialog(ClientDeviceHandle(client), device, start_option,
                            parent ? CWnd::FromHandle(parent) : nullptr);
    INT_PTR result = dialog.DoModal();
    return result == -1 ? kAbpNotCreated : static_cast<LONG>(result);
  } catch (const std::bad_alloc&) {
    return kAbpNotCreated;
  }
}
