// The auto-prompt window's creation, message table, shared objects and end.
#include "apps/homebase/autoprompt/prompt_window.h"

#include <fstream>
#include <sstream>

#include "apps/homebase/autoprompt/prompt_shell.h"
#include "apps/homebase/autoprompt/skin_parser.h"
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/paths.h"

namespace homebase::autoprompt {
namespace {

// Ties the window to its PromptWindow object and runs its life from creation to release. Create
// makes the dialog, and during WM_INITDIALOG the object is stored in DWLP_USER and Initialise
// reads the skin, registers with the device and starts the timer. After that WndProc offers
// messages to Handle, which passes them to the placement, input and painting methods; what it
// declines goes to DefDlgProc. OnDestroy gives the registrations back. The ActiveUI bits and the
// UITrigger value carry the prompt's visibility and the requests for it.
constexpr UINT kMacroTable = 12832;

POINT PointOf(LPARAM lparam) {
  return POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}
constexpr int kTextRoom = 512;

std::string Expand(const std::string& text) {
  char buffer[kTextRoom] = "";
  // Expansion works in place, so the expanded text has to fit the same kTextRoom bytes.
  CopyStringN(buffer, text.c_str(), sizeof buffer);
  ExpandStringFromRes(buffer, sizeof buffer, 0, kMacroTable, 0, kExpandMacros);
  return buffer;
}

std::string ReadTextFile(const std::string& windows_path) {
  // Binary mode leaves the line ends as they are. A file that cannot be opened gives an empty
  // text.
  std::ifstream in(lumaro::HostPathOf(windows_path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The product's create-button module, told once at creation unless the
// product INI says "PromptNoCreate".
void EnableCreateButton(const std::string& product_ini) {
  // A missing key reads as 0, so the button is enabled unless the INI holds another number.
  if (GetPrivateProfileInt("Software Settings", "PromptNoCreate", 0, product_ini.c_str()) != 0) return;
  char path[MAX_PATH] = "";
  if (!GetProdModuleFileName(HMODULE(), "QXLCBTN", path, sizeof path) || !path[0]) return;
  HMODULE module = LoadLibrary(path);
  if (!module) return;
  if (auto enable = reinterpret_cast<void(WINAPI*)()>(GetProcAddress(module, "EnableCreateBtn"))) {
    // An exception from the module ends here, so that the library is still freed and the prompt's
    // creation goes on.
    try {
      enable();
    } catch (...) {
      OutputDebugString("homebase: EnableCreateBtn threw\n");
    }
  }
  FreeLibrary(module);
}

void RegisterPromptClass(HINSTANCE instance, HINSTANCE resources) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PromptWindow::WndProc;
  // DefDlgProc keeps its dialog data in these extra bytes, and DWLP_USER, which holds the object's
  // pointer, lies among them.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(resources, MAKEINTRESOURCE(kPromptIcon));
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  wc.lpszClassName = kPromptClass;
  RegisterClass(&wc);  // a second registration fails harmlessly
}

}  // namespace

PromptWindow::PromptWindow(HINSTANCE instance, HINSTANCE resources, bool on_demand, CloseCallback on_close)
    : instance_(instance), resources_(resources), on_close_(std::move(on_close)), on_demand_(on_demand) {}

PromptWindow::~PromptWindow() {
  // Destroying the window here sends WM_DESTROY while the members are still alive for OnDestroy to
  // release.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND PromptWindow::Create() {
  char ini[MAX_PATH] = "";
  if (!GetProdIniFileName(ini, sizeof ini) || !ini[0]) {
    MessageBox(nullptr, "Could not open ini file.", "AutoPrompt not started", MB_OK);
    return nullptr;
  }
  product_ini_ = ini;
  EnableCreateButton(product_ini_);
  RegisterPromptClass(instance_, resources_);
  // The object travels as the lparam of WM_INITDIALOG, so Initialise has already run when this
  // call returns.
  HWND made = CreateDialogParam(resources_, MAKEINTRESOURCE(kPromptTemplate), nullptr, DlgProc,
                                reinterpret_cast<LPARAM>(this));
  // A failed Initialise destroys the window during its creation, so the handle is tested as well
  // as the pointer.
  if (!made || !IsWindow(made)) {
    hwnd_ = nullptr;
    return nullptr;
  }
  // A prompt not on demand stays hidden until a UITrigger of 1 or a finished command shows it.
  if (on_demand_) Show();
  return hwnd_;
}

bool PromptWindow::ReadSkin() {
  // The contrast setting is looked up once, at initialisation; a later change of colours reloads
  // the pictures but not the skin.
  const char* section = SkinSectionName(HighContrastOn());
  KeyReader read = IniTextReader(ReadTextFile(product_ini_), section, Expand);
  StringLoader strings = [this](UINT id) -> std::optional<std::string> {
    char text[kTextRoom] = "";
    // A missing or empty string counts as none.
    if (LoadString(resources_, id, text, sizeof text) <= 0) return std::nullopt;
    return std::string(text);
  };
  Parsed<Skin> skin = ParseSkin(read, strings, Expand);
  if (!skin.value) {
    OutputDebugString(("homebase: skin \"" + std::string(section) + "\" refused: " + skin.error + "\n").c_str());
    return false;
  }
  // Replaced only after a full parse, so a refused skin never leaves skin_ half filled.
  skin_ = std::move(*skin.value);
  return true;
}

// At the dialog's initialisation: the title, the skin, the device and the
// timer. False destroys the window.
bool PromptWindow::Initialise() {
  char title[kTextRoom] = "";
  LoadString(resources_, kStrPromptTitle, title, sizeof title);
  SetWindowText(hwnd_, Expand(title).c_str());
  // Read before anything is registered, so a refused skin leaves no device or timer to undo.
  if (!ReadSkin()) return false;
  RegisterWithDevice();
  timer_ = SetTimer(hwnd_, kPromptTimer, kPromptTimerMs, nullptr) != 0;
  return true;
}

void PromptWindow::RegisterWithDevice() {
  client_ = vdiRegisterClient("AUTOPROM", 0);
  char ini[MAX_PATH] = "";
  // Without a client or a name device_ini_ stays empty, and WritePlacement then does nothing.
  if (client_ && vdiGetDevIniFileName(client_, ini, sizeof ini) > 0) device_ini_ = ini;
  DWORD device = DeviceId();
  active_ui_ = ObjRegisterObject("ActiveUI", device);
  ui_trigger_ = ObjRegisterObject("UITrigger", device);
  if (ui_trigger_) ObjSetTrapEventMsg(ui_trigger_, OBJ_EVENT_SET, hwnd_, kMsgUITrigger, 0);
  // Announced after the trap is set, so that a trigger set in response reaches this window.
  if (client_) vdiUIMAutoPromptAvailable(client_);
}

void PromptWindow::OnDestroy() {
  // A prompt destroyed while shown says so in "ActiveUI" as a hidden one
  // does; else bit 0 would stay set and keep the next prompt from coming.
  // The window has lost its visible style by now, so its own mark decides.
  if (shown_) Hide();
  if (timer_) KillTimer(hwnd_, kPromptTimer);
  timer_ = false;
  // Released only after Hide, which still writes to both objects. The events are cleared before
  // each one is unregistered, and the zero then makes later calls pass it over.
  for (ObjRegistration* r : {&active_ui_, &ui_trigger_}) {
    if (*r) {
      ObjClearAllEvents(*r);
      ObjUnregisterObject(*r);
    }
    *r = 0;
  }
  // Hide may have sent a bar position, so the registration has to last until here.
  if (bar_registered_) RemoveBar(hwnd_);
  bar_registered_ = false;
  if (client_) vdiUnregisterClient(client_);
  client_ = 0;
  FreeStatePictures();
  if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
  tooltip_ = nullptr;
  runner_.Finished();
}

LONG PromptWindow::ObjectValue(ObjRegistration r) const {
  WORD type = 0;
  LONG value = 0;
  // No registration, a failed read and a value that is not an integer all count as 0.
  if (!r || ObjGetValue(r, &type, &value, sizeof value) < 0 || type != OBJ_TYPE_INT) return 0;
  return value;
}

void PromptWindow::SetActiveUIBits(LONG set, LONG clear) {
  if (!active_ui_) return;
  // Clearing comes before setting, so a bit named in both ends up set, and other bits are kept: 5
  // with 1 cleared and 2 set gives 6.
  ObjSetValueInt(active_ui_, (ObjectValue(active_ui_) & ~clear) | set, hwnd_);
}

// Back to 0 without telling this window.
void PromptWindow::ResetUITriggerFrom(LONG value) {
  // Reset only while it still holds the expected value, so that a different request is not wiped
  // out.
  if (ui_trigger_ && ObjectValue(ui_trigger_) == value) ObjSetValueInt(ui_trigger_, 0, hwnd_);
}

LRESULT CALLBACK PromptWindow::WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Null before WM_INITDIALOG and after the pointer is cleared; such messages go straight to
  // DefDlgProc.
  auto* self = reinterpret_cast<PromptWindow*>(GetWindowLongPtr(hwnd, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    self = reinterpret_cast<PromptWindow*>(lparam);
    SetWindowLongPtr(hwnd, DWLP_USER, lparam);
    // Set before Initialise, which needs the handle for the title, the event trap and the timer.
    if (self) self->hwnd_ = hwnd;
    LRESULT r = DefDlgProc(hwnd, msg, wparam, lparam);
    if (self && !self->Initialise()) {
      // With the pointer cleared, the WM_DESTROY from DestroyWindow no longer reaches the object,
      // so OnDestroy is called by hand, while hwnd_ is still valid for it.
      SetWindowLongPtr(hwnd, DWLP_USER, 0);
      self->OnDestroy();
      self->hwnd_ = nullptr;
      DestroyWindow(hwnd);
    }
    return r;
  }
  LRESULT result = 0;
  if (self && self->Handle(msg, wparam, lparam, &result)) return result;
  // The last message a window gets; the pointer must not be used after it.
  if (msg == WM_NCDESTROY) SetWindowLongPtr(hwnd, DWLP_USER, 0);
  return DefDlgProc(hwnd, msg, wparam, lparam);
}

INT_PTR CALLBACK PromptWindow::DlgProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_INITDIALOG) return FALSE;
  // FALSE asks for the window's own copy of the menu, so the deletions touch no other window. Size
  // and Maximize go because the skin's pictures set the size.
  HMENU system = GetSystemMenu(hwnd, FALSE);
  DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
  DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
  return FALSE;
}

// True when the message was answered here; the rest goes to the default
// dialog procedure.
bool PromptWindow::Handle(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  RelayToTooltip(msg, wparam, lparam);
  switch (msg) {
    case kMsgBarNotify:
      OnBarNotify(wparam, lparam);
      return true;
    case kMsgRunHotSpot:
      RunHotSpot(static_cast<int>(wparam));
      return true;
    case kMsgDestroy:
      // A repeated request arriving while the window is going down must not destroy it again.
      if (!destroying_) {
        destroying_ = true;
        DestroyWindow(hwnd_);
      }
      return true;
    case kMsgUnhighlight:
      OnUnhighlight();
      return true;
    case kMsgUITrigger:
      // A request to a prompt already up is taken too: left standing, the
      // device library's rules would count it as taken by another program
      // once the prompt goes, and no prompt would be asked for again.
      if (lparam == 1) {
        Show();
        // Behind a full-screen program Show returns at once; a hidden prompt then has shown_
        // false, and the request stays standing.
        if (shown_) ResetUITriggerFrom(1);
      }
      // A prompt on demand ignores the request to hide and goes only when it is closed.
      if (lparam == 2 && !on_demand_) Hide();
      return true;
    case kMsgCommandDone:
      OnCommandDone(wparam, lparam);
      return true;
    case kMsgSetOnDemand:
      on_demand_ = wparam != 0;
      return true;
    case WM_CLOSE:
      // Closing hides the window but does not destroy it. on_demand_ is cleared before the
      // callback, so a second close does not call it again.
      Hide();
      if (on_demand_) {
        on_demand_ = false;
        if (on_close_) on_close_();
      }
      return true;
    case WM_COMMAND:
      return true;
    case WM_GETDLGCODE:
      // Every key is the prompt's own: Tab moves its highlight.
      *result = DLGC_WANTALLKEYS;
      return true;  // no controls: Esc and Enter are the prompt's own keys
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd_, &ps);
      Paint(dc);
      EndPaint(hwnd_, &ps);
      return true;
    }
    // Claiming the erase is done avoids a flash of the class background before the pictures are
    // drawn.
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: {
      // The message also comes for this window's own realising; answering it would set off another
      // round.
      if (msg == WM_PALETTECHANGED && HWND::FromValue(static_cast<std::uint32_t>(wparam)) == hwnd_) return true;
      HDC dc = GetDC(hwnd_);
      RealisePalette(dc);
      ReleaseDC(hwnd_, dc);
      InvalidateRect(hwnd_, nullptr, FALSE);
      *result = TRUE;
      return true;
    }
    case WM_SYSCOLORCHANGE:
      // A hidden prompt has no pictures loaded and gets fresh ones at its next placement.
      if (pictures_loaded_) {
        FreeStatePictures();
        LoadStatePictures();
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return true;
    case WM_NCHITTEST:
      *result = OnHitTest(lparam);
      return true;
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lparam));
      return true;
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(PointOf(lparam));
      return true;
    case WM_KEYDOWN:
      // False hands the key on to DefDlgProc.
      return OnKeyDown(static_cast<UINT>(wparam));
    case WM_SETCURSOR:
      // The wait cursor goes before the hand. With neither, the default sets the class arrow.
      if (busy_) SetCursor(LoadCursor(HINSTANCE(), IDC_WAIT));
      else if (hand_shown_ && hand_) SetCursor(hand_);
      else return false;
      *result = TRUE;
      return true;
    case WM_TIMER:
      if (wparam == kPromptTimer) OnTimer();
      return true;
    case WM_MOVING:
      OnMoving(reinterpret_cast<RECT*>(lparam));
      *result = TRUE;
      return true;
    case WM_ENTERSIZEMOVE:
      moving_ = true;
      return true;
    case WM_EXITSIZEMOVE:
      moving_ = false;
      // Reached when the move loop ends, whether or not OnMoving ran, and places the window by the
      // last move_target_.
      OnMoveEnded();
      return true;
    case WM_DESTROY:
      OnDestroy();
      // False although handled, so that DefDlgProc does its own clean-up as well.
      return false;
    default:
      return false;
  }
}

}  // namespace homebase::autoprompt
