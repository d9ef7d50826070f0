// Registration and unregistration of scan clients.
#include <cstring>

#include "devgate/devgate.h"
#include "platform/blockmem/blockmem.h"
#include "scan/scanport/image_files.h"
#include "scan/scanport/scan_client_record.h"
#include "scan/scanport/scan_dialog_bridge.h"
#include "scan/scanport/scan_window.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/scanport_state.h"
#include "uikit/alertbox/alertbox.h"
#include "foundation/objbus/objbus.h"

namespace scanport {
namespace {

constexpr DWORD kVdiClientFlags = 2;
constexpr char kClientEntryName[] = "scanclient";
constexpr char kTwainSessionName[] = "TwainSession";
constexpr WORD kInfoDeviceNumber = 10;
constexpr WORD kInfoOpticalResolution = 11;
constexpr DWORD k600Dpi = 600;

// Takes back the two device registrations in the reverse of the order in which ScnRegisterClient
// made them. ScnUnregisterClient calls it directly when no live hidden window is left to do this.
void UnregisterDevice(VdiClient client) {
  vdiPMLUnRegister(client);
  vdiUnregisterClient(client);
}

// Every registration failure takes back what was done before it.
class Registration {
 public:
  // Runs on every return from ScnRegisterClient; the members record how far registration got, so
  // only finished steps are undone, latest first. The list entry goes before its block is freed,
  // so the list does not name a freed block.
  ~Registration() {
    if (done_) return;
    if (listed_) RemoveClient(ScanClientList(), block_);
    if (block_) memFreeBlock(SharedArea(), block_);
    if (pml_) vdiPMLUnRegister(vdi_);
    if (vdi_) vdiUnregisterClient(vdi_);
  }
  VdiClient vdi_ = 0;
  bool pml_ = false;
  DWORD block_ = 0;
  bool listed_ = false;
  bool done_ = false;
};

}  // namespace
}  // namespace scanport

using namespace scanport;

extern "C" ScanClientHandle ScnRegisterClient(LPCSTR name, DWORD, DWORD, SHORT port) {
  if (!Started() || !name) return 0;
  Registration r;
  r.vdi_ = vdiRegisterClient(name, kVdiClientFlags);
  if (!r.vdi_) return 0;
  r.pml_ = vdiPMLRegister(r.vdi_, HWND(), 0) != 0;
  if (!r.pml_) return 0;
  // With kScnNoPort the client is registered without being connected to a port.
  if (port != kScnNoPort && vdiDevConnectPortID(r.vdi_, static_cast<WORD>(port)) != 0) return 0;
  r.block_ = memAllocBlock(SharedArea(), sizeof(ScanClient));
  if (!r.block_) return 0;
  r.listed_ = AddClient(ScanClientList(), r.block_, kClientEntryName, 0) >= 0;
  if (!r.listed_) return 0;
  {
    // The lock lasts only for this scope, so it is released before the window is made and before r
    // frees the block on a failure.
    LockedClient client(r.block_);
    if (!client) return 0;
    *client = ScanClient{};
    // These assignments follow the zeroing of the whole record; fields not set here start at 0 or
    // null, which the other functions read as no dialog, no session and no file.
    client->deviceClient = r.vdi_;
    client->twainSession = std::strcmp(name, kTwainSessionName) == 0 ? 1 : 0;
    client->deviceNumber = vdiDevGetInfo(r.vdi_, kInfoDeviceNumber);
    client->has600Dpi = vdiDevGetInfo(r.vdi_, kInfoOpticalResolution) == k600Dpi ? 1 : 0;
  }
  // The window's destruction unregisters the devgate client from now on.
  HWND window = CreateScanWindow(r.block_);
  // On this return r still undoes all the earlier steps.
  if (!window) return 0;
  r.done_ = true;
  return r.block_;
}

extern "C" LONG ScnUnregisterClient(ScanClientHandle handle) {
  {
    LockedClient client(handle);
    if (!client) return kScnBadHandle;
    // The session is destroyed first and its image pointer is only cleared, because the image
    // belongs to the session and is not freed separately.
    if (client->uploadSession) vdiUpDnDestroy(client->uploadSession);
    client->uploadSession = HWND();
    client->processedImage = nullptr;  // went with its session
    if (client->errorDialog) VorneStatusDialogDestroy(client->errorDialog);
    client->errorDialog = HWND();
    DeleteImageFiles(*client);
    CloseLeftDialog(*client);
    // A live window unregisters the device client during its destruction, so that is done here
    // only when the window is missing or already gone; doing both would unregister the client
    // twice.
    if (client->hiddenWindow && IsWindow(client->hiddenWindow)) {
      DestroyWindow(client->hiddenWindow);
    } else if (client->deviceClient) {
      UnregisterDevice(client->deviceClient);
      client->deviceClient = 0;
    }
    client->hiddenWindow = HWND();
    // Registrations of the shared objects a failed acquisition left open.
    if (client->activeUiRegistration) ObjUnregisterObject(client->activeUiRegistration);
    if (client->activeTaskRegistration) ObjUnregisterObject(client->activeTaskRegistration);
  }
  // The record lock has ended with the scope above. The handle leaves the client list before its
  // block is freed, the same order as in Registration.
  RemoveClient(ScanClientList(), handle);
  memFreeBlock(SharedArea(), handle);
  return kScnOk;
}
