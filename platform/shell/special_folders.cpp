/*
 * Resolves the Programs folder below the Windows directory, creates its missing levels and returns
 * it as an item ID list. The caller's pointer is nulled before the folder is checked, so later
 * failures leave null there.
 */
#include "platform/shell/special_folders.h"

#include <string>

#include "platform/kernel/directories.h"
#include "platform/kernel/paths.h"
#include "platform/ole/guid.h"
#include "platform/shell/item_id_list.h"

namespace {

// The folder, each missing level made on the way.
bool MakeFolder(const std::string& path) {
  // Searching from 3 skips the drive's root: C:\WINDOWS\Start Menu\Programs is checked as
  // C:\WINDOWS, then C:\WINDOWS\Start Menu, then whole, when from is npos.
  std::size_t from = path.find('\\', 3);
  for (;;) {
    const std::string level = path.substr(0, from);
    const DWORD attributes = GetFileAttributes(level.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      if (!CreateDirectory(level.c_str(), nullptr)) return false;
    } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return false;
    }
    if (from == std::string::npos) return true;
    from = path.find('\\', from + 1);
  }
}

}  // namespace

HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list) {
  if (!list) return E_INVALIDARG;
  *list = nullptr;
  if (folder != CSIDL_PROGRAMS) return E_INVALIDARG;
  char windows[MAX_PATH] = "";
  if (!GetWindowsDirectory(windows, sizeof windows)) return E_FAIL;
  std::string path = windows;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  path += "\\Start Menu\\Programs";
  if (!MakeFolder(path)) return E_FAIL;
  *list = lumaro::shell::MakeIdList(path);
  return *list ? S_OK : E_FAIL;
}
