// The America Online client driven through its windows: found or started,
// then a file attached to a new mail by pressing its buttons in turn as a
// person would. Every step finds its window by class, title and place among
// its siblings; a window missing, or a dialog owned by another window, ends
// the sequence silently with what was done so far left done in the client.
#include "viewer/docscope/mail/aol_mail.h"

#include <cstdlib>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/copyto/program_start.h"
#include "viewer/mailprobe/mailprobe.h"

namespace {

constexpr const char* kFrameClass = "AOL Frame25";
constexpr const char* kFrameTitle = "America  Online";  // two blanks
constexpr const char* kChildClass = "AOL Child";
constexpr DWORD kIdleWaitMs = 5000;
constexpr DWORD kDefaultDelayMs = 60000;
constexpr DWORD kDelayStepMs = 100;
constexpr WPARAM kComposeMailCommand = 16434;  // the 3.0 client's Compose Mail
constexpr int kTextRoom = 256;

// The viewer's product INI: the application's, else the default device's
// (outside the viewer, as the detection reads it).
std::string ProductIni() {
  if (CViewrApp* app = ViewrApp(); app && !app->m_strProductIni.empty()) return app->m_strProductIni;
  char ini[280] = "";
  GetRegStringEx(kRegModelEnv, 0, "ProdIniFile", ini, sizeof ini - 1, kExpandMacros);
  return ini;
}

// How long to wait for the client's first window: "AolDelayTime" in
// milliseconds, 60 seconds when it is empty.
DWORD SignOnDelay() {
  char value[10] = "";
  GetIniString("EmailScan", "AolDelayTime", value, sizeof value, ProductIni().c_str());
  return value[0] ? static_cast<DWORD>(std::strtoul(value, nullptr, 10)) : kDefaultDelayMs;
}

// Until the client's process is idle for input, at most five seconds.
void WaitForAol(HWND aol) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(aol, &process_id);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process_id);
  if (!process) return;
  WaitForInputIdle(process, kIdleWaitMs);
  CloseHandle(process);
}

// A button pressed as its parent hears it: WM_COMMAND with the button.
void Press(HWND parent, HWND button, WPARAM word = 0) {
  SendMessage(parent, WM_COMMAND, word, static_cast<LPARAM>(button.Value()));
}

// The window `places` after `hwnd` among its siblings, or none.
HWND After(HWND hwnd, int places) {
  for (; hwnd && places > 0; --places) hwnd = GetWindow(hwnd, GW_HWNDNEXT);
  return hwnd;
}

// Sleeps, without dispatching, until the client's first window shows or the
// delay has passed, then goes on either way: the viewer is blocked as long
// (the designed wait, kept as it is).
void WaitForFirstWindow(HWND mdi_client, LPCSTR title) {
  const DWORD delay = SignOnDelay();
  for (DWORD counted = 0; !FindWindowEx(mdi_client, nullptr, kChildClass, title) && counted < delay;
       counted += kDelayStepMs)
    Sleep(kDelayStepMs);
}

// A top-level window of the client's, owned by its main window; else none.
HWND OwnedDialog(HWND aol, LPCSTR cls, LPCSTR title) {
  HWND dialog = FindWindow(cls, title);
  return dialog && GetParent(dialog) == aol ? dialog : nullptr;
}

// The client's file dialog titled `title`: the path put into its name
// field, then its "&Open" pressed with IDOK; false when a window of it is
// missing (the 3.0 client then has nothing left to do either).
bool OpenFromFileDialog(HWND aol, LPCSTR title, LPCSTR file_path) {
  HWND file_dialog = OwnedDialog(aol, "#32770", title);
  HWND name = file_dialog ? FindWindowEx(file_dialog, nullptr, "Edit", nullptr) : nullptr;
  if (!name) return false;
  SendMessage(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file_path));
  WaitForAol(aol);
  HWND open = FindWindowEx(file_dialog, nullptr, "Button", "&Open");
  if (!open) return false;
  Press(file_dialog, open, IDOK);
  WaitForAol(aol);
  return true;
}

// The 4.0 and 5.0 sequence; only the mail button's place on the toolbar
// differs (second child for 4.0, third for 5.0).
void AttachThroughWriteMail(HWND aol, LPCSTR file_path, int mail_button_place) {
  if (!aol) return;
  HWND mdi_client = FindWindowEx(aol, nullptr, "MDIClient", nullptr);
  if (!mdi_client) return;
  WaitForFirstWindow(mdi_client, "Sign On");

  HWND toolbar_frame = FindWindowEx(aol, nullptr, "AOL Toolbar", nullptr);
  HWND toolbar = toolbar_frame ? FindWindowEx(toolbar_frame, nullptr, "_AOL_Toolbar", nullptr) : nullptr;
  HWND mail_button = toolbar ? After(GetWindow(toolbar, GW_CHILD), mail_button_place - 1) : nullptr;
  if (!mail_button) return;
  Press(toolbar, mail_button);
  WaitForAol(aol);

  HWND write_mail = FindWindowEx(mdi_client, nullptr, kChildClass, "Write Mail");
  HWND text = write_mail ? FindWindowEx(write_mail, nullptr, "RICHCNTL", nullptr) : nullptr;
  HWND attachment_button = After(text, 2);
  if (!attachment_button) return;
  Press(write_mail, attachment_button);
  WaitForAol(aol);

  HWND attachments = OwnedDialog(aol, "_AOL_Modal", "Attachments");
  HWND list = attachments ? FindWindowEx(attachments, nullptr, "_AOL_Tree", nullptr) : nullptr;
  HWND attach_button = After(list, 1);
  if (!attach_button) return;
  Press(attachments, attach_button);
  WaitForAol(aol);

  if (!OpenFromFileDialog(aol, "Attach", file_path)) return;

  if (HWND ok = After(attach_button, 2)) {
    Press(attachments, ok);
    WaitForAol(aol);
  }
}

// The child of `window` that follows its first child titled exactly
// "Attach"; none when no child is.
HWND AfterAttachLabel(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[kTextRoom] = "";
    GetWindowText(child, text, kTextRoom);
    if (std::string(text) == "Attach") return GetWindow(child, GW_HWNDNEXT);
  }
  return nullptr;
}

}  // namespace

HWND FindOrStartAol(LPCSTR programPath) {
  if (HWND aol = FindWindow(kFrameClass, kFrameTitle)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(aol, &placement);
    if (placement.showCmd == SW_SHOWMINIMIZED) {
      ShowWindow(aol, SW_RESTORE);
    } else {
      ShowWindow(aol, SW_SHOW);
      SetWindowPos(aol, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    return aol;
  }
  if (!programPath) return nullptr;
  return docscope::StartProgramWindow(programPath, ProductIni());
}

void AttachFileInAol(HWND aolWindow, LPCSTR filePath) {
  if (IsAol30Installed()) {
    AttachFileInAol30(aolWindow, filePath);
  } else if (IsAol40Installed()) {
    AttachFileInAol40(aolWindow, filePath);
  } else if (IsAol50Installed()) {
    AttachFileInAol50(aolWindow, filePath);
  }
}

void AttachFileInAol50(HWND aolWindow, LPCSTR filePath) { AttachThroughWriteMail(aolWindow, filePath, 3); }
void AttachFileInAol40(HWND aolWindow, LPCSTR filePath) { AttachThroughWriteMail(aolWindow, filePath, 2); }

void AttachFileInAol30(HWND aol, LPCSTR filePath) {
  if (!aol) return;
  HWND mdi_client = FindWindowEx(aol, nullptr, "MDIClient", nullptr);
  if (!mdi_client) return;
  WaitForFirstWindow(mdi_client, "Welcome");

  SendMessage(aol, WM_COMMAND, kComposeMailCommand, 0);
  WaitForAol(aol);

  HWND compose = FindWindowEx(mdi_client, nullptr, kChildClass, "Compose Mail");
  HWND attach_button = compose ? AfterAttachLabel(compose) : nullptr;
  if (!attach_button) return;
  Press(compose, attach_button);
  WaitForAol(aol);

  OpenFromFileDialog(aol, "Attach File", filePath);
}
