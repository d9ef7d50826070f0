// The device copy command against the simulated device, through the device
// interface library itself: the device scans the pages the test gave it,
// the PC turns them into page files and prints them back, and the pages the
// device printed are judged by netpbm and libjpeg's tools against the
// pages it scanned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/devwatch/tests/manager_window_fixture.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/clock.h"

namespace {

using devwatch::test::ManagerWindowTest;

// The page directory of the copy file "C:\copies\copy_t.cpx".
constexpr const char* kCopyDir = "C:\\copies\\copy_t";
// The paper's top margin (240 2400ths of an inch) in rows of 300 dpi: the
// copy scan cuts them from each page.
constexpr int kTopMarginRows = 30;

std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[65536];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// The pixels of a netpbm image as netpbm's plain form writes them, without
// the header and the blanks: one character a bit of a PBM.
std::string PlainBits(const std::string& command, int* width = nullptr, int* rows = nullptr) {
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

class DeviceCopyTest : public ManagerWindowTest {
 protected:
  // The model and the device's customizations are read when the library
  // makes the device's record, at its start.
  void BeforeWindow() override {
    WriteProductIni(ProductSections());
    InstallModel();
  }
  virtual std::string ProductSections() {
    return "[Product Customizations]\nDevJPEGFmt=0\nDevJPEGHdr=1\nResizeNonJPEG=1\n"
           "[Product Baselines]\nCopyQFactor=0, 128\n";
  }
  void SetUp() override {
    ManagerWindowTest::SetUp();
    // The program that asks for the copy is the library's client too.
    requester_ = vdiRegisterClient("Copy requester", 0);
    ASSERT_NE(requester_, 0u);
    Script("status");  // the device runs
    PutDeviceOnLineForTest();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    WriteProductIni("[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program Files\\Lumaro\n"
                    "ImageProc=qxip32.dll,,C:\\Program Files\\Lumaro\n"
                    "[Product Baselines]\nMargin2=0, 0, 240, 0\n");
    SetRegString(kRegModelEnv, 1, "ImageDir", "C:\\copies\\");
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\copies\\");
    std::filesystem::create_directories(root_.HostPath(kCopyDir));
    std::filesystem::create_directories(root_.HostPath("C:\\scan"));
    Script("set 1.3.3.1.13 2");  // the paper whose margins are Margin2
  }
  void TearDown() override {
    vdiUnregisterClient(requester_);
    ManagerWindowTest::TearDown();
  }
  // Runs a scripting command of the simulated device through its program's
  // command line (which starts the device when it does not run); its answer.
  std::string Script(const std::string& command) {
    std::string program = root_.HostPath("C:\\Program Files\\Lumaro\\lumdev.exe");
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
    std::string pgm = root_.HostPath("C:\\scan\\" + name + ".pgm"), jpg = root_.HostPath("C:\\scan\\" + name + ".jpg");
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
  // Sends command 3 as the device's request does and serves the program's
  // window until the copy has ended; false when it never started or ended.
  bool RunCopy(const CopyRecord& record) {
    std::vector<std::uint8_t> bytes = record.Bytes();
    std::string log_before = LogText();
    if (vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), bytes.data(), 24) != 1) return false;
    devwatch::CommandRunner* commands = window_->commands();
    bool started = lumaro::user::PumpMessagesUntil(
        [&] { return commands->copy_running() || LogText().size() > log_before.size(); }, 10000);
    if (!started || !commands->copy_running()) {
      ADD_FAILURE() << "the copy did not start: " << LogText();
      return false;
    }
    bool ended = lumaro::user::PumpMessagesUntil([&] { return !commands->copy_running(); }, 60000);
    EXPECT_TRUE(ended) << "the copy did not end";
    Pump();
    return ended;
  }
  // The lines of the device's transcript that hold `part`.
  static std::vector<std::string> TranscriptLines(const std::string& part) {
    std::ifstream in(lumaro::SystemRootDirectory() + "/device/transcript.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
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
  LONG ActiveTask() {
    ObjRegistration task = ObjRegisterObject("ActiveTask", static_cast<DWORD>(RegPortIDToDeviceID(0)));
    LONG value = 0;
    WORD type = 0;
    ObjGetValue(task, &type, &value, sizeof value);
    ObjUnregisterObject(task);
    return value;
  }

  VdiClient requester_ = 0;
};

struct OrderCase {
  const char* what;
  DWORD collate;
  std::vector<int> order;
};

TEST_F(DeviceCopyTest, TheDeviceScansItsPagesAndPrintsTheirCopiesInPageOrderOrCollated) {
  std::vector<std::string> sources;
  for (int n = 1; n <= 3; ++n) sources.push_back(ScanPage("page" + std::to_string(n), 160, 80, 20 + 12 * n));
  const OrderCase cases[] = {
      {"without collate each page twice in turn", 0, {1, 1, 2, 2, 3, 3}},
      {"collated, the last page first, the whole copy twice", 1, {3, 2, 1, 3, 2, 1}},
  };
  std::size_t before = 0;
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    CopyRecord record;
    record.copies = 2;
    record.collate = c.collate;
    ASSERT_TRUE(RunCopy(record));
    std::vector<PrintedPage> printed = Printed(before);
    before += printed.size();
    std::vector<int> order;
    for (const PrintedPage& p : printed) {
      order.push_back(p.page);
      ASSERT_GE(p.page, 1);
      ASSERT_LE(p.page, 3);
      EXPECT_EQ(p.coding, 0) << "a text copy prints bi-level rows";
      int width = 0, rows = 0;
      std::string bits = PlainBits("cat " + p.path, &width, &rows);
      EXPECT_EQ(width, 160);
      EXPECT_EQ(rows, 80 - kTopMarginRows);
      EXPECT_EQ(bits, ExpectedTextCopy(sources[static_cast<std::size_t>(p.page - 1)])) << "page " << p.page;
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(TranscriptLines("copy job pages=3 copies=2").size(), c.collate ? 2u : 1u)
        << "the job record names the pages and the copies";
    EXPECT_EQ(ActiveTask() & 0x04, 0) << "the copy's mark is cleared at its end";
  }
}

TEST_F(DeviceCopyTest, TheRecordsCopiesScaleContrastAndContentReachTheDevice) {
  std::string source = ScanPage("page", 160, 80, 30);
  // Copies in the job record, the contrast in objects 89 and 128, the
  // scale in the printed page's size and the content in its coding.
  CopyRecord half;
  half.copies = 3;
  half.scale = 50;
  half.contrast = 37;
  ASSERT_TRUE(RunCopy(half));
  EXPECT_EQ(TranscriptLines("copy job pages=1 copies=3").size(), 1u);
  EXPECT_GE(TimesSet(89, 37), 1u) << "the contrast is the copy's level";
  EXPECT_GE(TimesSet(128, 37), 1u) << "and its copy value";
  EXPECT_EQ(DeviceObject(157), "3") << "the device's request was taken";
  std::vector<PrintedPage> printed = Printed();
  ASSERT_EQ(printed.size(), 3u);
  for (const PrintedPage& p : printed) {
    EXPECT_EQ(p.page, 1);
    int width = 0, rows = 0;
    PlainBits("cat " + p.path, &width, &rows);
    EXPECT_EQ(width, 80) << "half the width";
    EXPECT_EQ(rows, 40) << "and half the length (at other sizes than 100 nothing is cut)";
  }

  CopyRecord photo;
  photo.content = 1;
  photo.flag = 1;  // with the copy's other events too
  ASSERT_TRUE(RunCopy(photo));
  printed = Printed(printed.size());
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].coding, 7) << "a photo copy prints JPEG";
  // The photo pipeline stretches the tones, so the page is judged by its
  // shapes: libjpeg's decodings of the printed page and of the scanned one
  // less the top margin, each cut at the middle grey, are the same bar.
  int width = 0, rows = 0;
  std::string got = PlainBits("djpeg -grayscale -pnm " + printed[0].path + " | pgmtopbm -threshold -value 0.5", &width,
                              &rows);
  EXPECT_EQ(width, 160);
  EXPECT_EQ(rows, 80 - kTopMarginRows);
  std::string expected = ExpectedTextCopy(source);
  ASSERT_EQ(got.size(), expected.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != expected[i];
  EXPECT_LE(differ, got.size() / 100) << "the printed page is the scanned page";
  EXPECT_GT(std::count(got.begin(), got.end(), '1'), 1000) << "with its bar";
}

class ColourDeviceCopyTest : public DeviceCopyTest {
 protected:
  std::string ProductSections() override {
    // Within the last section, [Product Baselines]: the device scans in colour.
    return DeviceCopyTest::ProductSections() + "ScanBitDepth=1,8,24\n";
  }
};

TEST_F(ColourDeviceCopyTest, TheQualityAndMediaChooseTheDevicesPrintOptions) {
  ScanPage("page", 96, 60, 34);
  CopyRecord record;
  record.quality = 2;
  record.media = 7;
  ASSERT_TRUE(RunCopy(record));
  EXPECT_EQ(TimesSet(171, 3), 1u) << "the quality's print option";
  EXPECT_EQ(TimesSet(172, 5), 1u) << "the media's";
  EXPECT_EQ(Printed().size(), 1u);

  // A media the device has no option for: the pages are scanned, but the
  // print cannot start, and the copy ends with its mark cleared.
  record.media = 8;
  ASSERT_TRUE(RunCopy(record));
  EXPECT_EQ(Printed().size(), 1u) << "nothing more printed";
  EXPECT_EQ(ActiveTask() & 0x04, 0);
  EXPECT_TRUE(RootFileExists(std::string(kCopyDir) + "\\CL5PG001.pcx")) << "the scanned page is kept";
}

}  // namespace
