// The configuration progress dialog: alertbox's status dialog made hidden,
// shown at once or by the device window's timer 1, its lines added as the
// steps of an initialization or a configuration reset run.
#include "devgate/dev/dev_progress.h"

#include <map>
#include <string>


#include "devgate/com/com_services.h"
#include "devgate/dev/dev_record.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_state.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/clock.h"
#include "uikit/alertbox/alertbox.h"

namespace devgate {
namespace {

constexpr UINT kSizingText = 9785;
constexpr UINT kDoneText = 9800;
constexpr UINT kErrorText = 9801;
constexpr DWORD kDialogType = 11;
// Category 3 with the link service's help; the caller's help link below.
constexpr DWORD kDialogStyle = 0x9103u << 16;
constexpr UINT kDialogNotify = 1137;
constexpr UINT kDialogMacroTable = 9251;
constexpr UINT_PTR kProgressTimer = 1;
// Ends the line of a finished step.
constexpr const char* kStepSuffix = "\n";

HWND DialogOf(const std::uint8_t* record) { return HWND::FromValue(lumaro::LoadLE32(record + kDeviceProgressDialog)); }
HWND WindowOf(const std::uint8_t* record) { return HWND::FromValue(lumaro::LoadLE32(record + kDeviceWindow)); }

// The text of each dialog of this process so far. The dialog trims what it
// is given, so the whole text goes to it each time: the blank that ends a
// step's text stays before its "Done".
std::map<DWORD, std::string>& Texts() {
  static std::map<DWORD, std::string> texts;
  return texts;
}

std::string TextOf(LPCSTR text) {
  if (!text) return {};
  if (!IS_INTRESOURCE(text)) return text;
  char loaded[256] = "";
  LoadString(ResourceModule(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)), loaded, sizeof loaded);
  return loaded;
}

}  // namespace

VdiError VdiShowProgress(std::uint8_t* record, UINT caption, UINT text, WORD style) {
  if (!record) return kVdiBadParameter;
  if (IsWindow(DialogOf(record))) return 0;
  VORNEMSGBOXPARAMS params{};
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = WindowOf(record);
  params.dwType = kDialogType;
  // Made hidden: the delay, or the lines below, decide when it shows.
  params.dwOptions = kMsgOptionNoActivate;
  params.dwStyle = kDialogStyle | style;
  params.dwDeviceID = lumaro::LoadLE32(record + kDeviceNumber);
  params.hModule = ResourceModule();
  params.lpszText = MAKEINTRESOURCE(text ? text : kSizingText);
  params.lpszHeadline = MAKEINTRESOURCE(caption);
  params.uNotifyMsg = kDialogNotify;
  params.uMacroTableID = kDialogMacroTable;
  HWND dialog = VorneStatusDialogIndirect(&params);
  if (!dialog) {
    lumaro::StoreLE32(record + kDeviceProgressDialog, 0);
    return -1;
  }
  lumaro::StoreLE32(record + kDeviceProgressDialog, dialog.Value());
  VdiDebugSettings settings = CurrentDebugSettings();
  PositionWindow(dialog, settings.wCfgStatusLoc);
  VorneStatusDialogResetContent(dialog);
  Texts()[dialog.Value()].clear();
  if (settings.wCfgStatusDelay) lumaro::StoreLE32(record + kDeviceProgressDelay, settings.wCfgStatusDelay);
  DWORD delay = lumaro::LoadLE32(record + kDeviceProgressDelay);
  if (delay) {
    SetTimer(WindowOf(record), kProgressTimer, delay, nullptr);
  } else {
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    lumaro::StoreLE32(record + kDeviceProgressShown, static_cast<DWORD>(lumaro::crt::time(nullptr)));
  }
  return 0;
}

void VdiProgressLine(std::uint8_t* record, VdiError code, LPCSTR text, BOOL done) {
  if (!record) return;
  HWND dialog = DialogOf(record);
  if (!IsWindow(dialog)) return;
  if (code < 0 && IS_INTRESOURCE(text) && reinterpret_cast<UINT_PTR>(text) == kDoneText)
    text = MAKEINTRESOURCE(kErrorText);
  std::string& shown = Texts()[dialog.Value()];
  shown += TextOf(text);
  if (code < 0) {
    char error[256];
    shown += std::string("\n") + VdiErrorText(code, error, sizeof error);
  }
  if (done) shown += kStepSuffix;
  VorneStatusDialogSetMessage(dialog, shown.c_str());
  VdiYield(dialog, FALSE);
  VdiYield(WindowOf(record), FALSE);
}

VdiError VdiProgressDone(std::uint8_t* record, VdiError result) {
  VdiProgressLine(record, result, MAKEINTRESOURCE(kDoneText), TRUE);
  return result;
}

void VdiCloseProgress(std::uint8_t* record) {
  if (!record) return;
  HWND dialog = DialogOf(record);
  HWND window = WindowOf(record);
  if (!IsWindow(dialog)) {
    Texts().erase(dialog.Value());
    lumaro::StoreLE32(record + kDeviceProgressDialog, 0);
    return;
  }
  DWORD close_delay = lumaro::LoadLE32(record + kDeviceProgressCloseDelay);
  if (IsWindowVisible(dialog) && close_delay) {
    SetTimer(window, kProgressTimer, close_delay, nullptr);
    return;
  }
  // A show still pending on the timer has nothing left to show.
  KillTimer(window, kProgressTimer);
  Texts().erase(dialog.Value());
  VorneStatusDialogDestroy(dialog);
  lumaro::StoreLE32(record + kDeviceProgressDialog, 0);
}

}  // namespace devgate
