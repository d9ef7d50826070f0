// Printing to the fax printer, from an application's drawing calls to the
// job's fax page files and its queued tasks: pages rendered at 200 dpi into
// rows of 1728 pixels, judged by netpbm and ImageMagick; the print-to-fax
// job opened once and ended once; the fax schedule finished with the job's
// number, its status and its page count; failures of the fax service or of
// binding it ending the job and discarding the fax.
//
// FAX_DEMO_DIR=dir has the road page's test write the faxed page as
// FAXPRINT.PNG and its queued tasks as FAXPRINT-TASKS.TXT there.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel/launch_log.h"
#include "platform/testing/recorder.h"
#include "platform/testing/shell_output.h"
#include "printing/driver/gdibridge/tests/print_road_fixture.h"
#include "printing/testsupport/road_page.h"

namespace gdibridge_test {
namespace {

constexpr int kFaxDpi = 200;
constexpr int kFaxRow = 1728;

struct Rect {
  int left, top, right, bottom;  // right and bottom excluded
};

// A netpbm image read back as one grey byte a pixel (0 black).
struct Grey {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Grey ReadPgm(const std::string& command) {
  Grey g;
  std::string bytes = lumaro::test::ShellOutput(command + " | ppmtopgm");
  int max = 0, used = 0;
  if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &g.width, &g.height, &max, &used) != 3) return {};
  const std::size_t at = static_cast<std::size_t>(used) + 1;
  const std::size_t n = static_cast<std::size_t>(g.width) * g.height;
  if (bytes.size() < at + n) return {};
  g.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
  return g;
}

class FaxPrintRoadTest : public PrintRoadTest {
 protected:
  void SetUp() override {
    PrintRoadTest::SetUp();
    fax_ = AddFaxPrinter(root_, FAX_QXC_PATH);
    ASSERT_TRUE(fax_);
    // The suite's settings, through faxflow's test tool.
    ASSERT_EQ(lumaro::test::ShellOutput("'" + root_.ProgramDirectory() +
                                        "/fxsetup.exe' 'FaxImageDir=C:\\FAXIMG' 'FaxQueueDir=C:\\FAXQ' "
                                        "'ProdIniFile=C:\\Program Files\\Lumaro\\prodinfo.ini' && echo set"),
              "set\n");
    // The product INI beside the suite's modules: the main program's key,
    // and the image processor that turns the fax rows into page files.
    WriteRoot("C:\\Program Files\\Lumaro\\prodinfo.ini",
              "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n[Winexec]\nhomebase=C:\\LUM\\homebase.exe\n"
              "[Module File Names]\nModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n");
    lumaro::test::StageRecorder(root_, "C:\\LUM\\homebase.exe");
    // faxflow with its send-fax dialog answering from a script.
    ASSERT_TRUE(UseStandIn("fxabpflow.dll", "faxflow.dll"));
    Script({{"recipients", "2"}, {"recipient1", "|Ann|Lee||555-0101"}, {"recipient2", "|Bob|Ray||555-0102"}});
  }
  void TearDown() override {
    if (fax_) ClosePrinter(fax_);
    PrintRoadTest::TearDown();
  }
  void WriteRoot(const std::string& windows_path, const std::string& text) {
    std::filesystem::path host = root_.HostPath(windows_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host) << text;
  }
  // The send-fax dialog's answers (the stand-in's script format).
  void Script(const std::map<std::string, std::string>& values) {
    std::ofstream out(root_.path() + "/abp-script", std::ios::trunc);
    for (const auto& [k, v] : values) out << k << '=' << v << '\n';
  }
  bool UseStandIn(const std::string& staged, const std::string& library) {
    namespace fs = std::filesystem;
    fs::path dir = root_.ProgramDirectory();
    std::error_code ec;
    fs::path target = fs::read_symlink(dir / staged, ec);
    if (ec) return false;
    fs::remove(dir / library, ec);
    fs::create_symlink(target, dir / library, ec);
    return !ec;
  }
  static NTDEVMODE FaxPage(int width, int height) {
    NTDEVMODE d = SmallPage(width, height);
    SetDefaultDevModeH(&d, kFaxPrinter, FALSE, FALSE);
    BRENMARDEVMODE& p = d.dmPrivate;
    p.printableWidth = static_cast<std::uint16_t>(width);
    p.printableLength = static_cast<std::uint16_t>(height);
    p.printableWidthMm = static_cast<std::uint16_t>(width * 254 / (kFaxDpi * 10));
    p.printableLengthMm = static_cast<std::uint16_t>(height * 254 / (kFaxDpi * 10));
    p.leftMargin = p.topMargin = 0;
    p.paperWidth = static_cast<std::uint16_t>(width);
    p.paperLength = static_cast<std::uint16_t>(height);
    d.dmPrivate.xResolution = d.dmPrivate.yResolution = kFaxDpi;
    return d;
  }
  static HDC FaxDC(const NTDEVMODE& devmode) {
    return CreateDCW(u"WINSPOOL", kFaxPrinter, nullptr, &devmode.dmPublic);
  }
  // Prints `pages` pages on the fax printer; EndDoc's answer.
  int PrintFax(const NTDEVMODE& devmode, int pages, const std::function<void(HDC, int)>& draw) {
    HDC dc = CreateDCW(u"WINSPOOL", kFaxPrinter, nullptr, &devmode.dmPublic);
    EXPECT_TRUE(dc);
    if (!dc) return -1;
    width_ = GetDeviceCaps(dc, HORZRES);
    height_ = GetDeviceCaps(dc, VERTRES);
    EXPECT_GT(Start(dc), 0);
    for (int page = 1; page <= pages; ++page) {
      EXPECT_GT(StartPage(dc), 0);
      draw(dc, page);
      EXPECT_GT(EndPage(dc), 0);
    }
    int ended = EndDoc(dc);
    DeleteDC(dc);
    return ended;
  }
  std::string JobHost() const { return root_.HostPath("C:\\FAXIMG\\S0000001"); }
  std::vector<std::string> TaskFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(root_.HostPath("C:\\FAXQ"), ec))
      if (e.path().extension() == ".TSK") out.push_back(e.path().string());
    return out;
  }
  std::vector<lumaro::LaunchRecord> PrtFaxCalls(const std::string& call = "") const {
    std::vector<lumaro::LaunchRecord> out;
    for (auto& r : lumaro::ReadLaunchRecords(root_.path() + "/fakeprtfax-log"))
      if (call.empty() || r.call == call) out.push_back(r);
    return out;
  }

  HANDLE fax_ = nullptr;
};

void FillRects(HDC dc, const std::vector<Rect>& rects) {
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (const Rect& r : rects) {
    RECT area{r.left, r.top, r.right, r.bottom};
    FillRect(dc, &area, black);
  }
}

// ImageMagick draws the same rectangles on a white page of the fax row's
// width; the page files must match it away from the rectangles' edges.
Grey MagickPage(int width, int height, const std::vector<Rect>& rects, const std::string& dir) {
  std::string draw;
  for (const Rect& r : rects)
    draw += " -draw 'rectangle " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
            std::to_string(r.right - 1) + "," + std::to_string(r.bottom - 1) + "'";
  std::string file = dir + "/magick.ppm";
  std::string command = "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                        " xc:white -fill black" + draw + " -depth 8 '" + file + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadPgm("cat '" + file + "'");
}

bool NearAnEdge(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& r : rects) {
    const bool inX = x >= r.left - 1 && x <= r.right, inY = y >= r.top - 1 && y <= r.bottom;
    const bool onX = (x >= r.left - 1 && x <= r.left) || (x >= r.right - 1 && x <= r.right);
    const bool onY = (y >= r.top - 1 && y <= r.top) || (y >= r.bottom - 1 && y <= r.bottom);
    if ((onX && inY) || (onY && inX)) return true;
  }
  return false;
}

int Mismatches(const Grey& ours, const Grey& theirs, const std::vector<Rect>& rects) {
  int bad = 0;
  for (int y = 0; y < std::min(ours.height, theirs.height); ++y)
    for (int x = 0; x < kFaxRow; ++x)
      if (!NearAnEdge(rects, x, y) && (ours.At(x, y) < 128) != (theirs.At(x, y) < 128)) ++bad;
  return bad;
}

TEST_F(FaxPrintRoadTest, TwoPagesBecomeFaxPagesAndTasks) {
  const std::vector<Rect> first{{100, 100, 700, 300}, {1000, 900, 1600, 1100}};
  const std::vector<Rect> second{{0, 0, 1700, 40}, {200, 1500, 260, 2100}};
  ASSERT_GT(PrintFax(FaxPage(1700, 2200), 2, [&](HDC dc, int page) { FillRects(dc, page == 1 ? first : second); }),
            0);
  EXPECT_EQ(width_, 1700);
  const char* files[] = {"/CL2PG001.pcx", "/CL2PG002.pcx"};
  for (int page = 0; page < 2; ++page) {
    Grey ours = ReadPgm("pcxtoppm '" + JobHost() + files[page] + "'");
    ASSERT_EQ(ours.width, kFaxRow) << files[page];
    ASSERT_GE(ours.height, 2200) << files[page];
    const auto& rects = page == 0 ? first : second;
    Grey theirs = MagickPage(kFaxRow, ours.height, rects, root_.path());
    EXPECT_EQ(Mismatches(ours, theirs, rects), 0) << files[page];
  }
  EXPECT_EQ(TaskFiles().size(), 2u) << "one task per recipient";
  EXPECT_FALSE(std::filesystem::exists(JobHost() + ".LMS")) << "scheduled: the dialog's state is gone";
  bool started = false;
  for (auto& r : lumaro::LaunchLog()) started |= r.command_line.find("homebase.exe") != std::string::npos;
  EXPECT_TRUE(started) << "the main program started by key";
}

// Each job loads the device library for its document and frees it at the
// end; the next job of the process loads it again.
TEST_F(FaxPrintRoadTest, TwoJobsInARowAreTwoFaxes) {
  for (int job = 1; job <= 2; ++job)
    ASSERT_GT(PrintFax(FaxPage(1700, 2200), 1, [](HDC dc, int) { FillRects(dc, {{10, 10, 300, 300}}); }), 0)
        << "job " << job;
  EXPECT_EQ(TaskFiles().size(), 4u) << "two tasks a job";
}

// The print road's page (rectangles, a colour image, a dashed path, text),
// twice its 300 dpi size, faxed on a letter page.
TEST_F(FaxPrintRoadTest, TheRoadPageIsFaxed) {
  namespace road = testsupport::road;
  ASSERT_GT(PrintFax(FaxPage(1700, 2200), 1, [](HDC dc, int) { road::DrawPage(dc, 2, false); }), 0);
  const std::string file = JobHost() + "/CL2PG001.pcx";
  Grey page = ReadPgm("pcxtoppm '" + file + "'");
  ASSERT_EQ(page.width, kFaxRow);
  const road::Box black = road::Scaled(road::kFreeBlack, 2);
  int white_in_black = 0, black_outside = 0;
  for (int y = black.top + 2; y < black.bottom - 2; ++y)
    for (int x = black.left + 2; x < black.right - 2; ++x) white_in_black += page.At(x, y) >= 128;
  for (int y = 2 * road::kPageHeight + 4; y < page.height; ++y)
    for (int x = 0; x < kFaxRow; ++x) black_outside += page.At(x, y) < 128;
  EXPECT_EQ(white_in_black, 0) << "the free black rectangle";
  EXPECT_EQ(black_outside, 0) << "nothing below the drawing";
  ASSERT_EQ(TaskFiles().size(), 2u);
  const char* demo = std::getenv("FAX_DEMO_DIR");
  if (demo == nullptr) return;
  std::string out = demo;
  EXPECT_EQ(std::system(("pcxtoppm '" + file + "' | pnmtopng > '" + out + "/FAXPRINT.PNG'").c_str()), 0);
  // The tasks as a Python struct reader lists their control files.
  std::string listing = root_.path() + "/tasks.py";
  std::ofstream(listing) << "import glob, struct, sys\n"
                            "for f in sorted(glob.glob(sys.argv[1] + '/*.TSK')):\n"
                            "    b = open(f, 'rb').read()\n"
                            "    text = lambda at, n: b[at:at + n].split(b'\\0')[0].decode('latin-1')\n"
                            "    count, at = struct.unpack_from('<HH', b, 8)\n"
                            "    print(f.split('/')[-1], 'to', text(12, 47), repr(text(239, 32)), 'type', b[1],\n"
                            "          'colour', b[217], 'pages', struct.unpack_from('<I', b, 127)[0])\n"
                            "    for i in range(count):\n"
                            "        r = b[at + 128 * i:at + 128 * (i + 1)]\n"
                            "        print('   file type', r[0], 'pages', struct.unpack_from('<H', r, 13)[0],\n"
                            "              r[15:95].split(b'\\0')[0].decode())\n";
  EXPECT_EQ(std::system(("python3 '" + listing + "' '" + root_.HostPath("C:\\FAXQ") + "' > '" + out +
                         "/FAXPRINT-TASKS.TXT'")
                            .c_str()),
            0);
}

// Rows are 1728 pixels whatever the page's width: white beyond a narrow
// page, cut at 1728 on a wide one.
TEST_F(FaxPrintRoadTest, RowsArePaddedOrCutToTheFaxWidth) {
  struct Case {
    const char* what;
    short paper;
    int width;  // at 200 dpi
    std::vector<Rect> rects;
  };
  const Case cases[] = {
      {"A5, narrower", 11, 1166, {{1066, 100, 1166, 400}, {0, 500, 1166, 520}}},
      {"A3, wider", 8, 2338, {{1600, 100, 2000, 400}, {0, 500, 2338, 520}}},
  };
  int job = 0;
  for (const auto& c : cases) {
    ++job;
    NTDEVMODE page = FaxPage(c.width, 800);
    page.dmPublic.dmPaperSize = c.paper;
    ASSERT_GT(PrintFax(page, 1, [&](HDC dc, int) { FillRects(dc, c.rects); }), 0) << c.what;
    EXPECT_EQ(width_, c.width) << c.what;
    char dir[32];
    std::snprintf(dir, sizeof dir, "C:\\FAXIMG\\S%07d", job);
    Grey ours = ReadPgm("pcxtoppm '" + root_.HostPath(std::string(dir) + "\\CL2PG001.pcx") + "'");
    ASSERT_EQ(ours.width, kFaxRow) << c.what;
    Grey theirs = MagickPage(kFaxRow, ours.height, c.rects, root_.path());
    EXPECT_EQ(Mismatches(ours, theirs, c.rects), 0) << c.what;
    int inked_past_page = 0;
    for (int y = 0; y < ours.height; ++y)
      for (int x = std::min(c.width, kFaxRow); x < kFaxRow; ++x) inked_past_page += ours.At(x, y) < 128;
    EXPECT_EQ(inked_past_page, 0) << c.what << ": white beyond the page";
  }
}

// The user deletes the fax job in the spooler after its first page.
TEST_F(FaxPrintRoadTest, AnAbortedJobDiscardsTheFax) {
  HDC dc = FaxDC(FaxPage(1700, 600));
  ASSERT_TRUE(dc);
  const int id = Start(dc);
  ASSERT_GT(id, 0);
  ASSERT_GT(StartPage(dc), 0);
  FillRects(dc, {{10, 10, 100, 100}});
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_TRUE(std::filesystem::exists(JobHost() + "/CL2PG001.pcx")) << "the page went out";
  ASSERT_TRUE(SetJobW(fax_, static_cast<DWORD>(id), 0, nullptr, JOB_CONTROL_DELETE));
  EXPECT_LE(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_FALSE(std::filesystem::exists(JobHost())) << "the job's pages go";
  EXPECT_FALSE(std::filesystem::exists(JobHost() + ".LMS"));
  EXPECT_TRUE(TaskFiles().empty());
}

TEST_F(FaxPrintRoadTest, ACancelledSendFaxDialogAbandonsTheJob) {
  Script({{"display", "-3"}});
  HDC dc = FaxDC(FaxPage(1700, 600));
  ASSERT_TRUE(dc);
  EXPECT_GT(Start(dc), 0) << "the start itself is taken";
  EXPECT_LE(StartPage(dc), 0) << "no page is";
  EndDoc(dc);
  DeleteDC(dc);
  EXPECT_FALSE(std::filesystem::exists(JobHost()));
  EXPECT_TRUE(TaskFiles().empty());
}

// With the device library's print-to-fax entries stood in for: the calls of
// a job, and what a failing or missing entry does to it.
class FaxServiceTest : public FaxPrintRoadTest {
 protected:
  std::string Flag() const { return root_.path() + "/fakeprtfax-fail"; }
};

TEST_F(FaxServiceTest, OneJobCarriesEveryPage) {
  ASSERT_TRUE(UseStandIn("gbfakeprtfax.dll", "devgate.dll"));
  ASSERT_GT(PrintFax(FaxPage(1700, 600), 2, [&](HDC dc, int) { FillRects(dc, {{10, 10, 100, 100}}); }), 0);
  auto calls = PrtFaxCalls();
  std::vector<std::string> names;
  for (auto& c : calls) names.push_back(c.call);
  EXPECT_EQ(names, (std::vector<std::string>{"vdiPrtFaxInit", "vdiPrtFaxStartPage", "vdiPrtFaxEndPage",
                                              "vdiPrtFaxStartPage", "vdiPrtFaxEndPage", "vdiPrtFaxTerm"}));
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"C:\\FAXIMG\\S0000001"}) << "the schedule's directory";
  for (int at : {1, 3}) {
    ASSERT_EQ(calls[at].arguments.size(), 4u);
    EXPECT_EQ(calls[at].arguments[1], "0") << "the schedule's fax kind";
    EXPECT_EQ(calls[at].arguments[2], "200");
    EXPECT_EQ(calls[at].arguments[3], "1728");
  }
  EXPECT_EQ(calls[2].arguments, std::vector<std::string>{"2200"}) << "a row for each line of the letter page";
  // Finished as printed, the schedule rebuilds the dialog from its state;
  // (without page files the job has nothing to queue).
  std::ifstream in(root_.path() + "/abp-calls");
  int created = 0;
  for (std::string line; std::getline(in, line);) created += line.rfind("abpSendFaxCreateDialog", 0) == 0;
  EXPECT_EQ(created, 2) << "the start's dialog, and the finish's of job 1";
}

// A page the fax service could not write was reported as printed and the
// fax queued without it; now the job fails and the fax is discarded.
TEST_F(FaxServiceTest, AFailingFaxServiceFailsTheJobAndDiscardsTheFax) {
  ASSERT_TRUE(UseStandIn("gbfakeprtfax.dll", "devgate.dll"));
  std::ofstream(Flag()) << "fail";
  HDC dc = FaxDC(FaxPage(1700, 600));
  ASSERT_TRUE(dc);
  ASSERT_GT(Start(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  FillRects(dc, {{10, 10, 100, 100}});
  EndPage(dc);
  EXPECT_LE(EndDoc(dc), 0) << "the application learns of it";
  DeleteDC(dc);
  EXPECT_FALSE(PrtFaxCalls("vdiPrtFaxProcess").empty());
  EXPECT_EQ(PrtFaxCalls("vdiPrtFaxTerm").size(), 1u) << "the job is still ended once";
  EXPECT_FALSE(std::filesystem::exists(JobHost()));
  EXPECT_FALSE(std::filesystem::exists(JobHost() + ".LMS"));
  EXPECT_TRUE(TaskFiles().empty());
}

TEST_F(FaxServiceTest, AMissingEntryFailsTheFirstPage) {
  ASSERT_TRUE(UseStandIn("gbfakeprtfaxnt.dll", "devgate.dll"));
  HDC dc = FaxDC(FaxPage(1700, 600));
  ASSERT_TRUE(dc);
  ASSERT_GT(Start(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  FillRects(dc, {{10, 10, 100, 100}});
  EXPECT_LE(EndPage(dc), 0) << "the first page fails";
  EndDoc(dc);
  DeleteDC(dc);
  EXPECT_TRUE(PrtFaxCalls().empty()) << "nothing is called of a library half bound";
  EXPECT_FALSE(std::filesystem::exists(JobHost()));
  EXPECT_TRUE(TaskFiles().empty());
}

}  // namespace
}  // namespace gdibridge_test

