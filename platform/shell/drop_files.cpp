#include "platform/shell/drop_files.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/window.h"

namespace {

constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kMaxPath = 260;  // with the terminating zero

struct DropBlock {
  std::vector<std::string> names;
  POINT point{};
  bool non_client = false;
};

// The block's names, or none when its offset, flags or names run past it.
bool ReadDrop(HDROP drop, DropBlock& out) {
  std::size_t size = GlobalSize(drop);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(drop));
  if (!bytes || size < kHeaderSize) {
    if (bytes) GlobalUnlock(drop);
    return false;
  }
  std::uint32_t offset = lumaro::LoadLE32(bytes);
  out.point.x = static_cast<LONG>(lumaro::LoadLE32(bytes + 4));
  out.point.y = static_cast<LONG>(lumaro::LoadLE32(bytes + 8));
  out.non_client = lumaro::LoadLE32(bytes + 12) != 0;
  bool wide = lumaro::LoadLE32(bytes + 16) != 0;
  bool ok = !wide && offset >= kHeaderSize && offset < size;
  std::size_t at = offset;
  while (ok) {
    const void* end = std::memchr(bytes + at, 0, size - at);
    if (!end) {
      ok = false;  // a name with no end inside the block
      break;
    }
    std::size_t length = static_cast<std::size_t>(static_cast<const BYTE*>(end) - (bytes + at));
    if (length == 0) break;  // the second zero
    if (length < kMaxPath) out.names.emplace_back(reinterpret_cast<const char*>(bytes + at), length);
    at += length + 1;
    if (at >= size) ok = false;  // no closing zero
  }
  GlobalUnlock(drop);
  if (!ok) out.names.clear();
  return ok;
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  DWORD ex = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(accept ? ex | WS_EX_ACCEPTFILES : ex & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  DropBlock block;
  ReadDrop(drop, block);
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(block.names.size());
  if (index >= block.names.size()) return 0;
  const std::string& name = block.names[index];
  if (!buffer || size == 0) return static_cast<UINT>(name.size());
  std::size_t n = std::min<std::size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  DropBlock block;
  ReadDrop(drop, block);
  if (point) *point = block.point;
  return block.non_client ? FALSE : TRUE;
}

void DragFinish(HDROP drop) { GlobalFree(drop); }

namespace lumaro::shell {

HDROP MakeDropBlock(const std::vector<std::string>& names, POINT point) {
  std::size_t size = kHeaderSize + 1;
  for (const std::string& n : names) size += n.size() + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (!bytes) return block;
  lumaro::StoreLE32(bytes, kHeaderSize);
  lumaro::StoreLE32(bytes + 4, static_cast<std::uint32_t>(point.x));
  lumaro::StoreLE32(bytes + 8, static_cast<std::uint32_t>(point.y));
  std::size_t at = kHeaderSize;
  for (const std::string& n : names) {
    std::memcpy(bytes + at, n.data(), n.size());
    at += n.size() + 1;
  }
  GlobalUnlock(block);
  return block;
}

}  // namespace lumaro::shell
