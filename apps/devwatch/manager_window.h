// The device manager program's window (class "devwatch"): it starts the
// device interface library for its process, runs the library's scheduler on
// its timer, keeps the log window, and ends itself when the last client of
// the library has left (in auto-close mode) or the suite shuts down.
#pragma once

#include "devgate/devgate.h"
#include <memory>

#include "apps/devwatch/close_countdown.h"
#include "apps/devwatch/command_options.h"
#include "apps/devwatch/command_runner.h"
#include "apps/devwatch/fax_print_queue.h"
#include "apps/devwatch/log_text_buffer.h"
#include "apps/devwatch/log_window.h"
#include "foundation/objbus/objbus.h"

namespace devwatch {

inline constexpr char kWindowClass[] = "devwatch";
inline constexpr char kVersion[] = "01.04.23";

// The program's own messages.
inline constexpr UINT kMsgStartLibrary = 1537;     // posted at creation
inline constexpr UINT kMsgShutdownRequest = 1291;  // the trap of "ShutdownRequest"
inline constexpr UINT kMsgFlushLog = 1324;         // move the pending log text into the log window
inline constexpr UINT kMsgRunCommand = 1289;       // lParam: the copy of a command request packet
inline constexpr UINT WM_LOCK_MSG = 1536;
inline constexpr UINT_PTR kSchedulerTimer = 1;
inline constexpr LONG kMaxQuantum = 499;

// WM_COPYDATA's data tag: the high word is the kind, the low word a flag of
// the texts (a status text asks the next to replace it; a log text ends
// with a line break).
inline constexpr WORD kCopyCommand = 0xFFF0;
inline constexpr WORD kCopyStatusText = 0xFFFE;
inline constexpr WORD kCopyLogText = 0xFFFF;

// The menu's commands.
enum Command : WORD {
  kCmdNew = 37268,
  kCmdSave = 37270,
  kCmdSaveAs = 37271,
  kCmdPrint = 37272,
  kCmdExit = 37273,
  kCmdUndo = 37274,
  kCmdCut = 37275,
  kCmdCopy = 37276,
  kCmdPaste = 37277,
  kCmdDelete = 37278,
  kCmdSelectAll = 37279,
  kCmdFont = 37280,
  kCmdHelp = 37281,
  kCmdAbout = 37282,
  kCmdTrim = 37283,
  kCmdAboutLibrary = 37408,
};
inline constexpr int kMenuId = 4501;
inline constexpr int kAcceleratorsId = 4502;
inline constexpr int kAboutDialogId = 4601;

class ManagerWindow {
 public:
  ManagerWindow(HINSTANCE instance, CommandOptions options);
  // Registers the class and makes the window, hidden; null when it cannot.
  HWND Create();
  HWND hwnd() const { return hwnd_; }
  // The modeless dialog whose keyboard messages the loop passes to it.
  HWND dialog() const { return dialog_; }
  HACCEL accelerators() const { return accelerators_; }
  // The commands of other programs (made with the window).
  CommandRunner* commands() const { return commands_.get(); }
  // The fax print queue of command 5 (made with the window).
  FaxPrintQueue* fax_print_queue() const { return fax_print_queue_.get(); }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam);
  void OnCreate();
  void StartLibrary();
  void OnTimer();
  void OnClientCount(WPARAM delay, LPARAM counts);
  void OnShutdownRequest();
  LRESULT OnCopyData(const COPYDATASTRUCT* data);
  LRESULT QueueCommand(const COPYDATASTRUCT* data);
  void RunCommand(std::vector<std::uint8_t>* packet);
  void Log(const std::string& line);
  void OnCommand(WORD id);
  void OnPaint();
  void End();
  void UnregisterOwnClient();

  HINSTANCE instance_;
  CommandOptions options_;
  HWND hwnd_;
  HWND dialog_;
  HACCEL accelerators_;
  HMENU menu_;
  CloseCountdown countdown_;
  LogWindow log_;
  LogTextBuffer pending_;
  OwnClient own_client_;
  std::unique_ptr<CommandRunner> commands_;
  std::unique_ptr<FaxPrintQueue> fax_print_queue_;
  ObjRegistration shutdown_request_ = 0;
  WORD clients_ = 0;  // the library's client count, as last told
  bool ended_ = false;
};

}  // namespace devwatch
