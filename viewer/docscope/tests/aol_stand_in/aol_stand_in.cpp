// "aol.exe" for the tests: the America Online client's windows (classes,
// titles and child order as the client makes them), built once per version
// (AOL_STAND_IN_VERSION 30, 40 or 50). It logs every command and text it is
// sent, makes the windows a pressed button opens, and records the file a
// mail got attached.
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/user/mdi.h"
#include "platform/windows.h"
#include "viewer/docscope/tests/aol_stand_in/aol_stand_in.h"

namespace {

// Builds a main window with an MDI client, then lets a message loop open further windows as the
// right buttons are pressed. A timer adds the sign-on window after a delay. Commands reach
// StandInProc, and OnCommand logs each one before it compares the sender with the handles kept in
// the globals below and opens the next window. The file dialog and its name field get procedures
// of their own, which log the text set and the file attached. A step works only after the one
// before it, because a handle is null until its window exists.
constexpr UINT_PTR kSignOnTimer = 1;
constexpr WPARAM kComposeMailCommand = 16434;
constexpr bool kVersion30 = AOL_STAND_IN_VERSION == 30;

// Opening a window again overwrites its handles, so only the newest one's buttons have an effect.
HWND frame, mdi_client, toolbar, mail_button, write_mail, attachment_button, attachments, attach_button,
    attachments_ok, compose_mail, compose_attach, file_dialog, file_name, open_button;
// The procedures the file dialog and its name field had before theirs were replaced; messages not
// handled here go on to them.
WNDPROC dialog_proc, edit_proc;

// Empty for a null handle; longer texts are cut at 299 characters.
std::string Text(HWND hwnd) {
  char text[300] = "";
  if (hwnd) GetWindowText(hwnd, text, sizeof text);
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[80] = "";
  GetClassName(hwnd, name, sizeof name);
  return name;
}

void Log(const std::string& line) {
  // The stream is a temporary, closed at the end of the statement, so a line is in the file as
  // soon as this returns and a test in another process can read it. Append mode keeps earlier
  // lines.
  std::ofstream(lumaro::RootHostPath(lumaro::SystemRootDirectory(), aol_stand_in::kLog), std::ios::app)
      << line << "\n";
}

// Reads the file at each call, so a change counts for windows made after it.
int Setting(const char* key, int fallback) {
  return static_cast<int>(GetPrivateProfileInt("StandIn", key, fallback, aol_stand_in::kSettings));
}

HWND Make(LPCSTR cls, LPCSTR title, DWORD style, HWND parent, int y = 0) {
  // The null menu argument leaves a child with id 0, and y is an offset from 10: y 25 puts the top
  // at 35.
  return CreateWindowEx(0, cls, title, style | WS_VISIBLE, 10, 10 + y, 120, 20, parent, nullptr, nullptr, nullptr);
}

HWND Child(LPCSTR cls, LPCSTR title, HWND parent, int y = 0) { return Make(cls, title, WS_CHILD, parent, y); }

// An owned pop-up of the main window, as the client's dialogs are (owned by
// none with "OwnedDialogs" 0).
HWND Owned(LPCSTR cls, LPCSTR title) {
  HWND owner = Setting("OwnedDialogs", 1) ? frame : HWND();
  return CreateWindowEx(0, cls, title, WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200, owner, nullptr, nullptr,
                        nullptr);
}

LRESULT CALLBACK FileNameProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Logged, then passed on: the field must really hold the text, because "attached" reads it from
  // there later.
  if (msg == WM_SETTEXT) Log("settext " + ClassOf(hwnd) + "|" + (lparam ? reinterpret_cast<LPCSTR>(lparam) : ""));
  return CallWindowProc(edit_proc, hwnd, msg, wparam, lparam);
}

void LogCommand(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  HWND button = HWND::FromValue(static_cast<std::uint32_t>(lparam));
  // For example "command AOL Frame25|America  Online|16434|-", where the dash says that no button
  // handle came along.
  Log("command " + ClassOf(hwnd) + "|" + Text(hwnd) + "|" + std::to_string(wparam) + "|" +
      (button ? Text(button) : std::string("-")));
}

LRESULT CALLBACK FileDialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND) {
    // The name field's own change notices are the dialog's business.
    if (HWND::FromValue(static_cast<std::uint32_t>(lparam)) == file_name) return 0;
    LogCommand(hwnd, wparam, lparam);
    // Needs both the IDOK id and the Open button's handle; another command, Cancel included, is
    // logged and does nothing more.
    if (wparam == IDOK && HWND::FromValue(static_cast<std::uint32_t>(lparam)) == open_button) {
      // The name is read before DestroyWindow, which destroys the field along with the dialog.
      Log("attached " + Text(file_name));
      DestroyWindow(hwnd);
      file_dialog = nullptr;
    }
    return 0;
  }
  return CallWindowProc(dialog_proc, hwnd, msg, wparam, lparam);
}

void OpenFileDialog(LPCSTR title) {
  file_dialog = Owned("#32770", title);
  Child("Static", "File name:", file_dialog);
  file_name = Child("Edit", "", file_dialog, 25);
  open_button = Child("Button", "&Open", file_dialog, 50);
  Child("Button", "Cancel", file_dialog, 75);
  // The procedures are replaced last, when the handles they compare with are already set.
  dialog_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(file_dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FileDialogProc)));
  edit_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(file_name, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FileNameProc)));
}

// 4.0 and 5.0: Write Mail, then its Attachments window.
void OpenWriteMail() {
  write_mail = Child("AOL Child", "Write Mail", mdi_client);
  Child("Edit", "", write_mail);
  Child("Edit", "", write_mail, 25);
  Child("RICHCNTL", "", write_mail, 50);
  Child("Button", "Send Later", write_mail, 75);
  // This is the button inside Write Mail; the similarly named attachments is the window it opens.
  attachment_button = Child("Button", "Attachments", write_mail, 100);
  Child("Button", "Send Now", write_mail, 125);
}

void OpenAttachments() {
  attachments = Owned("_AOL_Modal", "Attachments");
  Child("_AOL_Tree", "", attachments);
  attach_button = Child("Button", "Attach", attachments, 25);
  Child("Button", "Detach", attachments, 50);
  attachments_ok = Child("Button", "OK", attachments, 75);
  Child("Button", "Cancel", attachments, 100);
}

// 3.0: Compose Mail, its attach button after the label "Attach".
void OpenComposeMail() {
  compose_mail = Child("AOL Child", "Compose Mail", mdi_client);
  Child("Static", "To:", compose_mail);
  Child("Edit", "", compose_mail, 25);
  Child("Static", "Subject:", compose_mail, 50);
  Child("Edit", "", compose_mail, 75);
  // With "AttachLabel" 0 the button is still made but the label before it reads "Files", so a
  // search for "Attach" by label finds nothing.
  Child("Static", Setting("AttachLabel", 1) ? "Attach" : "Files", compose_mail, 100);
  compose_attach = Child("Button", "Attach Files", compose_mail, 125);
  Child("Button", "Send", compose_mail, 150);
}

LRESULT OnCommand(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  // Logged before anything is opened, so the press stands in the log ahead of whatever the new
  // window leads to.
  LogCommand(hwnd, wparam, lparam);
  HWND button = HWND::FromValue(static_cast<std::uint32_t>(lparam));
  // The one step recognised by its command number instead of a button, and only in the 3.0 build.
  if (hwnd == frame && kVersion30 && wparam == kComposeMailCommand) {
    OpenComposeMail();
  } else if (hwnd == toolbar && button && button == mail_button) {
    // The branches test button for null first, since a null sender would otherwise equal a handle
    // whose window was not made yet.
    OpenWriteMail();
  } else if (hwnd == write_mail && button && button == attachment_button) {
    OpenAttachments();
  } else if (hwnd == attachments && button && button == attach_button) {
    OpenFileDialog("Attach");
  } else if (hwnd == attachments && button && button == attachments_ok) {
    DestroyWindow(attachments);
    attachments = nullptr;
  } else if (hwnd == compose_mail && button && button == compose_attach) {
    OpenFileDialog("Attach File");
  }
  return 0;
}

LRESULT CALLBACK StandInProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_COMMAND: return OnCommand(hwnd, wparam, lparam);
    case WM_TIMER:
      if (wparam == kSignOnTimer) {
        // A timer repeats until it is killed; without this, another sign-on window and log line
        // would come after each interval.
        KillTimer(hwnd, kSignOnTimer);
        Child("AOL Child", kVersion30 ? "Welcome" : "Sign On", mdi_client);
        Log("signon");
      }
      return 0;
    case WM_DESTROY:
      // This procedure also serves the dialogs and mail windows, and closing one of those must not
      // end the program.
      if (hwnd == frame) PostQuitMessage(0);
      return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

void RegisterClasses() {
  for (LPCSTR name : {"AOL Frame25", "AOL Child", "AOL Toolbar", "_AOL_Toolbar", "RICHCNTL", "_AOL_Modal", "_AOL_Tree"}) {
    WNDCLASS wc{};
    // One procedure for all these classes, so OnCommand tells windows apart by handle, not by
    // class.
    wc.lpfnWndProc = StandInProc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
}

void MakeMainWindow() {
  // A hidden window first, as programs keep for their own messages: the
  // main window is the first visible one.
  CreateWindowEx(0, "AOL Child", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // Made without WS_VISIBLE, so the main window appears only with ShowWindow below, when its
  // toolbar and MDI client exist.
  frame = CreateWindowEx(0, "AOL Frame25", "America  Online", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                         nullptr, nullptr);
  if (!kVersion30) {
    HWND toolbar_frame = Child("AOL Toolbar", "", frame);
    // The buttons sit two levels down, in a toolbar inside a toolbar. In the 3.0 build toolbar
    // stays null and its branch in OnCommand cannot match.
    toolbar = Child("_AOL_Toolbar", "", toolbar_frame);
    // The mail button: second on 4.0's toolbar, third on 5.0's.
    const bool five = AOL_STAND_IN_VERSION == 50;
    Child("Button", "Read", toolbar);
    HWND second = Child("Button", five ? "Mail Center" : "Write", toolbar);
    HWND third = Child("Button", five ? "Write" : "Mail Center", toolbar);
    Child("Button", "Print", toolbar);
    // The "Write" button in both versions; "Mail Center" takes the other of the two places.
    mail_button = five ? third : second;
  }
  CLIENTCREATESTRUCT client{};
  mdi_client = CreateWindowEx(0, "MDIClient", "", WS_CHILD | WS_VISIBLE, 0, 40, 640, 400, frame, nullptr, nullptr,
                              &client);
  ShowWindow(frame, Setting("Minimized", 0) ? SW_SHOWMINIMIZED : SW_SHOW);
}

}  // namespace

int main() {
  Log("started");  // before any window, which a test may be waiting for
  RegisterClasses();
  MakeMainWindow();
  // Without either window the program ends with code 1 and does not enter the loop.
  if (!frame || !mdi_client) return 1;
  const int delay = Setting("SignOnDelay", 300);
  // A negative delay sets no timer, so the sign-on window never comes; 0 still sets one.
  if (delay >= 0) SetTimer(frame, kSignOnTimer, static_cast<UINT>(delay), nullptr);
  MSG msg;
  // GetMessage answers 0 for the quit message posted when the main window is destroyed, which ends
  // the process.
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
