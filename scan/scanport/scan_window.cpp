// The hidden window's procedure and its class.
#include "scan/scanport/scan_window.h"

#include "devgate/devgate.h"
#include "devgate/devgate_utils.h"
#include "scan/scanport/end_of_data.h"
#include "scan/scanport/scan_dialog_bridge.h"
#include "scan/scanport/scan_messages.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/scanport_ids.h"
#include "scan/scanport/scanport_state.h"
#include "uikit/alertbox/alertbox.h"

namespace scanport {
namespace {

constexpr int kClientWord = 0;
constexpr WPARAM kStartPressed = 1, kCancelPressed = 2, kAbortTransfer = 2;
constexpr WPARAM kErrorClosed = 2, kErrorClosedOk = 11, kErrorDetails = 12;
// Bounds the notices that used to be posted until the post succeeded: a
// notify window that is gone or a queue that never drains would keep the
// caller's thread here for good.
constexpr DWORD kNoticeWaitMs = 5000;
constexpr DWORD kCodeDetails = 0x80020000;

// Windows fills a window's extra bytes with zeros, so this gives 0, which is never a client, until
// OnCreate has stored the handle.
ScanClientHandle HandleOf(HWND hwnd) { return static_cast<ScanClientHandle>(GetWindowLong(hwnd, kClientWord)); }

// Runs inside CreateWindow. lpCreateParams carries the handle itself, not a pointer to it, and the
// handle is stored even when the client cannot be opened.
void OnCreate(HWND hwnd, const CREATESTRUCT* create) {
  auto handle = static_cast<ScanClientHandle>(reinterpret_cast<ULONG_PTR>(create->lpCreateParams));
  SetWindowLong(hwnd, kClientWord, static_cast<LONG>(handle));
  LockedClient client(handle);
  if (!client) return;
  client->errorReported = 0;
  client->errorDialog = HWND();
}

// The PML registration is dropped first, as it is named by the same device client that the next
// call gives up. Clearing the field makes a second pass do nothing, and a client without a device
// connection is skipped.
void OnDestroy(HWND hwnd) {
  LockedClient client(HandleOf(hwnd));
  if (!client || !client->deviceClient) return;
  vdiPMLUnRegister(client->deviceClient);
  vdiUnregisterClient(client->deviceClient);
  client->deviceClient = 0;
}

// The meaning of value depends on the notice: the page number for a new page, devgate's status at
// the end of data. Other notices are dropped.
void OnTransfer(HWND hwnd, WPARAM notice, LPARAM value) {
  LockedClient client(HandleOf(hwnd));
  if (!client) return;
  if (notice == UDN_NEW_PAGE) {
    if (client->notifyWindow && (client->notifyOptions & kScanNotifyNewPage)) PostNotice(*client, kScanNewPage, value);
  } else if (notice == UDN_END_OF_DATA) {
    EndOfData(*client, static_cast<VdiError>(value));
  }
}

// Without a notify window neither the choice nor the cancellation is recorded. These two notices
// are not filtered by notifyOptions.
void OnDialogClosed(HWND hwnd, WPARAM button, LPARAM dialog) {
  LockedClient client(HandleOf(hwnd));
  if (!client || !client->notifyWindow) return;
  if (button == kStartPressed) {
    // Applied before the notice is posted, so a program that reacts to it by starting the scan
    // finds the new settings.
    ApplyDialogChoice(*client, reinterpret_cast<ScanDialogObject>(dialog));
    PostNotice(*client, kScanDialogStarted, 0);
  } else if (button == kCancelPressed) {
    client->dialogCancelled = 1;
    PostNotice(*client, kScanDialogCancelled, 0);
  }
}

void OnAbort(HWND hwnd, WPARAM what) {
  if (what != kAbortTransfer) return;
  LockedClient client(HandleOf(hwnd));
  if (!client || !client->uploadSession) return;
  // The transfer is stopped while its session still exists; after the destroy there is no handle
  // left to abort. No notice is posted from here.
  vdiUpDnAbort(client->uploadSession);
  vdiUpDnDestroy(client->uploadSession);
  client->uploadSession = HWND();
  client->processedImage = nullptr;
}

void OnErrorDialog(HWND hwnd, WPARAM button) {
  LockedClient client(HandleOf(hwnd));
  if (!client || !client->errorDialog) return;
  if (button == kErrorClosed || button == kErrorClosedOk) {
    VorneStatusDialogDestroy(client->errorDialog);
    // Cleared before the notice goes out. PostNotice may dispatch messages while it waits, and a
    // second close arriving then stops at the check above instead of reporting the failure twice.
    client->errorDialog = HWND();
    if (client->notifyWindow && (client->notifyOptions & kScanNotifyAcquired))
      PostNotice(*client, kScanAcquired, kScanAcquireFailed);
  } else if (button == kErrorDetails) {
    // The box belongs to the error dialog, shown whether or not the
    // client's window is visible.
    ScanMessage m{client->errorDialog, client->errorDetails, TextId(kStrTwoBlanks), 0, kCodeDetails,
                  client->deviceNumber, __LINE__};
    ShowScanBox(m);
    // The field is read again because a close handled while the box was up would have cleared it.
    if (client->errorDialog) VorneStatusDialogEnableButtons(client->errorDialog, TRUE);
  }
}

// Only records the reply and posts nothing, so whoever started the launch has to look at
// ocrLaunchDone.
void OnOcrReply(HWND hwnd, LPARAM result) {
  LockedClient client(HandleOf(hwnd));
  if (!client) return;
  client->ocrLaunchDone = 1;
  client->ocrLaunchResult = static_cast<LONG>(result);
}

}  // namespace

HWND CreateScanWindow(ScanClientHandle handle) {
  HWND window = CreateWindow(kScanWindowClass, "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, HWND(), HMENU(), LibraryInstance(),
                             reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(handle)));
  if (!window) return window;
  // OnCreate has already opened and left the same client by now, since CreateWindow sends
  // WM_CREATE before it returns. The client is therefore opened here only afterwards, and
  // hiddenWindow is not yet set while OnCreate runs.
  LockedClient client(handle);
  if (client) client->hiddenWindow = window;
  return window;
}

// Does not test notifyWindow itself; the handlers above do so before they call.
void PostNotice(const ScanClient& client, WPARAM code, LPARAM value) {
  PostMessageWait(client.notifyWindow, client.notifyMessage, code, value, kNoticeWaitMs, 0);
}

}  // namespace scanport

using namespace scanport;

// WM_CREATE answers 0 even when OnCreate could not open the client, so the window is still made.
// Any other return path than the default procedure also answers 0.
extern "C" LRESULT CALLBACK ScanWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lparam)); return 0;
    case WM_DESTROY: OnDestroy(hwnd); return 0;
    case kScanMsgTransfer: OnTransfer(hwnd, wparam, lparam); return 0;
    case kScanMsgDialogClosed: OnDialogClosed(hwnd, wparam, lparam); return 0;
    case kScanMsgAbort: OnAbort(hwnd, wparam); break;  // and on to the default procedure
    case kScanMsgErrorDialog: OnErrorDialog(hwnd, wparam); return 0;
    case kScanMsgOcrReply: OnOcrReply(hwnd, lparam); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

extern "C" LRESULT CALLBACK StatusProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

extern "C" BOOL InitScanAPI() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ScanWndProc;
  // Four bytes for the 32-bit client handle at offset kClientWord. Without them SetWindowLong in
  // OnCreate would fail and no message would find its client.
  wc.cbWndExtra = 4;
  wc.hInstance = LibraryInstance();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kScanWindowClass;
  return RegisterClass(&wc) != 0 ? 1 : 0;
}

// Windows refuses this while a window of the class still exists, so the clients' hidden windows
// have to be destroyed first.
extern "C" BOOL TermScanAPI() { return UnregisterClass(kScanWindowClass, LibraryInstance()); }
