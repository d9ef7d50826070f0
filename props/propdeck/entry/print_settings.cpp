// PROP_PrintSettings: the driver's document properties on the suite's
// printer ("PrtDrvName" of the product's global strings), stored as the
// printer's devmode after OK. On Windows 95/98 the system's "drvmode32"
// runs the driver's dialog itself.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/ddi/winddiui.h"
#include "platform/framework/resource_scope.h"
#include "platform/print/driver_ui.h"
#include "platform/print/spooler_ansi.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

constexpr SHORT kPrinterNameSize = 128;
constexpr DWORD kPromptAndCopy = DM_IN_PROMPT | DM_OUT_BUFFER;  // 6
constexpr WORD kExtDeviceModeMode = 246;  // prompt, copy and the 9x driver's own bits
constexpr DWORD kNeutralLanguage = 0x0400;
// No answer came: the box of the system's text is shown.
constexpr int kNoAnswer = -1;

using ExtDeviceModeProc = int(WINAPI*)(HWND, HANDLE, DEVMODEA*, LPSTR, LPSTR, DEVMODEA*, LPSTR, WORD);

std::string PrinterName() {
  char ini[MAX_PATH] = "";
  GetProdInfoFileName(OwnModule(), nullptr, ini, sizeof ini);
  char section[64] = "";
  GetGlobalStrLangSec(ini, section, sizeof section);
  char name[kPrinterNameSize] = "";
  GetIniStringEx(section, "PrtDrvName", name, kPrinterNameSize, ini, kNamePathFlags);
  return name;
}

void ShowSystemMessage(HWND parent, DWORD error) {
  char text[512] = "";
  FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, kNeutralLanguage, text, sizeof text, nullptr);
  MessageBox(parent, text, LoadText(kSystemMessageCaption).c_str(), MB_OK);
}

// The dialog on the printer's level-2 information, stored after OK: IDOK,
// IDCANCEL, 0 when storing failed, or kNoAnswer (the last error says why).
// The dialog writes a devmode of the size the driver asks for, not of the
// stored one's, so a printer without a stored devmode works as well.
int EditDevmode(HWND parent, HANDLE printer, std::string& name) {
  DWORD needed = 0;
  GetPrinter(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2A)) return kNoAnswer;
  std::vector<std::uint64_t> info_words((needed + 7) / 8, 0);
  auto* info = reinterpret_cast<PRINTER_INFO_2A*>(info_words.data());
  if (!GetPrinter(printer, 2, reinterpret_cast<LPBYTE>(info), needed, &needed)) return kNoAnswer;
  const LONG size = DocumentProperties(parent, printer, name.data(), nullptr, nullptr, 0);
  if (size < static_cast<LONG>(offsetof(DEVMODEA, dmFields) + sizeof(DWORD))) return kNoAnswer;
  std::vector<std::uint64_t> devmode_words((static_cast<std::size_t>(size) + 7) / 8, 0);
  auto* devmode = reinterpret_cast<DEVMODEA*>(devmode_words.data());
  auto* stored = static_cast<DEVMODEA*>(info->pDevMode);
  const LONG answer = DocumentProperties(parent, printer, name.data(), devmode, stored, kPromptAndCopy);
  if (answer == IDCANCEL) return IDCANCEL;
  if (answer != IDOK) return kNoAnswer;
  info->pDevMode = devmode;
  return SetPrinter(printer, 2, reinterpret_cast<LPBYTE>(info), 0) ? IDOK : 0;
}

int PrintSettingsOnNt(HWND parent) {
  std::string name = PrinterName();
  HANDLE printer{};
  PRINTER_DEFAULTSA all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  int result = kNoAnswer;
  DWORD error = 0;
  if (OpenPrinter(name.c_str(), &printer, &all)) {
    result = EditDevmode(parent, printer, name);
    error = GetLastError();
    ClosePrinter(printer);
  } else {
    error = GetLastError();
  }
  if (result != kNoAnswer) return result;
  ShowSystemMessage(parent, error);
  return 0;
}

// "LPT0" with its digit raised by the device's port number.
std::string DevicePort(VdiClient client) {
  std::string port = "LPT0";
  const auto number = static_cast<LONG>(vdiDevGetInfo(client, kInfoPortNumber));
  if (number >= 0 && number <= 9) port[3] = static_cast<char>('0' + number);
  return port;
}

int PrintSettingsOn9x(HWND parent, VdiClient client) {
  char directory[MAX_PATH] = "";
  if (GetSystemDirectory(directory, sizeof directory) == 0) return 1;
  std::string path = directory;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += "drvmode32";
  HMODULE library = LoadLibrary(path.c_str());
  if (!library) return 1;
  int result = 1;
  if (auto entry = reinterpret_cast<ExtDeviceModeProc>(GetProcAddress(library, "ExtDeviceMode"))) {
    std::string name = PrinterName();
    std::string port = DevicePort(client);
    result = entry(parent, HANDLE(), nullptr, name.data(), port.data(), nullptr, nullptr, kExtDeviceModeMode) != 0;
  }
  FreeLibrary(library);
  return result;
}

}  // namespace
}  // namespace propdeck

using namespace propdeck;

int WINAPI PROP_PrintSettings(HWND parent, VdiClient client) {
  CResourceScope scope(ResourceModule());
  OSVERSIONINFO version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (GetVersionEx(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
    return PrintSettingsOn9x(parent, client);
  return PrintSettingsOnNt(parent);
}
