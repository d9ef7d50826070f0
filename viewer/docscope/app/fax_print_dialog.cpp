// CViewrApp::RunFaxPrintDialog: a print dialog preset to the product's fax
// printer, with its device mode and device names handed to the dialog.
//
// The device-names record (movable global memory), little-endian:
//   0  u16  driver offset (8)      4  u16  port offset
//   2  u16  device offset          6  u16  default flag (0)
//   8  the driver, device and port texts, each ending in a zero byte.
// Offsets are counted in bytes from the record's start.
#include <cstring>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/profile.h"
#include "platform/ddi/winddiui.h"
#include "platform/print/driver_ui.h"
#include "platform/print/winspool.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"

namespace {

constexpr UINT kIdsFaxPrinter = 12755;
constexpr std::size_t kDevNamesHeader = 8;

struct DevicesEntry {
  std::string driver;
  std::string port;
};

// The printer's line in [devices]: "driver,port[,...]"; a line without a
// port counts as missing.
bool ReadDevicesEntry(const std::string& printer, DevicesEntry& entry) {
  char line[512] = {};
  GetProfileString("devices", printer.c_str(), ",,,", line, sizeof line);
  const std::string text = line;
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  entry.driver = text.substr(0, comma);
  std::string rest = text.substr(comma + 1);
  const std::size_t end = rest.find(',');
  entry.port = rest.substr(0, end);
  while (!entry.port.empty() && entry.port.front() == ' ') entry.port.erase(entry.port.begin());
  return !entry.driver.empty() && !entry.port.empty();
}

HGLOBAL MakeDevNames(const std::string& driver, const std::string& device, const std::string& port) {
  const std::size_t bytes = kDevNamesHeader + driver.size() + 1 + device.size() + 1 + port.size() + 1;
  if (bytes > 0xFFFF) return HGLOBAL();
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  auto* p = block ? static_cast<std::uint8_t*>(GlobalLock(block)) : nullptr;
  if (!p) {
    if (block) GlobalFree(block);
    return HGLOBAL();
  }
  const std::size_t at_driver = kDevNamesHeader, at_device = at_driver + driver.size() + 1,
                    at_port = at_device + device.size() + 1;
  lumaro::StoreLE16(p + 0, static_cast<std::uint16_t>(at_driver));
  lumaro::StoreLE16(p + 2, static_cast<std::uint16_t>(at_device));
  lumaro::StoreLE16(p + 4, static_cast<std::uint16_t>(at_port));
  lumaro::StoreLE16(p + 6, 0);
  std::memcpy(p + at_driver, driver.c_str(), driver.size() + 1);
  std::memcpy(p + at_device, device.c_str(), device.size() + 1);
  std::memcpy(p + at_port, port.c_str(), port.size() + 1);
  GlobalUnlock(block);
  return block;
}

// The printer's default device mode, copied by its own size and extra.
HGLOBAL MakeDevMode(HANDLE printer, const std::string& device) {
  std::string name = device;
  const LONG size = DocumentPropertiesA(HWND(), printer, name.data(), nullptr, nullptr, 0);
  if (size <= 0) return HGLOBAL();
  std::string buffer(static_cast<std::size_t>(size), '\0');
  auto* mode = reinterpret_cast<DEVMODEA*>(buffer.data());
  if (DocumentPropertiesA(HWND(), printer, name.data(), mode, nullptr, DM_OUT_BUFFER) < 0) return HGLOBAL();
  const std::size_t bytes = static_cast<std::size_t>(mode->dmSize) + mode->dmDriverExtra;
  if (bytes > buffer.size()) return HGLOBAL();
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  void* p = block ? GlobalLock(block) : nullptr;
  if (!p) {
    if (block) GlobalFree(block);
    return HGLOBAL();
  }
  std::memcpy(p, buffer.data(), bytes);
  GlobalUnlock(block);
  return block;
}

}  // namespace

std::string CViewrApp::FaxPrinterName() const {
  CMacroString name;
  name.LoadString(kIdsFaxPrinter);
  name.ExpandMacroStrings(0, kNamePathFlags);
  return name.Str().Str();
}

int CViewrApp::RunFaxPrintDialog(CPrintDialog* dialog) {
  if (!dialog) return 0;
  const std::string printer = FaxPrinterName();
  UpdatePrinterSelection(FALSE);
  DevicesEntry entry;
  if (printer.empty() || !ReadDevicesEntry(printer, entry)) return 0;
  HANDLE handle{};
  if (!OpenPrinterA(printer.c_str(), &handle, nullptr)) return 0;
  HGLOBAL mode = MakeDevMode(handle, printer);
  HGLOBAL names = MakeDevNames(entry.driver, printer, entry.port);
  int result = 0;
  if (mode && names) {
    dialog->m_pd.hDevMode = mode;
    dialog->m_pd.hDevNames = names;
    result = dialog->DoModal() == IDOK ? 1 : 0;
    // The dialog may have replaced the blocks: free the ones it holds now.
    mode = dialog->m_pd.hDevMode;
    names = dialog->m_pd.hDevNames;
  }
  GlobalFree(mode);
  GlobalFree(names);
  dialog->m_pd.hDevMode = HGLOBAL();
  dialog->m_pd.hDevNames = HGLOBAL();
  ClosePrinter(handle);
  return result;
}
