// The device window: its class, its making at the manager program's start
// and its end, its procedure, and the Dev module's messages 5 and 6 that
// start and stop its reconnect timer.
#include "devgate/dev/dev_window.h"

#include "devgate/dev/dev_blocks.h"
#include "devgate/dev/dev_connect.h"
#include "devgate/dev/dev_init.h"
#include "devgate/dev/dev_poll.h"
#include "devgate/dev/dev_record.h"
#include "devgate/dev/dev_table.h"
#include "devgate/dev/dev_watch_objects.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/frame/frame_sections.h"
#include "devgate/frame/frame_state.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr int kWindowWidth = 180;
constexpr int kWindowHeight = 250;
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
constexpr std::size_t kWindowDataSize = 8;
constexpr WORD kProgressHide = 2;
constexpr WORD kChannelDataReady = 256;
constexpr WORD kChannelWriteReady = 257;

LONG State(const std::uint8_t* record) { return static_cast<LONG>(lumaro::LoadLE32(record + kDeviceWindowState)); }
void SetState(std::uint8_t* record, LONG state) { lumaro::StoreLE32(record + kDeviceWindowState, static_cast<DWORD>(state)); }
WORD Port(const std::uint8_t* record) { return lumaro::LoadLE16(record + kDevicePort); }

std::uint8_t* RecordOf(HWND hwnd) { return reinterpret_cast<std::uint8_t*>(GetWindowLongPtr(hwnd, 0)); }

// The device window whose WM_DESTROY runs in this process. The modules'
// answers to the disconnection may pump messages; a window on its way out
// then neither starts its reconnect timer nor connects the device again.
HWND& ClosingWindow() {
  static HWND closing;
  return closing;
}
bool Closing(HWND hwnd) { return hwnd && ClosingWindow() == hwnd; }

// Timer 1: the configuration progress dialog shows once its delay passed,
// and goes once its close delay passed.
void OnProgressTimer(HWND hwnd, std::uint8_t* record) {
  HWND dialog = HWND::FromValue(lumaro::LoadLE32(record + kDeviceProgressDialog));
  if (dialog && IsWindow(dialog)) {
    if (IsWindowVisible(dialog)) {
      if (!CurrentDebugSettings().bCfgStatusKeep) DestroyWindow(dialog);
      lumaro::StoreLE32(record + kDeviceProgressDialog, 0);
    } else {
      lumaro::StoreLE32(record + kDeviceProgressShown, static_cast<DWORD>(lumaro::crt::time(nullptr)));
      ShowWindow(dialog, SW_SHOWNOACTIVATE);
    }
  }
  KillTimer(hwnd, kProgressTimer);
}

// Timer 2: while the device is away, asks the poll thread; once the device
// answered, connects it.
void OnReconnectTimer(HWND hwnd, std::uint8_t* record) {
  if (State(record) != kWindowRetrying || VdiConnecting() || Closing(hwnd)) return;
  if (VdiPollForDevice(record) != 0) return;
  SetState(record, kWindowConnecting);
  if (VdiConnectPort(Port(record), record) < 0) SetState(record, kWindowRetrying);
}

LRESULT OnPower(HWND hwnd, std::uint8_t* record, UINT msg, WPARAM event, LPARAM lparam) {
  switch (event) {
    case PBT_APMSUSPEND:
      SetState(record, kWindowSuspended);
      VdiDisconnect(record);
      return TRUE;
    case PBT_APMRESUMECRITICAL:
    case PBT_APMRESUMESUSPEND:
      SetState(record, kWindowOffline);
      VdiReconnectPort(record, Port(record));
      return TRUE;
    default: return DefWindowProc(hwnd, msg, event, lparam);
  }
}

void OnCreate(HWND hwnd, const CREATESTRUCT* cs) {
  auto* record = static_cast<std::uint8_t*>(cs->lpCreateParams);
  SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(record));
  if (!record) return;
  VdiBroadcast(kMaskAll, kMsgWindowCreated, reinterpret_cast<ULONG_PTR>(record));
  VdiRegisterSharedObjects(hwnd, record);
}

void OnDestroy(HWND hwnd, std::uint8_t* record) {
  ClosingWindow() = hwnd;
  KillTimer(hwnd, kReconnectTimer);
  VdiBroadcast(kMaskAll, kMsgWindowClosing, reinterpret_cast<ULONG_PTR>(record));
  VdiFreeModuleBlocks(record);
  // The window takes no more trap messages: the modules' writes of the
  // shared objects at the disconnection would otherwise wait on posts that
  // a window being destroyed refuses.
  for (WORD id : kSharedObjectIds)
    if (DWORD registration = VdiSharedObject(id)) ObjClearAllEvents(registration);
  VdiDisconnect(record);
  VdiUnregisterSharedObjects();
  // No window waits for the device's return any more: a state 5 left
  // behind would answer every later connection with -1281.
  SetState(record, kWindowOffline);
  if (lumaro::LoadLE32(record + kDeviceWindow) == hwnd.Value()) lumaro::StoreLE32(record + kDeviceWindow, 0);
  SetWindowLongPtr(hwnd, 0, 0);
  ClosingWindow() = HWND();
}

LRESULT Dispatch(HWND hwnd, std::uint8_t* record, UINT msg, WPARAM wparam, LPARAM lparam) {
  const WORD code = LOWORD(static_cast<DWORD>(lparam));
  switch (msg) {
    case WM_DESTROY: OnDestroy(hwnd, record); return 0;
    case WM_PAINT: PaintDiagnostics(hwnd, record); return 0;
    case WM_TIMER:
      if (wparam == kProgressTimer) OnProgressTimer(hwnd, record);
      if (wparam == kReconnectTimer) OnReconnectTimer(hwnd, record);
      return 0;
    case WM_CLOSE: return 0;
    case WM_RBUTTONDBLCLK: VdiRepaintWhenVisible(record); return 0;
    case WM_ENDSESSION:
    case kMsgDisconnect: VdiDisconnect(record); return 0;
    case WM_POWERBROADCAST: return OnPower(hwnd, record, msg, wparam, lparam);
    case kMsgChannelNotify:
      if (code == kChannelLinkLost) VdiDisconnect(record);
      if (code == kChannelLinkLost || code == kChannelDataReady || code == kChannelWriteReady) return 0;
      break;
    case kMsgObjectNotify:
      if (code == kPmlReportsPending) {
        VdiReadNotifications(record);
        VdiRepaintWhenVisible(record);
        return 0;
      }
      if (code == kPmlLinkLost) {
        VdiDisconnect(record);
        return 0;
      }
      break;
    case kMsgProgressNotify:
      if (wparam == kProgressHide) ShowWindow(HWND::FromValue(static_cast<std::uint32_t>(lparam)), SW_HIDE);
      return 0;
    case kMsgReconnectPort:
      if (Closing(hwnd)) return static_cast<LRESULT>(kVdiOffline);
      return static_cast<LRESULT>(VdiReconnectPort(record, static_cast<WORD>(wparam)));
    case kMsgSharedObjectTrap: VdiOnSharedObjectTrap(record, static_cast<DWORD>(wparam)); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

void VdiInstallInitSteps() {
  VdiInitWindowSteps steps;
  steps.enable_notifications = VdiEnableWatchedNotifications;
  steps.fill_watched = VdiFillWatchedEntries;
  steps.renew_title = [](std::uint8_t* record) { VdiRenewWindowTitle(record); };
  SetInitWindowSteps(steps);
}

void VdiRegisterDeviceWindowClass() {
  // Classes are per process; registering it again changes nothing.
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DevWndProc;
  wc.cbWndExtra = kWindowDataSize;
  wc.hInstance = LibraryInstance();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kDevWindowClass;
  RegisterClass(&wc);
}

VdiError VdiStartDeviceWindow() {
  std::uint8_t* record = VdiFindDevice(0);
  if (!record) return 0;  // no device installed: nothing to watch
  if (VdiDeviceWindow(record)) return 0;
  VdiRegisterDeviceWindowClass();
  HWND hwnd = CreateWindow(kDevWindowClass, "", kWindowStyle, 0, 0, kWindowWidth, kWindowHeight, nullptr, nullptr,
                           LibraryInstance(), record);
  if (!hwnd) return kVdiNoDeviceWindow;
  lumaro::StoreLE32(record + kDeviceWindow, hwnd.Value());
  VdiRenewWindowTitle(record);
  ShowWindow(hwnd, SW_HIDE);
  return VdiFindActiveDevice(record, hwnd);
}

void VdiStopDeviceWindow() {
  std::uint8_t* record = VdiFindDevice(0);
  if (!record) return;
  if (HWND hwnd = VdiDeviceWindow(record); hwnd && VdiDeviceWindowIsOurs(record))
    DestroyWindow(hwnd);
  else
    VdiDisconnect(record);
  VdiForgetDeviceTable();
}

void VdiDropDeviceWindow() {
  std::uint8_t* record = DeviceSection();
  if (!record || !VdiDeviceWindowIsOurs(record)) return;
  HWND hwnd = VdiDeviceWindow(record);
  // The window's procedure must not reach the record once the section is
  // unmapped: it goes without a disconnection, which is the next start's.
  SetWindowLongPtr(hwnd, 0, 0);
  KillTimer(hwnd, kReconnectTimer);
  KillTimer(hwnd, kProgressTimer);
  VdiUnregisterSharedObjects();
  lumaro::StoreLE32(record + kDeviceWindow, 0);
  DestroyWindow(hwnd);
}

HWND VdiDeviceWindow(const std::uint8_t* record) {
  if (!record) return nullptr;
  HWND hwnd = HWND::FromValue(lumaro::LoadLE32(record + kDeviceWindow));
  return hwnd && IsWindow(hwnd) ? hwnd : nullptr;
}

bool VdiDeviceWindowIsOurs(const std::uint8_t* record) {
  HWND hwnd = VdiDeviceWindow(record);
  DWORD process = 0;
  return hwnd && GetWindowThreadProcessId(hwnd, &process) && process == GetCurrentProcessId();
}

void VdiOnConnected(std::uint8_t* record) {
  SetState(record, kWindowConnected);
  if (HWND hwnd = VdiDeviceWindow(record)) KillTimer(hwnd, kReconnectTimer);
}

void VdiOnDisconnected(std::uint8_t* record) {
  if (static_cast<LONG>(lumaro::LoadLE32(record + kDeviceConnectType)) != 1) {
    SetState(record, kWindowOffline);
  } else if (State(record) != kWindowSuspended) {
    SetState(record, kWindowRetrying);
    HWND hwnd = VdiDeviceWindow(record);
    if (hwnd && !Closing(hwnd)) SetTimer(hwnd, kReconnectTimer, kReconnectPeriodMs, nullptr);
  }
}

}  // namespace devgate

LRESULT CALLBACK DevWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  using namespace devgate;
  if (msg == WM_CREATE) {
    OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lparam));
    return 0;
  }
  std::uint8_t* record = RecordOf(hwnd);
  if (!record) return DefWindowProc(hwnd, msg, wparam, lparam);
  return Dispatch(hwnd, record, msg, wparam, lparam);
}
