// Not part of the suite: a demonstration of the toolbox's back end against
// the simulated device. Installs the model-37 printer on LPT1 of the root
// (the binder's installation helper), starts the printer list and the
// printer's status server, and stands a window of its own in for the status
// page: it takes the notifications and raises a supply warning (1061) with
// MonDoWarning, as the page will. Then has the device's cyan level set to 2
// eighths ("lumdev.exe control set") and runs the root clock to the next ink
// poll. Leaves C:\DEMO\TOOLBOX_STATUS.TXT: the status record, the published
// key and window, the notifications and what the status monitor made of the
// warning. Exits 1 when a step fails.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tools/demo_printer.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"
#include "printing/ui/alertmon/alertmon.h"

namespace {

using carepanel::StatusServer;

constexpr UINT kBase = 1054;
constexpr const char* kPageClass = "ToolboxDemoPage";
constexpr const char* kMainClass = "ToolboxDemoMain";
constexpr const char* kCyanLevel = "1.4.1.2.13";
constexpr std::uint32_t kCyanLow = 0x2F100011;

std::string g_text;
std::vector<std::string> g_notes;
carepanel::PrinterEntry* g_entry = nullptr;
std::uint32_t g_warned = 0;  // the supply warning the page was asked to raise
std::int32_t g_answer = 0;   // MonDoWarning's answer
std::int32_t g_showing = 0;  // MonDialogActive after it

void Line(const std::string& line) {
  std::printf("%s\n", line.c_str());
  g_text += line + "\r\n";
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The page's stand-in: notifications in, the supply warning raised as the page will.
LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= kBase && msg < kBase + 8) {
    g_notes.push_back(std::to_string(msg) + " (notification " + std::to_string(msg - kBase) + ", wParam " +
                      std::to_string(wparam) + ", lParam " + Hex(static_cast<std::uint32_t>(lparam)) + ")");
    if (msg == kBase + carepanel::kNoteAlert && g_entry != nullptr) {
      const auto code = static_cast<std::uint32_t>(lparam);
      StatusServer* server = g_entry->Server();
      g_warned = code;
      g_answer = MonDoWarning(g_entry->Record().monHandle, code, 37, server->Window(), 0);
      g_showing = MonDialogActive(g_entry->Record().monHandle);
      if (g_answer == 0) server->WarningRefused(code);
    }
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

HWND MakeWindow(const char* cls) {
  WNDCLASS wc{};
  wc.lpfnWndProc = cls == kPageClass ? PageProc : DefWindowProc;
  wc.lpszClassName = cls;
  RegisterClass(&wc);
  return CreateWindowEx(0, cls, cls, WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
}

template <typename Done>
bool PumpUntil(Done done, std::uint64_t ms) {
  const std::uint64_t end = lumaro::RootClockMilliseconds() + ms;
  while (lumaro::RootClockMilliseconds() < end) {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

bool RunLumdev(std::string command) {
  Line("> " + command);
  STARTUPINFO startup{};
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, 30000);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

void Record(const carepanel::PrinterStatusRecord& record, const StatusServer& server) {
  const DEVSTATE& state = record.deviceState;
  Line("service state: " + std::to_string(record.serviceState));
  Line("alert code: " + Hex(state.alertCode));
  Line("status level: " + std::to_string(server.Link()->StatusLevel()));
  Line("ink levels (black cyan magenta yellow, percent): " + std::to_string(state.inkLevel[0]) + " " +
       std::to_string(state.inkLevel[1]) + " " + std::to_string(state.inkLevel[2]) + " " +
       std::to_string(state.inkLevel[3]));
}

void Save() {
  CreateDirectory("C:\\DEMO", nullptr);
  HANDLE file = CreateFile("C:\\DEMO\\TOOLBOX_STATUS.TXT", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, g_text.data(), static_cast<DWORD>(g_text.size()), &written, nullptr);
  CloseHandle(file);
}

int Run() {
  if (!carepanel_demo::InstallToolboxPrinter()) return 1;
  HWND main = MakeWindow(kMainClass);
  HWND page = MakeWindow(kPageClass);
  carepanel::PrinterList list(37);
  list.SetMainWindow(main);
  std::int32_t error = 0;
  Line("printers of model 37 (" + Narrow(list.ModelName()) + "): " + std::to_string(list.Enumerate(&error)));
  g_entry = list.FindByKey(carepanel::EntryKey::kFriendlyName, u"QX Toolbox", true);
  if (g_entry == nullptr || list.StartStatusServers() != 0) return 1;
  list.Select(g_entry);
  StatusServer& server = *g_entry->Server();
  Line("printer: " + Narrow(g_entry->FriendlyName()) + " on " + Narrow(g_entry->Port()));
  Line("published: " + Narrow(server.PublishedKey()) + " = window " + std::to_string(server.Window().Value()));
  // A device that devgate is still connecting answers -1806 for a while.
  DEVSTATE probe{};
  PumpUntil([&] { return server.Link()->FindState(&probe, 0, 16) != carepanel::kUnreachable; }, 30000);
  if (!server.StartMonitoring(page, kBase)) return 1;
  PumpUntil([] { return false; }, 200);
  Line("monitoring: status valid " + std::to_string(server.StatusValid()) + ", alerts on " +
       std::to_string(server.AlertsOn()));
  Record(g_entry->Record(), server);

  const std::uint8_t* levels = g_entry->Record().deviceState.inkLevel;
  RunLumdev(std::string("lumdev.exe control set ") + kCyanLevel + " 2");
  const bool trapped = PumpUntil([&] { return levels[1] == 25; }, 30000);
  Line(std::string("cyan through the trap path: ") + (trapped ? "25 percent" : "not seen"));
  lumaro::AdvanceRootClock(carepanel::kFirstInkPollMs);
  const bool warned = PumpUntil([&] { return g_warned == kCyanLow; }, 30000);
  Line("after the ink poll:");
  Record(g_entry->Record(), server);
  Line("notifications received:");
  for (const std::string& note : g_notes) Line("  " + note);
  Line("low-ink warning for the cyan pen: " + (warned ? Hex(g_warned) : std::string("none")));
  // A supply warning is of the kind whose texts come from the printer's
  // capability alerts, which the status monitor keeps for models 19, 24
  // and 25 only: for model 37 it reports the missing record instead.
  Line("status monitor: MonDoWarning answered " + std::to_string(g_answer) + ", modeless alert showing " +
       std::to_string(g_showing));
  Save();
  server.StopMonitoring();
  DestroyWindow(page);
  DestroyWindow(main);
  return trapped && warned ? 0 : 1;
}

}  // namespace

int main() { return Run(); }
