#include "devgate/frame/frame_sections.h"

#include <cstring>

#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_global_block.h"
#include "platform/windows.h"

namespace devgate {
namespace {

struct Section {
  HANDLE handle;
  std::uint8_t* view = nullptr;
};

// Per process; constant-initialised, since the library attaches while it loads.
Section global_section;
Section device_section;

constexpr DWORD kMutexWait = 5000;

void WriteGlobalImage(std::uint8_t* block) {
  std::memset(block, 0, kGlobalBlockSize);
  WriteDefaultDebugSettings(block + kGlobalDebugSettings);
}

// Opens or makes one section; `fill` writes the image of a new one.
bool Map(Section& s, const char* name, std::size_t size, void (*fill)(std::uint8_t*)) {
  s.handle = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), name);
  if (!s.handle) return false;
  bool fresh = GetLastError() != ERROR_ALREADY_EXISTS;
  s.view = static_cast<std::uint8_t*>(MapViewOfFile(s.handle, FILE_MAP_ALL_ACCESS, 0, 0, size));
  if (!s.view) {
    CloseHandle(s.handle);
    s.handle = nullptr;
    return false;
  }
  if (fresh && fill) fill(s.view);
  return true;
}

void Unmap(Section& s) {
  if (s.view) UnmapViewOfFile(s.view);
  if (s.handle) CloseHandle(s.handle);
  s = Section{};
}

}  // namespace

bool MapSections() {
  HANDLE mutex = CreateMutex(nullptr, FALSE, "devgate.sections");
  DWORD waited = mutex ? WaitForSingleObject(mutex, kMutexWait) : WAIT_FAILED;
  bool owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  bool ok = Map(global_section, "devgate.VGBL05", kGlobalBlockSize, WriteGlobalImage) &&
            Map(device_section, "devgate.VDEV05", kDeviceSectionSize, nullptr);
  if (owned) ReleaseMutex(mutex);
  if (mutex) CloseHandle(mutex);
  if (!ok) UnmapSections();
  return ok;
}

void UnmapSections() {
  Unmap(global_section);
  Unmap(device_section);
}

std::uint8_t* GlobalSection() { return global_section.view; }
std::uint8_t* DeviceSection() { return device_section.view; }

}  // namespace devgate
