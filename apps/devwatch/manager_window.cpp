/*
 * Runs the program from one window procedure. Proc finds the object stored with the window and
 * Handle passes each message to its handler. Starting the library, moving log text and running
 * command requests are posted back to the window, so the code that asked for them returns first.
 * Log text from other programs and from this one shares one pending buffer and one flush message.
 * The timer drives fax printing, the library's scheduler and the closing countdown, and End takes
 * everything down once.
 */
#include "apps/devwatch/manager_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "apps/devwatch/log_print.h"
#include "foundation/modelbase/modelbase.h"

namespace devwatch {
namespace {

constexpr int kInitialWidth = 480;
constexpr int kInitialHeight = 320;

INT_PTR CALLBACK AboutProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wparam));
    return TRUE;
  }
  return FALSE;
}

// The text a copied-data message carries, up to its first zero.
std::string TextOf(const COPYDATASTRUCT* data) {
  if (!data || !data->lpData || data->cbData == 0) return {};
  const char* bytes = static_cast<const char*>(data->lpData);
  // The sender's bytes may lack a terminating zero, so the search for it stops at cbData.
  return std::string(bytes, strnlen(bytes, data->cbData));
}

}  // namespace

ManagerWindow::ManagerWindow(HINSTANCE instance, CommandOptions options)
    : instance_(instance), options_(options), countdown_(options.auto_close), own_client_(options.port) {}

HWND ManagerWindow::Create() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszMenuName = MAKEINTRESOURCE(kMenuId);
  wc.lpszClassName = kWindowClass;
  if (!RegisterClass(&wc)) return nullptr;
  accelerators_ = LoadAccelerators(instance_, MAKEINTRESOURCE(kAcceleratorsId));
  // The class's menu is set on the window when it is made.
  menu_ = LoadMenu(instance_, MAKEINTRESOURCE(kMenuId));
  // WM_CREATE is handled inside this call, so the menu must already be loaded for OnCreate to
  // attach it. The last argument is how Proc learns which object the window belongs to.
  return CreateWindow(kWindowClass, kProgramName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, kInitialWidth,
                      kInitialHeight, nullptr, nullptr, instance_, this);
}

LRESULT CALLBACK ManagerWindow::Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
    auto* self = static_cast<ManagerWindow*>(cs->lpCreateParams);
    // Handlers use hwnd_ before CreateWindow has returned, so it is stored here and not from the
    // return value.
    self->hwnd_ = hwnd;
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ManagerWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  // Windows sends some messages, such as WM_GETMINMAXINFO, before WM_NCCREATE; there is no object
  // yet, so they get the default handling.
  return self ? self->Handle(msg, wparam, lparam) : DefWindowProc(hwnd, msg, wparam, lparam);
}

LRESULT ManagerWindow::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_SIZE:
      log_.Layout(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case kMsgStartLibrary:
      StartLibrary();
      return 0;
    case WM_TIMER:
      if (wparam == kSchedulerTimer) OnTimer();
      return 0;
    case WM_VDI_USEAGECOUNT:
      OnClientCount(wparam, lparam);
      return 0;
    case kVdiManagerDialog:
      // The main loop checks this handle with IsWindow on each message, so one left over from a
      // closed dialog is not used.
      dialog_ = HWND::FromValue(static_cast<std::uint32_t>(lparam));
      return 0;
    case kMsgShutdownRequest:
      OnShutdownRequest();
      return 0;
    case WM_COPYDATA:
      return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lparam));
    case kMsgRunCommand:
      RunCommand(reinterpret_cast<std::vector<std::uint8_t>*>(lparam));
      return 0;
    case kMsgScanForCallerEvent:
    case kMsgFaxScanEvent:
      if (commands_) commands_->OnScanEvent(msg, wparam, lparam);
      return 0;
    case kMsgCopyUploadEvent:
    case kMsgCopyDownloadEvent:
      if (commands_) commands_->OnCopyEvent(msg, wparam, lparam);
      return 0;
    case kMsgFaxPrintEvent:
      if (fax_print_queue_) fax_print_queue_->OnEvent(wparam, lparam);
      return 0;
    case kMsgFlushLog:
      log_.AppendText(pending_.Take());
      // New log text also wipes the status line, including a status that arrived while the text
      // was waiting.
      log_.ClearStatusLine();
      return 0;
    case WM_LOCK_MSG: {
      char line[64];
      std::snprintf(line, sizeof line, "WM_LOCK_MSG: wParam: 0x%08X, lParam: 0x%08X", static_cast<unsigned>(wparam),
                    static_cast<unsigned>(lparam));
      Log(line);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == kLogEditId && HIWORD(wparam) == EN_MAXTEXT) {
        log_.NoteFull();
      } else if (lparam == 0) {
        OnCommand(LOWORD(wparam));
      }
      return 0;
    case WM_CLOSE:
      // wParam 1: closed without the save question.
      if (wparam == 1 || log_.AskToSave(hwnd_)) DestroyWindow(hwnd_);
      return 0;
    case WM_TIMECHANGE:
      vdiDevDateTimeChange(0);
      return 0;
    case WM_WININICHANGE:
      // The device's clock follows the PC's regional settings too.
      if (lparam && lstrcmpi(reinterpret_cast<LPCSTR>(lparam), "intl") == 0) vdiDevDateTimeChange(0);
      return 0;
    case WM_QUERYENDSESSION:
      // Cancel, or a save that fails, refuses the end of the session.
      return log_.AskToSave(hwnd_) ? TRUE : FALSE;
    case WM_ENDSESSION:
      // wParam is zero when the session goes on after all. When it does end, the process may be
      // stopped without a WM_DESTROY, so the cleanup is done here.
      if (wparam) End();
      return 0;
    case WM_DESTROY:
      End();
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd_, msg, wparam, lparam);
  }
}

void ManagerWindow::OnCreate() {
  commands_ = std::make_unique<CommandRunner>(hwnd_, options_.port, own_client_);
  fax_print_queue_ = std::make_unique<FaxPrintQueue>(hwnd_, own_client_);
  fax_print_queue_->ReadIni();
  // The runner's callback holds a plain pointer to the queue, so the queue object must not be
  // replaced while the runner can still add jobs.
  commands_->SetFaxPrintQueue([queue = fax_print_queue_.get()](ScanJob job) { return queue->Add(job); });
  log_.Create(hwnd_, instance_);
  if (menu_) SetMenu(hwnd_, menu_);
  SetWindowText(hwnd_, log_.Title().c_str());
  RECT client{};
  GetClientRect(hwnd_, &client);
  log_.Layout(client.right, client.bottom);
  // Posted, not called, so that the library starts from the message loop, with the window and its
  // controls complete.
  PostMessage(hwnd_, kMsgStartLibrary, 0, 0);
}

void ManagerWindow::StartLibrary() {
  vdiInitialize(instance_.Value(), hwnd_, options_.port);
  // At the first start the library makes the device and its INI only now.
  if (fax_print_queue_ && fax_print_queue_->ini().empty()) fax_print_queue_->ReadIni();
  LONG quantum = 0;
  vdiSchdGetTimeQuantum(&quantum);
  // The quantum is in seconds: 5 gives a timer of 5000 ms. With 0 or 500 no timer is set, and
  // nothing that OnTimer does will run.
  if (quantum >= 1 && quantum <= kMaxQuantum) {
    SetTimer(hwnd_, kSchedulerTimer, static_cast<UINT>(quantum) * 1000, nullptr);
  } else {
    char line[64];
    std::snprintf(line, sizeof line, "Invalid Time Quantum (%d secs)", static_cast<int>(quantum));
    Log(line);
  }
  shutdown_request_ = ObjRegisterObject("ShutdownRequest", static_cast<DWORD>(RegPortIDToDeviceID(options_.port)));
  if (shutdown_request_) ObjSetTrapEventMsg(shutdown_request_, OBJ_EVENT_ALL, hwnd_, kMsgShutdownRequest, options_.port);
}

void ManagerWindow::OnTimer() {
  if (fax_print_queue_) fax_print_queue_->StartNext();
  log_.ToggleHeartbeat();
  vdiSchdPollForTasks();
  // This comes last because DestroyWindow runs End, which terminates the library the calls above
  // use.
  if (countdown_.Tick()) DestroyWindow(hwnd_);
}

void ManagerWindow::OnClientCount(WPARAM delay, LPARAM counts) {
  // The low word is the count before the change and the high word the count after it: 0x00010002
  // means two clients became one.
  WORD before = LOWORD(counts), after = HIWORD(counts);
  clients_ = after;
  switch (countdown_.OnClientCount(before, after, LOWORD(delay))) {
    case CloseCountdown::Action::kUnregisterOwnClient:
      UnregisterOwnClient();
      break;
    case CloseCountdown::Action::kCloseNow:
      DestroyWindow(hwnd_);
      break;
    case CloseCountdown::Action::kNone:
      break;
  }
}

void ManagerWindow::OnShutdownRequest() {
  // The own client is counted in clients_, so it is taken off, and this must happen before the
  // release below clears current(). With clients_ at 3 and the own client registered, 2 others
  // remain. The count is the last one told and may lag, hence the floor at 0.
  int others = clients_ - (own_client_.current() ? 1 : 0);
  UnregisterOwnClient();
  countdown_.OnShutdownRequest(others > 0 ? others : 0);
}

LRESULT ManagerWindow::OnCopyData(const COPYDATASTRUCT* data) {
  if (!data) return 0;
  // A tag of 0xFFFF0001 is a log text that ends with a line break; 0xFFFE0000 is a status text
  // that the next one is appended to.
  WORD kind = HIWORD(data->dwData);
  bool flag = LOWORD(data->dwData) != 0;
  if (kind == kCopyStatusText) {
    log_.AddStatusText(TextOf(data), flag);
    return 1;
  }
  if (kind == kCopyLogText) {
    // Only the first text after a flush posts the message; later ones travel with it.
    if (pending_.Append(TextOf(data), flag)) PostMessage(hwnd_, kMsgFlushLog, 0, 0);
    return 1;
  }
  if (kind == kCopyCommand) return QueueCommand(data);
  return 0;
}

// The request is answered at once; its command runs when the copy posted
// here comes back.
LRESULT ManagerWindow::QueueCommand(const COPYDATASTRUCT* data) {
  const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
  // The sender's data is valid only during WM_COPYDATA, so it is copied to the heap. A successful
  // post hands the copy to RunCommand; a failed one leaves it to be deleted here. A request
  // without data is queued as an empty packet.
  auto* packet = bytes ? new std::vector<std::uint8_t>(bytes, bytes + data->cbData) : new std::vector<std::uint8_t>;
  if (PostMessage(hwnd_, kMsgRunCommand, 0, reinterpret_cast<LPARAM>(packet))) return 1;
  delete packet;
  return 0;
}

void ManagerWindow::RunCommand(std::vector<std::uint8_t>* posted) {
  // Ownership is taken before the checks, so the early return frees the packet too.
  std::unique_ptr<std::vector<std::uint8_t>> packet(posted);
  if (!packet || !commands_) return;
  CommandRequest request;
  VdiError result = ParseCommandPacket(*packet, request);
  if (result >= 0) result = commands_->Run(request);
  // The sender has already had its answer from QueueCommand, so a negative result is written to
  // the log.
  if (result < 0) {
    char line[64];
    std::snprintf(line, sizeof line, "Command request %u: %d", static_cast<unsigned>(request.number),
                  static_cast<int>(result));
    Log(line);
  }
}

void ManagerWindow::Log(const std::string& line) {
  if (pending_.Append(line, true)) PostMessage(hwnd_, kMsgFlushLog, 0, 0);
}

void ManagerWindow::OnCommand(WORD id) {
  HWND edit = log_.edit();
  switch (id) {
    case kCmdNew: log_.New(hwnd_); break;
    case kCmdSave: log_.Save(hwnd_); break;
    case kCmdSaveAs: log_.SaveAs(hwnd_); break;
    case kCmdPrint: {
      // The font is asked of the edit itself, which covers both the stock font and one the user
      // chose.
      HFONT font = HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(edit, WM_GETFONT, 0, 0)));
      PrintLogText(hwnd_, instance_, log_.Text(), log_.FileTitle(), font);
      break;
    }
    // wParam 0 makes WM_CLOSE ask about unsaved text, as closing by the title bar does.
    case kCmdExit: PostMessage(hwnd_, WM_CLOSE, 0, 0); break;
    case kCmdUndo: SendMessage(edit, WM_UNDO, 0, 0); break;
    case kCmdCut: SendMessage(edit, WM_CUT, 0, 0); break;
    case kCmdCopy: SendMessage(edit, WM_COPY, 0, 0); break;
    case kCmdPaste: SendMessage(edit, WM_PASTE, 0, 0); break;
    case kCmdDelete: SendMessage(edit, WM_CLEAR, 0, 0); break;
    case kCmdSelectAll: SendMessage(edit, EM_SETSEL, 0, -1); break;
    case kCmdFont: log_.ChooseLogFont(hwnd_); break;
    case kCmdTrim: log_.TrimFirstHalf(); break;
    case kCmdHelp: {
      std::string text = std::string("Version: ") + kVersion;
      MessageBox(hwnd_, text.c_str(), kProgramName, MB_OK | MB_ICONINFORMATION);
      break;
    }
    case kCmdAbout: DialogBoxParam(instance_, MAKEINTRESOURCE(kAboutDialogId), hwnd_, AboutProc, 0); break;
    // Get registers the own client if there is none yet, which raises the library's client count.
    case kCmdAboutLibrary: vdiUIMAboutBox(hwnd_, own_client_.Get()); break;
    default: break;
  }
}

void ManagerWindow::OnPaint() {
  PAINTSTRUCT ps;
  // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  log_.PaintStatusLine(dc, client);
  EndPaint(hwnd_, &ps);
}

void ManagerWindow::UnregisterOwnClient() { own_client_.Release(); }

void ManagerWindow::End() {
  if (ended_) return;
  // End is reached from both WM_ENDSESSION and WM_DESTROY. The flag is set before the work, so a
  // call made while it is under way returns at once.
  ended_ = true;
  // The client, the event trap and the timer go before vdiTerminate, so that no poll or
  // unregistering reaches a library that has ended.
  UnregisterOwnClient();
  if (shutdown_request_) ObjUnregisterObject(shutdown_request_);
  shutdown_request_ = 0;
  KillTimer(hwnd_, kSchedulerTimer);
  vdiTerminate(instance_.Value());
  log_.Destroy();
  if (menu_) DestroyMenu(menu_);
  menu_ = nullptr;
}

}  // namespace devwatch
