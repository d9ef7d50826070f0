// The application bars of the root: one file per bar below the root,
// "shell/appbars/<window>", holding one line of decimal fields
//   callback edge left top right bottom
// (the rectangle the bar reserves; empty until ABM_SETPOS). Only the bar's
// own process writes its file, each time whole through a rename, so readers
// never see half a line. A bar lives while its window does: the window
// table counts a window of an ended process as destroyed, so such a bar is
// skipped (and its file removed) by whoever reads the table next.
// "shell/fullscreen" holds the window that covers the screen in front, 0 for
// none, which tells a change in full-screen state from none.
#include "platform/shell/app_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/root_files.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace lumaro::shell {
namespace {

constexpr LONG kTaskBarHeight = 28;  // along the bottom of the screen
constexpr const char* kBarFolder = "shell/appbars";
constexpr const char* kFullScreenFile = "shell/fullscreen";

struct Bar {
  HWND hwnd;
  UINT callback = 0;
  UINT edge = ABE_LEFT;
  RECT reserved{};
};

std::string BarFolder() {
  std::string marker = RootFilePath(SystemRootDirectory(), std::string(kBarFolder) + "/.folder");
  return std::filesystem::path(marker).parent_path().string();
}

std::string BarPath(HWND hwnd) { return BarFolder() + "/" + std::to_string(hwnd.Value()); }

void WriteWhole(const std::string& path, const std::string& text) {
  std::string temp = path + ".new." + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::trunc);
    out << text;
    if (!out) return;
  }
  std::rename(temp.c_str(), path.c_str());
}

void WriteBar(const Bar& bar) {
  std::ostringstream line;
  line << bar.callback << ' ' << bar.edge << ' ' << bar.reserved.left << ' ' << bar.reserved.top << ' '
       << bar.reserved.right << ' ' << bar.reserved.bottom << '\n';
  WriteWhole(BarPath(bar.hwnd), line.str());
}

std::optional<Bar> ReadBar(const std::filesystem::path& file) {
  char* end = nullptr;
  std::string name = file.filename().string();
  unsigned long value = std::strtoul(name.c_str(), &end, 10);
  if (name.empty() || *end != '\0' || value == 0 || value > 0xFFFFFFFFul) return std::nullopt;
  std::ifstream in(file);
  Bar bar;
  bar.hwnd = HWND::FromValue(static_cast<std::uint32_t>(value));
  if (!(in >> bar.callback >> bar.edge >> bar.reserved.left >> bar.reserved.top >> bar.reserved.right >>
        bar.reserved.bottom))
    return std::nullopt;
  return bar;
}

// The live bars. The files of bars whose window is gone are removed, and
// the bars left hear that the edges changed.
std::vector<Bar> LiveBars() {
  std::vector<Bar> bars;
  bool dropped = false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(BarFolder(), ec)) {
    std::optional<Bar> bar = ReadBar(entry.path());
    if (!bar) continue;
    if (!IsWindow(bar->hwnd)) {
      // Only the remover of the file tells, so a bar is told once.
      dropped = std::filesystem::remove(entry.path(), ec) || dropped;
      continue;
    }
    bars.push_back(*bar);
  }
  if (dropped)
    for (const Bar& bar : bars) PostMessage(bar.hwnd, bar.callback, ABN_POSCHANGED, 0);
  return bars;
}

std::optional<Bar> FindBar(HWND hwnd) {
  for (const Bar& bar : LiveBars())
    if (bar.hwnd == hwnd) return bar;
  return std::nullopt;
}

RECT ScreenLessTaskBar() {
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - kTaskBarHeight};
}

// The work area without the edge of `except`.
RECT WorkAreaWithout(HWND except) {
  RECT work = ScreenLessTaskBar();
  for (const Bar& bar : LiveBars()) {
    const RECT& r = bar.reserved;
    if (bar.hwnd == except || r.right <= r.left || r.bottom <= r.top) continue;
    switch (bar.edge) {
      case ABE_LEFT: work.left = std::max(work.left, r.right); break;
      case ABE_TOP: work.top = std::max(work.top, r.bottom); break;
      case ABE_RIGHT: work.right = std::min(work.right, r.left); break;
      case ABE_BOTTOM: work.bottom = std::min(work.bottom, r.top); break;
      default: break;
    }
  }
  return work;
}

// A bar's rectangle kept out of the task bar and the other bars' edges,
// its thickness kept where there is room: moved onto its edge of what is left.
RECT FitOnEdge(HWND hwnd, UINT edge, RECT r) {
  RECT work = WorkAreaWithout(hwnd);
  LONG width = r.right - r.left, height = r.bottom - r.top;
  r.left = std::max(r.left, work.left);
  r.top = std::max(r.top, work.top);
  r.right = std::min(r.right, work.right);
  r.bottom = std::min(r.bottom, work.bottom);
  switch (edge) {
    case ABE_LEFT: r.left = work.left; r.right = std::min(work.right, r.left + std::max(LONG{0}, width)); break;
    case ABE_RIGHT: r.right = work.right; r.left = std::max(work.left, r.right - std::max(LONG{0}, width)); break;
    case ABE_TOP: r.top = work.top; r.bottom = std::min(work.bottom, r.top + std::max(LONG{0}, height)); break;
    case ABE_BOTTOM: r.bottom = work.bottom; r.top = std::max(work.top, r.bottom - std::max(LONG{0}, height)); break;
    default: break;
  }
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

void TellOthers(HWND changed, WPARAM code, LPARAM lparam) {
  for (const Bar& bar : LiveBars())
    if (bar.hwnd != changed) PostMessage(bar.hwnd, bar.callback, code, lparam);
}

HWND StoredFullScreen() {
  std::ifstream in(RootFilePath(SystemRootDirectory(), kFullScreenFile));
  unsigned long value = 0;
  if (!(in >> value) || value > 0xFFFFFFFFul) return HWND();
  return HWND::FromValue(static_cast<std::uint32_t>(value));
}

void SetFullScreen(HWND hwnd) {
  HWND before = StoredFullScreen();
  bool was = before && IsWindow(before);
  WriteWhole(RootFilePath(SystemRootDirectory(), kFullScreenFile), std::to_string(hwnd.Value()) + "\n");
  if (was == static_cast<bool>(hwnd)) return;
  for (const Bar& bar : LiveBars()) PostMessage(bar.hwnd, bar.callback, ABN_FULLSCREENAPP, hwnd ? TRUE : FALSE);
}

bool CoversScreen(HWND hwnd) {
  RECT r{};
  if (!IsWindowVisible(hwnd) || GetParent(hwnd) || !GetWindowRect(hwnd, &r)) return false;
  return r.left <= 0 && r.top <= 0 && r.right >= GetSystemMetrics(SM_CXSCREEN) &&
         r.bottom >= GetSystemMetrics(SM_CYSCREEN);
}

}  // namespace

RECT AppBarWorkArea() { return WorkAreaWithout(HWND()); }

void NoteForegroundWindow(HWND hwnd) {
  HWND stored = StoredFullScreen();
  HWND now = hwnd && CoversScreen(hwnd) ? hwnd : HWND();
  if (now != stored || (stored && !IsWindow(stored))) SetFullScreen(now);
}

void NoteWindowHidden(HWND hwnd) {
  if (hwnd && StoredFullScreen() == hwnd) SetFullScreen(HWND());
}

}  // namespace lumaro::shell

using namespace lumaro::shell;

UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data) {
  if (!data || data->cbSize != sizeof(APPBARDATA) || !IsWindow(data->hWnd)) return 0;
  HWND hwnd = data->hWnd;
  std::optional<Bar> bar = FindBar(hwnd);
  switch (message) {
    case ABM_NEW: {
      if (bar) return FALSE;
      Bar fresh;
      fresh.hwnd = hwnd;
      fresh.callback = data->uCallbackMessage;
      WriteBar(fresh);
      return TRUE;
    }
    case ABM_REMOVE: {
      if (!bar) return FALSE;
      std::error_code ec;
      std::filesystem::remove(BarPath(hwnd), ec);
      TellOthers(hwnd, ABN_POSCHANGED, 0);
      return TRUE;
    }
    case ABM_QUERYPOS:
      if (!bar || data->uEdge > ABE_BOTTOM) return FALSE;
      data->rc = FitOnEdge(hwnd, data->uEdge, data->rc);
      return TRUE;
    case ABM_SETPOS:
      if (!bar || data->uEdge > ABE_BOTTOM) return FALSE;
      data->rc = FitOnEdge(hwnd, data->uEdge, data->rc);
      bar->edge = data->uEdge;
      bar->reserved = data->rc;
      WriteBar(*bar);
      TellOthers(hwnd, ABN_POSCHANGED, 0);
      return TRUE;
    case ABM_ACTIVATE:
    case ABM_WINDOWPOSCHANGED:
      return bar ? TRUE : FALSE;
    default:
      return 0;
  }
}
