#include "platform/shell/file_info.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/resource_file.h"
#include "platform/paint/cursors.h"

namespace {

std::string NameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The name as the folder stores it (the path may spell it in another case);
// false when there is no such file.
bool StoredName(const std::string& path, std::string* name) {
  const std::string asked = NameOf(path);
  if (asked.empty() || asked.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  *name = found.cFileName;
  return true;
}

// The file's first icon resource (a whole icon file) at cx x cy; null without one.
HICON FirstIcon(const std::string& path, int cx, int cy) {
  for (const lumaro::ResourceEntry& e : lumaro::ResourcesOfFile(path.c_str())) {
    if (!e.type.is_number || e.type.number != lumaro::kResourceTypeGroupIcon) continue;
    return lumaro::paint::ImageFromIconFile(e.data.data(), e.data.size(), cx, cy);
  }
  return nullptr;
}

}  // namespace

DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD, SHFILEINFO* info, UINT size, UINT flags) {
  if (!path || !info || size < sizeof(SHFILEINFO)) return 0;
  std::string name;
  if (!StoredName(path, &name)) {
    if (!(flags & SHGFI_USEFILEATTRIBUTES) || NameOf(path).empty()) return 0;
    name = NameOf(path);
  }
  if (flags & SHGFI_DISPLAYNAME) {
    std::memset(info->szDisplayName, 0, sizeof info->szDisplayName);
    std::memcpy(info->szDisplayName, name.data(), std::min(name.size(), sizeof info->szDisplayName - 1));
  }
  if (flags & SHGFI_ICON) {
    const bool small_icon = flags & SHGFI_SMALLICON;
    info->iIcon = 0;
    info->hIcon = FirstIcon(path, GetSystemMetrics(small_icon ? SM_CXSMICON : SM_CXICON),
                            GetSystemMetrics(small_icon ? SM_CYSMICON : SM_CYICON));
    if (!info->hIcon) return 0;
  }
  return 1;
}
