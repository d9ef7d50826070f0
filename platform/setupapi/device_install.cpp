// Device lists over the registry's enumeration and class keys.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/system_log.h"
#include "platform/setupapi/setupapi.h"
#include "platform/shell/registry_tree_calls.h"

namespace {

constexpr const char* kEnumRoot = "System\\CurrentControlSet\\Enum\\Root";
constexpr const char* kClassRoot = "System\\CurrentControlSet\\Control\\Class";

struct Device {
  std::string key;         // below HKLM
  std::string driver_key;  // below HKLM; empty when the device names none
};

class DeviceList : public lumaro::KernelObject {
 public:
  DeviceList() : KernelObject(lumaro::KernelObjectKind::kOther) {}
  GUID class_guid{};
  std::vector<Device> devices;
};

// A fixed GUID per class name (case ignored): the name's bytes folded in.
GUID GuidOfClass(const std::string& name) {
  GUID g{0x4C554D00, 0x5345, 0x5455, {0, 0, 0, 0, 0, 0, 0, 0}};
  std::uint64_t h = 1469598103934665603ull;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    h *= 1099511628211ull;
  }
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<BYTE>(h >> (8 * i));
  return g;
}

std::string GuidText(const GUID& g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

std::vector<std::string> Subkeys(const std::string& path) {
  std::vector<std::string> names;
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  char name[260];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    if (RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  RegCloseKey(key);
  return names;
}

std::string ReadText(const std::string& path, const char* value) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char data[512] = {};
  DWORD type = 0, size = sizeof data - 1;
  std::string text;
  if (RegQueryValueEx(key, value, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    text.assign(data, strnlen(data, size));
  RegCloseKey(key);
  return text;
}

void WriteText(HKEY key, const char* value, const std::string& text) {
  RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
}

std::shared_ptr<DeviceList> Lookup(HDEVINFO set) {
  return std::dynamic_pointer_cast<DeviceList>(lumaro::LookupKernelObject(set));
}

const Device* DeviceOf(HDEVINFO set, PSP_DEVINFO_DATA data, std::shared_ptr<DeviceList>* list) {
  *list = Lookup(set);
  if (!*list || !data || data->DevInst >= (*list)->devices.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return &(*list)->devices[data->DevInst];
}

}  // namespace

BOOL SetupDiClassGuidsFromName(LPCSTR class_name, LPGUID list, DWORD list_size, PDWORD required) {
  if (!class_name || !*class_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (required) *required = 1;
  if (list_size < 1 || !list) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  list[0] = GuidOfClass(class_name);
  return TRUE;
}

HDEVINFO SetupDiGetClassDevs(const GUID* class_guid, LPCSTR, HWND, DWORD) {
  if (!class_guid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto list = std::make_shared<DeviceList>();
  list->class_guid = *class_guid;
  const std::string wanted = GuidText(*class_guid);
  for (const std::string& cls : Subkeys(kEnumRoot)) {
    const std::string cls_path = std::string(kEnumRoot) + "\\" + cls;
    for (const std::string& instance : Subkeys(cls_path)) {
      const std::string path = cls_path + "\\" + instance;
      if (strcasecmp(ReadText(path, "ClassGUID").c_str(), wanted.c_str()) != 0) continue;
      const std::string driver = ReadText(path, "Driver");
      list->devices.push_back({path, driver.empty() ? std::string() : std::string(kClassRoot) + "\\" + driver});
    }
  }
  HDEVINFO set = lumaro::InsertKernelObject(list);
  if (!set) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  return set;
}

BOOL SetupDiEnumDeviceInfo(HDEVINFO set, DWORD index, PSP_DEVINFO_DATA data) {
  auto list = Lookup(set);
  if (!list || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (index >= list->devices.size()) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  data->ClassGuid = list->class_guid;
  data->DevInst = index;
  data->Reserved = 0;
  return TRUE;
}

HKEY SetupDiOpenDevRegKey(HDEVINFO set, PSP_DEVINFO_DATA data, DWORD, DWORD, DWORD key_type, REGSAM access) {
  std::shared_ptr<DeviceList> list;
  const Device* device = DeviceOf(set, data, &list);
  if (!device) return HKEY::FromValue(0xFFFFFFFFu);
  const std::string& path = key_type == DIREG_DRV ? device->driver_key : device->key;
  HKEY key;
  LONG rc = path.empty() ? static_cast<LONG>(ERROR_FILE_NOT_FOUND)
                         : RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &key);
  if (rc != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(rc));
    return HKEY::FromValue(0xFFFFFFFFu);
  }
  return key;
}

BOOL SetupDiCallClassInstaller(DWORD function, HDEVINFO set, PSP_DEVINFO_DATA data) {
  std::shared_ptr<DeviceList> list;
  const Device* device = DeviceOf(set, data, &list);
  if (!device) return FALSE;
  if (function != DIF_REMOVE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD rc = SHDeleteKey(HKEY_LOCAL_MACHINE, device->key.c_str());
  lumaro::AppendSystemRecord({"setupapi", "SetupDiCallClassInstaller", {"DIF_REMOVE", device->key},
                              rc == ERROR_SUCCESS ? TRUE : FALSE});
  if (rc != ERROR_SUCCESS) {
    SetLastError(rc);
    return FALSE;
  }
  if (!device->driver_key.empty()) SHDeleteKey(HKEY_LOCAL_MACHINE, device->driver_key.c_str());
  return TRUE;
}

BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set) {
  if (!Lookup(set)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  lumaro::RemoveKernelObject(set);
  return TRUE;
}

namespace lumaro {

std::string AddDeviceForTest(const std::string& class_name, const std::string& description) {
  const GUID guid = GuidOfClass(class_name);
  const std::string cls_path = std::string(kEnumRoot) + "\\" + class_name;
  const std::string class_key = std::string(kClassRoot) + "\\" + GuidText(guid);
  char instance[16];
  int n = 0;
  for (;; ++n) {
    std::snprintf(instance, sizeof instance, "%04d", n);
    HKEY probe;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (cls_path + "\\" + instance).c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS &&
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, (class_key + "\\" + instance).c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS)
      break;
    RegCloseKey(probe);
  }
  const std::string device = cls_path + "\\" + instance;
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, device.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return {};
  WriteText(key, "Class", class_name);
  WriteText(key, "ClassGUID", GuidText(guid));
  WriteText(key, "Driver", GuidText(guid) + "\\" + instance);
  RegCloseKey(key);
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, (class_key + "\\" + instance).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return {};
  WriteText(key, "DriverDesc", description);
  RegCloseKey(key);
  return device;
}

}  // namespace lumaro
