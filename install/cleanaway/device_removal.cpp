// Removing the product's device entries by their driver description.
#include <cstring>

#include "install/cleanaway/system_removal.h"
#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/setupapi/setupapi.h"

namespace cleanaway {
namespace {

// Finds a present device of a named setup class by comparing each entry's driver description with
// the wanted text, and has the class installer remove the first match. RemoveDevice owns the
// device information set and walks it by index, while DriverDescription reads the text of one
// entry. An entry without a readable description is skipped, and the caller is not told the
// outcome.
constexpr DWORD kDriverDescBytes = 128;

// The driver description, read into a buffer that always ends in a zero.
bool DriverDescription(HDEVINFO set, SP_DEVINFO_DATA* device, char (&text)[kDriverDescBytes + 1]) {
  HKEY key = SetupDiOpenDevRegKey(set, device, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ);
  if (key == HKEY::FromValue(0xFFFFFFFFu)) return false;
  std::memset(text, 0, sizeof text);
  // The size offered is one byte less than the buffer, so a value that fills all 128 bytes still
  // ends in the cleared zero.
  DWORD type = 0, size = kDriverDescBytes;
  const bool ok =
      RegQueryValueEx(key, "DriverDesc", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

}  // namespace

void RemoveDevice(const char* device_class, const char* description) {
  GUID guid;
  DWORD count = 0;
  if (!SetupDiClassGuidsFromName(device_class, &guid, 1, &count)) return;
  HDEVINFO set = SetupDiGetClassDevs(&guid, nullptr, HWND(), DIGCF_PRESENT);
  if (set == INVALID_HANDLE_VALUE) return;
  SP_DEVINFO_DATA device{};
  // SetupAPI rejects the structure unless its size is filled in first.
  device.cbSize = sizeof device;
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
    char text[kDriverDescBytes + 1];
    if (DriverDescription(set, &device, text) && std::strcmp(text, description) == 0) {
      SetupDiCallClassInstaller(DIF_REMOVE, set, &device);
      break;
    }
  }
  SetupDiDestroyDeviceInfoList(set);
}

}  // namespace cleanaway
