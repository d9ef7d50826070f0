// The scan requests: the scan dialog (3028), the scan to e-mail (3036) and
// the device-started scan (3039, 3038), with their boxes.
#include <optional>
#include <string>

#include "apps/homebase/requests/reply.h"
#include "apps/homebase/requests/start_box.h"
#include "apps/homebase/resource_ids.h"
#include "apps/homebase/scan/mail_road.h"
#include "apps/homebase/scan/scan_hand_off.h"
#include "apps/homebase/scan/scan_ids.h"
#include "apps/homebase/scan/scan_settings.h"
#include "apps/homebase/start_messages.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox.h"

namespace homebase {
namespace {

constexpr char kScanClientName[] = "homebase";
constexpr int kDevIniRoom = 520;
constexpr int kInfoCommunicating = 1, kInfoPort = 9, kInfoCapabilities = 25;
constexpr LONG kColourScanBit = 0x800000;
constexpr DWORD kKindScan = 8, kKindMail = 9;

// The device INI's text; none without a device INI.
std::optional<std::string> DeviceIniText(VdiClient client) {
  char path[kDevIniRoom + 1] = "";
  if (!client || vdiGetDevIniFileName(client, path, kDevIniRoom) <= 0 || !path[0]) return std::nullopt;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  return text;
}

}  // namespace

void ScanHandOff::ShowBox(int number, UINT text_id, HWND owner) {
  ShowStartBox({owner, now_.device_id, now_.resources}, number, kBoxClassError, kBoxKindScan, text_id, kStrCannotScan,
               kButtonsOk);
}

void ScanHandOff::ShowCodeBox(DWORD code, DWORD kind, UINT text_id, LPCSTR caption, HWND owner) {
  VorneMessageBox(owner, code, now_.device_id, kind, now_.resources, MAKEINTRESOURCE(text_id), caption, kButtonsOk);
}

void ScanHandOff::Repaint(HWND window) {
  if (!window || !IsWindow(window)) return;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

bool ScanHandOff::Launch(ViewerMode mode) { return LaunchViewer(now_.window, mode, kMsgViewerReady); }

void ScanHandOff::FillFromDeviceIni(bool email) {
  std::optional<std::string> text = DeviceIniText(now_.client);
  std::optional<IniText> ini;
  if (text) ini.emplace(*text);
  if (email) {
    bool colour = now_.client && (vdiDevGetInfo(now_.client, kInfoCapabilities) & kColourScanBit) != 0;
    ApplyEmailSettings(ini ? &*ini : nullptr, colour, params_);
  } else {
    ApplyDocTypeSettings(ini ? &*ini : nullptr, params_);
  }
}

LRESULT ScanHandOff::ScanToViewer(HWND requester, UINT reply) {
  now_ = host_();
  if (busy_) {
    ShowBox(kBoxScanRunning, kStrScanRunning, requester);
    PostStartReply(requester, reply, kRequestRefused, 0);
    return 0;
  }
  // The scanning library connects to the device's port; none, no scan.
  LONG port = now_.client ? vdiDevGetInfo(now_.client, kInfoPort) : -1;
  if (port < 0) {
    ShowBox(kBoxScanNotNow, kStrScanNotNow, requester);
    PostStartReply(requester, reply, kRequestRefused, 0);
    return 0;
  }
  Begin(requester, reply);
  // A port the registry maps to no device (the device record's port field
  // is 0 until a port search found it): the client takes the default device.
  SHORT scan_port = RegPortIDToDeviceID(static_cast<WORD>(port)) != 0 ? static_cast<SHORT>(port) : kScnNoPort;
  scan_client_ = ScnRegisterClient(kScanClientName, 0, 0, scan_port);
  if (!scan_client_) {
    OutputDebugString(("homebase: the scanning library refused port " + std::to_string(port) + "\n").c_str());
    ShowCodeBox(kCodeNotCommunicating, kKindScan, kStrPcNotCommunicating, MAKEINTRESOURCE(kStrCannotScan), requester);
    Reply(kRequestRefused, 0);
    End();
    return 0;
  }
  if (!ScnDisplayUserInfc(scan_client_, now_.window, requester, kMsgScanDialogEnded)) {
    ScnUnregisterClient(scan_client_);
    scan_client_ = 0;
    Reply(kRequestRefused, 0);
    End();
    return 0;
  }
  if (!Launch(ViewerMode::kScan)) {
    ScnCloseUserInfc(scan_client_);
    ScnUnregisterClient(scan_client_);
    scan_client_ = 0;
    Reply(kRequestRefused, 0);
    End();
    return 0;
  }
  return 1;
}

LRESULT ScanHandOff::ScanToMail(HWND requester, UINT reply) {
  now_ = host_();
  // A device that does not communicate: a scan already under way is left alone.
  if (!now_.client || vdiDevGetInfo(now_.client, kInfoCommunicating) == 0) {
    ShowCodeBox(kCodeNotCommunicating, kKindScan, kStrPcNotCommunicating, MAKEINTRESOURCE(kStrCannotScan),
                now_.window);
    PostStartReply(requester, reply, kRequestRefused, 0);
    return 1;
  }
  if (busy_) {
    ShowBox(kBoxScanRunning, kStrScanRunning, requester);
    PostStartReply(requester, reply, kRequestRefused, 0);
    return 0;
  }
  RunEmailTip(now_.resources, requester);
  Repaint(requester);
  Begin(requester, reply);
  if (!EmailApplicationAvailable()) {
    ShowCodeBox(kCodeNoEmailApplication, kKindMail, kStrNoEmailApplication, "$ProdFullName$", HWND());
    Reply(kRequestRefused, 0);
    End();
    return 0;
  }
  if (!Launch(ViewerMode::kEmail)) {
    Cancel();  // waits on timer 151, since no viewer will come
    return 0;
  }
  FillFromDeviceIni(true);
  HandOver();
  return 1;
}

LRESULT ScanHandOff::DeviceScan(HWND requester, UINT reply, bool busy_test) {
  now_ = host_();
  if (busy_test) {
    if (busy_) {
      if (requester && IsWindow(requester)) {
        ShowBox(kBoxScanRunning, kStrScanRunning, requester);
        PostStartReply(requester, reply, kRequestRefused, 0);
      }
      return 0;
    }
    Repaint(requester);
    Begin(requester, reply);
  } else {
    // Nobody sends 3038. It skips the busy test, but a running scan is not
    // taken over: its requester and viewer stay its own.
    if (busy_) {
      PostStartReply(requester, reply, kRequestRefused, 0);
      return 0;
    }
    Begin(HWND(), 0);
  }
  bool started = Launch(ViewerMode::kScan);
  if (started) {
    FillFromDeviceIni(false);
    HandOver();
  } else {
    Cancel();
  }
  // 3038 is answered at once; its wait goes on without a requester.
  if (!busy_test) PostStartReply(requester, reply, started ? kRequestDone : kRequestRefused, 0);
  return started ? 1 : 0;
}

}  // namespace homebase
