// A benchmark's root with the print road installed: the program directory
// from the build's manifest, the simulated printer's capability file, and
// "Bench Printer" on a port that is a file, its driver "gdibridge.dll" the
// module at `driverModule`.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_root.h"
#include "printing/common/per_cis.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace lumaro_bench {

// Sets up the whole print environment in its constructor, inside the root directory whose path the
// already constructed BenchRoot base supplies. Files come first: the program links, the driver
// link and the capability file. The spooler calls follow in order of dependence: the driver, the
// printer that names it, then the printer's data through the returned handle. Last, two words are
// stored as zero through PerMachine.
struct PrintRoot : BenchRoot {
  explicit PrintRoot(const std::string& driverModule) {
    namespace fs = std::filesystem;
    std::ifstream manifest(PROGRAM_MANIFEST);
    std::string line;
    const std::string programs = lumaro::RootHostPath(path, lumaro::kProgramDirectory);
    while (std::getline(manifest, line)) {
      // The bar splits link name from target: in "a.dll|/b/a.dll" it is at 5, so characters 0 to 4
      // name the link and those from 6 on are its target.
      const std::size_t bar = line.find('|');
      if (bar == std::string::npos) continue;
      // A program link that cannot be made is passed over, whereas the driver link below takes no
      // error code and throws.
      std::error_code ignored;
      fs::create_symlink(line.substr(bar + 1), programs + "/" + line.substr(0, bar), ignored);
    }
    const std::string drivers = lumaro::RootHostPath(path, "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86");
    fs::create_directories(drivers);
    fs::create_symlink(driverModule, drivers + "/gdibridge.dll");
    fs::copy_file(SIM_QXC_PATH, lumaro::RootHostPath(path, "C:\\SIM.QXC"));
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(u"Lumaro Graphics Driver");
    driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    driver.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
    AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver));
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(u"Bench Printer");
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro Graphics Driver");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    const std::string file = "~C:\\SIM.QXC";
    SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                    static_cast<DWORD>(file.size() + 1));
    ClosePrinter(printer);
    std::int32_t error = 0;
    PerMachine machine(&error);
    machine.StoreWord(u"External24", 0);
    machine.StoreWord(u"ImageSharpening", 0);
  }
};

}  // namespace lumaro_bench
