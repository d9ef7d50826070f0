// The printer's devmode as the spooler keeps it (fetched, or replaced by the
// defaults when it is not the driver's), and the per-user record of which
// printer and port a devmode belongs to.
#include <cstring>
#include <vector>

#include "platform/print/winspool.h"
#include "printing/common/cs_memory.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/driver/devmode/devmode.h"

namespace {

constexpr std::uint16_t kDevmodeItem = 9;  // PerPrinterWellKnown's devmode

// Closes a printer this code opened itself.
struct OwnedPrinter {
  // Set owned only after a successful open; a handle passed in by a caller then stays open when
  // this goes out of scope.
  HANDLE handle = nullptr;
  bool owned = false;
  ~OwnedPrinter() {
    if (owned) ClosePrinter(handle);
  }
};

bool Writable(void* out, std::size_t bytes) {
  return out != nullptr && CSIsValidWritePtr(out, static_cast<std::uint32_t>(bytes));
}

}  // namespace

// Uses the caller's handle when there is one and otherwise opens the printer by name for the
// length of the call.
std::int32_t GetPrinterDriverData(std::uint16_t item, const char16_t* printerName, HANDLE printer, void* out) {
  OwnedPrinter p{printer, false};
  if (!p.handle) {
    if (printerName == nullptr || !OpenPrinterW(printerName, &p.handle, nullptr)) return kPerPrinterCannotOpen;
    p.owned = true;
  }
  DWORD needed = 0;
  // The first call has no buffer and only asks for the size; a size still at 0 means the query
  // failed.
  GetPrinterW(p.handle, 2, nullptr, 0, &needed);
  if (needed == 0) return kPerPrinterFailed;
  // 64-bit elements give the structure aligned storage, and the extra one covers the remainder:
  // 100 bytes need 13 elements, or 104 bytes.
  std::vector<std::uint64_t> buffer(needed / sizeof(std::uint64_t) + 1);
  if (!GetPrinterW(p.handle, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed)) return kPerPrinterFailed;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  if (item != kDevmodeItem) return kPerPrinterNotSupported;
  if (!Writable(out, kNtDevmodeSize)) return kPerPrinterCut;
  const auto* stored = static_cast<const DEVMODEW*>(info->pDevMode);
  // A missing or foreign devmode is replaced by the defaults, and the result is still
  // kPerPrinterOk.
  if (ValidDevMode(stored))
    std::memcpy(out, stored, kNtDevmodeSize);
  else
    SetDefaultDevMode(static_cast<NTDEVMODE*>(out), info->pPrinterName, FALSE);
  return kPerPrinterOk;
}

std::int32_t GetDevMode(void*, const char16_t* printerName, HANDLE printer, NTDEVMODE* out, void*, DWORD* outSize) {
  std::int32_t result = kPerPrinterCut;
  DWORD size = 0;
  if (Writable(out, kNtDevmodeSize)) {
    result = GetPrinterDriverData(kDevmodeItem, printerName, printer, out);
    // The caller gets a usable record even when the fetch fails, while the result keeps the error
    // code.
    if (result != kPerPrinterOk) SetDefaultDevMode(out, printerName, FALSE);
    size = kNtDevmodeSize;
  }
  // The size is optional for the caller, and is 0 when the record could not be written.
  if (Writable(outSize, sizeof *outSize)) *outSize = size;
  return result;
}

// Records the printer and port names under the per-user key for this printer; no devmode contents
// are written here.
std::int32_t SaveDevMode(const char16_t* portName, const char16_t* printerName, void*, void*, void*) {
  std::int32_t error = 0;
  CSPerPrinter perPrinter(&error, portName, printerName);
  if (error != 0) return error;
  // Kept apart from the printer's error word; when it is set, neither name is stored.
  std::int32_t storeError = 0;
  PerUserFriendlyName store(&storeError, &perPrinter);
  if (storeError == 0) {
    store.StoreStr(u"FriendlyName", printerName);
    store.StoreStr(u"PortName", portName);
  }
  return error;
}
