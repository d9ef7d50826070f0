// The engine's recording test driver ("lmtdrv.dll") installed as a printer
// of the test's root: its pages read back as 24-bit rows, its log of the
// driver calls, its printable area ("Page") and resolution set per printer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace docscope_test {

class RecordingDriver {
 public:
  using PageFn = const std::uint8_t* (*)(int* width, int* height);
  using LogFn = const char* (*)();
  using ClearFn = void (*)();

  // Loads the driver and registers it; false when either fails.
  bool Load() {
    module_ = LoadLibrary("lmtdrv.dll");
    if (!module_) return false;
    page = reinterpret_cast<PageFn>(GetProcAddress(module_, "TestPage"));
    log = reinterpret_cast<LogFn>(GetProcAddress(module_, "TestLog"));
    clear = reinterpret_cast<ClearFn>(GetProcAddress(module_, "TestClear"));
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(kDriverName);
    driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
    driver.pDataFile = const_cast<LPWSTR>(u"lmtdrv.qxc");
    driver.pConfigFile = const_cast<LPWSTR>(u"lmtdrv.dll");
    return page && log && clear && AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver));
  }
  ~RecordingDriver() {
    if (module_) FreeLibrary(module_);
  }

  // A printer of the driver on a file port.
  static bool AddPrinter(const std::u16string& name) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name.c_str());
    info.pPortName = const_cast<LPWSTR>(u"FILE:");
    info.pDriverName = const_cast<LPWSTR>(kDriverName);
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (!printer) return false;
    ClosePrinter(printer);
    return true;
  }

  // The printable area ("width,height" in printer pixels) and the resolution.
  static void SetPrinter(const std::u16string& name, const std::string& area, DWORD dpi) {
    HANDLE printer{};
    if (!OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr)) return;
    SetPrinterDataW(printer, u"Page", REG_SZ, reinterpret_cast<const BYTE*>(area.c_str()),
                    static_cast<DWORD>(area.size() + 1));
    SetPrinterDataW(printer, u"Resolution", REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    ClosePrinter(printer);
  }

  int LogCount(const std::string& entry) const {
    const std::string all = log ? log() : "";
    int count = 0;
    for (std::size_t at = all.find(entry); at != std::string::npos; at = all.find(entry, at + 1)) ++count;
    return count;
  }
  // The log's last line that starts with `entry`.
  std::string LastLine(const std::string& entry) const {
    const std::string all = log ? log() : "";
    const std::size_t at = all.rfind(entry);
    if (at == std::string::npos) return "";
    return all.substr(at, all.find('\n', at) - at);
  }

  PageFn page = nullptr;
  LogFn log = nullptr;
  ClearFn clear = nullptr;

 private:
  static constexpr char16_t kDriverName[] = u"Lumaro Test Driver";
  HMODULE module_{};
};

}  // namespace docscope_test
