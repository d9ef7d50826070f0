// GetPrinterA and SetPrinterA at level 2, over the wide calls: names in the
// ANSI code page and the stored devmode converted field by field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/code_page.h"
#include "platform/gdi/printing.h"
#include "platform/kernel/error.h"
#include "platform/print/record_packer.h"
#include "platform/print/spooler_ansi.h"
#include "platform/print/wide_text.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The wide level-2 answer in 8-byte-aligned storage; empty when it cannot be had.
std::vector<std::uint64_t> WideInfo(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return {};
  std::vector<std::uint64_t> words((needed + 7) / 8);
  if (!GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(words.data()), needed, &needed)) return {};
  return words;
}

LPSTR PutText(lumaro::print::Packer& packer, LPCWSTR text) {
  const std::string narrow = text ? lumaro::print::Narrow(text) : std::string();
  return static_cast<LPSTR>(packer.PutBytes(narrow.c_str(), narrow.size() + 1, 1));
}

}  // namespace

BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  if (level != 2) return Fail(ERROR_INVALID_LEVEL);
  std::vector<std::uint64_t> words = WideInfo(printer);
  if (words.empty()) return FALSE;  // the wide call's error stands
  const auto* wide = reinterpret_cast<const PRINTER_INFO_2W*>(words.data());
  std::vector<BYTE> devmode;
  if (wide->pDevMode) {
    const auto* dm = static_cast<const DEVMODEW*>(wide->pDevMode);
    if (!lumaro::gdi::NarrowDevmode(dm, static_cast<std::size_t>(dm->dmSize) + dm->dmDriverExtra, &devmode))
      devmode.clear();
  }
  lumaro::print::Packer packer(buffer, size, sizeof(PRINTER_INFO_2A));
  PRINTER_INFO_2A info{};
  info.pPrinterName = PutText(packer, wide->pPrinterName);
  info.pShareName = PutText(packer, wide->pShareName);
  info.pPortName = PutText(packer, wide->pPortName);
  info.pDriverName = PutText(packer, wide->pDriverName);
  info.pComment = PutText(packer, wide->pComment);
  info.pLocation = PutText(packer, wide->pLocation);
  info.pPrintProcessor = PutText(packer, wide->pPrintProcessor);
  info.pDatatype = PutText(packer, wide->pDatatype);
  info.pParameters = PutText(packer, wide->pParameters);
  if (!devmode.empty()) info.pDevMode = packer.PutBytes(devmode.data(), devmode.size(), 8);
  info.Attributes = wide->Attributes;
  info.Priority = wide->Priority;
  info.DefaultPriority = wide->DefaultPriority;
  info.Status = wide->Status;
  info.cJobs = wide->cJobs;
  if (needed) *needed = packer.Used();
  if (!packer.Fits()) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, &info, sizeof info);
  return TRUE;
}

BOOL SetPrinterA(HANDLE printer, DWORD level, LPBYTE info, DWORD command) {
  if (level == 0) return SetPrinterW(printer, 0, nullptr, command);
  const auto* narrow = reinterpret_cast<const PRINTER_INFO_2A*>(info);
  if (level != 2) return Fail(ERROR_INVALID_LEVEL);
  if (!narrow) return Fail(ERROR_INVALID_PARAMETER);
  std::u16string port, driver;
  PRINTER_INFO_2W wide{};
  if (narrow->pPortName) {
    port = lumaro::gdi::AnsiToUtf16(narrow->pPortName);
    wide.pPortName = port.data();
  }
  if (narrow->pDriverName) {
    driver = lumaro::gdi::AnsiToUtf16(narrow->pDriverName);
    wide.pDriverName = driver.data();
  }
  wide.Attributes = narrow->Attributes;
  std::vector<BYTE> bytes;
  std::vector<std::uint64_t> aligned;
  if (narrow->pDevMode) {
    if (!lumaro::gdi::WideDevmode(static_cast<const DEVMODEA*>(narrow->pDevMode), &bytes))
      return Fail(ERROR_INVALID_PARAMETER);
    aligned.assign((bytes.size() + 7) / 8, 0);
    std::memcpy(aligned.data(), bytes.data(), bytes.size());
    wide.pDevMode = aligned.data();
  }
  return SetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(&wide), command);
}
