// Hook library sections (hooks_library_section.h): a named file mapping of
// the root per library, and a named mutex beside it.
#include "platform/user/hooks_library_section.h"

#include <cstdlib>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/file_mapping.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/mutex.h"
#include "platform/user/hooks.h"

namespace lumaro::user {
namespace {
constexpr DWORD kLockWaitMs = 5000;
}  // namespace

HookLibrarySection::HookLibrarySection(const char* name, std::size_t size, std::size_t module_at,
                                       std::size_t attached_at, const void* anchor)
    : name_(name), size_(size), module_at_(module_at), attached_at_(attached_at), anchor_(anchor) {}

DWORD HookLibrarySection::ModuleId() { return ModuleOfAddress(anchor_).Value(); }

std::uint8_t* HookLibrarySection::Bytes() {
  std::lock_guard<std::mutex> lock(mu_);
  const char* named = std::getenv(kRootVariable);
  if (view_ && named && *named && root_ == named) return view_;
  std::string root = SystemRootDirectory();
  if (view_ && root_ == root) return view_;
  if (view_) UnmapViewOfFile(view_);
  if (mapping_) CloseHandle(mapping_);
  view_ = nullptr;
  root_ = root;
  mapping_ = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size_),
                               name_.c_str());
  if (!mapping_) return nullptr;
  view_ = static_cast<std::uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, size_));
  if (!view_) return nullptr;
  // The attach rule, under the section's lock so two first users do not both record.
  HANDLE mutex = CreateMutex(nullptr, FALSE, (name_ + ".Lock").c_str());
  DWORD waited = mutex ? WaitForSingleObject(mutex, kLockWaitMs) : WAIT_FAILED;
  if (LoadLE32(view_ + attached_at_) == 0) {
    StoreLE32(view_ + attached_at_, 1);
    StoreLE32(view_ + module_at_, ModuleId());
  }
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) ReleaseMutex(mutex);
  if (mutex) CloseHandle(mutex);
  return view_;
}

void HookLibrarySection::Detach() {
  std::uint8_t* bytes = nullptr;
  {
    std::lock_guard<std::mutex> lock(mu_);
    bytes = view_;
  }
  if (!bytes) return;
  Lock held(*this);
  if (!held.bytes() || LoadLE32(bytes + module_at_) != ModuleId()) return;
  StoreLE32(bytes + module_at_, 0);
  StoreLE32(bytes + attached_at_, 0);
}

HHOOK HookLibrarySection::StoredLiveHook(const std::uint8_t* bytes, std::size_t at) {
  HHOOK stored = HHOOK::FromValue(LoadLE32(bytes + at));
  return stored && IsHookSet(stored) ? stored : HHOOK();
}

HHOOK HookLibrarySection::SetHook(int id, HOOKPROC proc) {
  return SetWindowsHookEx(id, proc, ModuleOfAddress(anchor_), 0);
}

BOOL HookLibrarySection::RemoveStoredHook(std::uint8_t* bytes, std::size_t at) {
  HHOOK stored = HHOOK::FromValue(LoadLE32(bytes + at));
  if (!stored) return FALSE;
  BOOL removed = UnhookWindowsHookEx(stored);
  StoreLE32(bytes + at, 0);
  return removed;
}

HookLibrarySection::Lock::Lock(HookLibrarySection& section) {
  std::uint8_t* bytes = section.Bytes();
  if (!bytes) return;
  mutex_ = CreateMutex(nullptr, FALSE, (section.name_ + ".Lock").c_str());
  if (!mutex_) return;
  DWORD waited = WaitForSingleObject(mutex_, kLockWaitMs);
  // An abandoned lock is ours: its holder ended, the fields stay whole.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
    return;
  }
  bytes_ = bytes;
}

HookLibrarySection::Lock::~Lock() {
  if (!mutex_) return;
  ReleaseMutex(mutex_);
  CloseHandle(mutex_);
}

}  // namespace lumaro::user
