// Every object's value is also kept in the registry, as a string value named
// by the object in the run-time data section (14) of its device: integers as
// decimal text, strings as they are, binary data as hexadecimal text.
#pragma once

#include <string>

#include "platform/windows.h"

namespace objbus {

bool WriteRegistryInt(DWORD device_id, const std::string& name, LONG value);
bool WriteRegistryStr(DWORD device_id, const std::string& name, const char* text);
bool WriteRegistryBin(DWORD device_id, const std::string& name, const void* data, DWORD length);
void DeleteRegistryValue(DWORD device_id, const std::string& name);
bool ReadRegistryStr(DWORD device_id, const std::string& name, char* buffer, DWORD size);
bool ReadRegistryBin(DWORD device_id, const std::string& name, void* buffer, DWORD length);

}  // namespace objbus
