// The status window's needs answered by the library.
#include "devgate/stat/stat_host.h"

#include <cstdio>
#include <cstring>

#include "devgate/com/com_error_ids.h"
#include "devgate/com/com_services.h"
#include "devgate/dev/dev_record.h"
#include "devgate/devgate_utils.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/frame/frame_sections.h"
#include "devgate/frame/frame_state.h"
#include "devgate/parm/parm_transfers.h"
#include "devgate/pml/pml_access.h"
#include "devgate/uim/uim_device.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"

namespace devgate {
namespace {

// Adapters that let the status window reach the library through a raw device record.
// StatDeviceRecord supplies the record, and the other functions read from it what a library call
// needs: the device number, the registration, the cache path or a memory block handle. No state is
// kept here: the window's StatState lives in the shared area and the record holds only its handle,
// so the order is StatAllocBlock, then StatLockBlock and StatUnlockBlock in pairs, then
// StatFreeBlock. Failures come back as null, zero or false.
constexpr int kCountersUpload = 16;
constexpr WORD kPenIdLimit = 64;

// The slot is a 4-byte little-endian handle, picked by the highest bit of this module's mask. A
// null record gives a null slot, which the four block functions below rely on instead of testing
// the record themselves.
std::uint8_t* BlockSlot(std::uint8_t* record) {
  return record ? record + kDeviceModuleBlocks + 4 * static_cast<std::size_t>(VdiHighestBit(kMaskStat)) : nullptr;
}

// strnlen stops at the field's size, so a path that fills the field without a terminator does not
// run on into the next field.
std::string CachePath(const std::uint8_t* record) {
  const char* path = reinterpret_cast<const char*>(record + kDeviceCachePath);
  return std::string(path, strnlen(path, kDeviceCachePathSize));
}

}  // namespace

// The table has one slot, so the window's device is the one the slot holds;
// asking the registry for the default device at every message costs a read
// of the product file per timer tick.
std::uint8_t* StatDeviceRecord() {
  // Device number 0 marks an empty slot, which counts as no device.
  std::uint8_t* record = DeviceSection();
  return record && lumaro::LoadLE32(record + kDeviceNumber) != 0 ? record : nullptr;
}

// Safe to repeat: a handle already in the slot is kept. A failed allocation leaves 0 there, so a
// later call tries again.
bool StatAllocBlock(std::uint8_t* record) {
  std::uint8_t* slot = BlockSlot(record);
  if (!slot) return false;
  if (!lumaro::LoadLE32(slot)) lumaro::StoreLE32(slot, memAllocBlock(SharedArea(), sizeof(StatState)));
  return lumaro::LoadLE32(slot) != 0;
}

StatState* StatLockBlock(std::uint8_t* record) {
  std::uint8_t* slot = BlockSlot(record);
  DWORD block = slot ? lumaro::LoadLE32(slot) : 0;
  return block ? static_cast<StatState*>(memLockBlock(SharedArea(), block)) : nullptr;
}

// The handle is read from the slot again, so this must run before StatFreeBlock zeroes it.
void StatUnlockBlock(std::uint8_t* record) {
  std::uint8_t* slot = BlockSlot(record);
  if (DWORD block = slot ? lumaro::LoadLE32(slot) : 0) memUnlockBlock(SharedArea(), block);
}

void StatFreeBlock(std::uint8_t* record) {
  std::uint8_t* slot = BlockSlot(record);
  if (DWORD block = slot ? lumaro::LoadLE32(slot) : 0) memFreeBlock(SharedArea(), block);
  // Zeroing the slot makes a second free do nothing and lets StatAllocBlock make a new block.
  if (slot) lumaro::StoreLE32(slot, 0);
}

HMODULE StatResourceModule() { return ResourceModule(); }
std::string StatString(UINT id, std::size_t limit) { return UimString(id, limit); }
std::string StatExpand(const std::string& text) { return UimExpand(text); }

LONG StatProductInt(const std::uint8_t* record, LPCSTR section, LPCSTR key, LONG default_value) {
  return VdiReadDeviceIniInt(static_cast<LONG>(UimDeviceNumber(record)), section, key, default_value);
}

LONG StatCacheInt(const std::uint8_t* record, LPCSTR section, LPCSTR key, LONG default_value) {
  // The API returns an unsigned value; the cast gives a negative default its sign back.
  return static_cast<LONG>(GetPrivateProfileInt(section, key, default_value, CachePath(record).c_str()));
}

void StatWriteCacheInt(const std::uint8_t* record, LPCSTR section, LPCSTR key, LONG value) {
  // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
  // enough.
  char text[16];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  WritePrivateProfileString(section, key, text, CachePath(record).c_str());
}

// The upload hands over a global block that this function must free, so its content is copied out
// first. GlobalSize may exceed the size asked for at allocation, so `bytes` can end in padding. On
// failure `bytes` is left as it was.
bool StatUploadCounters(const std::uint8_t* record, std::vector<std::uint8_t>& bytes) {
  HGLOBAL block = nullptr;
  if (ParmUploadSync(static_cast<LONG>(UimDeviceNumber(record)), kCountersUpload, 0, &block) < 0 || !block) return false;
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
  if (data) bytes.assign(data, data + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return data != nullptr;
}

DWORD StatDecodedPen(const std::uint8_t* record, DWORD index) {
  DWORD registration = lumaro::LoadLE32(record + kDeviceRegistration);
  char text[kPenIdLimit] = "";
  if (!registration || PmlGetString(registration, index, text, sizeof text) < 0) return 0;
  // Ends the text even if the string filled the whole buffer; at most 63 characters are decoded.
  text[sizeof text - 1] = '\0';
  return vdiPMLDecodePenIDStr(text);
}

LONG StatCancelTasks(const std::uint8_t* record, WORD kind) {
  if (!record) return kVdiBadParameter;
  return vdiDevCancelTasks(static_cast<LONG>(UimDeviceNumber(record)), kind);
}

UINT StatExecByKey(LPCSTR key, LPCSTR arguments) { return WinExecByKey(key, arguments, SW_SHOWNORMAL); }

void StatExpandMenu(HMENU menu) {
  ExpandMenuMacros(menu, ResourceModule(), kErrorMacroTable, kProductMacroTable, kExpandMacros);
}

HWND StatManagerWindow() { return GlobalBlock().ManagerWindow(); }

// The library is loaded and released within each call. A missing path, library or export gives
// FALSE, and the result is taken before the module is unloaded.
BOOL StatOpenHelpLink(DWORD link, DWORD device, HWND owner) {
  char path[MAX_PATH] = "";
  if (!GetProdModuleFileName(HMODULE(), "Nebro", path, sizeof path)) return FALSE;
  HMODULE module = LoadLibrary(path);
  using LinkEx = BOOL (*)(DWORD, DWORD, HWND);
  auto open = module ? reinterpret_cast<LinkEx>(GetProcAddress(module, "NEBROLinkEx")) : nullptr;
  BOOL done = open ? open(link, device, owner) : FALSE;
  if (module) FreeLibrary(module);
  return done;
}

}  // namespace devgate
