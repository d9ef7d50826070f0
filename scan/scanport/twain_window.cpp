#include "scan/scanport/twain_window.h"

#include "devgate/devgate_utils.h"
#include "scan/scanport/scanport_state.h"
#include "scan/scanport/twain_dialogs.h"

namespace scanport {
namespace {

constexpr char kTwainWindowClass[] = "TwainAPIWnd";
constexpr char kTwainWindowTitle[] = "Twain Hidden Window";
constexpr char kManagerModule[] = "TWAIN_32.DLL";
constexpr int kSessionWord = 0;
// The post that used to be retried until it succeeded: a window that is
// gone or a queue that never drains would hold the application here.
constexpr DWORD kPostWaitMs = 5000;

TwainSessionHandle SessionOf(HWND hwnd) { return static_cast<TwainSessionHandle>(GetWindowLong(hwnd, kSessionWord)); }

void OnCreate(HWND hwnd, const CREATESTRUCT* create) {
  auto handle = static_cast<TwainSessionHandle>(reinterpret_cast<ULONG_PTR>(create->lpCreateParams));
  SetWindowLong(hwnd, kSessionWord, static_cast<LONG>(handle));
  SetWindowText(hwnd, kTwainWindowTitle);
}

void HideDialog(const TwainClient& s) {
  if (s.dialogWindow && IsWindowVisible(s.dialogWindow)) ShowWindow(s.dialogWindow, SW_HIDE);
}

// Acted on only while the session is enabled: a close dispatched after the
// application disabled (allowed in state 5) or moved on would otherwise
// bring a disabled session to state 6, which MSG_CLOSEDS can never leave.
void OnUiClosed(HWND hwnd, WPARAM code) {
  LockedSession s(SessionOf(hwnd));
  if (!s || s->state != kStateEnabled) return;
  if (code == kUiStart) {
    HideDialog(*s);
    if (!s->announceOnStart) return;
    if (s->userInterfaceShown) HideDialog(*s);
    s->state = kStateTransferReady;
    RequestOfApplication(*s, MSG_XFERREADY);
  } else if (code == kUiCancel) {
    RequestOfApplication(*s, MSG_CLOSEDSREQ);
  }
}

void OnScanDone(HWND hwnd, WPARAM code, LPARAM value) {
  LockedSession s(SessionOf(hwnd));
  if (!s) return;
  if (code == kScanAcquired) {
    // The value: kScanAcquireFailed, the processed page, or 0 for a page
    // that is only in its file.
    bool page = false;
    if (value && value != kScanAcquireFailed) {
      s->pageImage = reinterpret_cast<BYTE*>(value);
      page = true;
    } else if (!value) {
      page = ScnGetImageFileName(s->scanClient, s->pageFile, sizeof s->pageFile) == kScnOk;
    }
    if (page) s->bPendingXfer = 1;
    s->scanSucceeded = page ? 1 : 0;
    s->scanDone = 1;
    s->scanFailed = 0;
  } else if (code == kScanCancelled) {
    ScnDestroyScanSession(s->scanClient);
    s->scanSucceeded = 0;
    s->scanFailed = 1;
    s->scanDone = 1;
  }
}

}  // namespace

BOOL RegisterTwainWindowClass() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = TwainWndProc;
  wc.cbWndExtra = 4;
  wc.hInstance = LibraryInstance();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kTwainWindowClass;
  return RegisterClass(&wc) != 0 ? TRUE : FALSE;
}

BOOL UnregisterTwainWindowClass() { return UnregisterClass(kTwainWindowClass, LibraryInstance()); }

HWND CreateTwainWindow(TwainSessionHandle session) {
  return CreateWindow(kTwainWindowClass, "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                      HWND(), HMENU(), LibraryInstance(), reinterpret_cast<LPVOID>(static_cast<ULONG_PTR>(session)));
}

bool PostUiClosed(HWND window, WPARAM code) {
  return PostMessageWait(window, WM_TWAINUI_CLOSED, code, 0, kPostWaitMs, 0) == kPostDone;
}

void DropUiClosedPosts(HWND window) {
  if (!window) return;
  MSG msg;
  while (PeekMessage(&msg, window, WM_TWAINUI_CLOSED, WM_TWAINUI_CLOSED, PM_REMOVE)) {
  }
}

void RequestOfApplication(TwainClient& s, TW_UINT16 message) {
  HMODULE manager = LoadLibrary(kManagerModule);
  if (!manager) return;
  auto entry = reinterpret_cast<DSMENTRYPROC>(
      GetProcAddress(manager, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(kDsmEntryOrdinal))));
  if (entry) entry(&s.dsIdentity, &s.appIdentity, DG_CONTROL, DAT_NULL, message, nullptr);
  FreeLibrary(manager);
}

}  // namespace scanport

using namespace scanport;

extern "C" LRESULT CALLBACK TwainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lparam)); return 0;
    case WM_TWAINUI_CLOSED: OnUiClosed(hwnd, wparam); break;  // and on to the default procedure
    case WM_TWAINSCAN_DONE: OnScanDone(hwnd, wparam, lparam); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}
