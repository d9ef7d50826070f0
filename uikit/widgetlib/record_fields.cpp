#include "uikit/widgetlib/record_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/dialog_text.h"

namespace {

constexpr int kMacroValueMax = 256;

std::string BuiltInMacro(const std::string& name) {
  char value[kMacroValueMax] = "";
  if (lstrcmpi(name.c_str(), "date") == 0) {
    GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, value, sizeof value);
  } else if (lstrcmpi(name.c_str(), "time") == 0) {
    GetTimeFormat(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, value, sizeof value);
  } else if (lstrcmpi(name.c_str(), "username") == 0) {
    DWORD size = sizeof value;
    if (!GetUserName(value, &size)) value[0] = '\0';
  } else if (lstrcmpi(name.c_str(), "cpu") == 0) {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    std::snprintf(value, sizeof value, "%lu", static_cast<unsigned long>(info.dwProcessorType));
  } else if (lstrcmpi(name.c_str(), "ram") == 0) {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    std::snprintf(value, sizeof value, "%lu", static_cast<unsigned long>(status.dwTotalPhys / 1024));
  }
  return value;
}

std::string MacroValue(const std::string& name, FieldMacroProc macros) {
  if (macros) {
    char value[kMacroValueMax] = "";
    int n = macros(name.c_str(), value, sizeof value);
    if (n > 0) return std::string(value, static_cast<std::size_t>(std::min<int>(n, kMacroValueMax - 1)));
  }
  return BuiltInMacro(name);
}

struct DeviceSearch {
  WORD model;
  LONG device;
};

BOOL TakeDeviceOfModel(HKEY, LONG device, WORD model, WORD, LPCSTR, WORD, LONG, LPCSTR, LPARAM user) {
  auto* search = reinterpret_cast<DeviceSearch*>(user);
  if (model != search->model) return TRUE;
  search->device = device;
  return FALSE;
}

}  // namespace

BOOL ExpandFieldInPlace(LPSTR text, int size, int field, FieldMacroProc macros) {
  if (!text || size <= 0) return FALSE;
  const std::string record(text, strnlen(text, static_cast<std::size_t>(size)));
  std::string out;
  int current = 0;
  for (std::size_t i = 0; i < record.size(); ++i) {
    char c = record[i];
    if (c == '\\') {
      if (++i < record.size() && current == field) out += record[i];
    } else if (c == ',') {
      if (++current > field) break;
    } else if (c == '%') {
      std::size_t end = record.find('%', i + 1);
      if (end == std::string::npos) {  // no closing sign: the rest as it stands
        if (current == field) out += record.substr(i);
        break;
      }
      if (current == field) out += MacroValue(record.substr(i + 1, end - i - 1), macros);
      i = end;
    } else if (current == field) {
      out += c;
    }
  }
  if (out.size() > static_cast<std::size_t>(size - 1)) out.resize(static_cast<std::size_t>(size - 1));
  std::memcpy(text, out.data(), out.size());
  text[out.size()] = '\0';
  return current >= field;
}

int ExpandWindowTextMacros(HWND window, HMODULE module, UINT extra_table_id, UINT table_id, WORD flags) {
  return widgetlib::ExpandWindowTextMacros(window, module, extra_table_id, table_id, flags);
}

LONG FindDeviceForModel(WORD model_id) {
  DeviceSearch search{model_id, 0};
  EnumRegDevIDs(TakeDeviceOfModel, reinterpret_cast<LPARAM>(&search));
  return search.device;
}
