// The service program's resource module, its expanded texts and the run's
// device connection.
#include "apps/maintpanel/service_module.h"

#include <cstring>

#include "foundation/modelbase/modelbase.h"

namespace maintpanel {
namespace {

constexpr WORD kMacroFlags = 0x3C00;
constexpr SHORT kTextRoom = 512;
// The product's macro table in the program's strings, after the product
// INI's global strings.
constexpr UINT kMacroTable = 12832;

HMODULE resource_module;
CDeviceIO* device_io = nullptr;

std::string Expanded(std::string text) {
  if (text.find('$') == std::string::npos) return text;
  char buffer[kTextRoom] = "";
  std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
  ExpandStringFromRes(buffer, kTextRoom, 0, kMacroTable, 0, kMacroFlags);
  return buffer;
}

}  // namespace

HMODULE ResourceModule() { return resource_module ? resource_module : GetModuleHandle(nullptr); }
void SetResourceModule(HMODULE module) { resource_module = module; }

std::string LoadText(UINT id) {
  char text[kTextRoom] = "";
  LoadString(ResourceModule(), id, text, sizeof text);
  return Expanded(text);
}

void ExpandDialogTexts(HWND dialog) {
  char text[kTextRoom] = "";
  GetWindowText(dialog, text, sizeof text);
  SetWindowText(dialog, Expanded(text).c_str());
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char kind[32] = "";
    GetClassName(child, kind, sizeof kind);
    if (lstrcmpi(kind, "Static") != 0 && lstrcmpi(kind, "Button") != 0) continue;
    GetWindowText(child, text, sizeof text);
    if (std::strchr(text, '$')) SetWindowText(child, Expanded(text).c_str());
  }
}

CDeviceIO* DeviceIO() { return device_io; }
void SetDeviceIO(CDeviceIO* device) { device_io = device; }

}  // namespace maintpanel
