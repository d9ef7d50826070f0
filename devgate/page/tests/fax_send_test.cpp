// The road of a fax send against the simulated device: PCX and JPEG pages
// of a page directory go out as the dial block, the job block and MH pages,
// which libtiff's fax2tiff decodes back to the source below the header band.
#include <cstring>

#include "devgate/tests/fax_fixture.h"
#include "platform/device/sim_control.h"

namespace devgate::test {
namespace {

using lumaro::device::SimTranscriptLines;

// Sends page directories to the simulated device and checks what the device kept against the
// source bitmap. Pages are put in C:\fax\out first, then a session is made, Run drives it to its
// result code, and the transcript lines, the stored files and the send result are read back.
// SentPage turns the stored MH into a bitmap again, so the comparison is made on pixels and not on
// coded bytes. The comparisons start below the header band, because the header line is drawn over
// the source there.
constexpr int kWidth = 1728, kRows = 400;
// The header band: 9 points times 1.5 at 200 dots per inch.
constexpr int kBandRows = 38;

class FaxSendTest : public FaxDeviceTest {
 protected:
  // The bitmap goes through a PBM scratch file that the next call overwrites, so several pages can
  // be put one after the other. The ASSERT leaves this helper alone when ppmtopcx fails; the
  // calling test carries on.
  void PutPcxPage(const std::string& name, const Bitmap& page) {
    std::string pbm = Host("C:\\fax\\page.pbm");
    WritePbm(pbm, page);
    ASSERT_EQ(std::system(("ppmtopcx " + pbm + " > " + Host("C:\\fax\\out\\" + name) + " 2>/dev/null").c_str()), 0);
  }
  // The page the device kept, decoded by libtiff from its raw MH.
  Bitmap SentPage(int number, int rows_per_inch) {
    std::string tif = Host("C:\\fax\\sent.tif");
    // -M reads the raw bytes most significant bit first and -1 takes them as one-dimensional
    // coding, so bytes sent bit-reversed would not decode to the source. Raw MH carries no page
    // width, so -X has to supply it.
    std::string command = "fax2tiff -M -1 -X " + std::to_string(kWidth) + " -R " + std::to_string(rows_per_inch) +
                          " -o " + tif + " " + SentFile(number, ".mh") + " 2>/dev/null && tifftopnm " +
                          tif + " 2>/dev/null";
    return ReadPbm(Shell(command));
  }
};

// Sends one fine page of 400 rows. The row count must survive unchanged, and rows 38 to 399 must
// match the source pixel for pixel.
TEST_F(FaxSendTest, TheDialAndJobBlocksGoAloneThenMhThatLibtiffDecodesToTheSource) {
  Bitmap source = TestPage(kWidth, kRows);
  PutPcxPage("CL2PG001.pcx", source);
  HWND session = Send("555 0123", 1);
  EXPECT_EQ(Run(session), 0);
  std::vector<std::string> blocks = SimTranscriptLines("fax block ");
  // An ASSERT, because the lines below index the first two blocks and the last one.
  ASSERT_GE(blocks.size(), 4u);
  EXPECT_NE(blocks[0].find("fax block 1 length=65 header=14 kind=3 flags=28"), std::string::npos) << blocks[0];
  EXPECT_NE(blocks[1].find("fax block 2 length=82 header=82 kind=1 flags=4"), std::string::npos) << blocks[1];
  EXPECT_TRUE(std::stoi(blocks.back().substr(blocks.back().find("flags=") + 6)) & 0x08) << "the end of the job, last";
  std::vector<std::string> job = SimTranscriptLines("fax job ");
  ASSERT_EQ(job.size(), 1u);
  // The option bytes and one page.
  EXPECT_NE(job[0].find("020011010022000000000000"), std::string::npos) << job[0];
  EXPECT_EQ(Shell("cat " + DeviceFile("dial.txt")), "555 0123\nmode 17\n") << "the number and the send mode (object 81)";
  EXPECT_EQ(SentInfo(1), "2 1728 1 400 200 200");
  Bitmap sent = SentPage(1, 196);
  ASSERT_EQ(sent.width, kWidth);
  ASSERT_EQ(sent.height, kRows);
  int differ = 0, ink = 0;
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Rows 0 to 37 are only counted for ink, since the header line replaces source pixels there;
      // from row 38 on each differing pixel counts.
      if (y < kBandRows) ink += sent.at(x, y);
      else differ += sent.at(x, y) != source.at(x, y);
    }
  EXPECT_EQ(differ, 0) << "pixels that differ below the header band";
  EXPECT_GT(ink, 200) << "the header line is drawn over the top rows";
  EXPECT_GT(sink_.Count(UDN_THUMBNAIL), 0) << "the page's thumbnail grew";
  EXPECT_EQ(Script("get 1.1.6.3.3.4.1"), "1") << "the send result: completed";
  vdiUpDnDestroy(session);
}

// Resolution 0 halves the 400 rows to 200 on both pages. Sent row 20 must equal source rows 40 and
// 41 joined by OR, so a line one pixel high is not lost. The comparison starts at 38 / 2 + 1 = 20,
// one row clear of the halved band.
TEST_F(FaxSendTest, AStandardResolutionSendHalvesThePageAndSays200By100) {
  Bitmap source = TestPage(kWidth, kRows);
  PutPcxPage("CL2PG001.pcx", source);
  PutPcxPage("CL2PG002.pcx", source);
  HWND session = Send("5550123", 0);
  EXPECT_EQ(Run(session), 0);
  for (int page : {1, 2}) {
    EXPECT_EQ(SentInfo(page), "2 1728 1 200 200 100") << page;
    Bitmap sent = SentPage(page, 98);
    ASSERT_EQ(sent.height, kRows / 2) << page;
    int differ = 0;
    // A black pixel anywhere in a pair of rows stays black.
    for (int y = kBandRows / 2 + 1; y < kRows / 2; ++y)
      for (int x = 0; x < kWidth; ++x) differ += sent.at(x, y) != (source.at(x, 2 * y) | source.at(x, 2 * y + 1));
    EXPECT_EQ(differ, 0) << page;
  }
  vdiUpDnDestroy(session);
}

TEST_F(FaxSendTest, ABiLevelPageIsNeverSentBitReversed) {
  // The setting asks for reversed bytes; a bi-level page turns it off.
  WriteIni("[Debug]\nRevClrFaxBytes=1\n");
  Bitmap source = TestPage(kWidth, 200);
  PutPcxPage("CL2PG001.pcx", source);
  HWND session = Send("5550123", 1);
  EXPECT_EQ(Run(session), 0);
  Bitmap sent = SentPage(1, 196);
  ASSERT_EQ(sent.height, 200);
  int differ = 0;
  for (int y = kBandRows; y < 200; ++y)
    for (int x = 0; x < kWidth; ++x) differ += sent.at(x, y) != source.at(x, y);
  EXPECT_EQ(differ, 0);
  vdiUpDnDestroy(session);
}

TEST_F(FaxSendTest, AGreyJpegPageGoesAsMh) {
  std::string pgm = Host("C:\\fax\\page.pgm");
  {
    // The stream lives in its own block so that it is flushed and closed before cjpeg opens the
    // file.
    std::ofstream out(pgm, std::ios::binary);
    out << "P5\n" << kWidth << " 200\n255\n";
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < kWidth; ++x) out.put(static_cast<char>(x >= 400 && x < 1000 && y >= 100 ? 20 : 235));
  }
  ASSERT_EQ(std::system(("cjpeg -quality 95 " + pgm + " > " + Host("C:\\fax\\out\\CL2PG001.jpg")).c_str()), 0);
  HWND session = Send("5550123", 1, 1);
  EXPECT_EQ(Run(session), 0);
  EXPECT_EQ(SentInfo(1), "2 1728 1 200 200 200");
  Bitmap sent = SentPage(1, 196);
  ASSERT_EQ(sent.height, 200);
  // Both probes lie at row 150, below the header band and 50 rows into the dark area. Column 700
  // is inside the dark columns 400 to 999 and column 1200 is outside, each at least 200 columns
  // from an edge, so JPEG blur cannot change the answer.
  EXPECT_EQ(sent.at(700, 150), 1);
  EXPECT_EQ(sent.at(1200, 150), 0);
  vdiUpDnDestroy(session);
}

TEST_F(FaxSendTest, ATrayOnlySendTakesNoPagesFromThePc) {
  // A page is waiting in the directory on purpose: that none is sent then follows from the tray
  // option and not from an empty directory.
  PutPcxPage("CL2PG001.pcx", TestPage(kWidth, 100));
  HWND session{};
  ASSERT_EQ(vdiUpDnCreate(client_, 1, sink_.hwnd(), kNotifyMessage, kNotifications, &session), 0);
  UpDnDownloadParms d{};
  std::snprintf(d.path, sizeof d.path, "%s", "C:\\fax\\out");
  std::snprintf(d.dial, sizeof d.dial, "%s", "5550123");
  d.faxOption = 5;  // the device's document tray only
  d.resolution = 1;
  ASSERT_EQ(vdiUpDnCfgDownload(session, &d), 0);
  EXPECT_EQ(Run(session), 0);
  EXPECT_EQ(Shell("cat " + DeviceFile("dial.txt")), "5550123\nmode 5\n");
  EXPECT_TRUE(SimTranscriptLines("fax page ").empty()) << "no page came from the PC";
  EXPECT_EQ(Script("get 1.1.6.3.3.4.1"), "1") << "completed from the tray";
  vdiUpDnDestroy(session);
}

TEST_F(FaxSendTest, RefusedSendsEndWithTheirCodes) {
  struct Case {
    const char* what;
    std::string dial;
    const char* script;
    bool page;
    LPARAM result;
    std::size_t blocks;
    const char* send_result;  // the device's send result, when it dialled
  } cases[] = {
      {"an empty directory sends nothing", "5550123", "fax send normal", false, -1927, 0, nullptr},
      {"51 digits and no end: the whole field is read, never past it", std::string(51, '5'), "fax send normal", true,
       -1925, 0, nullptr},
      {"the line is busy", "5550123", "fax send busy", true, -1888, 1, "4"},
      {"no answer", "5550123", "fax send noanswer", true, -1889, 1, "5"},
  };
  for (const Case& c : cases) {
    // Each case starts with an emptied directory, so its page flag alone decides whether there is
    // something to send.
    std::filesystem::remove_all(Host("C:\\fax\\out"));
    std::filesystem::create_directories(Host("C:\\fax\\out"));
    if (c.page) PutPcxPage("CL2PG001.pcx", TestPage(kWidth, 100));
    Script(c.script);
    Script("clear");
    // The blocks are counted as a difference from here, so lines left by earlier cases do not
    // matter. The busy and unanswered calls add one block, the refused ones none.
    std::size_t before = SimTranscriptLines("fax block ").size();
    sink_.Clear();
    HWND session = Send(c.dial, 1);
    EXPECT_EQ(Run(session), c.result) << c.what;
    EXPECT_EQ(SimTranscriptLines("fax block ").size() - before, c.blocks) << c.what;
    if (c.send_result) {
      EXPECT_EQ(Script("get 1.1.6.3.3.4.1"), c.send_result) << c.what;
    }
    vdiUpDnDestroy(session);
  }
}

}  // namespace
}  // namespace devgate::test
