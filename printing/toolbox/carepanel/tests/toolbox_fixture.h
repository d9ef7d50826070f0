// Printers of the toolbox's tests: defined below the test's root with a
// recorded model name, and small capability files written byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/testsupport/device_install.h"

namespace carepanel_test {

inline constexpr const char16_t* kModel37Name = u"Lumaro QX 2040";

// Defines a printer and records its model name as the installer does.
inline void DefineModelPrinter(const std::u16string& name, const std::u16string& port, const std::string& model,
                               const std::string& capabilityFile = "~C:\\SIM.QXC") {
  ASSERT_TRUE(testsupport::DefinePrinter(name, port, capabilityFile));
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr));
  SetPrinterDataW(printer, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(model.c_str()),
                  static_cast<DWORD>(model.size() + 1));
  ClosePrinter(printer);
}

inline void CopySimulatedCapabilities(const std::string& windowsPath = "C:\\SIM.QXC") {
  std::filesystem::copy_file(SIM_QXC_PATH, lumaro::HostPathOf(windowsPath),
                             std::filesystem::copy_options::overwrite_existing);
}

// A capability file of the given records ("mdg\0", version 1, a directory of
// 12-byte entries), little-endian as the format is.
inline void WriteCapabilityFile(const std::string& windowsPath,
                                const std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>>& records) {
  std::vector<std::uint8_t> out = {'m', 'd', 'g', 0, 1, 0, static_cast<std::uint8_t>(records.size()), 0};
  auto put16 = [&](std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  std::uint32_t offset = static_cast<std::uint32_t>(8 + 12 * records.size());
  for (const auto& [number, data] : records) {
    put16(number);
    put16(0);
    put32(offset);
    put32(static_cast<std::uint32_t>(data.size()));
    offset += static_cast<std::uint32_t>(data.size());
  }
  for (const auto& record : records) out.insert(out.end(), record.second.begin(), record.second.end());
  std::ofstream(lumaro::HostPathOf(windowsPath), std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

}  // namespace carepanel_test
