// The 8-bit spooler calls programs print with: OpenPrinterA and
// DocumentPropertiesA, over the wide calls, names in the ANSI code page and
// devmodes converted field by field.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ddi/winddiui.h"
#include "platform/gdi/code_page.h"
#include "platform/kernel/error.h"
#include "platform/print/driver_ui.h"
#include "platform/print/winspool.h"

namespace {

// A wide devmode's bytes in 8-byte-aligned storage, so its fields can be read.
struct AlignedDevmode {
  std::vector<std::uint64_t> words;
  DEVMODEW* get() { return words.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(words.data()); }
};

AlignedDevmode Aligned(const std::vector<BYTE>& bytes) {
  AlignedDevmode out;
  out.words.assign((bytes.size() + 7) / 8, 0);
  if (!bytes.empty()) std::memcpy(out.words.data(), bytes.data(), bytes.size());
  return out;
}

// The 8-bit size of the module's devmode: its private bytes after our public part.
LONG AnsiSizeOf(const DEVMODEW* wide, LONG wide_size) {
  WORD extra = wide->dmDriverExtra;
  if (wide->dmSize + extra > wide_size) return -1;
  return static_cast<LONG>(sizeof(DEVMODEA) + extra);
}

}  // namespace

BOOL OpenPrinterA(LPCSTR name, HANDLE* printer, PRINTER_DEFAULTSA* defaults) {
  if (name == nullptr) {
    if (printer) *printer = nullptr;
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  std::u16string wide = lumaro::gdi::AnsiToUtf16(name);
  PRINTER_DEFAULTSW wide_defaults{};
  if (defaults) wide_defaults.DesiredAccess = defaults->DesiredAccess;
  return OpenPrinterW(wide.c_str(), printer, defaults ? &wide_defaults : nullptr);
}

LONG DocumentPropertiesA(HWND owner, HANDLE printer, LPSTR deviceName, DEVMODEA* out, DEVMODEA* in, DWORD mode) {
  std::u16string name = deviceName ? lumaro::gdi::AnsiToUtf16(deviceName) : std::u16string();
  LPWSTR wide_name = deviceName ? name.data() : nullptr;
  std::vector<BYTE> in_bytes;
  if ((mode & DM_IN_BUFFER) && in && !lumaro::gdi::WideDevmode(in, &in_bytes)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  AlignedDevmode wide_in = Aligned(in_bytes);
  LONG wide_size = DocumentPropertiesW(owner, printer, wide_name, nullptr, nullptr, 0);
  if (wide_size < static_cast<LONG>(offsetof(DEVMODEW, dmOrientation)) || wide_size > static_cast<LONG>(kMaxDevmodeBytes))
    return -1;
  AlignedDevmode wide_out = Aligned(std::vector<BYTE>(static_cast<std::size_t>(wide_size), 0));
  if (mode == 0 || out == nullptr) {
    // The module's devmode says how many private bytes follow the public part.
    if (DocumentPropertiesW(owner, printer, wide_name, wide_out.get(), nullptr, DM_OUT_BUFFER) < 0) return -1;
    return AnsiSizeOf(wide_out.get(), wide_size);
  }
  bool wants_out = (mode & DM_OUT_BUFFER) != 0;
  LONG answer =
      DocumentPropertiesW(owner, printer, wide_name, wants_out ? wide_out.get() : nullptr, wide_in.get(), mode);
  if (answer < 0 || !wants_out || answer == IDCANCEL_RESULT) return answer;
  std::vector<BYTE> narrow;
  if (!lumaro::gdi::NarrowDevmode(wide_out.get(), static_cast<std::size_t>(wide_size), &narrow)) return -1;
  std::memcpy(out, narrow.data(), narrow.size());
  return answer;
}
