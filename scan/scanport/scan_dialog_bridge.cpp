// Opening the scan dialogs for a client, closing them, offering them the
// client's messages, and applying the choice.
#include "scan/scanport/scan_dialog_bridge.h"

#include <string>

#include "devgate/devgate.h"
#include "scan/scanport/scan_settings.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/shared_bits.h"

namespace scanport {
namespace {

// An empty result stands for no device client or no INI name. The settings functions accept it:
// seeding and compression then use their defaults, and writing does nothing.
std::string DeviceIni(const ScanClient& client) {
  char ini[MAX_PATH] = "";
  if (!client.deviceClient || !vdiGetDevIniFileName(client.deviceClient, ini, sizeof ini)) return "";
  return ini;
}

// Stores a modeless dialog's window and its caller's notify window.
void KeepDialog(ScanClient& client, HWND dialog, HWND notify, UINT message) {
  client.scanDialog = dialog;
  client.notifyWindow = notify;
  client.notifyMessage = message;
  client.dialogCancelled = 0;
}

}  // namespace

// The session type picks both the reader and the mapping. A nonzero result from the reader leaves
// the client and the INI untouched. The modal TWAIN dialog does not come through here, since
// DisplayModalTwainDialog applies its own record.
void ApplyDialogChoice(ScanClient& client, ScanDialogObject dialog) {
  ScanUIParameters choice{};
  bool twain = client.twainSession != 0;
  if ((twain ? GetTwainUIParams(dialog, &choice) : GetScanParams(dialog, &choice)) != 0) return;
  DialogKind kind = twain ? DialogKind::kTwain : DialogKind::kSuite;
  std::string ini = DeviceIni(client);
  WriteScanSettings(ini, choice, kind);
  // This keeps the dialog's own index, while ApplyScanChoice stores a mapped value in the
  // parameters: index 0 stays 0 here but becomes 2 there.
  client.dialogDocumentType = static_cast<WORD>(choice.documentType);
  ApplyScanChoice(choice, ReadDeviceCompression(ini), kind, client.parameters);
}

// Seeds a local record, lets the dialog edit it in place and applies it before returning, so no
// closing message is involved. The client record stays locked while the dialog runs.
LONG DisplayModalTwainDialog(ScanClientHandle handle, HWND parent) {
  LockedClient client(handle);
  if (!client) return 0;
  std::string ini = DeviceIni(*client);
  ScanUIParameters record = SeedScanSettings(ini, DialogKind::kTwainModal);
  LONG result = DisplayModalTwainUI(parent, &record, client->has600Dpi, client->deviceNumber);
  if (result == 1) {
    WriteScanSettings(ini, record, DialogKind::kTwainModal);
    client->dialogDocumentType = static_cast<WORD>(record.documentType);
    ApplyScanChoice(record, ReadDeviceCompression(ini), DialogKind::kTwainModal, client->parameters);
  } else if (result == 2) {
    // Cancel leaves the parameters and the saved keys as they were and only clears the UI bit;
    // results other than 1 and 2 change neither.
    ClearUiBit(*client);
  }
  client->scanDialog = HWND();
  return result;
}

HWND DisplayModelessTwainDialog(ScanClientHandle handle, HWND parent, HWND notify, UINT message) {
  LockedClient client(handle);
  if (!client) return HWND();
  ScanUIParameters record = SeedScanSettings(DeviceIni(*client), DialogKind::kTwain);
  // The dialog is given the hidden window and kScanMsgDialogClosed, not the caller's window;
  // `notify` and `message` are kept in the client record instead.
  HWND dialog = DisplayModelessTwainUI(parent, client->hiddenWindow, kScanMsgDialogClosed, &record,
                                       client->has600Dpi, client->deviceNumber);
  // When no dialog was made, the record keeps its earlier dialog and notify fields.
  if (dialog) KeepDialog(*client, dialog, notify, message);
  return dialog;
}

// The IsWindow test covers a dialog that has already closed while its handle still stands in the
// record. The field is cleared either way, so a second call does nothing.
void CloseLeftDialog(ScanClient& client) {
  if (client.scanDialog && IsWindow(client.scanDialog)) DestroyWindow(client.scanDialog);
  client.scanDialog = HWND();
}

}  // namespace scanport

using namespace scanport;

// Works like the modeless TWAIN opening, but also passes whether OCR is available and sets the
// client's UI bit. The bit is set only once the dialog exists, so a failed opening leaves it
// alone.
extern "C" HWND ScnDisplayUserInfc(ScanClientHandle handle, HWND notify, HWND parent, UINT message) {
  LockedClient client(handle);
  if (!client) return HWND();
  ScanUIParameters record = SeedScanSettings(DeviceIni(*client), DialogKind::kSuite);
  HWND dialog = DisplayModelessScanUI(parent, client->hiddenWindow, kScanMsgDialogClosed, &record, ScnIsOcrAvail(),
                                      client->has600Dpi, client->deviceNumber);
  if (!dialog) return HWND();
  KeepDialog(*client, dialog, notify, message);
  SetUiBit(*client);
  return dialog;
}

extern "C" LONG ScnCloseUserInfc(ScanClientHandle handle) {
  LockedClient client(handle);
  if (!client) return kScnBadHandle;
  if (!client->scanDialog || !IsWindow(client->scanDialog)) return kScnNoDialog;
  // If the window can't be destroyed its handle stays in the record, so the call can be repeated.
  if (!DestroyWindow(client->scanDialog)) return kScnNotFound;
  client->scanDialog = HWND();
  // The bit is cleared only for a cancelled dialog; otherwise closing leaves it as it is.
  if (client->dialogCancelled) ClearUiBit(*client);
  return kScnOk;
}

// Offers the message to the scan dialog first, then to the error dialog. A result of 1 means that
// a dialog has processed it, so the caller must not translate or dispatch it again.
extern "C" LONG ScnIsDialogMessage(ScanClientHandle handle, MSG* message) {
  LockedClient client(handle);
  if (!client || !message) return 0;
  if (client->scanDialog && IsWindow(client->scanDialog) && IsDialogMessage(client->scanDialog, message)) return 1;
  if (client->errorDialog && IsWindow(client->errorDialog) && IsDialogMessage(client->errorDialog, message)) return 1;
  return 0;
}
