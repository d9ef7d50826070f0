// Plays the person of the auto-prompt's demonstration against a running
// homebase, through the operator of another process's windows:
//   autoprompt_demo_tool shown OUT NAME     waits for the prompt to show, pictures it
//   autoprompt_demo_tool hover OUT          puts the mouse over Copy, pictures the
//                                           prompt and its tooltip (NAME_TIP.PNG) and
//                                           prints the tooltip's offset in the prompt
//   autoprompt_demo_tool drag-left OUT      drags the body to the left edge, pictures
//                                           the docked bar and prints the work area
//   autoprompt_demo_tool object NAME VALUE  sets a shared object of the device
//   autoprompt_demo_tool object NAME        prints its value
//   autoprompt_demo_tool contrast on|off    switches the root's high contrast
//   autoprompt_demo_tool click X Y          clicks the prompt at a point of its client area
//   autoprompt_demo_tool copy OUT X Y       clicks Copy at that point, pictures the copy
//                                           dialog that comes (AUTOPROMPT_COPY_DIALOG.PNG)
//                                           and presses Start Copy
//   autoprompt_demo_tool start-manager      the status window's "Start Manager"
//   autoprompt_demo_tool gone               waits until no prompt is left
//   autoprompt_demo_tool device-ini         prints the device INI's host path
// Each picture is OUT/<NAME>.PNG; the exit code is 0 when every step went.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/homebase/tests/remote_dialogs.h"
#include "devgate/devgate.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/system_parameters.h"
#include "platform/kernel/paths.h"
#include "platform/user/modal_loop.h"
#include "platform/user/system_settings.h"
#include "platform/windows.h"

namespace {

namespace dlg = lumaro::dialog;

constexpr char kPromptClass[] = "QXLAutoClass";
constexpr char kStatusClass[] = "QXLStatusDlgClass";
constexpr UINT kStatusStartManager = 37070;
constexpr int kWaitMs = 120000;

bool Until(const std::function<bool()>& done) { return lumaro::user::PumpMessagesUntil(done, kWaitMs); }

HWND ShownPrompt() {
  HWND prompt{};
  Until([&] {
    prompt = FindWindow(kPromptClass, nullptr);
    return prompt && IsWindowVisible(prompt);
  });
  return prompt && IsWindowVisible(prompt) ? prompt : HWND();
}

bool Picture(HWND window, const std::string& out, const std::string& name) {
  std::string path = out + "/" + name;
  if (!dlg::RemoteWriteImage(window, path)) return false;
  std::printf("%s\n", path.c_str());
  return true;
}

void PrintWorkArea() {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  std::printf("work area: %d,%d - %d,%d\n", static_cast<int>(work.left), static_cast<int>(work.top),
              static_cast<int>(work.right), static_cast<int>(work.bottom));
}

int Hover(const std::string& out) {
  HWND prompt = ShownPrompt();
  // Copy, the second hot spot of the floating skin.
  if (!prompt || !dlg::RemoteMouseMove(prompt, POINT{100, 50})) return 1;
  HWND tip{};
  Until([&] {
    tip = FindWindow("tooltips_class32", nullptr);  // titled by the tip it shows
    return tip && IsWindowVisible(tip);
  });
  if (!tip || !IsWindowVisible(tip)) return std::fprintf(stderr, "autoprompt_demo_tool: no tooltip\n"), 1;
  RECT p{}, t{};
  GetWindowRect(prompt, &p);
  GetWindowRect(tip, &t);
  if (!Picture(prompt, out, "AUTOPROMPT_HOT_BODY.PNG") || !Picture(tip, out, "AUTOPROMPT_HOT_TIP.PNG")) return 1;
  std::printf("prompt %d,%d tip %d,%d\n", static_cast<int>(p.left), static_cast<int>(p.top),
              static_cast<int>(t.left), static_cast<int>(t.top));
  return 0;
}

int DragLeft(const std::string& out) {
  HWND prompt = ShownPrompt();
  if (!prompt) return 1;
  RECT r{};
  GetWindowRect(prompt, &r);
  // From the title band to a point near the left edge.
  if (!dlg::RemoteDrag(prompt, POINT{150, 10}, POINT{static_cast<LONG>(4 - r.left), 300})) return 1;
  Until([&] {
    RECT now{};
    GetWindowRect(prompt, &now);
    return now.left == 0 && now.bottom - now.top > 400;
  });
  PrintWorkArea();
  return Picture(prompt, out, "AUTOPROMPT_DOCKED.PNG") ? 0 : 1;
}

// A visible dialog of any owner with a button reading `label`.
HWND DialogWithButton(const std::string& label) {
  HWND found{};
  Until([&] {
    for (HWND w = FindWindowEx(nullptr, nullptr, "#32770", nullptr); w; w = FindWindowEx(nullptr, w, "#32770", nullptr))
      if (IsWindowVisible(w) && homebase::test::ButtonLabelled(w, label)) return (found = w) != nullptr;
    return false;
  });
  return found;
}

int Copy(const std::string& out, POINT at) {
  HWND prompt = ShownPrompt();
  if (!prompt || !dlg::RemoteClick(prompt, at)) return 1;
  HWND dialog = DialogWithButton("Start Copy");
  if (!dialog) return std::fprintf(stderr, "autoprompt_demo_tool: no copy dialog\n"), 1;
  if (!Picture(dialog, out, "AUTOPROMPT_COPY_DIALOG.PNG")) return 1;
  return homebase::test::PressButton(dialog, "Start Copy") ? 0 : 1;
}

// Sets the shared object `name` of the device, or prints its value.
int Object(const char* name, const char* value) {
  // The device's number as homebase has it, through a client of its own.
  VdiClient client = vdiRegisterClient("apdemo", 0);
  DWORD device = client ? vdiDevGetInfo(client, 10) : 0;
  if (client) vdiUnregisterClient(client);
  ObjRegistration r = ObjRegisterObject(name, device);
  if (!r) return 1;
  if (value) {
    ObjSetValueInt(r, std::atol(value), HWND());
  } else {
    WORD type = 0;
    LONG now = 0;
    ObjGetValue(r, &type, &now, sizeof now);
    std::printf("%s=%ld\n", name, static_cast<long>(now));
  }
  ObjUnregisterObject(r);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "shown" && argc == 4) {
    HWND prompt = ShownPrompt();
    return prompt && Picture(prompt, argv[2], argv[3]) ? 0 : 1;
  }
  if (command == "hover" && argc == 3) return Hover(argv[2]);
  if (command == "drag-left" && argc == 3) return DragLeft(argv[2]);
  if (command == "object" && (argc == 3 || argc == 4)) return Object(argv[2], argc == 4 ? argv[3] : nullptr);
  if (command == "contrast" && argc == 3) {
    lumaro::user::SetHighContrast(std::string(argv[2]) == "on");
    return 0;
  }
  if (command == "click" && argc == 4) {
    HWND prompt = ShownPrompt();
    return prompt && dlg::RemoteClick(prompt, POINT{std::atoi(argv[2]), std::atoi(argv[3])}) ? 0 : 1;
  }
  if (command == "copy" && argc == 5) return Copy(argv[2], POINT{std::atoi(argv[3]), std::atoi(argv[4])});
  if (command == "start-manager") {
    HWND status = dlg::WaitForTopLevelWindow(kStatusClass, nullptr, kWaitMs);
    return status && PostMessage(status, WM_COMMAND, kStatusStartManager, 0) ? 0 : 1;
  }
  if (command == "device-ini") {
    VdiClient client = vdiRegisterClient("apdemo", 0);
    char ini[MAX_PATH] = "";
    vdiGetDevIniFileName(client, ini, sizeof ini);
    if (client) vdiUnregisterClient(client);
    if (!ini[0]) return 1;
    std::printf("%s\n", lumaro::HostPathOf(ini).c_str());
    return 0;
  }
  if (command == "gone") return Until([] { return !FindWindow(kPromptClass, nullptr); }) ? 0 : 1;
  std::fprintf(stderr, "usage: autoprompt_demo_tool shown|hover|drag-left|object|contrast|click|copy|start-manager|gone\n");
  return 2;
}
