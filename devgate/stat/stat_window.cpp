// The status window: its class and creation, its window procedure, showing
// and hiding, the buttons, and the effects the display model asks for.
#include "devgate/stat/stat_window.h"

#include <cstring>

#include "devgate/devgate.h"
#include "devgate/dev/dev_record.h"
#include "devgate/stat/stat_tables.h"
#include "devgate/stat/stat_window_parts.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Runs the status window from creation to destruction and passes its messages to the display
// model, the painting and the tray code. StatCreateWindow fills the state block before it creates
// the dialog, because the window procedure leaves messages to the default handling while it cannot
// lock that block. StatModel decides what is shown and calls back through StatWindowEffects, which
// turns its wishes into window calls such as StatShow and StatPlaceButtons. Lasting display state
// is in the block, and this process's handles and layout are in Local().
constexpr int kClassExtraBytes = 30;
constexpr std::size_t kCaptionLimit = 79;
constexpr UINT kManagerDialog = 1129;
constexpr WORD kSetFilter = 4;
constexpr char kSettings[] = "Software Settings";

struct ButtonBit {
  int id;
  std::uint32_t bit;
};
// The order of this table decides which button takes which position, and the first one shown is
// the candidate for the focus.
constexpr ButtonBit kButtons[] = {{kStatOk, kStatButtonOk},
                                  {kStatAlign, kStatButtonAlign},
                                  {kStatCancel, kStatButtonCancel},
                                  {kStatFaxLog, kStatButtonFaxLog},
                                  {kStatHelp, kStatButtonHelp}};

bool Minimized(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0; }

// An empty handle tells the manager that no status dialog is on display. The message is posted, so
// this window does not wait for the manager.
void TellManager(HWND dialog) {
  if (HWND manager = StatManagerWindow()) PostMessage(manager, kManagerDialog, dialog.Value(), 0);
}

// Registered once per process; a second registration of the class fails
// harmlessly, and the dialog's creation tells whether the class is there.
void RegisterStatClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = StatDlgWndProc;
  // DefDlgProc keeps its own data in these extra bytes, including the DWLP_USER slot that
  // InitDialog writes, so a dialog class has to reserve them.
  wc.cbWndExtra = kClassExtraBytes;
  wc.hInstance = StatResourceModule();
  wc.hIcon = LoadIcon(StatResourceModule(), MAKEINTRESOURCE(kStatClassIcon));
  wc.lpszClassName = kStatClass;
  RegisterClass(&wc);
}

// The dialog's set-up; false when the window is to be destroyed.
bool InitDialog(HWND hwnd, std::uint8_t* record, StatState& state, LPARAM device) {
  // Stored first because StatPlaceButtons and the effects take the window from Local(). The id in
  // the state block lets vdiStatDisplayStatus find the window from another process.
  Local().window = hwnd;
  state.window = hwnd.Value();
  char caption[256] = "";
  GetWindowText(hwnd, caption, sizeof caption);
  std::string expanded = StatExpand(caption);
  if (expanded.size() > kCaptionLimit) expanded.resize(kCaptionLimit);
  SetWindowText(hwnd, expanded.c_str());
  SetWindowLongPtr(hwnd, DWLP_USER, device);
  HMENU system = GetSystemMenu(hwnd, FALSE);
  DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);

  // Only a value of exactly 1 turns an option on. With nothing stored, cycling and status pop-ups
  // are off and error pop-ups are on.
  state.cycling[0] = StatProductInt(record, kSettings, "StatusCycleMessages", 0) == 1 ? 1 : 0;
  state.status_popups = StatCacheInt(record, kSettings, "PopupStatusEnable", 0) == 1 ? 1 : 0;
  state.error_popups = StatCacheInt(record, kSettings, "PopupErrorEnable", 1) == 1 ? 1 : 0;
  state.software_enable = ObjRegisterObject("SoftwareEnable", lumaro::LoadLE32(record + kDeviceNumber));
  // Changes to the object arrive as kStatSoftwareEnable messages. A zero handle skips this, and
  // the window then works with the stored settings alone.
  if (state.software_enable) ObjSetTrapEventMsg(state.software_enable, kSetFilter, hwnd, kStatSoftwareEnable, 0);

  StatComputeLayout(hwnd);
  const StatLayout& l = Local().layout;
  RECT frame{0, 0, l.client_width, l.client_height};
  // Adds the borders and caption of the window's style, so that the client area, not the whole
  // window, gets the size of the layout.
  AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), FALSE);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  SetWindowPos(hwnd, HWND(), (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
               SWP_NOZORDER | SWP_NOACTIVATE);
  StatPlaceButtons(state, 0);
  // The icon comes before the timer, whose ticks modify it. On failure the caller destroys the
  // window, and OnDestroy releases what was set up so far.
  if (!StatAddTrayIcon(hwnd)) return false;
  SetTimer(hwnd, kStatTimer, kStatTimerMs, nullptr);
  StatWindowEffects effects(record, state);
  StatModel(state, effects).Evaluate();
  return true;
}

void OnDestroy(HWND hwnd, StatState* state) {
  KillTimer(hwnd, kStatTimer);
  if (state && state->software_enable) {
    ObjClearAllEvents(state->software_enable);
    ObjUnregisterObject(state->software_enable);
    state->software_enable = 0;
  }
  TellManager(HWND());
  StatRemoveTrayIcons(hwnd);
  StatFreeDrawing();
  StatLocal& local = Local();
  if (local.propdeck) FreeLibrary(local.propdeck);
  // Cleared only after the last handle has been released. With no window left in it, later calls
  // of StatShow and StatHide return at once.
  local = StatLocal{};
  if (state) state->window = 0;
}

// Bit 0x02 allows status pop-ups and bit 0x04 error pop-ups. A value of 4 with a current error row
// shows the window at once; a value of 0 turns both off but does not hide a window already shown.
void OnSoftwareEnable(StatState& state, StatModel& model, LONG value) {
  state.status_popups = (value & 0x02) ? 1 : 0;
  state.error_popups = (value & 0x04) ? 1 : 0;
  if (((value & 0x02) && model.SomethingToShow()) || (state.error_popups && state.error_row != kNoRow))
    StatShow(state, false);
}

}  // namespace

// The shared string is preferred and the registry is the fallback. The result is empty when
// neither has a directory, and Launch then starts nothing.
std::string StatProgramDir() {
  if (LPCSTR global = IsGlobalStr("ProgramDir"); global && *global) return global;
  char directory[MAX_PATH] = "";
  GetRegStringEx(kRegModelEnv, 0, "ProgramDir", directory, sizeof directory, kNamePathFlags);
  return directory;
}

StatLocal& Local() {
  static StatLocal local;
  return local;
}

void StatShow(StatState& state, bool on_request) {
  HWND hwnd = Local().window;
  if (!hwnd) return;
  if (on_request) state.shown_on_request = 1;
  ShowWindow(hwnd, Minimized(hwnd) ? SW_RESTORE : SW_SHOWNOACTIVATE);
  TellManager(hwnd);
  // Raised above the others without taking the focus from the user's window.
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Dropping the topmost state at once keeps the window from staying above those the user opens
  // later.
  SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// An unforced hide leaves a minimized window alone, and also one the user asked for. A forced hide
// overrides both and ends the request. The drawing objects are freed because the next paint loads
// them again.
void StatHide(StatState& state, bool forced) {
  HWND hwnd = Local().window;
  if (!hwnd || (!forced && (Minimized(hwnd) || state.shown_on_request))) return;
  state.shown_on_request = 0;
  ShowWindow(hwnd, SW_HIDE);
  TellManager(HWND());
  StatFreeDrawing();
}

// The word is stored even without a window. With 0x21 the OK and Help buttons take the first and
// second position; the others are hidden and also disabled, so that the keyboard cannot reach
// them.
void StatPlaceButtons(StatState& state, std::uint32_t word) {
  HWND hwnd = Local().window;
  state.buttons = word;
  if (!hwnd) return;
  const StatLayout& l = Local().layout;
  RECT size{};
  // The buttons all take the size of kStatReconnect, the same control StatComputeLayout measured
  // for the layout.
  GetWindowRect(GetDlgItem(hwnd, kStatReconnect), &size);
  int bw = size.right - size.left, bh = size.bottom - size.top;
  int count = 0;
  for (const ButtonBit& b : kButtons) count += (word & b.bit) ? 1 : 0;
  std::vector<int> lefts = ButtonLefts(l.client_width, count, bw);
  HWND first;
  int placed = 0;
  for (const ButtonBit& b : kButtons) {
    HWND button = GetDlgItem(hwnd, b.id);
    if (!(word & b.bit)) {
      ShowWindow(button, SW_HIDE);
      EnableWindow(button, FALSE);
      continue;
    }
    MoveWindow(button, lefts[static_cast<std::size_t>(placed++)], l.button_top, bw, bh, TRUE);
    ShowWindow(button, SW_SHOW);
    EnableWindow(button, TRUE);
    if (!first) first = button;
  }
  if (first && IsWindowVisible(hwnd) && !Minimized(hwnd)) SetFocus(first);
}

// The area is ignored and the whole window is repainted.
void StatWindowEffects::Repaint(StatArea) {
  if (HWND hwnd = Local().window) InvalidateRect(hwnd, nullptr, TRUE);
}
void StatWindowEffects::Show() { StatShow(state_, false); }
void StatWindowEffects::Hide(bool forced) { StatHide(state_, forced); }
void StatWindowEffects::ShowButtons(std::uint32_t word) { StatPlaceButtons(state_, word); }
bool StatWindowEffects::Visible() { return Local().window && IsWindowVisible(Local().window); }

void StatWindowEffects::Launch(const std::string& program, const std::string& arguments) {
  // Started from the product's program directory, never found by the
  // system's search for a bare name.
  std::string directory = StatProgramDir();
  if (directory.empty()) return;
  // The quotes keep a directory with spaces in one piece; without them the command line would be
  // split at the first space.
  std::string line = "\"" + directory + "\\" + program + "\" " + arguments;
  WinExec(line.c_str(), SW_SHOWNORMAL);
}

void StatWindowEffects::PhotoIcon(bool shown) { StatPhotoIcon(Local().window, shown); }
bool StatWindowEffects::UploadCounters(std::vector<std::uint8_t>& bytes) { return StatUploadCounters(record_, bytes); }
LONG StatWindowEffects::ReadPenCounter(LPCSTR key) { return StatCacheInt(record_, "Pen Counter", key, 0); }
void StatWindowEffects::WritePenCounter(LPCSTR key, LONG value) {
  StatWriteCacheInt(record_, "Pen Counter", key, value);
}
DWORD StatWindowEffects::DecodedPen(DWORD index) { return StatDecodedPen(record_, index); }
// Posted so that the reset runs from the window procedure later, not inside the model call that
// asked for it.
void StatWindowEffects::PostReset(bool disconnected) {
  if (state_.window) PostMessage(HWND::FromValue(state_.window), kStatResetDisplay, disconnected ? 1 : 0, 0);
}
std::string StatWindowEffects::String(UINT id) { return StatString(id); }

LONG StatCreateWindow(std::uint8_t* record) {
  if (!record || !StatAllocBlock(record)) return kVdiNoMemory;
  if (StatState* state = StatLockBlock(record)) {
    *state = StatStateTemplate();
    StatUnlockBlock(record);
  }
  RegisterStatClass();
  // WM_INITDIALOG arrives during this call, so the block must already hold its start values. The
  // device number comes back there as lparam.
  HWND hwnd = CreateDialogParam(StatResourceModule(), MAKEINTRESOURCE(kStatTemplate), HWND(), StatDialog,
                                static_cast<LPARAM>(lumaro::LoadLE32(record + kDeviceNumber)));
  // A handle alone is not enough, because InitDialog may have failed and the window been destroyed
  // before this call returned.
  if (!hwnd || !IsWindow(hwnd)) {
    StatFreeBlock(record);
    return kVdiNoMemory;
  }
  return 0;
}

// The window goes first, since its WM_DESTROY handling still needs the state block to undo the
// registration.
void StatDestroyWindow(std::uint8_t* record) {
  if (HWND hwnd = Local().window) DestroyWindow(hwnd);
  StatFreeBlock(record);
}

// Model and effects live only for this call and work on the locked block, so the unlock has to
// come after their last use.
void StatConnection(std::uint8_t* record, bool connected) {
  StatState* state = StatLockBlock(record);
  if (!state) return;
  StatWindowEffects effects(record, *state);
  StatModel model(*state, effects);
  if (connected)
    model.Connected();
  else
    model.Disconnected();
  StatUnlockBlock(record);
}

void StatValueChanged(std::uint8_t* record, DWORD id, LONG value, const std::string& text) {
  StatState* state = StatLockBlock(record);
  if (!state) return;
  StatWindowEffects effects(record, *state);
  StatModel(*state, effects).ValueChanged(id, value, text);
  StatUnlockBlock(record);
}

HWND StatWindow() { return Local().window; }
const StatLayout& StatWindowLayout() { return Local().layout; }

// Makes the same choice between cycle text and message text as StatPaint, so the result agrees
// with what is painted. It is empty when the block cannot be locked.
std::string StatShownText() {
  StatBlockLock lock;
  if (!lock.state()) return "";
  if (lock.state()->cycling[1]) return StatCycleText(*lock.state());
  StatWindowEffects effects(lock.record(), *lock.state());
  return StatModel(*lock.state(), effects).MessageText();
}

}  // namespace devgate

using namespace devgate;

// DefDlgProc calls this for messages the class's window procedure passes on. The 1 lets the system
// set the initial focus, and 0 asks for default handling.
extern "C" INT_PTR CALLBACK StatDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? 1 : 0; }

// Sees each message before the dialog manager does. The lock object holds the state block until
// the function returns, and a new model is built on it each time. Cases that break go on to
// DefDlgProc, the others end here.
extern "C" LRESULT CALLBACK StatDlgWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  StatBlockLock lock;
  StatState* state = lock.state();
  if (!state) return DefDlgProc(hwnd, msg, wparam, lparam);
  StatWindowEffects effects(lock.record(), *state);
  StatModel model(*state, effects);
  switch (msg) {
    case WM_INITDIALOG:
      if (!InitDialog(hwnd, lock.record(), *state, lparam)) {
        DestroyWindow(hwnd);
        return 0;
      }
      break;
    case WM_PAINT: {
      // Everything is painted at erase time.
      PAINTSTRUCT ps{};
      // BeginPaint sends the erase message that does the drawing, and the pair marks the area as
      // valid; without it WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      StatPaint(hwnd, HDC::FromValue(static_cast<std::uint32_t>(wparam)), *state, model);
      return 1;
    case WM_TIMER:
      if (wparam == kStatTimer) StatTimerTick(hwnd, *state, model);
      return 0;
    case kStatTrayCallback:
      if (wparam == kStatTrayIcon && lparam == WM_LBUTTONDBLCLK) StatShow(*state, true);
      if (wparam == kStatTrayIcon && lparam == WM_RBUTTONDOWN) StatTrayMenu(hwnd, *state);
      return 0;
    case kStatMenuClosed: return 0;
    case 2029:
    case 2030:
    case 2031:
    case 2032:
    case 2033: StatReply(*state, msg); return 0;
    case kStatResetDisplay: model.Reset(wparam == 1); return 0;
    case kStatShowRequest: StatShow(*state, true); return 0;
    case kStatSoftwareEnable: OnSoftwareEnable(*state, model, static_cast<LONG>(lparam)); return 0;
    case WM_COMMAND:
      StatCommand(hwnd, LOWORD(wparam), lock.record(), *state, model);
      return 0;
    // The message is not passed on, so closing the window clears the event in the model and does
    // not by itself destroy the window.
    case WM_CLOSE: model.ClearEvent(true, true); return 0;
    case WM_NCHITTEST: {
      // While cycling is on, the hit stays in the client area, because a caption hit would produce
      // non-client messages and StatCycleClick would get no clicks.
      LRESULT hit = DefDlgProc(hwnd, msg, wparam, lparam);
      // The client area moves the window like its caption.
      if (hit == HTCLIENT && !Minimized(hwnd) && !state->cycling[0]) return HTCAPTION;
      return hit;
    }
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDOWN:
      if (state->cycling[0]) StatCycleClick(hwnd, *state, msg == WM_RBUTTONDOWN);
      return 0;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case WM_SYSCOLORCHANGE:
      // A change of system colours drops the loaded bitmaps and palette so that the repaint loads
      // them anew. The palette messages need only the repaint, which realizes the palette again.
      if (msg == WM_SYSCOLORCHANGE) StatFreeDrawing();
      InvalidateRect(hwnd, nullptr, TRUE);
      return msg == WM_QUERYNEWPALETTE ? 1 : 0;
    case WM_DESTROY: OnDestroy(hwnd, state); break;
    default: break;
  }
  return DefDlgProc(hwnd, msg, wparam, lparam);
}
