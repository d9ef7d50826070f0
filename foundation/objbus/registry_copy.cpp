// The registry copy of the objects' values, through the product information
// code compiled into this library: run-time data section 14 of the device.
#include <cstring>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/registry_copy.h"

namespace objbus {
namespace {

// SetRegString answers the text's length, 0 on failure: an empty text is
// checked by reading it back.
bool Written(SHORT result, DWORD device_id, const std::string& name, bool empty) {
  if (result > 0) return true;
  if (!empty) return false;
  char probe[2];
  return GetRegString(kRegRunTimeDevice, static_cast<LONG>(device_id), name.c_str(), probe, sizeof probe) > 0;
}

}  // namespace

bool WriteRegistryInt(DWORD device_id, const std::string& name, LONG value) {
  return SetRegInteger(kRegRunTimeDevice, static_cast<LONG>(device_id), name.c_str(), value) > 0;
}

bool WriteRegistryStr(DWORD device_id, const std::string& name, const char* text) {
  const char* s = text ? text : "";
  return Written(SetRegString(kRegRunTimeDevice, static_cast<LONG>(device_id), name.c_str(), s), device_id, name,
                 *s == '\0');
}

bool WriteRegistryBin(DWORD device_id, const std::string& name, const void* data, DWORD length) {
  if (length > 0x7FFF) return false;  // the registry functions count in 16 bits
  SHORT rc = SetRegBinary(kRegRunTimeDevice, static_cast<LONG>(device_id), name.c_str(),
                          static_cast<const BYTE*>(data), static_cast<SHORT>(length));
  return Written(rc, device_id, name, length == 0);
}

void DeleteRegistryValue(DWORD device_id, const std::string& name) {
  DeleteRegEntry(kRegRunTimeDevice, static_cast<LONG>(device_id), name.c_str());
}

bool ReadRegistryStr(DWORD device_id, const std::string& name, char* buffer, DWORD size) {
  if (!buffer || size == 0) return false;
  auto room = static_cast<SHORT>(size > 0x7FFF ? 0x7FFF : size);
  return GetRegString(kRegRunTimeDevice, static_cast<LONG>(device_id), name.c_str(), buffer, room) > 0;
}

bool ReadRegistryBin(DWORD device_id, const std::string& name, void* buffer, DWORD length) {
  if (length > 0x7FFF) return false;
  SHORT got = GetRegBinary(kRegRunTimeDevice, static_cast<LONG>(device_id), name.c_str(), static_cast<BYTE*>(buffer),
                           static_cast<SHORT>(length));
  return got == static_cast<SHORT>(length) || (length == 0 && got >= 0);
}

}  // namespace objbus
