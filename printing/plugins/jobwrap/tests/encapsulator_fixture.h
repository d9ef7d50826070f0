// A printer below a test's root whose capability file is built from a text
// description with recognisable escape entries ("{k}" for entry k), on a
// local port whose output the test reads back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_per_printer.h"
#include "printing/plugins/jobwrap/page_scan_info.h"
#include "printing/plugins/jobwrap/pcl_encapsulator.h"
#include "printing/printcore/qxcbuild/capability_writer.h"

namespace jobwrap_test {

// Escape entries 0 to 54 as "{k}", except those the test replaces.
inline std::string EscapeSections(const std::string& except = "") {
  std::string out;
  for (int k = 0; k < 55; ++k) {
    const std::string key = "[" + std::to_string(k) + "]";
    if (except.find(key) != std::string::npos) continue;
    out += "[escape " + std::to_string(k) + "]\nbytes = \"{" + std::to_string(k) + "}\"\n";
  }
  return out;
}

struct PrinterSetup {
  std::string encapsulator = "compression = 0x04\nraster = 0x11\npage = 0x00\n";
  std::string basic = "penCheckKind = 0\n";
  std::string media = "";     // further lines of media 0 ("flags = 0x02")
  std::string extra;          // further sections (escape overrides, media, ...)
  std::string replacedEscapes;  // "[51]" etc.: entries given in `extra`
};

// The scan of a 2400 x 3000 printable page with black text at the top (rows 0
// to 60) and a colour picture further down (rows 200 to 400).
inline std::unique_ptr<PageScanInfo> TextAbovePictureScan() {
  std::int32_t result = 0;
  auto scan = std::make_unique<PageScanInfo>(PageScanGeometry{2400, 3000, false}, &result);
  EXPECT_EQ(result, 0);
  PSObject text{};
  text.right = 2000;
  text.bottom = 60;
  text.hasBlack = text.isDrawn = 1;
  scan->RegisterObject(text, {2400, 3000, false});
  PSObject picture = text;
  picture.top = 200;
  picture.bottom = 400;
  picture.hasBlack = 0;
  picture.hasColor = 1;
  scan->RegisterObject(picture, {2400, 3000, false});
  return scan;
}

class EncapsulatorTest : public lumaro::test::RootedTest {
 protected:
  void Open(const PrinterSetup& setup = {}) {
    std::string description = "[identity]\nmodelName = QX Test\n[basic]\n" + setup.basic +
                              "[encapsulator]\nflagsA = 0x08\nflagsB = 0\ntype = 1\n" +
                              setup.encapsulator + EscapeSections(setup.replacedEscapes) + setup.extra +
                              "[paper 1]\nnameId = 1\nsize = 2550 3300\nmargins = 75 75 30 150\nangles = 0 90\n"
                              "escape = \"<paper>\"\n"
                              "[media 0]\nnameId = 2\nresolutions = 300 300 600 600 600 600\nescape = \"<media>\"\n" +
                              setup.media;
    qxc::BuildResult built = qxc::BuildCapabilityFile(description);
    ASSERT_EQ(built.error, "") << description;
    std::ofstream(lumaro::HostPathOf("C:\\T.QXC"), std::ios::binary)
        .write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));

    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(u"QX Test");
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(printer, nullptr);
    ClosePrinter(printer);

    std::int32_t error = 1;
    perPrinter_ = std::make_unique<CSPerPrinter>(&error, u"", u"QX Test");
    ASSERT_EQ(error, 0);
    caps_ = std::make_unique<VPCapabilities>(built.bytes.data(), static_cast<std::uint32_t>(built.bytes.size()), &error);
    ASSERT_EQ(error, 0);
    VPDataEncapsulator* made = nullptr;
    ASSERT_EQ(LoadEncapsulator(&made, caps_.get(), *perPrinter_, 0xFF), 0);
    encapsulator_.reset(static_cast<PCLDataEncapsulator*>(made));
    dc_.memory = memory_.get();
    page_.paperSize = 1;
    page_.orientation = 1;
    page_.kResolution[0] = page_.kResolution[1] = 600;
  }

  // What reached the port, then the bytes of the job still being written
  // (the spooler keeps a raw job in its job file until the job ends).
  std::vector<std::uint8_t> PortBytes() const {
    std::vector<std::uint8_t> bytes = FileBytes(lumaro::HostPathOf(lumaro::PortOutputPath("LPT1:")));
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root_.path() + "/spool/jobs", ignored))
      if (entry.path().extension() == ".data") {
        std::vector<std::uint8_t> job = FileBytes(entry.path().string());
        bytes.insert(bytes.end(), job.begin(), job.end());
      }
    return bytes;
  }
  static std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
  }
  static std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

  std::unique_ptr<CSPerPrinter> perPrinter_;
  std::unique_ptr<VPCapabilities> caps_;
  std::unique_ptr<PCLDataEncapsulator> encapsulator_;
  std::unique_ptr<CSMemCollection> memory_{new CSMemCollection};
  VPDeviceContext dc_;
  PUBLICPAGEDATA page_{};
};

}  // namespace jobwrap_test
