// The start window's class, creation and message table.
#include "apps/homebase/start_window.h"

#include <cstdio>

#include "apps/homebase/requests/reply.h"
#include "apps/homebase/requests/start_box.h"
#include "apps/homebase/resource_ids.h"
#include "apps/homebase/start_messages.h"

namespace homebase {
namespace {

// What the window was asked, in the debug log: the one trace of requests
// that nobody answers.
void LogMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Proc logs messages 2025 to 3040 only, so the longest line is 10 + 4 + 1 + 20 + 1 + 20 + 1 = 57
  // characters, well within 96.
  char line[96];
  std::snprintf(line, sizeof line, "homebase: %u %llu %lld\n", msg, static_cast<unsigned long long>(wparam),
                static_cast<long long>(lparam));
  OutputDebugString(line);
}

}  // namespace

// No window or client exists yet, so copy_ starts with an empty context that HandleRequest
// replaces before each copy request. The auto-prompt host and the scan seams start as
// default-built objects, which gives the message rows something to call until the setters put
// others in their place.
StartWindow::StartWindow(HINSTANCE instance, HINSTANCE resources, bool on_demand)
    : instance_(instance),
      resources_(resources),
      on_demand_(on_demand),
      copy_(CopyContext{HWND(), 0, 0, resources}),
      autoprompt_(std::make_unique<AutoPromptHost>()),
      scan_(std::make_unique<ScanSeams>()) {}

StartWindow::~StartWindow() {
  // hwnd_ keeps its value after the window has gone, so IsWindow has to tell whether there is
  // still one to destroy. Destroying it here runs Terminate while the members are still alive.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool StartWindow::Create() {
  WNDCLASS wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIcon(resources_, MAKEINTRESOURCE(kIconStartWindow));
  wc.lpszClassName = kStartClass;
  RegisterClass(&wc);
  // The object travels as the creation parameter, because Proc needs it before CreateWindow has
  // returned a handle.
  hwnd_ = CreateWindow(kStartClass, kStartTitle, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                       nullptr, nullptr, instance_, this);
  return hwnd_ != nullptr;
}

LRESULT CALLBACK StartWindow::Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<StartWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE || msg == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCT*>(lparam);
    self = static_cast<StartWindow*>(create->lpCreateParams);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Set here and not left to Create: WM_CREATE posts to hwnd_ while CreateWindow is still
    // running.
    if (self) self->hwnd_ = hwnd;
  }
  // A window can get messages ahead of WM_NCCREATE, when no object is stored for it yet.
  if (!self) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (msg >= kMsgDestroyOnce && msg <= kMsgFaxError) LogMessage(msg, wparam, lparam);
  bool handled = false;
  LRESULT result = self->Handle(msg, wparam, lparam, &handled);
  return handled ? result : DefWindowProc(hwnd, msg, wparam, lparam);
}

// Each handled message goes to the default procedure afterwards, unless its
// row answers a value (the probe and the panel's scan).
LRESULT StartWindow::Handle(UINT msg, WPARAM wparam, LPARAM lparam, bool* handled) {
  switch (msg) {
    case WM_CREATE:
      // Posted, not called, so that Initialise, which may block on the wizard or destroy the
      // window, runs after the creation has finished.
      PostMessage(hwnd_, kMsgInitialise, 0, 0);
      return 0;
    case kMsgInitialise:
      Initialise();
      return 0;
    case kMsgDestroyOnce:
      DestroyOnce();
      return 0;
    case kMsgShutdownTrap:
      // Destruction gets a message of its own and does not run inside the trap's. A second trap
      // does no harm, as DestroyOnce acts once.
      PostMessage(hwnd_, kMsgDestroyOnce, 0, 0);
      return 0;
    case kMsgDeviceConnectTrap:
      OnDeviceConnect(static_cast<LONG>(lparam));
      return 0;
    case kMsgRequestShutdown:
      // This only raises the shared flag; the window's own end comes with kMsgShutdownTrap.
      if (shutdown_) ObjSetValueInt(shutdown_, 1, nullptr);
      return 0;
    case kMsgCopyUploadDone:
      copy_.OnUploadDone(wparam, lparam);
      return 0;
    case kMsgCopyDownloadDone:
      copy_.OnDownloadDone(wparam, lparam);
      return 0;
    case kMsgSoftwareEnableTrap:
      OnSoftwareEnable(static_cast<LONG>(lparam));
      return 0;
    case kMsgAutoPromptOnDemand:
      OnAutoPromptOnDemand();
      return 0;
    case kMsgCloseAutoPrompt:
      autoprompt_->Close();
      return 0;
    case kMsgMinimiseAutoPrompt:
      autoprompt_->Minimise();
      return 0;
    case kMsgScanDialogEnded:
      scan_->DialogEnded(wparam);
      return 0;
    case kMsgViewerReady:
      scan_->ViewerReady(HWND::FromValue(static_cast<std::uint32_t>(wparam)));
      return 0;
    case kMsgCancelHandOver:
      scan_->CancelHandOver();
      return 0;
    case kMsgHandOverNow:
      scan_->HandOverNow();
      return 0;
    case kMsgPanelScan:
      // The scan is queued with the same parameters and the sender gets its 1 at once, before any
      // scanning begins.
      PostMessage(hwnd_, kReqDeviceScan, wparam, lparam);
      *handled = true;
      return 1;
    case kMsgFaxError:
      OnFaxError(static_cast<LONG>(lparam));
      return 0;
    case WM_TIMER:
      if (wparam == kScanTimerFirst || wparam == kScanTimerSecond) scan_->Timer(wparam);
      return 0;
    case WM_DESTROY:
    case WM_ENDSESSION:
      Terminate();
      PostQuitMessage(0);
      return 0;
    default:
      // Every message without a row above passes through here, system ones included. Its
      // parameters are read as requester and reply number, which mean something only to the
      // request rows.
      return HandleRequest(msg, HWND::FromValue(static_cast<std::uint32_t>(wparam)), static_cast<UINT>(lparam), lparam,
                           handled);
  }
}

// The fax, copy and about rows leave `handled` down, so their 0 is dropped and the default
// procedure's result goes back. The probe and scan rows raise it, and their value reaches the
// sender.
LRESULT StartWindow::HandleRequest(UINT msg, HWND requester, UINT reply, LPARAM, bool* handled) {
  switch (msg) {
    case kReqFeederFax:
    case kReqQuickNoteFax:
      OnFaxRequest(msg, requester, reply);
      return 0;
    case kReqCopy:
      copy_.SetContext(CopyContextNow());
      copy_.OnRequest(requester, reply);
      return 0;
    case kReqProbe:
      *handled = true;
      return 1;
    // The scan requests answer their requesters themselves.
    case kReqScanToViewer:
      *handled = true;
      return scan_->ScanToViewer(requester, reply);
    case kReqScanToMail:
      *handled = true;
      return scan_->ScanToMail(requester, reply);
    case kReqDeviceScanNoBusyTest:
      *handled = true;
      // The last argument is all that separates the two device scan requests; a panel scan is
      // posted as the one that passes true.
      return scan_->DeviceScan(requester, reply, false);
    case kReqDeviceScan:
      *handled = true;
      return scan_->DeviceScan(requester, reply, true);
    case kReqAbout:
      OnAboutRequest(requester, reply);
      return 0;
    default:
      return 0;
  }
}

// Answers 0 before Initialise has registered the client and again after Terminate has dropped it.
// In between the device library is asked at each call, so no stored number can go stale.
DWORD StartWindow::DeviceId() const { return client_ ? vdiDevGetInfo(client_, 10) : 0; }

CopyContext StartWindow::CopyContextNow() const { return CopyContext{hwnd_, client_, DeviceId(), resources_}; }

ScanHost StartWindow::ScanHostNow() const { return ScanHost{hwnd_, client_, DeviceId(), resources_}; }

}  // namespace homebase
