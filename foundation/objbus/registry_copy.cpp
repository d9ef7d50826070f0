// The registry copy of the objects' values, in the run-time data key of the
// object's device.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/objbus/registry_copy.h"

namespace objbus {
namespace {

std::string RunTimeDataKey(DWORD device_id) {
  return "Software\\Corvatek\\Lumaro Series B\\RunTimeData\\" + std::to_string(static_cast<long>(device_id));
}

bool WriteText(DWORD device_id, const std::string& name, const std::string& text) {
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, RunTimeDataKey(device_id).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                     &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  LONG rc = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

bool ReadText(DWORD device_id, const std::string& name, std::string& text) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, RunTimeDataKey(device_id).c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD size = 0;
  LONG rc = RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size);
  std::vector<char> buf(size + 1, 0);
  if (rc == ERROR_SUCCESS) {
    rc = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size);
  }
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return false;
  text.assign(buf.data(), strnlen(buf.data(), buf.size()));
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool WriteRegistryInt(DWORD device_id, const std::string& name, LONG value) {
  return WriteText(device_id, name, std::to_string(value));
}

bool WriteRegistryStr(DWORD device_id, const std::string& name, const char* text) {
  return WriteText(device_id, name, text ? text : "");
}

bool WriteRegistryBin(DWORD device_id, const std::string& name, const void* data, DWORD length) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  const auto* p = static_cast<const BYTE*>(data);
  for (DWORD i = 0; i < length; ++i) {
    hex += kDigits[p[i] >> 4];
    hex += kDigits[p[i] & 15];
  }
  return WriteText(device_id, name, hex);
}

void DeleteRegistryValue(DWORD device_id, const std::string& name) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, RunTimeDataKey(device_id).c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    return;
  }
  RegDeleteValue(key, name.c_str());
  RegCloseKey(key);
}

bool ReadRegistryStr(DWORD device_id, const std::string& name, char* buffer, DWORD size) {
  std::string text;
  if (!buffer || size == 0 || !ReadText(device_id, name, text)) return false;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return true;
}

bool ReadRegistryBin(DWORD device_id, const std::string& name, void* buffer, DWORD length) {
  std::string text;
  if (!ReadText(device_id, name, text) || text.size() < 2 * static_cast<std::size_t>(length)) return false;
  auto* out = static_cast<BYTE*>(buffer);
  for (DWORD i = 0; i < length; ++i) {
    int hi = HexDigit(text[2 * i]);
    int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<BYTE>(hi * 16 + lo);
  }
  return true;
}

}  // namespace objbus
