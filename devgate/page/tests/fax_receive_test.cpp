// The road of a received fax against the simulated device: MH from
// pbmtog3, MR and MMR from libtiff and JPEG (T.42 CIELAB) from ImageMagick
// come up as class-4 page files that pcxtoppm and djpeg read; a device that sends damaged
// records fails the transfer and the main program's window hears of it.
#include <cstring>

#include "devgate/tests/fax_fixture.h"
#include "devgate/tests/t42_judge.h"
#include "devgate/tests/start_window_standin.h"
#include "platform/base/byte_order.h"
#include "platform/device/sim_control.h"
#include "platform/kernel/clock.h"
#include "platform/testing/child_process.h"

namespace devgate::test {
namespace {

// Receives faxes whose pages were coded by outside tools and compares the resulting page files
// with the source pictures. A test queues coded pages in the simulated device by script, starts a
// session with Receive, lets Run carry it to its result, then reads the files in the receiving
// directory through outside decoders. Bi-level pages must match pixel for pixel, colour JPEG pages
// within a small mean difference. The device's pages and the receiving directory outlive a
// session, so loops over several cases clear what would blur the next result.
constexpr int kWidth = 1728, kRows = 300;

// The pixels of a binary PPM after its header; black is 0.
std::vector<std::uint8_t> PpmPixels(const std::string& ppm, int* w, int* h) {
  int max = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", w, h, &max, &used) != 3) return {};
  // One whitespace byte follows the maximum value; the pixels start right after it.
  return std::vector<std::uint8_t>(ppm.begin() + used + 1, ppm.end());
}

class FaxReceiveTest : public FaxDeviceTest {
 protected:
  // The page coded by an outside coder: MH by pbmtog3; MR and MMR by
  // libtiff through netpbm's pnmtotiff, whose one strip is taken out.
  std::string CodedPage(const Bitmap& page, int coding, const std::string& name) {
    std::string pbm = Host("C:\\fax\\" + name + ".pbm"), mh = Host("C:\\fax\\" + name + ".mh");
    WritePbm(pbm, page);
    EXPECT_EQ(std::system(("pbmtog3 " + pbm + " > " + mh + " 2>/dev/null").c_str()), 0);
    // The MH file is made for every coding, but only coding 2 returns it.
    if (coding == 2) return mh;
    std::string tif = Host("C:\\fax\\" + name + ".tif"), raw = Host("C:\\fax\\" + name + ".raw");
    // Coding 3 is two-dimensional Group 3 (MR); the other case is Group 4 (MMR).
    std::string coder = coding == 3 ? "-g3 -2d" : "-g4";
    // 100000 rows per strip is far more than a page has, so the coded data lies in a single strip
    // that can be cut out in one piece.
    EXPECT_EQ(std::system(("pnmtotiff " + coder + " -msb2lsb -rowsperstrip 100000 " + pbm + " > " + tif +
                           " 2>/dev/null").c_str()),
              0);
    // tiffinfo lists each strip as its number, then offset and length in brackets; strip 0 is the
    // one wanted.
    std::string strips = Shell("tiffinfo -s " + tif + " 2>/dev/null");
    unsigned long offset = 0, length = 0;
    std::size_t at = strips.find("0: [");
    EXPECT_NE(at, std::string::npos) << strips;
    std::sscanf(strips.c_str() + at, "0: [ %lu, %lu]", &offset, &length);
    std::ifstream in(tif, std::ios::binary);
    std::string bytes(length, '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    std::ofstream(raw, std::ios::binary) << bytes;
    return raw;
  }
  // A received page as pcxtoppm reads it, 1 for black.
  Bitmap ReceivedPcx(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "C:\\fax\\in\\CL4PG%03d.pcx", number);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb = PpmPixels(Shell("pcxtoppm " + Host(name) + " 2>/dev/null"), &w, &h);
    Bitmap b{w, h, {}};
    // The picture is black and white, so the first of the three channels is enough to decide a
    // pixel.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) b.pixels.push_back(rgb[i] < 128);
    return b;
  }
  // Queues one bi-level page in the device; the horizontal resolution is fixed at 200, while yres
  // decides whether the receiver has to stretch the rows.
  void AddPage(int coding, const std::string& file, int yres, int rows = kRows) {
    Script("fax receive " + std::to_string(coding) + " 1 " + std::to_string(kWidth) + " " + std::to_string(rows) +
           " 200 " + std::to_string(yres) + " " + file);
  }
};

TEST_F(FaxReceiveTest, MhMrAndMmrPagesBecomePcxFilesOfSquarePixels) {
  struct Case {
    const char* what;
    int coding;
    int yres;
    WORD type;
  } cases[] = {
      {"MH at 200 by 100, stretched twice down the page", 2, 100, 0},
      {"MR at 200 by 200", 3, 200, 0},
      {"MMR at 200 by 200, fetched from the device's memory", 4, 200, 14},
  };
  Bitmap source = TestPage(kWidth, kRows);
  for (const Case& c : cases) {
    // Without this a page file left by the previous case could pass for the new one.
    std::filesystem::remove_all(Host("C:\\fax\\in"));
    Script("fax clear");
    AddPage(c.coding, CodedPage(source, c.coding, "page"), c.yres);
    sink_.Clear();
    HWND session = Receive(c.type);
    EXPECT_EQ(Run(session), 0) << c.what;
    Bitmap got = ReceivedPcx(1);
    // At 100 lines per inch the factor is 2: 300 rows become 600, and rows 0 and 1 of the result
    // both show source row 0. At 200 it is 1.
    int stretch = 200 / c.yres;
    ASSERT_EQ(got.width, kWidth) << c.what;
    ASSERT_EQ(got.height, kRows * stretch) << c.what;
    int differ = 0;
    for (int y = 0; y < got.height; ++y)
      for (int x = 0; x < kWidth; ++x) differ += got.at(x, y) != source.at(x, y / stretch);
    EXPECT_EQ(differ, 0) << c.what;
    EXPECT_FALSE(RootFileExists("C:\\fax\\in\\CL4PG002.pcx")) << c.what;
    EXPECT_GT(sink_.Count(UDN_THUMBNAIL), 0) << c.what << ": the page's thumbnail grew";
    vdiUpDnDestroy(session);
  }
}

TEST_F(FaxReceiveTest, AColourJpegPageIsKeptAsJpegAndBitReversalIsUndone) {
  constexpr int kW = 800, kH = 240;
  // The fax carries T.42 samples of an sRGB page, stored as they are.
  Picture page{kW, kH, 3, {}};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      page.samples.insert(page.samples.end(), {static_cast<std::uint8_t>(x * 255 / kW), static_cast<std::uint8_t>(y), 160});
  std::string ppm = Host("C:\\fax\\colour.ppm"), jpg = Host("C:\\fax\\colour.jpg");
  ASSERT_TRUE(WriteT42Jpeg(page, ppm, jpg, 95));
  const std::vector<std::uint8_t>& source = page.samples;
  for (bool reversed : {false, true}) {
    std::filesystem::remove_all(Host("C:\\fax\\in"));
    Script("fax clear");
    if (reversed) Script("fax reversed");
    // The device and the INI have to agree on the byte form. The INI is written for the plain case
    // as well, so the setting always matches the current round.
    WriteIni(reversed ? "[Debug]\nRevClrFaxBytes=1\n" : "");
    Script("fax receive 7 24 " + std::to_string(kW) + " " + std::to_string(kH) + " 200 200 " + jpg);
    sink_.Clear();
    HWND session = Receive();
    EXPECT_EQ(Run(session), 0) << reversed;
    int gw = 0, gh = 0;
    std::vector<std::uint8_t> got =
        PpmPixels(Shell("djpeg -ppm " + Host("C:\\fax\\in\\CL4PG001.jpg") + " 2>/dev/null"), &gw, &gh);
    ASSERT_EQ(gw, kW) << reversed;
    ASSERT_EQ(gh, kH) << reversed;
    ASSERT_EQ(got.size(), source.size());
    long total = 0;
    // Compared with the sRGB page and not with the T.42 samples, so the total also covers the way
    // back from CIELAB.
    for (std::size_t i = 0; i < got.size(); ++i) total += std::abs(got[i] - source[i]);
    EXPECT_LT(total / static_cast<long>(got.size()), 3) << "coded again, within a JPEG's step; reversed " << reversed;
    vdiUpDnDestroy(session);
  }
}

TEST_F(FaxReceiveTest, APageEndAndTheNextStartInOnePacketKeepBothPages) {
  Bitmap source = TestPage(kWidth, kRows);
  std::string mh = CodedPage(source, 2, "page");
  AddPage(2, mh, 200);
  AddPage(2, mh, 200);
  Script("fax joined");
  HWND session = Receive();
  EXPECT_EQ(Run(session), 0);
  // Bytes dropped behind the first page's end would damage or lose page 2, so both files are
  // compared with the full source.
  for (int page : {1, 2}) {
    Bitmap got = ReceivedPcx(page);
    ASSERT_EQ(got.height, kRows) << page;
    EXPECT_EQ(got.pixels, source.pixels) << page;
  }
  vdiUpDnDestroy(session);
}

// A reception's variable header is the fax header: the time the fax came
// in (seconds, at byte 6) and the sender's station ID (at byte 10), which the
// device once left out, sending a copy job's 10-byte header instead.
TEST_F(FaxReceiveTest, TheReceptionHeaderCarriesTheTimeAndTheSendersStationId) {
  struct Case {
    const char* what;
    WORD type;
    const char* station;
  } cases[] = {
      {"a sender without a station ID", 0, nullptr},
      {"a received fax", 0, "LUMARO-TEST-01"},
      {"a fax fetched from the device's memory", 14, "+44.20.7946.0000"},
  };
  // Queued once, outside the loop: all three receptions fetch this same page.
  AddPage(2, CodedPage(TestPage(kWidth, 100), 2, "page"), 200, 100);
  for (const Case& c : cases) {
    // The station ID is set but not reset between cases, so the case without one has to come
    // first.
    if (c.station) Script(std::string("set 1.1.6.3.3.9.1 ") + c.station);
    std::filesystem::remove_all(Host("C:\\fax\\in"));
    sink_.Clear();
    // The clock is read before and after the session, because the exact second of the reception
    // cannot be known; the header's time must lie between the two.
    std::time_t before = lumaro::crt::time(nullptr);
    HWND session = Receive(c.type);
    EXPECT_EQ(Run(session), 0) << c.what;
    std::time_t after = lumaro::crt::time(nullptr);
    EXPECT_EQ(sink_.Last(UDN_VAR_HEADER), 74) << c.what;
    BYTE header[74];
    // One byte less than the 74 announced is refused with -1918.
    EXPECT_EQ(vdiUpDnGetVarHeader(session, header, 73), -1918) << c.what << ": the whole header or nothing";
    ASSERT_EQ(vdiUpDnGetVarHeader(session, header, sizeof header), 0) << c.what;
    std::uint32_t received = lumaro::LoadLE32(header + 6);
    EXPECT_GE(received, before) << c.what;
    EXPECT_LE(received, after) << c.what;
    // Field by field: 2, 0, 0, u16 pages, 0, u32 time, the station ID, zeros.
    std::vector<BYTE> want(74, 0);
    want[0] = 2;
    want[3] = 1;
    // The time was checked against the clock above and is copied in, so the remaining bytes can be
    // compared in one go.
    lumaro::StoreLE32(want.data() + 6, received);
    // Copied without its terminator; the zeros already in the vector fill the rest.
    if (c.station) std::memcpy(want.data() + 10, c.station, std::strlen(c.station));
    EXPECT_EQ(std::vector<BYTE>(header, header + 74), want) << c.what;
    vdiUpDnDestroy(session);
  }
}

TEST_F(FaxReceiveTest, DamagedRecordsFailTheTransferAndTellTheMainProgram) {
  lumaro::test::ChildProcess standin(DEVGATE_START_WINDOW_STANDIN, {});
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [] { return FindWindow(kStartWindowClass, kStartWindowTitle) != nullptr; }, 10000));
  struct Case {
    const char* what;
    const char* script;
    LPARAM result;
  } cases[] = {
      {"a data record longer than the bytes received", "fax lying", -1813},
      {"a vertical resolution of 0", "fax novres", -1924},
  };
  std::string mh = CodedPage(TestPage(kWidth, 100), 2, "page");
  // Counts the messages already seen. The list grows over the cases, so the first reads entry 0
  // and waits for more than 0 entries.
  std::size_t told = 0;
  for (const Case& c : cases) {
    Script("fax clear");
    AddPage(2, mh, 200, 100);
    Script(c.script);
    sink_.Clear();
    HWND session = Receive();
    EXPECT_EQ(Run(session), c.result) << c.what;
    // The message crosses to another process and may arrive after Run returns, hence the wait of
    // up to 10 seconds.
    ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return StartWindowMessages().size() > told; }, 10000)) << c.what;
    StartWindowMessage m = StartWindowMessages()[told];
    EXPECT_EQ(m.msg, 3040u) << c.what;
    EXPECT_EQ(m.wparam, 0u) << c.what;
    EXPECT_EQ(m.lparam, c.result) << c.what;
    // Takes the current length instead of adding one, so further messages of this case are not
    // read as the next one's.
    told = StartWindowMessages().size();
    vdiUpDnDestroy(session);
  }
}

}  // namespace
}  // namespace devgate::test
