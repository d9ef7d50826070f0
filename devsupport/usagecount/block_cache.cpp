#include "devsupport/usagecount/block_cache.h"

#include <cstring>
#include <mutex>
#include <string>

#include "devsupport/usagecount/counter_layout.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/windows.h"

namespace usagecount {
namespace {

constexpr DWORD kSectionSize = 4 + 400;
constexpr DWORD kGuardWaitMs = 10000;

// The section and mutex of the root this process last used; they live as
// long as the process, and a test that moves to another root gets the new
// root's (the old ones are closed, so their root can start afresh).
struct Attachment {
  std::string root;
  HANDLE section = nullptr;
  std::uint8_t* cells = nullptr;
  HANDLE mutex = nullptr;
};

std::mutex attach_lock;

Attachment& Attached() {
  std::lock_guard<std::mutex> hold(attach_lock);
  static Attachment* attachment = new Attachment;  // lives as long as the process
  std::string root = lumaro::SystemRootDirectory();
  if (attachment->cells && attachment->root == root) return *attachment;
  if (attachment->cells) UnmapViewOfFile(attachment->cells);
  if (attachment->section) CloseHandle(attachment->section);
  if (attachment->mutex) CloseHandle(attachment->mutex);
  *attachment = Attachment{};
  attachment->root = root;
  attachment->mutex = CreateMutex(nullptr, FALSE, "usagecount.lock");
  attachment->section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionSize,
                                          "usagecount.cache");
  if (attachment->section)
    attachment->cells =
        static_cast<std::uint8_t*>(MapViewOfFile(attachment->section, FILE_MAP_ALL_ACCESS, 0, 0, kSectionSize));
  return *attachment;
}

}  // namespace

CacheAccess::CacheAccess() {
  Attachment& a = Attached();
  cells_ = a.cells;
  mutex_ = a.mutex;
  if (mutex_) {
    DWORD rc = WaitForSingleObject(mutex_, kGuardWaitMs);
    owned_ = rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
  }
}

CacheAccess::~CacheAccess() {
  if (owned_) ReleaseMutex(mutex_);
}

long CacheAccess::Length() const { return cells_ ? static_cast<long>(lumaro::LoadLE32(cells_)) : 0; }

long CacheAccess::CopyOut(std::uint8_t* out) const {
  long length = Length();
  if (!LayoutOf(length)) return 0;
  std::memcpy(out, cells_ + 4, static_cast<std::size_t>(length));
  return length;
}

void CacheAccess::Store(const std::uint8_t* block, long length) {
  if (!cells_ || length < 0 || length > 400) return;
  std::memcpy(cells_ + 4, block, static_cast<std::size_t>(length));
  lumaro::StoreLE32(cells_, static_cast<std::uint32_t>(length));
}

}  // namespace usagecount
