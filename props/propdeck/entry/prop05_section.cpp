// The ".PROP05" record (prop05_section.h): a 16-byte named shared area of
// the root, zero when the first process maps it, and a named mutex beside it.
#include "props/propdeck/entry/prop05_section.h"

#include <string>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"

namespace propdeck {
namespace {

constexpr DWORD kSize = 16;
constexpr std::size_t kOpenAt = 0, kOwnerAt = 8;
constexpr char kAreaName[] = "propdeck.PROP05";
constexpr char kMutexName[] = "propdeck.PROP05.Lock";
constexpr DWORD kLockWaitMs = 10000;

struct Mapping {
  HANDLE handle = nullptr;
  std::uint8_t* view = nullptr;
  std::string root;
};

// Per process, as long as it runs; a test's next root maps that root's.
Mapping mapping;

std::uint8_t* Area() {
  std::string root = lumaro::SystemRootDirectory();
  if (mapping.view && mapping.root == root) return mapping.view;
  if (mapping.view) UnmapViewOfFile(mapping.view);
  if (mapping.handle) CloseHandle(mapping.handle);
  mapping = Mapping{};
  mapping.root = root;
  mapping.handle = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, kAreaName);
  if (!mapping.handle) return nullptr;
  mapping.view = static_cast<std::uint8_t*>(MapViewOfFile(mapping.handle, FILE_MAP_ALL_ACCESS, 0, 0, kSize));
  return mapping.view;
}

std::size_t Cell(std::size_t base, SheetKind kind) { return base + 4 * static_cast<std::size_t>(kind); }

}  // namespace

Prop05Lock::Prop05Lock() {
  mutex_ = CreateMutex(nullptr, FALSE, kMutexName);
  if (!mutex_) return;
  DWORD waited = WaitForSingleObject(mutex_, kLockWaitMs);
  // An abandoned lock is ours: its holder died, the cells stay valid.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
    return;
  }
  bytes_ = Area();
}

Prop05Lock::~Prop05Lock() {
  if (!mutex_) return;
  ReleaseMutex(mutex_);
  CloseHandle(mutex_);
}

bool Prop05Lock::IsOpen(SheetKind kind) const {
  return bytes_ && lumaro::LoadLE32(bytes_ + Cell(kOpenAt, kind)) != 0;
}

HWND Prop05Lock::Owner(SheetKind kind) const {
  return bytes_ ? HWND::FromValue(lumaro::LoadLE32(bytes_ + Cell(kOwnerAt, kind))) : HWND{};
}

void Prop05Lock::MarkOpen(SheetKind kind, HWND owner) {
  if (!bytes_) return;
  lumaro::StoreLE32(bytes_ + Cell(kOpenAt, kind), 1);
  lumaro::StoreLE32(bytes_ + Cell(kOwnerAt, kind), owner.Value());
}

void Prop05Lock::Clear(SheetKind kind) {
  if (!bytes_) return;
  lumaro::StoreLE32(bytes_ + Cell(kOpenAt, kind), 0);
  lumaro::StoreLE32(bytes_ + Cell(kOwnerAt, kind), 0);
}

}  // namespace propdeck
