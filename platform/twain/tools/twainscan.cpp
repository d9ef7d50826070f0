// twainscan: a TWAIN application at the command line. It opens the source
// manager, lists the sources, opens one (the first, or --source NAME),
// answers each capability's MSG_GET, MSG_GETCURRENT and MSG_GETDEFAULT
// (--caps), and enables the source without or with its dialog (--ui; the
// source shows the modal one where its setting for the application says so),
// drawing the dialog as the enable shows it (--dialog-png) before pressing
// its Cancel.
//
//   twainscan [--source NAME] [--list] [--caps] [--ui none|modal|modeless] [--dialog-png FILE]
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/twain/app/twain_app.h"
#include "platform/twain/twain_names.h"

namespace {

using namespace lumaro::twain;

constexpr int kWaitMs = 30000;

struct Options {
  std::string source, ui = "", png;
  bool list = false, caps = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool has_value = i + 1 < argc;
    if (a == "--list") o.list = true;
    else if (a == "--caps") o.caps = true;
    else if (a == "--source" && has_value) o.source = argv[++i];
    else if (a == "--ui" && has_value) o.ui = argv[++i];
    else if (a == "--dialog-png" && has_value) o.png = argv[++i];
    else return false;
  }
  return o.ui.empty() || o.ui == "none" || o.ui == "modal" || o.ui == "modeless";
}

std::string ItemText(TW_UINT16 type, TW_UINT32 item) {
  char text[48];
  if (type == TWTY_FIX32) {
    std::snprintf(text, sizeof text, "%d+%u/65536", Fix32Whole(item), Fix32Frac(item));
  } else if (type == TWTY_INT16 || type == TWTY_INT8 || type == TWTY_INT32) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(item));
  } else {
    std::snprintf(text, sizeof text, "%u", item);
  }
  return text;
}

void PrintAnswer(TW_UINT16 cap, TW_UINT16 message, const CapAnswer& a) {
  std::printf("%s %s: ", CapabilityName(cap).c_str(), MessageName(message).c_str());
  if (a.result != TWRC_SUCCESS) {
    std::printf("%s %s\n", ReturnCodeName(a.result).c_str(), ConditionCodeName(a.condition).c_str());
    return;
  }
  const char* kind = a.con_type == TWON_ONEVALUE ? "one value" : a.con_type == TWON_ENUMERATION ? "enumeration"
                     : a.con_type == TWON_ARRAY  ? "array" : "no container";
  std::printf("%s type %u items", kind, a.item_type);
  for (TW_UINT32 item : a.items)
    std::printf(" %s", cap == CAP_SUPPORTEDCAPS ? CapabilityName(static_cast<TW_UINT16>(item)).c_str()
                                                : ItemText(a.item_type, item).c_str());
  if (a.con_type == TWON_ENUMERATION) std::printf(" current %u default %u", a.current_index, a.default_index);
  std::printf("\n");
}

void PrintCaps(TwainApp& app) {
  CapAnswer supported = app.Query(CAP_SUPPORTEDCAPS, MSG_GET);
  std::vector<TW_UINT16> caps = {CAP_SUPPORTEDCAPS};
  for (TW_UINT32 item : supported.items) caps.push_back(static_cast<TW_UINT16>(item));
  for (TW_UINT16 cap : caps)
    for (TW_UINT16 message : {MSG_GET, MSG_GETCURRENT, MSG_GETDEFAULT}) PrintAnswer(cap, message, app.Query(cap, message));
}

void DrawAndCancel(HWND dialog, const std::string& png) {
  if (!png.empty() && !lumaro::dialog::WriteWindowImage(dialog, png)) std::fprintf(stderr, "twainscan: cannot write %s\n", png.c_str());
  lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
}

int Enable(TwainApp& app, const Options& o) {
  bool modal = o.ui == "modal";
  if (modal) lumaro::dialog::SetModalResponder([&](HWND dialog) { DrawAndCancel(dialog, o.png); });
  TW_BOOL modal_back = FALSE;
  TW_UINT16 rc = app.Enable(o.ui != "none", modal, &modal_back);
  std::printf("MSG_ENABLEDS: %s ModalUI %u\n", ReturnCodeName(rc).c_str(), modal_back);
  if (rc != TWRC_SUCCESS) return 1;
  // The source decides which dialog it shows (its per-application setting),
  // whatever the application asked for.
  if (o.ui != "none" && !modal_back) {
    HWND dialog = app.ShownDialog();
    if (!dialog) {
      std::fprintf(stderr, "twainscan: no dialog shows\n");
      return 1;
    }
    DrawAndCancel(dialog, o.png);
  }
  bool heard = app.Pump(kWaitMs);
  for (TW_UINT16 request : app.requests) std::printf("request: %s\n", MessageName(request).c_str());
  app.Disable();
  if (modal) lumaro::dialog::ClearModalResponder();
  return heard ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: twainscan [--source NAME] [--list] [--caps] [--ui none|modal|modeless] [--dialog-png FILE]\n");
    return 64;
  }
  TwainApp app("twainscan");
  if (!app.OpenManager()) {
    std::fprintf(stderr, "twainscan: the source manager does not open\n");
    return 1;
  }
  std::vector<TW_IDENTITY> sources = app.Sources();
  if (o.list)
    for (const TW_IDENTITY& s : sources) std::printf("source: %.34s (%.34s, %.34s)\n", s.ProductName, s.Manufacturer, s.Version.Info);
  if (o.source.empty() && !sources.empty()) o.source = sources.front().ProductName;
  if (!o.caps && o.ui.empty()) return 0;
  TW_UINT16 rc = app.OpenSource(o.source);
  if (rc != TWRC_SUCCESS) {
    std::fprintf(stderr, "twainscan: %s does not open: %s\n", o.source.c_str(), ReturnCodeName(rc).c_str());
    return 1;
  }
  if (o.caps) PrintCaps(app);
  int result = o.ui.empty() ? 0 : Enable(app, o);
  app.CloseSource();
  return result;
}
