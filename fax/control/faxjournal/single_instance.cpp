/*
 * Finds an earlier start of the program through a named block of shared memory. One start stores
 * its window id there, and a later one reads the id to bring that window forward. The block lasts
 * as long as some process holds it open, so Close gives up this start's claim.
 */
#include "fax/control/faxjournal/single_instance.h"

#include "platform/base/byte_order.h"

namespace faxjournal {
namespace {

constexpr char kMappingName[] = "qxFaxLogAppFileMap";
constexpr DWORD kMappingSize = 4;

}  // namespace

SingleInstance::SingleInstance() {
  mapping_ = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappingSize, kMappingName);
  // CreateFileMapping also succeeds for a name that exists, so only the last error tells the two
  // cases apart, and it must be read before another call changes it.
  another_ = mapping_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() { Close(); }

void SingleInstance::Close() {
  if (mapping_) CloseHandle(mapping_);
  // Nulled so that the destructor does not close the handle again after an explicit Close.
  mapping_ = HANDLE{};
}

HWND SingleInstance::StoredWindow() const {
  if (!mapping_) return HWND();
  auto* view = static_cast<std::uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, kMappingSize));
  if (!view) return HWND();
  DWORD value = lumaro::LoadLE32(view);
  UnmapViewOfFile(view);
  return HWND::FromValue(value);
}

void SingleInstance::StoreWindow(HWND window) {
  if (!mapping_) return;
  auto* view = static_cast<std::uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, kMappingSize));
  if (!view) return;
  lumaro::StoreLE32(view, window.Value());
  UnmapViewOfFile(view);
}

void BringFirstSheetForward(const SingleInstance& instance) {
  HWND sheet = instance.StoredWindow();
  // 0, or a window its process no longer has: nothing to bring forward.
  if (!sheet || !IsWindow(sheet)) return;
  SetForegroundWindow(sheet);
  BringWindowToTop(sheet);
}

}  // namespace faxjournal
