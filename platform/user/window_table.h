// The root's window table: one record per window of every process of the
// root, in a file below the root that every process maps. A record whose owner
// process has ended (even killed) counts as destroyed and is reused.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

namespace lumaro::user {

inline constexpr std::size_t kClassNameMax = 79;
inline constexpr std::size_t kTitleMax = 255;

// A copy of one window's record.
struct WindowRecord {
  HWND hwnd;
  pid_t pid = 0;
  pid_t tid = 0;
  std::uint64_t process_start = 0;
  HWND parent;
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT rect{};
  std::string class_name;
  std::string title;
  std::int64_t order = 0;  // place among its siblings (lower first), in the order of making unless moved
};

// The fields that may change after creation.
struct WindowState {
  HWND parent;
  DWORD style;
  DWORD ex_style;
  RECT rect;
  std::string title;
};

// Where the table stands: unchanged while no window of the table is added,
// removed or changed and the process maps the same root's table (a forked
// child's version is never its parent's). A record
// of this process's own window read at one version holds as long as the
// version does (another process's window also ends with its process).
struct WindowTableVersion {
  std::uint64_t mapping = 0;  // which table this process maps, counted per switch of roots
  std::uint64_t changes = 0;
  pid_t process = 0;
  bool operator==(const WindowTableVersion&) const = default;
};

class WindowTable {
 public:
  // Adds a window owned by the calling process and thread; null when full.
  // `known_here` makes the window known to this process: it runs under the
  // table's lock once the handle is chosen, so no other process finds the
  // window before its own process can take what is sent to it.
  static HWND Add(const WindowRecord& record, const std::function<void(HWND)>& known_here);
  static void Remove(HWND hwnd);
  // The record of a live window.
  static std::optional<WindowRecord> Find(HWND hwnd);
  // Changes a live window's state; false when the window is gone.
  static bool Update(HWND hwnd, const std::function<void(WindowState&)>& change);
  // Gives a live window the rectangle `rect` (screen coordinates) and moves
  // every window inside it (a chain of child windows leads from it to this
  // one; owned pop-ups are not inside) by as much, in the one change, so no
  // process sees a window moved without its children. False when the window
  // is gone.
  static bool Place(HWND hwnd, const RECT& rect);
  // Moves a live window in its siblings' order: first for null `after`,
  // last for kPlaceLast, else right after the sibling `after`. False when
  // the window is gone or `after` is no sibling of it. The siblings of a
  // top-level window are all top-level windows (TopLevel), whose band it
  // stays in.
  static bool PlaceAfter(HWND hwnd, HWND after);
  static constexpr HWND kPlaceLast = HWND::FromValue(1);
  // The live top-level windows (not WS_CHILD; owned pop-ups too) in their Z
  // order: the topmost band (WS_EX_TOPMOST) first, each band as placed.
  static std::vector<HWND> TopLevel();
  // Every live window, in slot order.
  static std::vector<WindowRecord> List();
  // The live child windows (WS_CHILD) of `parent`, in their siblings' order.
  static std::vector<HWND> Children(HWND parent);
  // The table's version now, without its mutex; nullopt when it cannot be mapped.
  static std::optional<WindowTableVersion> Version();

  // Properties of a live window, by name regardless of case (at most
  // kPropNameMax characters), kept beside its record and gone with it. False
  // or nullopt when the window is gone, and Set's false when the pool is full.
  static bool SetProp(HWND hwnd, const std::string& name, std::uint32_t value);
  static std::optional<std::uint32_t> GetProp(HWND hwnd, const std::string& name);
  static std::optional<std::uint32_t> RemoveProp(HWND hwnd, const std::string& name);
  static std::vector<std::pair<std::string, std::uint32_t>> Props(HWND hwnd);
};

// Test hook: runs in the creating thread between writing a new window's
// record and making the window known to its process, to widen that moment.
PLATFORM_API void SetWindowRecordHook(void (*hook)(HWND));

// The start time of a running process (0 when it has ended or is a zombie),
// which tells a process from a later one that got the same ID.
std::uint64_t ProcessStartTime(pid_t pid);
std::uint64_t CurrentProcessStartTime();
// getpid(), asked of the kernel once per process (again in a forked child).
pid_t CurrentProcessId();

}  // namespace lumaro::user
