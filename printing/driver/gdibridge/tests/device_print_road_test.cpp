// The print road to the device: the test page printed through a printer DC
// on LPT1 reaches the simulated device (once the root has one), and the page
// the device prints equals, dot for dot, the port file of the same job
// decoded by the tests' PCL reader. netpbm reads the device's PNG.
//
// GDIBRIDGE_ROAD_PNG=dir copies the device's page there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/system_root.h"
#include "printing/driver/gdibridge/tests/print_road_fixture.h"
#include "printing/driver/gdibridge/tests/road_devmode.h"

namespace gdibridge_test {
namespace {

namespace road = testsupport::road;

struct Ppm {
  int width = 0, height = 0;
  std::string rgb;
};

Ppm ReadPng(const std::string& png) {
  const std::string ppm = png + ".ppm";
  const std::string command = "pngtopnm '" + png + "' > '" + ppm + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int max = 0;
  Ppm p;
  in >> magic >> p.width >> p.height >> max;
  in.get();
  EXPECT_EQ(magic, "P6");
  p.rgb.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3, '\0');
  in.read(p.rgb.data(), static_cast<std::streamsize>(p.rgb.size()));
  std::remove(ppm.c_str());
  return p;
}

// The transcript's "print job" line, once the device wrote it.
std::string AwaitPrintJob(const std::string& transcript) {
  for (int i = 0; i < 3000; ++i) {
    std::ifstream in(transcript);
    for (std::string line; std::getline(in, line);)
      if (line.find("print job ") != std::string::npos) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

class DevicePrintRoadTest : public PrintRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(DevicePrintRoadTest, TheDevicePrintsThePortFilesPage) {
  const int dpi = GetParam(), s = dpi / 300;
  pageDpi_ = dpi;
  const auto draw = [&](HDC dc, int) { road::DrawPage(dc, s, false); };
  // First with no device under the root: the port file.
  ASSERT_NO_FATAL_FAILURE(Print(PageAt(dpi), 1, draw));
  const std::vector<Planes> pages = PortPages();
  ASSERT_EQ(pages.size(), 1u);
  const Planes& port = pages[0];
  std::remove(lumaro::HostPathOf(kPortFile).c_str());

  // Then with the device's folder made: the spooler finds it on LPT1.
  const std::string device = lumaro::SystemRootDirectory() + "/device";
  mkdir(device.c_str(), 0700);
  ASSERT_NO_FATAL_FAILURE(Print(PageAt(dpi), 1, draw));
  const std::string job = AwaitPrintJob(device + "/transcript.log");
  ASSERT_NE(job, "");
  EXPECT_NE(job.find(" pages=1"), std::string::npos) << job;
  EXPECT_EQ(job.find("fault"), std::string::npos) << job;
  EXPECT_FALSE(std::filesystem::exists(lumaro::HostPathOf(kPortFile)));
  const std::string png = device + "/print/page-001.png";
  if (const char* dir = std::getenv("GDIBRIDGE_ROAD_PNG"))
    std::filesystem::copy_file(png, std::string(dir) + "/device-" + std::to_string(dpi) + ".png",
                               std::filesystem::copy_options::overwrite_existing);
  const Ppm page = ReadPng(png);

  // The device lays the page on the grid of its finest plane: at 300 dpi
  // the black's 600 x 600, each colour dot two across and two down.
  const int grid = 600 / dpi;
  const auto dot = [&](std::size_t row, std::size_t plane, int at) {
    if (row >= port.size() || plane >= port[row].size()) return false;
    const auto& bytes = port[row][plane];
    return static_cast<std::size_t>(at / 8) < bytes.size() && (bytes[static_cast<std::size_t>(at / 8)] & (0x80 >> (at % 8))) != 0;
  };
  const auto expected = [&](int x, int y) {
    Ink ink{};
    if (dpi == 300) {
      const auto row = static_cast<std::size_t>(y / 2);
      ink = {dot(row, static_cast<std::size_t>(y % 2), x), dot(row, 2, x / 2), dot(row, 3, x / 2), dot(row, 4, x / 2)};
    } else {
      const auto row = static_cast<std::size_t>(y);
      ink = {dot(row, 0, x), dot(row, 1, x), dot(row, 2, x), dot(row, 3, x)};
    }
    return ink;
  };
  EXPECT_GE(page.width, width_ * grid);
  EXPECT_GE(page.height, 1);
  int wrong = 0, inked = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const Ink want = expected(x, y);
      const char* got = page.rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)) * 3;
      const auto channel = [](bool off) { return static_cast<char>(off ? 0 : 255); };
      const bool same = got[0] == channel(want.black || want.cyan) && got[1] == channel(want.black || want.magenta) &&
                        got[2] == channel(want.black || want.yellow);
      inked += want.black || want.cyan || want.magenta || want.yellow;
      if (!same && ++wrong <= 3) ADD_FAILURE() << dpi << " dpi: the device's dot " << x << "," << y << " differs";
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(inked, 1000);
  // Rows of the port file past the device's page are blank.
  for (std::size_t row = static_cast<std::size_t>(page.height * dpi / 600); row < port.size(); ++row)
    for (const auto& plane : port[row])
      for (std::uint8_t b : plane) ASSERT_EQ(b, 0) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DevicePrintRoadTest, ::testing::Values(300, 600));

}  // namespace
}  // namespace gdibridge_test
