// A stand-in for alertbox that records how it is called, for the status
// monitor's tests. Staged under a name of its own; a test puts it in place of
// "alertbox.dll". Each call appends a record to "fakebox-log" below the root:
// call "VorneMessageBox" or "VorneStatusDialog", the owner window, the style,
// device, picture and button style as arguments, and the texts' bytes in hex
// ("text", "headline"). Its behaviour is set in "C:\fakebox.ini", section
// [box]: Answer (the message box's result, default 1), FailDialog (1: no
// status dialog), WaitForCalls (a message box waits, at most 5 s of real time,
// until this many boxes have been called; "waited" tells "ok" or "timeout").
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/base/system_root.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

std::atomic<int> box_calls{0};
constexpr char kFakeDialogClass[] = "FakeStatusDialog";
constexpr char kSettings[] = "C:\\fakebox.ini";

std::string Hex(LPCSTR text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

void Record(const char* call, HWND owner, DWORD style, DWORD device, DWORD picture, LPCSTR text, LPCSTR headline,
            UINT type, const std::string& waited = {}, HWND dialog = HWND()) {
  lumaro::LaunchRecord r;
  r.call = call;
  r.arguments = {std::to_string(owner.Value()), std::to_string(style), std::to_string(device), std::to_string(picture),
                 std::to_string(type)};
  r.context = {{"text", Hex(text)}, {"headline", Hex(headline)}};
  if (!waited.empty()) r.context.emplace_back("waited", waited);
  if (dialog) r.context.emplace_back("dialog", std::to_string(dialog.Value()));
  lumaro::AppendLaunchRecordTo(lumaro::SystemRootDirectory() + "/fakebox-log", r);
}

// The dialog posts a press (WM_COMMAND) to its owner as alertbox does:
// the notify message with the button and the dialog's window.
LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) {
    auto notify = static_cast<UINT>(GetWindowLongPtr(hwnd, 0));
    PostMessage(GetParent(hwnd), notify, LOWORD(wparam), static_cast<LPARAM>(hwnd.Value()));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

extern "C" {

LUMARO_EXPORT int VorneMessageBox(HWND owner, DWORD style, DWORD device, DWORD picture, HMODULE, LPCSTR text,
                                  LPCSTR headline, UINT type) {
  ++box_calls;
  int wait_for = static_cast<int>(GetPrivateProfileInt("box", "WaitForCalls", 0, kSettings));
  std::string waited;
  if (wait_for > 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (box_calls.load() < wait_for && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    waited = box_calls.load() >= wait_for ? "ok" : "timeout";
  }
  Record("VorneMessageBox", owner, style, device, picture, text, headline, type, waited);
  return static_cast<int>(GetPrivateProfileInt("box", "Answer", 1, kSettings));
}

LUMARO_EXPORT HWND VorneStatusDialog(HWND owner, DWORD style, DWORD device, DWORD picture, HMODULE, LPCSTR text,
                                     LPCSTR headline, UINT type, UINT notify_message) {
  if (GetPrivateProfileInt("box", "FailDialog", 0, kSettings) == 1) {
    Record("VorneStatusDialog", owner, style, device, picture, text, headline, type);
    return HWND();
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = DialogProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = kFakeDialogClass;
  RegisterClass(&wc);
  HWND dialog = CreateWindowEx(0, kFakeDialogClass, "status", WS_POPUP | WS_VISIBLE, 0, 0, 200, 80, owner, HMENU(),
                               HINSTANCE(), nullptr);
  if (dialog) SetWindowLongPtr(dialog, 0, static_cast<LONG_PTR>(notify_message));
  Record("VorneStatusDialog", owner, style, device, picture, text, headline, type, {}, dialog);
  return dialog;
}

}  // extern "C"

namespace {
const lumaro::ModuleExport kExports[] = {
    {"VorneMessageBox", 0, LUMARO_EXPORT_ADDRESS(VorneMessageBox)},
    {"VorneStatusDialog", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialog)},
};
}  // namespace

namespace {
// The dialog class goes with the module, whose procedure it names.
BOOL FakeMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) UnregisterClass(kFakeDialogClass, HINSTANCE());
  return TRUE;
}
}  // namespace

LUMARO_DEFINE_MODULE(fakebox, "alertbox.dll", FakeMain, kExports)
