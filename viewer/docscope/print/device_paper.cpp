// The device's paper on the printer's devmode: object 103 read as one
// 32-bit value through a client registered for this run only, the printer's
// default devmode (its size first, then the record in movable memory) given
// that paper, portrait and one copy, and the print DC reset with it.
#include "viewer/docscope/print/device_paper.h"

#include "devgate/devgate.h"
#include "platform/gdi/printing.h"
#include "platform/ddi/winddiui.h"
#include "platform/print/driver_ui.h"
#include "platform/print/winspool.h"

namespace docscope::print {
namespace {

constexpr DWORD kPaperObject = 103;
constexpr DWORD kDeviceLegal = 3;
constexpr DWORD kDeviceA4 = 26;
constexpr SHORT kPaperLetter = 1;
constexpr SHORT kPaperLegal = 5;
constexpr SHORT kPaperA4 = 9;

// The open printer, closed on every path.
class PrinterHandle {
 public:
  explicit PrinterHandle(LPCSTR name) {
    if (name && *name && !OpenPrinter(name, &handle_, nullptr)) handle_ = HANDLE();
  }
  ~PrinterHandle() {
    if (handle_) ClosePrinter(handle_);
  }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_{};
};

// Movable memory, locked while it lives.
class LockedMemory {
 public:
  explicit LockedMemory(std::size_t bytes) : memory_(GlobalAlloc(GHND, bytes)) {
    data_ = memory_ ? GlobalLock(memory_) : nullptr;
  }
  ~LockedMemory() {
    if (data_) GlobalUnlock(memory_);
    if (memory_) GlobalFree(memory_);
  }
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;
  void* data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_ = nullptr;
};

}  // namespace

SHORT PaperSizeFromDevice(DWORD value) {
  if (value == kDeviceLegal) return kPaperLegal;
  if (value == kDeviceA4) return kPaperA4;
  return kPaperLetter;
}

SHORT DevicePaperSize() {
  const VdiClient client = vdiRegisterClient("Viewer Fax Print", 0);
  if (!client) return kPaperLetter;
  DWORD value = 0;
  bool read = false;
  if (vdiPMLRegister(client, HWND(), 0)) {
    BYTE type = 0;
    DWORD length = 0;
    read = vdiPMLGetObjectValue(client, kPaperObject, &value, sizeof value, &type, &length) >= 0 &&
           length == sizeof value;
    vdiPMLUnRegister(client);
  }
  vdiUnregisterClient(client);
  return read ? PaperSizeFromDevice(value) : kPaperLetter;
}

BOOL SetDevicePaper(HDC dc, LPCSTR printer_name) {
  PrinterHandle printer(printer_name);
  if (!printer.get()) return TRUE;
  const LONG size = DocumentProperties(HWND(), printer.get(), const_cast<LPSTR>(printer_name), nullptr, nullptr, 0);
  if (size < static_cast<LONG>(sizeof(DEVMODEA))) return TRUE;
  LockedMemory memory(static_cast<std::size_t>(size));
  auto* devmode = static_cast<DEVMODEA*>(memory.data());
  if (!devmode || DocumentProperties(HWND(), printer.get(), const_cast<LPSTR>(printer_name), devmode, nullptr,
                                     DM_OUT_BUFFER) < 0)
    return TRUE;
  if (!dc) return TRUE;
  devmode->dmPaperSize = DevicePaperSize();
  devmode->dmOrientation = DMORIENT_PORTRAIT;
  devmode->dmCopies = 1;
  devmode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES;
  return ResetDCA(dc, devmode) == dc ? TRUE : FALSE;
}

}  // namespace docscope::print
