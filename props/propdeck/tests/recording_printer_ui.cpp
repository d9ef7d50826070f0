// A stand-in for a printer's configuration module, staged as "pdrecui.dll";
// the print-settings tests also link it in as "compstui.dll" (the common
// property sheet UI) and as the system directory's "drvmode32.dll". It
// hands out a devmode with 8 private bytes; its sheet is played by a
// person who sets 2 copies and landscape and presses OK, or Cancel when
// "C:\pdrecui.ini" [ui] "answer" is 0. ExtDeviceMode answers that INI's
// "extanswer" (1 when absent). Every call is written to the debug log, one
// line each ("pdrecui ...").
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/compstui/compstui.h"
#include "platform/ddi/winddiui.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/module_definition.h"
#include "platform/kernel/profile.h"

namespace {

constexpr WORD kPrivateBytes = 8;
constexpr char kIni[] = "C:\\pdrecui.ini";

void Log(const std::string& line) { OutputDebugString(("pdrecui " + line + "\n").c_str()); }

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text & 0xFF);
  return out;
}

// The module's devmode: the caller's public fields merged in (DM_IN_BUFFER),
// then what the person changed when `edited`.
void FillDevmode(const DOCUMENTPROPERTYHEADER& header, bool edited) {
  DEVMODEW out{};
  std::u16string name = header.pszPrinterName ? std::u16string(header.pszPrinterName) : std::u16string();
  std::memcpy(out.dmDeviceName, name.data(), std::min<std::size_t>(name.size(), CCHDEVICENAME - 1) * sizeof(WCHAR));
  out.dmSpecVersion = DM_SPECVERSION;
  out.dmSize = sizeof(DEVMODEW);
  out.dmDriverExtra = kPrivateBytes;
  out.dmFields = DM_ORIENTATION | DM_COPIES;
  out.dmOrientation = DMORIENT_PORTRAIT;
  out.dmCopies = 1;
  const DEVMODEW* in = header.pdmIn;
  if ((header.fMode & DM_IN_BUFFER) && in && in->dmSize >= offsetof(DEVMODEW, dmFormName)) {
    if (in->dmFields & DM_ORIENTATION) out.dmOrientation = in->dmOrientation;
    if (in->dmFields & DM_COPIES) out.dmCopies = in->dmCopies;
  }
  if (edited) {
    out.dmOrientation = DMORIENT_LANDSCAPE;
    out.dmCopies = 2;
  }
  auto* bytes = reinterpret_cast<BYTE*>(header.pdmOut);
  std::memcpy(bytes, &out, sizeof out);
  std::memcpy(bytes + sizeof out, "PDRECUI", kPrivateBytes);
}

LONG DocumentPropertySheets(PROPSHEETUI_INFO* sheet, LPARAM lParam) {
  auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(lParam);
  if (sheet != nullptr || header == nullptr) return -1;
  if (header->fMode == 0 || header->pdmOut == nullptr) {
    Log("size");
    return sizeof(DEVMODEW) + kPrivateBytes;
  }
  Log("copy mode " + std::to_string(header->fMode));
  FillDevmode(*header, false);
  return 1;
}

// The sheet as a person plays it.
LONG CommonPropertySheetUIW(HWND, PFNPROPSHEETUI, LPARAM lParam, DWORD*) {
  auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(lParam);
  const bool ok = GetPrivateProfileInt("ui", "answer", 1, kIni) != 0;
  Log(std::string("prompt ") + (ok ? "ok" : "cancel") + " mode " + std::to_string(header ? header->fMode : 0) +
      " printer " + Narrow(header ? header->pszPrinterName : nullptr));
  if (!header) return ERR_CPSUI_GETLASTERROR;
  if (!ok) return CPSUI_CANCEL;
  if (header->pdmOut) FillDevmode(*header, true);
  return CPSUI_OK;
}

int WINAPI ExtDeviceMode(HWND, HANDLE, DEVMODEA* out, LPSTR device, LPSTR port, DEVMODEA* in, LPSTR profile,
                         WORD mode) {
  Log(std::string("ExtDeviceMode device ") + (device ? device : "(none)") + " port " + (port ? port : "(none)") +
      " mode " + std::to_string(mode) + " out " + (out ? "1" : "0") + " in " + (in ? "1" : "0") + " profile " +
      (profile ? "1" : "0"));
  return static_cast<int>(GetPrivateProfileInt("ui", "extanswer", 1, kIni));
}

const lumaro::ModuleExport kExports[] = {
    {"DrvDocumentPropertySheets", 0, LUMARO_EXPORT_ADDRESS(DocumentPropertySheets)},
    {"CommonPropertySheetUIW", 0, LUMARO_EXPORT_ADDRESS(CommonPropertySheetUIW)},
    {"ExtDeviceMode", 0, LUMARO_EXPORT_ADDRESS(ExtDeviceMode)},
};

}  // namespace

LUMARO_DEFINE_MODULE(pdrecui, "pdrecui.dll", nullptr, kExports)
