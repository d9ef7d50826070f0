// twainscan: a TWAIN application at the command line. It opens the source
// manager, lists the sources, opens one (the first, or --source NAME),
// answers each capability's MSG_GET, MSG_GETCURRENT and MSG_GETDEFAULT
// (--caps), and enables the source without or with its dialog (--ui; the
// source shows the modal one where its setting for the application says so),
// drawing the dialog as the enable shows it (--dialog-png) before pressing
// its Cancel. With --out it scans: the pixel type and resolution set, the
// source enabled without dialog, each page of the run described and
// transferred by memory (in buffers of --buffer bytes) or natively, and
// written to FILE (PNG, or BMP for a native transfer); the pages of a run of
// several (--count) go to FILE-1, FILE-2 and so on.
//
//   twainscan [--source NAME] [--list] [--caps] [--ui none|modal|modeless] [--dialog-png FILE]
//             [--pixel bw|gray|rgb] [--dpi N] [--mech native|memory] [--buffer BYTES] [--count N] [--out FILE]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/twain/app/twain_app.h"
#include "platform/twain/app/twain_pages.h"
#include "platform/twain/twain_names.h"

namespace {

using namespace lumaro::twain;

constexpr int kWaitMs = 30000;

struct Options {
  std::string source, ui = "", png;
  bool list = false, caps = false;
  std::string pixel = "rgb", mech = "memory", out;
  int dpi = 150, count = 1;
  std::uint32_t buffer = 0;  // 0: the source's preferred size
};

bool Number(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end && !*end && value >= low && value <= high;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  long n = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool has_value = i + 1 < argc;
    if (a == "--list") o.list = true;
    else if (a == "--caps") o.caps = true;
    else if (a == "--source" && has_value) o.source = argv[++i];
    else if (a == "--ui" && has_value) o.ui = argv[++i];
    else if (a == "--dialog-png" && has_value) o.png = argv[++i];
    else if (a == "--pixel" && has_value) o.pixel = argv[++i];
    else if (a == "--mech" && has_value) o.mech = argv[++i];
    else if (a == "--out" && has_value) o.out = argv[++i];
    else if (a == "--dpi" && has_value && Number(argv[i + 1], 1, 1200, n)) o.dpi = static_cast<int>(n), ++i;
    else if (a == "--count" && has_value && Number(argv[i + 1], -1, 100, n) && n != 0) o.count = static_cast<int>(n), ++i;
    else if (a == "--buffer" && has_value && Number(argv[i + 1], 1, 64000000, n)) o.buffer = static_cast<std::uint32_t>(n), ++i;
    else return false;
  }
  bool pixel = o.pixel == "bw" || o.pixel == "gray" || o.pixel == "rgb";
  bool mech = o.mech == "memory" || o.mech == "native";
  return pixel && mech && (o.ui.empty() || o.ui == "none" || o.ui == "modal" || o.ui == "modeless");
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

// FILE for a single page, FILE-n before the extension for a run of several.
std::string PageFileName(const Options& o, int page) {
  if (o.count == 1) return o.out;
  std::size_t dot = o.out.rfind('.');
  std::string stem = dot == std::string::npos ? o.out : o.out.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : o.out.substr(dot);
  return stem + "-" + std::to_string(page) + ext;
}

bool EndsWithBmp(const std::string& name) {
  return name.size() >= 4 && (name.compare(name.size() - 4, 4, ".BMP") == 0 || name.compare(name.size() - 4, 4, ".bmp") == 0);
}

// One page: its description, its transfer, its file; false when it failed.
bool TransferPage(TwainApp& app, const Options& o, int page) {
  TW_IMAGEINFO info{};
  Answer a = Ask(app, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info);
  if (a.result != TWRC_SUCCESS) {
    std::fprintf(stderr, "twainscan: DAT_IMAGEINFO: %s %s\n", ReturnCodeName(a.result).c_str(), ConditionCodeName(a.condition).c_str());
    return false;
  }
  std::printf("page %d: %d x %d, %d bits, %d dpi\n", page, static_cast<int>(info.ImageWidth), static_cast<int>(info.ImageLength),
              static_cast<int>(info.BitsPerPixel), static_cast<int>(info.XResolution.Whole));
  std::string file = PageFileName(o, page);
  bool written = false;
  if (o.mech == "native") {
    NativeTransfer t = TransferNative(app);
    std::printf("  native: %s, %zu bytes\n", ReturnCodeName(t.result).c_str(), t.dib.size());
    if (t.result != TWRC_XFERDONE) return false;
    written = EndsWithBmp(file) ? WriteBitmapFile(t.dib, file) : WritePagePng(ImageOfBitmap(t.dib), file);
  } else {
    TW_SETUPMEMXFER setup{};
    app.Send(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup);
    std::uint32_t buffer = o.buffer ? o.buffer : setup.Preferred;
    MemoryTransfer t = TransferMemory(app, buffer, false);
    std::printf("  memory: %s, %zu strips of at most %u bytes\n", ReturnCodeName(t.result).c_str(), t.strips.size(), buffer);
    if (t.result != TWRC_XFERDONE) return false;
    written = WritePagePng(t.image, file);
  }
  if (!written) std::fprintf(stderr, "twainscan: cannot write %s\n", file.c_str());
  return written;
}

TW_UINT16 PixelTypeOf(const std::string& name) {
  return name == "bw" ? TWPT_BW : name == "gray" ? TWPT_GRAY : TWPT_RGB;
}

// The run: set up, enable without dialog, the pages until the source has
// none left, the close request heard, disabled.
int Scan(TwainApp& app, const Options& o) {
  app.SetOneValue(ICAP_XFERMECH, TWTY_UINT16, o.mech == "native" ? TWSX_NATIVE : TWSX_MEMORY);
  app.SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, PixelTypeOf(o.pixel));
  app.SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(static_cast<TW_INT16>(o.dpi), 0));
  app.SetOneValue(ICAP_YRESOLUTION, TWTY_FIX32, Fix32Bits(static_cast<TW_INT16>(o.dpi), 0));
  app.SetOneValue(CAP_XFERCOUNT, TWTY_INT16, static_cast<TW_UINT32>(o.count));
  TW_UINT16 rc = app.Enable(false, false);
  if (rc != TWRC_SUCCESS || !app.Pump(kWaitMs) || app.requests.empty() || app.requests.back() != MSG_XFERREADY) {
    std::fprintf(stderr, "twainscan: the source does not become ready\n");
    return 1;
  }
  app.requests.clear();
  int result = 0;
  for (int page = 1;; ++page) {
    if (!TransferPage(app, o, page)) result = 1;
    TW_PENDINGXFERS pending{};
    app.Send(DG_CONTROL, DAT_PENDINGXFERS, result ? MSG_RESET : MSG_ENDXFER, &pending);
    if (result || pending.Count == 0) break;
  }
  if (!result) app.Pump(kWaitMs);
  for (TW_UINT16 request : app.requests) std::printf("request: %s\n", MessageName(request).c_str());
  app.Disable();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: twainscan [--source NAME] [--list] [--caps] [--ui none|modal|modeless] [--dialog-png FILE]\n"
                         "                 [--pixel bw|gray|rgb] [--dpi N] [--mech native|memory] [--buffer BYTES] [--count N] [--out FILE]\n");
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
  if (!o.caps && o.ui.empty() && o.out.empty()) return 0;
  TW_UINT16 rc = app.OpenSource(o.source);
  if (rc != TWRC_SUCCESS) {
    std::fprintf(stderr, "twainscan: %s does not open: %s\n", o.source.c_str(), ReturnCodeName(rc).c_str());
    return 1;
  }
  if (o.caps) PrintCaps(app);
  int result = !o.ui.empty() ? Enable(app, o) : !o.out.empty() ? Scan(app, o) : 0;
  app.CloseSource();
  return result;
}
