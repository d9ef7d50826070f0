// Item ID lists as task memory: a tag, so that SHGetPathFromIDList can tell
// one of ours from any other pointer, and the item's full path.
#include "platform/shell/item_id_list.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

struct ITEMIDLIST {
  std::uint32_t tag;
  char path[MAX_PATH];
};

namespace {
constexpr std::uint32_t kFolderTag = 0x46444c52;  // "RLDF"
}  // namespace

namespace lumaro::shell {

LPITEMIDLIST MakeIdList(const std::string& full_path) {
  if (full_path.empty() || full_path.size() >= MAX_PATH) return nullptr;
  auto* list = static_cast<LPITEMIDLIST>(CoTaskMemAlloc(sizeof(ITEMIDLIST)));
  if (!list) return nullptr;
  list->tag = kFolderTag;
  std::memset(list->path, 0, sizeof list->path);
  std::memcpy(list->path, full_path.data(), full_path.size());
  return list;
}

}  // namespace lumaro::shell

LPVOID CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(LPVOID block) { std::free(block); }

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
