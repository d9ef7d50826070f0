// The two hand-overs that need no clipboard: a dropped file and a second
// start of the program with the file.
#include "platform/shell/drop_files.h"
#include "viewer/docscope/copyto/copyto_paster.h"
#include "viewer/docscope/copyto/copyto_picture.h"
#include "viewer/docscope/copyto/program_start.h"

namespace docscope {

namespace {

// A screen point as WM_NCHITTEST carries it: x and y in the low and high words.
LPARAM ScreenPointParam(POINT point) {
  const auto x = static_cast<std::uint16_t>(point.x);
  const auto y = static_cast<std::uint16_t>(point.y);
  return static_cast<LPARAM>(static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16));
}

}  // namespace

BOOL CCopyToPaster::Drop(HWND target, const std::string& picture_path) {
  // An OLE drop target takes the drop itself. A drop set in the settings
  // looked for no window: the first one accepting files, else the target.
  HWND drop = target;
  if (!(m_dwProbeFlags & kProbeOleTarget)) {
    drop = m_hDropWindow ? m_hDropWindow : FirstAcceptingFiles(target);
    if (!drop) drop = target;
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
  PROCESS_INFORMATION started{};
  if (!StartCommandLine(CommandLineWithPicture(program, picture_path), started)) return FALSE;
  CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  SetForegroundWindow(target);
  return TRUE;
}

}  // namespace docscope
