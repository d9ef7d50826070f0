// The fixture of the fax tests: the device on line with its clock fast, the
// image processor named by the product INI, page directories below C:\fax,
// and helpers that run a transfer to its end and ask netpbm, libtiff and
// libjpeg's tools about the pages.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devgate/tests/notify_sink.h"
#include "devgate/tests/scan_fixture.h"
#include "platform/base/system_root.h"
#include "platform/user/modal_loop.h"
#include "platform/testing/shell_output.h"

namespace devgate::test {

inline constexpr const char* kFaxModules =
    "[Module File Names]\nModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n";

// A bi-level picture, 1 for black, a row of bytes each pixel.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline std::string Shell(const std::string& command) { return lumaro::test::ShellOutput(command); }

// A PBM (P4) read into a bitmap; empty when it is none.
inline Bitmap ReadPbm(const std::string& pbm) {
  Bitmap b;
  int used = 0;
  if (std::sscanf(pbm.c_str(), "P4 %d %d%n", &b.width, &b.height, &used) != 2 || b.width <= 0) return {};
  std::size_t stride = (static_cast<std::size_t>(b.width) + 7) / 8;
  if (pbm.size() < used + 1 + stride * b.height) return {};
  const auto* bits = reinterpret_cast<const std::uint8_t*>(pbm.data()) + used + 1;
  b.pixels.resize(static_cast<std::size_t>(b.width) * b.height);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) b.pixels[static_cast<std::size_t>(y) * b.width + x] = (bits[y * stride + x / 8] >> (7 - x % 8)) & 1;
  return b;
}

inline void WritePbm(const std::string& path, const Bitmap& b) {
  std::ofstream out(path, std::ios::binary);
  out << "P4\n" << b.width << " " << b.height << "\n";
  std::size_t stride = (static_cast<std::size_t>(b.width) + 7) / 8;
  for (int y = 0; y < b.height; ++y) {
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < b.width; ++x)
      if (b.at(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(stride));
  }
}

// A page with something in every band: boxes, thin lines and a checker, its
// edges on even rows so that halving the height keeps them exact.
inline Bitmap TestPage(int width, int height) {
  Bitmap b{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool box = x > 100 && x < 700 && y >= 60 && y < 180;
      bool line = y % 40 == 20 && x > 800 && x < 1600;
      bool checker = y >= 200 && y < 260 && x >= 900 && ((x / 16 + y / 20) % 2);
      b.pixels[static_cast<std::size_t>(y) * width + x] = box || line || checker;
    }
  // A thin line on odd rows, and one pixel at the right edge, in pairs.
  if (height <= 152 || width < 1700) return b;
  for (int x = 1200; x < 1700; ++x) b.pixels[static_cast<std::size_t>(121) * width + x] = 1;
  b.pixels[static_cast<std::size_t>(150) * width + width - 1] = b.pixels[static_cast<std::size_t>(151) * width + width - 1] = 1;
  return b;
}

class FaxDeviceTest : public ScanDeviceTest {
 protected:
  static constexpr UINT kNotifyMessage = WM_USER + 79;
  static constexpr WORD kNotifications = 0xFF00 | UDN_THUMBNAIL;
  void SetUp() override {
    ScanDeviceTest::SetUp();
    WriteIni("");
    std::filesystem::create_directories(root_.HostPath("C:\\fax\\out"));
  }
  void WriteIni(const std::string& more) { WriteProductIni(std::string(kFaxModules) + more); }
  std::string Host(const std::string& windows_path) { return root_.HostPath(windows_path); }
  std::string DeviceFile(const std::string& name) { return lumaro::SystemRootDirectory() + "/device/fax/" + name; }
  // The name of a page the device kept from a send, "sent-NNN" + `suffix`.
  std::string SentFile(int number, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "sent-%03d%s", number, suffix);
    return DeviceFile(name);
  }
  // What the device says of a page it kept: "coding pixels bits rows xres yres".
  std::string SentInfo(int number) {
    std::ifstream in(SentFile(number, ".txt"));
    std::string line;
    std::getline(in, line);
    return line;
  }
  // Runs a created and configured session to its end: the end's result.
  LPARAM Run(HWND session, int limit_ms = 30000) {
    EXPECT_EQ(vdiUpDnTrigger(session), 0);
    bool ended = lumaro::user::PumpMessagesUntil([&] { return sink_.Count(UDN_END_OF_DATA) > 0; }, limit_ms);
    EXPECT_TRUE(ended) << "no end of data";
    lumaro::user::PumpMessagesUntil([] { return false; }, 50);
    return sink_.Last(UDN_END_OF_DATA);
  }
  HWND Send(const std::string& dial, DWORD resolution, DWORD colour_mode = 0) {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, 1, sink_.hwnd(), kNotifyMessage, kNotifications, &session), 0);
    UpDnDownloadParms d{};
    std::snprintf(d.path, sizeof d.path, "%s", "C:\\fax\\out");
    std::memcpy(d.dial, dial.data(), std::min(dial.size(), sizeof d.dial));
    d.faxOption = 0x11;
    d.faxOption2 = 0x22;
    d.resolution = resolution;
    d.colourMode = colour_mode;
    EXPECT_EQ(vdiUpDnCfgDownload(session, &d), 0);
    return session;
  }
  HWND Receive(WORD type = 0, const char* path = "C:\\fax\\in") {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, type, sink_.hwnd(), kNotifyMessage, kNotifications, &session), 0);
    UpDnUploadParms u{};
    std::snprintf(u.path, sizeof u.path, "%s", path);
    EXPECT_EQ(vdiUpDnCfgUpload(session, &u), 0);
    return session;
  }
  NotifySink sink_{kNotifyMessage};
};

}  // namespace devgate::test
