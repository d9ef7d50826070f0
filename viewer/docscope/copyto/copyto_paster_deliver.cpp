// The two hand-overs that need no clipboard: a dropped file and a second
// start of the program with the file.
#include <vector>

#include "platform/shell/drop_files.h"
#include "viewer/docscope/copyto/copyto_paster.h"
#include "viewer/docscope/copyto/copyto_picture.h"

namespace docscope {

namespace {

// A screen point as WM_NCHITTEST carries it: x and y in the low and high words.
LPARAM ScreenPointParam(POINT point) {
  const auto x = static_cast<std::uint16_t>(point.x);
  const auto y = static_cast<std::uint16_t>(point.y);
  return static_cast<LPARAM>(static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16));
}

bool AcceptsFiles(HWND window) { return (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

// A method set to drop in the settings looked for no window: the target's
// first descendant that accepts files, else the target.
HWND AcceptingWindowBelow(HWND target) {
  if (AcceptsFiles(target)) return target;
  std::vector<HWND> pending{target};
  while (!pending.empty()) {
    HWND window = pending.back();
    pending.pop_back();
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (AcceptsFiles(child)) return child;
      children.push_back(child);
    }
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return target;
}

}  // namespace

BOOL CCopyToPaster::Drop(HWND target, const std::string& picture_path) {
  HWND drop = target;
  if (!(m_dwProbeFlags & kProbeOleTarget)) {
    drop = m_hDropWindow ? m_hDropWindow : AcceptingWindowBelow(target);
  }
  if (IsIconic(drop)) ShowWindow(drop, SW_RESTORE);
  RECT frame{};
  GetWindowRect(drop, &frame);
  POINT point{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
  const LRESULT hit = SendMessage(drop, WM_NCHITTEST, 0, ScreenPointParam(point));
  const BOOL non_client = hit != HTCLIENT;
  if (!non_client) ScreenToClient(drop, &point);
  HGLOBAL record = MakeDropFilesRecord(picture_path, point, non_client);
  if (!record) return FALSE;
  // The receiver owns the record once the post stands; a refused post
  // leaves it here, to be freed.
  if (!PostMessage(drop, WM_DROPFILES, static_cast<WPARAM>(record.Value()), 0)) {
    GlobalFree(record);
    return FALSE;
  }
  SetForegroundWindow(target);
  return TRUE;
}

BOOL CCopyToPaster::StartWithFile(HWND target, const std::string& picture_path) {
  const std::string program = ProgramOfTarget(target);
  if (program.empty()) return FALSE;
  const std::string line = CommandLineWithPicture(program, picture_path);
  std::vector<char> command_line(line.begin(), line.end());
  command_line.push_back('\0');
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcess(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return FALSE;
  CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  SetForegroundWindow(target);
  return TRUE;
}

}  // namespace docscope
