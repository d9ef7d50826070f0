// A fresh root with the driver "Lumaro QX 2040" (graphics driver
// "gdibridge.dll", configuration module "drvsheet.dll"), its printers, their
// capability files written by qxcbuild, the recording common UI linked in as
// "compstui.dll", and readers of what the module wrote: devmodes through the
// Python decoder, the store through configparser, the debug log.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/compstui/compstui.h"
#include "platform/ddi/winddiui.h"
#include "platform/kernel/error.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/registry.h"
#include "platform/print/driver_ui.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "printing/driver/devmode/nt_devmode.h"

namespace drvsheet_test {

inline constexpr const char16_t* kDriver = u"Lumaro QX 2040";
inline constexpr const char* kDriverDirectory = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86";

// Small capability descriptions, one per printer group: index 31 (setup
// only, with the banner paper 269), 37, 20 and 24.
inline std::string SmallDescription(int index) {
  std::ostringstream d;
  d << "[identity]\nprinterIndex = " << index << "\nmodelName = Fixture " << index << "\n";
  d << "[basic]\nnoDuplex = " << (index == 20 ? 0 : 1) << "\npens = 2\ncustomRange = 900 2550 1500 4200\n";
  d << "[paper 1]\nnameId = 1001\nuiFlags = 0x0031\nsize = 2550 3300\nmargins = 75 75 12 150\nangles = 0 "
    << (index == 24 ? 270 : 90) << "\n";
  d << "[paper 5]\nnameId = 0\nuiFlags = 0x0001\nsize = 2550 4200\nmargins = 75 75 12 150\nangles = 0 90\n";
  d << "[paper 9]\nnameId = 1009\nuiFlags = 0x0031\nsize = 2480 3508\nmargins = 40 40 12 174\nangles = 0 90\n";
  if (index == 31)
    d << "[paper 269]\nnameId = 1270\nuiFlags = 0x0001\nsize = 2550 3300\nmargins = 30 30 0 0\nangles = 0 90\n";
  d << "[media 0]\nuiFlags = 0x07\ndefaultQuality = 1\nnameId = 2000\nresolutions = 300 300 300 300 600 600\n";
  return d.str();
}

class DrvsheetTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path dir = root_.ProgramDirectory();
    if (RecordingCommonUi()) {
      fs::remove(dir / "compstui.dll");
      fs::create_symlink(fs::read_symlink(dir / "dsrecui.dll"), dir / "compstui.dll");
    }
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = const_cast<LPWSTR>(kDriver);
    info.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    info.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
    info.pConfigFile = const_cast<LPWSTR>(u"drvsheet.dll");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
    module_ = LoadLibrary("drvsheet.dll");
    ASSERT_TRUE(module_);
  }
  // The tests of the sheet's records play the common UI with the recording
  // stand-in; the page tests run the real one.
  virtual bool RecordingCommonUi() const { return true; }
  void TearDown() override {
    for (HANDLE p : printers_) ClosePrinter(p);
    if (module_) FreeLibrary(module_);
  }

  template <class F>
  F Export(const char* name) {
    auto f = reinterpret_cast<F>(GetProcAddress(module_, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }

  // Writes a capability file with qxcbuild from `description` (or the
  // simulated printer's own for an empty one) at the Windows path.
  void WriteCapabilityFile(const std::string& windowsPath, const std::string& description = {}) {
    std::string text = SIM_QXT;
    if (!description.empty()) {
      text = root_.path() + "/fixture.qxt";
      std::ofstream(text) << description;
    }
    const std::string out = root_.HostPath(windowsPath);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    const std::string command = std::string(QXCBUILD) + " " + text + " " + out;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // A printer of the driver, installed through AddPrinterW (which runs the
  // module's initialisation); its capability file is the model's, written
  // into the driver directory, or for a printer index other than 22 a
  // fixture of its own.
  HANDLE AddPrinter(const char16_t* name, const char16_t* port = u"LPT1:", int index = 22,
                    DEVMODEW* devmode = nullptr, DWORD attributes = PRINTER_ATTRIBUTE_LOCAL) {
    if (index == 22)
      WriteCapabilityFile(std::string(kDriverDirectory) + "\\QXLNZW05.QXC");
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(port);
    info.pDriverName = const_cast<LPWSTR>(kDriver);
    info.pDevMode = devmode;
    info.Attributes = attributes;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    EXPECT_TRUE(printer);
    if (!printer) return printer;
    printers_.push_back(printer);
    if (index != 22) {
      const std::string file = "C:\\CAPS\\IDX" + std::to_string(index) + ".QXC";
      WriteCapabilityFile(file, SmallDescription(index));
      SetText(printer, u"QXCFileName", "~" + file);
    }
    return printer;
  }

  static void SetText(HANDLE printer, const char16_t* value, const std::string& text) {
    SetPrinterDataW(printer, value, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    static_cast<DWORD>(text.size() + 1));
  }
  static std::string PrinterText(HANDLE printer, const char16_t* value) {
    char buffer[600] = {};
    DWORD type = 0, needed = 0;
    if (GetPrinterDataW(printer, value, &type, reinterpret_cast<LPBYTE>(buffer), sizeof buffer - 2, &needed) !=
        ERROR_SUCCESS)
      return "<absent>";
    return std::string(buffer, needed);
  }

  // The printer's stored devmode bytes (empty: none).
  static std::vector<std::uint8_t> StoredDevmode(HANDLE printer) {
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<std::uint64_t> block(needed / 8 + 1);
    if (!GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(block.data()), needed, &needed)) return {};
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(block.data());
    const auto* dm = static_cast<const DEVMODEW*>(info->pDevMode);
    if (dm == nullptr) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(dm);
    return std::vector<std::uint8_t>(bytes, bytes + dm->dmSize + dm->dmDriverExtra);
  }
  // Plays the printer folder: makes `devmode` the printer's stored one.
  static void StoreDevmode(HANDLE printer, const void* devmode) {
    PRINTER_INFO_2W info{};
    info.pDevMode = const_cast<void*>(devmode);
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    ASSERT_TRUE(SetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(&info), 0));
  }

  // The devmode's fields as the Python decoder reads them.
  std::map<std::string, std::string> Decode(const void* devmode, std::size_t size = kNtDevmodeSize) {
    const std::string file = root_.path() + "/devmode.bin";
    {
      std::ofstream out(file, std::ios::binary);
      out.write(static_cast<const char*>(devmode), static_cast<std::streamsize>(size));
    }
    std::map<std::string, std::string> fields;
    FILE* pipe = popen(("python3 " + std::string(DEVMODE_DECODE) + " " + file).c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) return fields;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
      std::string s(line);
      if (!s.empty() && s.back() == '\n') s.pop_back();
      const auto eq = s.find('=');
      if (eq != std::string::npos) fields[s.substr(0, eq)] = s.substr(eq + 1);
    }
    EXPECT_EQ(pclose(pipe), 0);
    return fields;
  }
  // A value of the store ("inkdrv.INI" in the Windows directory) as Python's
  // configparser reads it; "<absent>" when it has none.
  std::string StoreValue(const std::string& section, const std::string& key) {
    const std::string ini = root_.HostPath("C:\\WINDOWS\\inkdrv.INI");
    const std::string script = "import configparser,sys\nc=configparser.RawConfigParser(strict=False)\n"
                               "c.optionxform=str\nc.read(sys.argv[1])\n"
                               "print(c.get(sys.argv[2],sys.argv[3]) if c.has_option(sys.argv[2],sys.argv[3]) "
                               "else '<absent>',end='')\n";
    const std::string py = root_.path() + "/store.py";
    std::ofstream(py) << script;
    FILE* pipe = popen(("python3 " + py + " '" + ini + "' '" + section + "' '" + key + "'").c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    return out;
  }
  static std::vector<std::string> DebugLines(const std::string& prefix = {}) {
    std::ifstream in(lumaro::DebugLogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }
  static void CommonUi(int answer, int setResult) {
    WritePrivateProfileString("ui", "answer", std::to_string(answer).c_str(), "C:\\recui.ini");
    WritePrivateProfileString("ui", "setresult", std::to_string(setResult).c_str(), "C:\\recui.ini");
  }

  HMODULE module_{};
  std::vector<HANDLE> printers_;
};

}  // namespace drvsheet_test
