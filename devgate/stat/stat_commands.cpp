// The status window's buttons and menu commands, the replies of the main
// program, and the cycling mode that steps through every text the window
// can show.
#include <cstdio>

#include "devgate/dev/dev_record.h"
#include "devgate/stat/stat_tables.h"
#include "devgate/stat/stat_window.h"
#include "devgate/stat/stat_window_parts.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr char kStartClass[] = "QXLStartClass05", kStartTitle[] = "QXLStartWindow";
constexpr UINT kNotRunningText = 9988, kCycleAlignText = 9881;
constexpr UINT kCycleStrings[7] = {9897, 9900, 9901, 9902, 9903, 9904, 9905};
constexpr UINT kLaunchFailed = 31;

// The main program's requests: command, pending slot, message and reply.
struct Request {
  UINT command;
  int slot;
  UINT message, reply;
};
constexpr Request kRequests[5] = {{kCmdFax, 0, 3024, 2029},
                                  {kCmdCopy, 1, 3026, 2030},
                                  {kCmdScan, 2, 3028, 2031},
                                  {kCmdEmail, 3, 3036, 2033},
                                  {kCmdAbout, 4, 3030, 2032}};

DWORD DeviceOf(const std::uint8_t* record) { return lumaro::LoadLE32(record + kDeviceNumber); }

void AfterAlign(HWND hwnd, StatState& s, StatModel& model) {
  s.pen_change = 0;
  StatPlaceButtons(s, 0);
  UpdateWindow(hwnd);
  model.Evaluate();
}

void Cancel(HWND hwnd, std::uint8_t* record, StatState& s, StatModel& model) {
  struct Kind {
    std::uint32_t flag;
    WORD kind;
    std::uint32_t cancelling;
  };
  constexpr Kind kKinds[3] = {{kStatScanning, 2, kStatCancellingScan},
                              {kStatPrinting, 1, kStatCancellingPrint},
                              {kStatCopying, 4, kStatCancellingCopy}};
  for (const Kind& k : kKinds) {
    if (!(s.flags & k.flag)) continue;
    if (StatCancelTasks(record, k.kind) == 0) {
      s.flags |= k.cancelling;
      if (s.event_row != kNoRow) StatPlaceButtons(s, kEventRows[s.event_row].buttons);
      model.Evaluate();
    }
    break;
  }
  if (s.buttons & kStatButtonAlign) AfterAlign(hwnd, s, model);
}

// The property sheets library, loaded on first use.
FARPROC PropdeckEntry(LPCSTR name) {
  StatLocal& l = Local();
  if (!l.propdeck && !l.propdeck_tried) {
    l.propdeck_tried = true;
    char path[MAX_PATH] = "";
    if (!GetProdModuleFileName(HMODULE(), "PropertyPages", path, sizeof path) || !*path) {
      std::snprintf(path, sizeof path, "%s\\propdeck.dll", StatProgramDir().c_str());
    }
    l.propdeck = LoadLibrary(path);
  }
  return l.propdeck ? GetProcAddress(l.propdeck, name) : nullptr;
}

void CallPropdeck(HWND hwnd, LPCSTR name) {
  using Entry = BOOL (*)(HWND, UINT);
  if (auto entry = reinterpret_cast<Entry>(PropdeckEntry(name))) entry(hwnd, 0);
}

void CloseSoftware(std::uint8_t* record, StatState& s) {
  ObjRegistration r = ObjRegisterObject("ShutdownRequest", DeviceOf(record));
  s.closing = 1;
  s.running = 0;
  if (r) {
    ObjSetValueInt(r, 1, HWND());
    ObjUnregisterObject(r);
  }
}

}  // namespace

void StatCommand(HWND hwnd, UINT id, std::uint8_t* record, StatState& s, StatModel& model) {
  if (id >= kStatFirstReply && id <= kStatLastReply) return;
  for (const Request& r : kRequests) {
    if (r.command != id) continue;
    HWND start = FindWindow(kStartClass, kStartTitle);
    if (start) {
      s.pending[r.slot] = 1;
      PostMessage(start, r.message, hwnd.Value(), static_cast<LPARAM>(r.reply));
    } else if (id == kCmdAbout) {
      MessageBox(hwnd, StatString(kNotRunningText).c_str(), "", MB_OK);
    }
    return;
  }
  switch (id) {
    case kStatOk: return model.ClearEvent(true, false);
    case kStatFaxLog:
      model.ClearEvent(true, false);
      StatExecByKey("faxjournal", "");
      return;
    case kStatAlign:
      if (StatExecByKey("carepanel", "-s50") > kLaunchFailed) AfterAlign(hwnd, s, model);
      return;
    case kStatCancel: return Cancel(hwnd, record, s, model);
    case kStatHelp:
      if (UINT link = model.HelpLink()) StatOpenHelpLink(link, DeviceOf(record), hwnd);
      return;
    case kCmdDisplayStatus: return StatShow(s, true);
    case kCmdClose: return CloseSoftware(record, s);
    case kCmdStartManager:
      if (StatExecByKey("menudock", "") <= kLaunchFailed)
        MessageBox(hwnd, "WinExec(INI_KEY_WINEXEC_menudock) failure", "QXLMVDI", MB_ICONWARNING);
      return;
    case kCmdHelp: return CallPropdeck(hwnd, "PROP_DisplayHelp");
    case kCmdSettings: return CallPropdeck(hwnd, "PROP_DisplaySettings");
    case kCmdMyImages: return CallPropdeck(hwnd, "PROP_DisplayOpenScanDir");
    default: return;
  }
}

// The main program's reply to a request (2029 to 2033) makes it available again.
void StatReply(StatState& s, UINT message) {
  for (const Request& r : kRequests)
    if (r.reply == message) s.pending[r.slot] = 0;
}

std::string StatCycleText(const StatState& s) {
  int category = s.cycling[2], row = s.cycling[3];
  switch (category) {
    case 0: return StatString(kCycleAlignText);
    case 1: return row < kEventRowCount ? StatString(kEventRows[row].message) : "";
    case 2: return row < kErrorRowCount ? StatString(kErrorRows[row].message) : "";
    case 3: return row < kActivityRowCount ? StatString(kActivityRows[row].message) : "";
    default: return category <= 10 ? StatString(kCycleStrings[category - 4]) : "";
  }
}

void StatCycleClick(HWND hwnd, StatState& s, bool right) {
  std::int32_t& active = s.cycling[1];
  std::int32_t& category = s.cycling[2];
  std::int32_t& row = s.cycling[3];
  if (right) {
    active = active ? 0 : 1;
    category = row = 0;
  } else if (active) {
    static constexpr int kRows[4] = {1, kEventRowCount, kErrorRowCount, kActivityRowCount};
    if (category >= 1 && category <= 3 && ++row < kRows[category]) {
      // the next row of the table
    } else if (category < 10) {
      ++category;
      row = 0;
    } else {
      active = 0;
    }
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace devgate
