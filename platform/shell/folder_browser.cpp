// SHBrowseForFolder answered by the process's responder; the folder chosen
// comes back as an item ID list (item_id_list.h).
#include "platform/shell/folder_browser.h"

#include <cstring>
#include <mutex>

#include "platform/kernel/paths.h"
#include "platform/shell/item_id_list.h"

namespace {

std::mutex responder_lock;
lumaro::shell::FolderBrowserResponder& Responder() {
  static lumaro::shell::FolderBrowserResponder responder;  // lives as long as the process
  return responder;
}

}  // namespace

namespace lumaro::shell {

void SetFolderBrowserResponder(FolderBrowserResponder responder) {
  std::lock_guard<std::mutex> hold(responder_lock);
  Responder() = std::move(responder);
}

}  // namespace lumaro::shell

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info) {
  if (!info) return nullptr;
  lumaro::shell::FolderBrowserResponder responder;
  {
    std::lock_guard<std::mutex> hold(responder_lock);
    responder = Responder();
  }
  if (!responder) return nullptr;
  std::optional<std::string> chosen = responder(*info);
  if (!chosen || chosen->empty()) return nullptr;
  // Only an existing folder can be chosen in the tree.
  std::string full = lumaro::FullWindowsPath(*chosen);
  while (full.size() > 3 && full.back() == '\\') full.pop_back();
  const DWORD attributes = GetFileAttributes(full.c_str());
  if (full.empty() || full.size() >= MAX_PATH || attributes == INVALID_FILE_ATTRIBUTES ||
      !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return nullptr;
  LPITEMIDLIST list = lumaro::shell::MakeIdList(full);
  if (!list) return nullptr;
  if (info->pszDisplayName) {
    const std::size_t cut = full.find_last_of('\\');
    const std::string name = cut == std::string::npos || cut + 1 == full.size() ? full : full.substr(cut + 1);
    std::strncpy(info->pszDisplayName, name.c_str(), MAX_PATH - 1);
    info->pszDisplayName[MAX_PATH - 1] = '\0';
  }
  return list;
}
