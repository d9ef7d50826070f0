// SHBrowseForFolder answered by the process's responder. An item ID list
// here is a block of task memory holding a tag and the folder's full path,
// so SHGetPathFromIDList can tell one of ours from any other pointer.
#include "platform/shell/folder_browser.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/kernel/paths.h"

struct ITEMIDLIST {
  std::uint32_t tag;
  char path[MAX_PATH];
};

namespace {

constexpr std::uint32_t kFolderTag = 0x46444c52;  // "RLDF"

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

LPVOID CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(LPVOID block) { std::free(block); }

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
  auto* list = static_cast<LPITEMIDLIST>(CoTaskMemAlloc(sizeof(ITEMIDLIST)));
  if (!list) return nullptr;
  list->tag = kFolderTag;
  std::memset(list->path, 0, sizeof list->path);
  std::memcpy(list->path, full.data(), full.size());
  if (info->pszDisplayName) {
    const std::size_t cut = full.find_last_of('\\');
    const std::string name = cut == std::string::npos || cut + 1 == full.size() ? full : full.substr(cut + 1);
    std::strncpy(info->pszDisplayName, name.c_str(), MAX_PATH - 1);
    info->pszDisplayName[MAX_PATH - 1] = '\0';
  }
  return list;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR path) {
  if (!path) return FALSE;
  if (!list || list->tag != kFolderTag) {
    *path = '\0';
    return FALSE;
  }
  std::memcpy(path, list->path, MAX_PATH);
  path[MAX_PATH - 1] = '\0';
  return TRUE;
}
