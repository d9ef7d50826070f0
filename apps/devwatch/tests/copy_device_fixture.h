// What the device copy tests share: the simulated device set up for a
// PC-assisted copy (the copy file below "C:\\copies", the image processor,
// the paper's top margin), its scripting commands through its program's
// command line, the pages it scans and prints, and netpbm and libjpeg's
// tools to judge them. A fixture adds it to its own base, which prepares
// the root and starts the library.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/clock.h"
#include "platform/testing/shell_output.h"

namespace devwatch::test {

// The page directory of the copy file "C:\copies\copy_t.cpx".
inline constexpr const char* kCopyDir = "C:\\copies\\copy_t";
// The paper's top margin (240 2400ths of an inch) in rows of 300 dpi: the
// copy scan cuts them from each page.
inline constexpr int kTopMarginRows = 30;

using lumaro::test::ShellOutput;

// The pixels of a netpbm image as netpbm's plain form writes them, without
// the header and the blanks: one character a bit of a PBM.
inline std::string PlainBits(const std::string& command, int* width = nullptr, int* rows = nullptr) {
  std::string plain = ShellOutput(command + " | pnmtoplainpnm");
  int w = 0, h = 0, at = 0;
  if (std::sscanf(plain.c_str(), "P1 %d %d%n", &w, &h, &at) != 2) return "bad: " + plain.substr(0, 40);
  if (width) *width = w;
  if (rows) *rows = h;
  std::string bits;
  for (std::size_t i = static_cast<std::size_t>(at); i < plain.size(); ++i)
    if (plain[i] == '0' || plain[i] == '1') bits += plain[i];
  return bits;
}

// The 24-byte record of command 3: u16 copies, u16 scale, u32 quality, u32
// media, u16 content, u16 contrast, u32 collate, u32 flag.
struct CopyRecord {
  WORD copies = 1, scale = 100;
  DWORD quality = 0, media = 0;
  WORD content = 0, contrast = 50;
  DWORD collate = 0, flag = 0;

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> b(24, 0);
    lumaro::StoreLE16(&b[0], copies);
    lumaro::StoreLE16(&b[2], scale);
    lumaro::StoreLE32(&b[4], quality);
    lumaro::StoreLE32(&b[8], media);
    lumaro::StoreLE16(&b[12], content);
    lumaro::StoreLE16(&b[14], contrast);
    lumaro::StoreLE32(&b[16], collate);
    lumaro::StoreLE32(&b[20], flag);
    return b;
  }
};

// A page the device printed, as its transcript and its copies folder tell.
struct PrintedPage {
  int page = 0, coding = 0, width = 0, rows = 0;
  std::string path;  // the host path of the device's file of the page
};

// The device's customizations and capabilities, read when the library
// makes the device's record (at its start); [Product Baselines] comes last,
// for fixtures to add to.
inline constexpr const char* kCopyDeviceSections =
    "[Product Customizations]\nDevJPEGFmt=0\nDevJPEGHdr=1\nResizeNonJPEG=1\n"
    "[Product Baselines]\nCopyQFactor=0, 128\n";
// The bits of the device's shared object "ActiveTask".
inline LONG ActiveTaskBits() {
  ObjRegistration task = ObjRegisterObject("ActiveTask", static_cast<DWORD>(RegPortIDToDeviceID(0)));
  LONG value = 0;
  WORD type = 0;
  ObjGetValue(task, &type, &value, sizeof value);
  ObjUnregisterObject(task);
  return value;
}

template <class Base>
class CopyDeviceFixture : public Base {
 protected:
  // Once the library runs: the device running and on line, its clock fast,
  // the copy's directories and the paper whose margins are Margin2.
  // The product INI names the image processor and the crop module, with
  // `more_modules`, and the paper's margins, then `more_sections`.
  void PrepareCopyDevice(const std::string& more_modules = "", const std::string& more_sections = "") {
    Script("status");
    this->PutDeviceOnLineForTest();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    this->WriteProductIni("[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program Files\\Lumaro\n"
                          "ImageProc=qxip32.dll,,C:\\Program Files\\Lumaro\n" +
                          more_modules + "[Product Baselines]\nMargin2=0, 0, 240, 0\n" + more_sections);
    SetRegString(kRegModelEnv, 1, "ImageDir", "C:\\copies\\");
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\copies\\");
    std::filesystem::create_directories(this->root_.HostPath(kCopyDir));
    std::filesystem::create_directories(this->root_.HostPath("C:\\scan"));
    Script("set 1.3.3.1.13 2");
  }
  // Runs a scripting command of the simulated device through its program's
  // command line (which starts the device when it does not run); its answer.
  std::string Script(const std::string& command) {
    std::string program = this->root_.HostPath("C:\\Program Files\\Lumaro\\lumdev.exe");
    std::string line = "'" + program + "' control " + command + "; echo \"status=$?\"";
    std::string out = ShellOutput(line);
    std::size_t status = out.rfind("status=");
    EXPECT_NE(status, std::string::npos) << command;
    EXPECT_EQ(out.substr(status), "status=0\n") << command << ": " << out;
    out.resize(status == std::string::npos ? out.size() : status);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // The device's value of the management object at table index `index`.
  std::string DeviceObject(DWORD index) { return Script("get " + Oid(index)); }
  // The dotted identifier of the management object at table index `index`.
  static std::string Oid(DWORD index) {
    PmlObjectEntry entry{};
    EXPECT_EQ(vdiPMLGetOIInfo(index, &entry), 0);
    std::string oid;
    for (BYTE b : entry.identifier) {
      if (!b) break;
      oid += (oid.empty() ? "" : ".") + std::to_string(b);
    }
    return oid;
  }
  // How often the PC set the object at `index` to the number `value`.
  static std::size_t TimesSet(DWORD index, DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    std::size_t n = 0;
    for (const std::string& line : TranscriptLines(" oid=" + Oid(index) + " "))
      if (line.find(" set ") != std::string::npos && line.find(std::string("value=") + text) != std::string::npos) ++n;
    return n;
  }
  // A grey page, light with a dark band starting at row `band`, coded by
  // cjpeg; the device scans it as the next page of its scan jobs.
  std::string ScanPage(const std::string& name, int width, int rows, int band) {
    std::string pgm = this->root_.HostPath("C:\\scan\\" + name + ".pgm"), jpg = this->root_.HostPath("C:\\scan\\" + name + ".jpg");
    {
      std::ofstream out(pgm, std::ios::binary);
      out << "P5\n" << width << " " << rows << "\n255\n";
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
          out.put(static_cast<char>(y >= band && y < band + 16 && x > width / 4 ? 20 : 230));
    }
    EXPECT_EQ(std::system(("cjpeg -grayscale -quality 90 " + pgm + " > " + jpg).c_str()), 0);
    Script("scan page " + jpg);
    return jpg;
  }
  // The lines of the device's transcript that hold `part`.
  static std::vector<std::string> TranscriptLines(const std::string& part) {
    std::ifstream in(lumaro::SystemRootDirectory() + "/device/transcript.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
  }
  // The management-object registrations the PC made on the device and has
  // not ended.
  static std::set<std::string> OpenRegistrations() {
    std::set<std::string> open;
    for (const std::string& line : TranscriptLines("registration=")) {
      std::size_t at = line.find("registration=");
      std::string number = line.substr(at, line.find(' ', at) - at);
      if (line.find(" register ") != std::string::npos) open.insert(number);
      if (line.find(" unregister ") != std::string::npos) open.erase(number);
    }
    return open;
  }
  // The pages the device printed since the transcript had `skip` of them.
  static std::vector<PrintedPage> Printed(std::size_t skip = 0) {
    std::vector<PrintedPage> pages;
    std::vector<std::string> lines = TranscriptLines("copy page ");
    for (std::size_t i = skip; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      PrintedPage p;
      char name[32] = "";
      if (std::sscanf(line.c_str() + line.find("copy page "), "copy page %d coding %d width %d rows %d records %*d largest %*d file %31s",
                      &p.page, &p.coding, &p.width, &p.rows, name) != 5)
        continue;
      p.path = lumaro::SystemRootDirectory() + "/device/copies/" + name;
      pages.push_back(p);
    }
    return pages;
  }
  // What a text copy of `jpg` at full size must print: libjpeg's decoding
  // of it less the top margin, black below the middle grey.
  static std::string ExpectedTextCopy(const std::string& jpg) {
    return PlainBits("djpeg -grayscale -pnm " + jpg + " | pamcut -top " + std::to_string(kTopMarginRows) +
                     " | pgmtopbm -threshold -value 0.5");
  }
};

}  // namespace devwatch::test
