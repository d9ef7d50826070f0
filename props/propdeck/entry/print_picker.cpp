// The print picker: any file, printed on the device through the program its
// type names (the shell's "print"), after the device's printer was made the
// Windows default (left so afterwards).
#include <strings.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/resource_scope.h"
#include "platform/print/spooler_ansi.h"
#include "props/propdeck/entry/file_picker.h"
#include "props/propdeck/entry/file_pickers.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

// Hide read-only, keep the directory, Help, the hook, path and file must
// exist, explorer style, long names.
constexpr DWORD kPrintPickerFlags = 0x0028183C;
// ShellExecute succeeds only above 32, so 32 itself is an error with a text of its own below.
constexpr UINT kShellSucceeded = 32;

// The first local printer whose driver is the product's; empty when none.
std::string DevicePrinter() {
  const std::string driver = LoadText(kPrintDriverName);
  DWORD needed = 0, count = 0;
  // With no buffer this call only reports the bytes needed; 0 means there is nothing to list.
  EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
  if (needed == 0) return {};
  // 64-bit words keep the structures' pointers aligned; the size is rounded up, so 1001 bytes take
  // 126 words. The strings lie in the same block, so the name is copied out before it goes.
  std::vector<std::uint64_t> words((needed + 7) / 8);
  auto* bytes = reinterpret_cast<LPBYTE>(words.data());
  if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, bytes, needed, &needed, &count)) return {};
  const auto* printers = reinterpret_cast<const PRINTER_INFO_2A*>(bytes);
  for (DWORD i = 0; i < count; ++i)
    if (printers[i].pDriverName && strcasecmp(printers[i].pDriverName, driver.c_str()) == 0)
      return printers[i].pPrinterName ? printers[i].pPrinterName : "";
  return {};
}

void MakeDevicePrinterDefault() {
  const std::string printer = DevicePrinter();
  if (printer.empty()) return;
  char devices[MAX_PATH] = "";
  // The "Devices" entry holds driver and port, and the default needs the name in front: "Laser"
  // and "winspool,LPT1:" give "Laser,winspool,LPT1:". Without an entry the default stays as it
  // was.
  if (GetProfileString("Devices", printer.c_str(), "", devices, sizeof devices) == 0 || !devices[0]) return;
  WriteProfileString("windows", "device", (printer + "," + devices).c_str());
}

}  // namespace

std::string ShellPrintErrorText(UINT result) {
  std::string common = StartErrorText(result);
  if (!common.empty()) return common;
  switch (result) {
    case 11: return LoadText(3120);
    case 26: return LoadText(3128);
    case 27: return LoadText(3122);
    case 28:
    case 29: return LoadText(3124) + LoadText(kDdeAdviceText);
    case 30: return LoadText(3123);
    case 31: return LoadText(3126);
    case 32: return LoadText(3125);
    default: return LoadText(3129);
  }
}

}  // namespace propdeck

using namespace propdeck;

UINT_PTR CALLBACK PRINT_HookProc(HWND hook, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    CResourceScope scope(ResourceModule());
    const std::string word = LoadText(kPrintButtonText);
    // An explorer-style dialog gives the hook a child window; the OK button belongs to its parent,
    // hence GetParent. SendMessage returns only after the text was taken, so the local string
    // lives long enough.
    SendMessage(GetParent(hook), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(word.c_str()));
  }
  return 0;
}

int WINAPI PRINT_PrintDialogBox(HWND owner, VdiClient client) {
  CResourceScope scope(ResourceModule());
  const PickerKind kind{"OpenPrintDirectory", kPrintPickerTitle, kPrintPickerFlags, PRINT_HookProc, kPrintErrorTitle};
  std::string path;
  WORD name_at = 0;
  if (!RunPicker(owner, client, kind, FilterList({kAllFilesFilter, kAllFilesPattern}), &path, &name_at)) return 0;
  // After the choice, so a cancelled dialog leaves the default alone, and before the start, since
  // a "print" verb commonly goes to the default printer.
  MakeDevicePrinterDefault();
  // name_at is the index of the file name: for "C:\docs\a.txt" it is 8, and "C:\docs\" becomes the
  // working directory.
  const std::string folder = path.substr(0, name_at);
  const UINT result = ShellExecute(owner, "print", path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL).Value();
  if (result > kShellSucceeded) return 1;
  ShowPickerError(owner, result, kPrintErrorTitle, ShellPrintErrorText(result));
  return 0;
}
