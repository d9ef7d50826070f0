// The notification area's icons as a log of calls below the root: fields
// message, ok, window, id, flags, callback, icon and tip, each in decimal
// but the tip.
#include "platform/shell/notify_icon.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/base/system_root.h"
#include "platform/kernel/record_lines.h"
#include "platform/kernel/root_files.h"
#include "platform/user/message.h"

namespace lumaro::shell {
namespace {

constexpr const char* kTrayLog = "shell/tray-log";
constexpr std::size_t kTipLimit = 63;

std::string LogPath() { return RootFilePath(SystemRootDirectory(), kTrayLog); }

unsigned long Number(const std::string& text) { return std::strtoul(text.c_str(), nullptr, 10); }

std::vector<TrayIcon> Replay(const std::vector<TrayCall>& calls) {
  std::vector<TrayIcon> icons;
  for (const TrayCall& c : calls) {
    if (!c.ok) continue;
    auto it = icons.begin();
    while (it != icons.end() && !(it->window == c.window && it->id == c.id)) ++it;
    if (c.message == NIM_ADD) {
      icons.push_back({c.window, c.id, (c.flags & NIF_MESSAGE) ? c.callback : 0, c.icon, c.tip});
      continue;
    }
    if (it == icons.end()) continue;
    if (c.message == NIM_DELETE) {
      icons.erase(it);
      continue;
    }
    if (c.flags & NIF_MESSAGE) it->callback = c.callback;
    if (c.flags & NIF_ICON) it->icon = c.icon;
    if (c.flags & NIF_TIP) it->tip = c.tip;
  }
  return icons;
}

}  // namespace

std::vector<TrayCall> TrayCallLog() {
  std::vector<TrayCall> calls;
  for (const auto& f : ReadRecordLines(LogPath())) {
    if (f.size() < 8) continue;
    TrayCall c;
    c.message = static_cast<DWORD>(Number(f[0]));
    c.ok = f[1] == "1";
    c.window = static_cast<std::uint32_t>(Number(f[2]));
    c.id = static_cast<UINT>(Number(f[3]));
    c.flags = static_cast<UINT>(Number(f[4]));
    c.callback = static_cast<UINT>(Number(f[5]));
    c.icon = static_cast<std::uint32_t>(Number(f[6]));
    c.tip = f[7];
    calls.push_back(std::move(c));
  }
  return calls;
}

std::vector<TrayIcon> TrayIcons() { return Replay(TrayCallLog()); }

bool SendTrayClick(HWND window, UINT id, UINT mouse_message) {
  for (const TrayIcon& icon : TrayIcons())
    if (icon.window == window.Value() && icon.id == id && icon.callback)
      return PostMessage(window, icon.callback, id, static_cast<LPARAM>(mouse_message)) != FALSE;
  return false;
}

}  // namespace lumaro::shell

BOOL Shell_NotifyIcon(DWORD message, PNOTIFYICONDATA data) {
  using namespace lumaro::shell;
  if (!data || message > NIM_DELETE) return FALSE;
  // One process at a time reads the icons shown and appends its call.
  static std::mutex in_process;
  std::lock_guard<std::mutex> guard(in_process);
  TrayCall c;
  c.message = message;
  c.window = data->hWnd.Value();
  c.id = data->uID;
  c.flags = data->uFlags;
  c.callback = data->uCallbackMessage;
  c.icon = data->hIcon.Value();
  c.tip.assign(data->szTip, strnlen(data->szTip, kTipLimit));
  bool shown = false;
  for (const TrayIcon& icon : TrayIcons()) shown = shown || (icon.window == c.window && icon.id == c.id);
  c.ok = message == NIM_ADD ? !shown : shown;
  lumaro::AppendRecordLine(LogPath(), {std::to_string(c.message), c.ok ? "1" : "0", std::to_string(c.window),
                                       std::to_string(c.id), std::to_string(c.flags), std::to_string(c.callback),
                                       std::to_string(c.icon), c.tip});
  return c.ok ? TRUE : FALSE;
}
