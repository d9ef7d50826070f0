// The road of a scan against the simulated device: a JPEG page made by
// cjpeg is scanned (type 13) into a bitmap file, which ImageMagick reads
// and compares with djpeg's decoding; the crop image goes to pagetrim.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devgate/tests/scan_fixture.h"
#include "devgate/tests/notify_sink.h"
#include "platform/device/mgmtio.h"
#include "platform/kernel/clock.h"
#include "platform/user/modal_loop.h"
#include "platform/testing/shell_output.h"

namespace devgate::test {
namespace {

constexpr UINT kNotifyMessage = WM_USER + 78;
constexpr WORD kNotifications = 0xFF00 | 0x0008 | 5;  // and a 150-pixel thumbnail
// A colour row is 2592 * 3 = 7776 bytes and a grey one 2592, both multiples of four, so bitmap
// rows of this width carry no padding and pixels can be found without a stride.
constexpr int kWidth = 2592, kRows = 240;
constexpr const char* kOutput = "C:\\scan\\page.bmp";

std::string Shell(const std::string& command) { return lumaro::test::ShellOutput(command); }

// While its session lives, the crop image's file keeps the length of its
// mapping (fifteen inches of rows) behind the bitmap its header measures;
// ImageMagick refuses a bitmap file whose length is not the header's, so it
// is given the measured bitmap alone, copied beside the file.
std::string MeasuredBitmap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length field fills bytes 2 to 5 of a bitmap header; a shorter file cannot hold it, and its
  // own path goes back so that the reader of the file reports the failure.
  if (bytes.size() < 6) return path;
  // The length is little-endian. Each char passes through uint8_t first, or a byte of 0x80 and up
  // would be sign-extended and spoil the bytes above it. The colour page's 54 + 1866240 = 1866294
  // bytes are 0x1C7A36, stored as 36 7A 1C 00.
  std::size_t size = static_cast<std::uint8_t>(bytes[2]) | static_cast<std::uint8_t>(bytes[3]) << 8 |
                     static_cast<std::uint8_t>(bytes[4]) << 16 | static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[5])) << 24;
  std::string cut = path + ".measured.bmp";
  // The smaller of the two lengths keeps the write inside the buffer when the header claims more
  // than was read. The temporary stream closes at the end of this statement, so the copy is
  // complete before its path is handed to another program.
  std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(std::min(size, bytes.size())));
  return cut;
}

// The pixels of a binary PPM, after its header.
std::vector<std::uint8_t> PpmPixels(const std::string& ppm, int* w = nullptr, int* h = nullptr) {
  int width = 0, height = 0, max = 0, used = 0;
  // %n is not counted in sscanf's result, so three means that both sizes and the maximum were
  // read. Output of a command that failed gives an empty vector, which callers must tell from a
  // real page.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &max, &used) != 3) return {};
  if (w) *w = width;
  if (h) *h = height;
  // Exactly one whitespace byte parts the maximum from the pixels, hence used + 1. Skipping all
  // whitespace instead would eat pixels whose value happens to be that of a blank or a newline.
  return std::vector<std::uint8_t>(ppm.begin() + used + 1, ppm.end());
}

// The usual order in a test is WriteIni, Script with a page for the device, StartScan, RunToEnd,
// then the file. The bitmap has to be read before vdiUpDnDestroy, which removes it.
class ScanTest : public ScanDeviceTest {
 protected:
  // A colour page: a white sheet with a tinted photo and grey bars on it.
  std::string MakeJpegPage() {
    std::string ppm = root_.HostPath("C:\\scan\\source.ppm"), jpg = root_.HostPath("C:\\scan\\source.jpg");
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << kWidth << " " << kRows << "\n255\n";
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Paper is neutral and the photo is not, so one page serves both the near-grey rule and
        // the plain conversion. At x = 1296, y = 100 the photo is 40 + 90 = 130, 60 + 50 = 110,
        // 200 - 75 = 125; at its right edge it stays within a byte, about 192 red and 73 blue.
        unsigned char px[3] = {250, 250, 250};
        if (x > 300 && x < 2200 && y > 30 && y < 210) {
          px[0] = static_cast<unsigned char>(40 + (x * 180) / kWidth);
          px[1] = static_cast<unsigned char>(60 + y / 2);
          px[2] = static_cast<unsigned char>(200 - (x * 150) / kWidth);
        }
        out.write(reinterpret_cast<char*>(px), 3);
      }
    // Closing flushes the stream; cjpeg, run next as another process, would otherwise read a page
    // that lacks its last rows.
    out.close();
    // With -sample 1x1 the chroma is stored at full resolution, so decoders cannot differ in how
    // they would enlarge it, and the pixel comparisons may be tight.
    EXPECT_EQ(std::system(("cjpeg -quality 92 -sample 1x1 " + ppm + " > " + jpg).c_str()), 0);
    return jpg;
  }
  // With tables, the ini maps every level to itself and turns the neutral correction off, so
  // pixels should pass unchanged. Without them the default gain and the greying of near-neutral
  // pixels are at work. The crop module's section is written either way.
  void WriteIni(bool tables) {
    std::string ini = kCropModuleSection;
    if (tables) {
      ini += "[Product Customizations]\nDisableNeutralCorrect=1\n[Color Tables]\n";
      for (int i = 0; i < 256; ++i) ini += std::to_string(i) + "=" + std::to_string(i) + ", " + std::to_string(i) + ", " + std::to_string(i) + "\n";
    }
    WriteProductIni(ini);
  }
  // The output path, the scan parameters and the peek function are all set before the trigger.
  // Failures are EXPECTs because gtest's ASSERT macros need a function returning void, so a
  // session comes back even after one. The caller destroys it.
  HWND StartScan(const UpDnScanParms& parms, UpDnPeekFunc peek = nullptr, DWORD_PTR peek_data = 0) {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, 13, sink_.hwnd(), kNotifyMessage, kNotifications, &session), 0);
    UpDnUploadParms upload{};
    std::snprintf(upload.path, sizeof upload.path, "%s", kOutput);
    upload.outputFormat = 14;
    EXPECT_EQ(vdiUpDnCfgUpload(session, &upload), 0);
    EXPECT_EQ(vdiUpDnSetScanParms(session, &parms), 0);
    if (peek) {
      EXPECT_EQ(vdiUpDnSetPeekFunc(session, reinterpret_cast<LPVOID>(peek), peek_data, 0), 0);
    }
    EXPECT_EQ(vdiUpDnTrigger(session), 0);
    return session;
  }
  // Pumps this thread's messages until the sink has an end of data, and returns that message's
  // LPARAM: 0 for a scan that went through, or the error that ended it. The sink's counts are not
  // reset here, so a second scan in one test must clear the sink first.
  LPARAM RunToEnd(int limit_ms = 20000) {
    bool ended = lumaro::user::PumpMessagesUntil([&] { return sink_.Count(UDN_END_OF_DATA) > 0; }, limit_ms);
    EXPECT_TRUE(ended) << "no end of data";
    // A predicate that stays false pumps for the whole 50 ms, so notifications that come after the
    // end, a second end of data included, are also counted.
    lumaro::user::PumpMessagesUntil([] { return false; }, 50);
    return sink_.Last(UDN_END_OF_DATA);
  }
  static constexpr UpDnScanParms kColourPhoto = {26, 24, 300, 300, 300, 50, 80, 2, 0, 0};
  NotifySink sink_{kNotifyMessage};
};

TEST_F(ScanTest, AColourPageReachesTheBitmapFileAsDjpegDecodesIt) {
  WriteIni(true);
  std::string jpg = MakeJpegPage();
  Script("scan page " + jpg);
  HWND session = StartScan(kColourPhoto);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(sink_.Count(UDN_NEW_PAGE), 1);
  EXPECT_GT(sink_.Count(UDN_THUMBNAIL), 0);
  std::string bmp = root_.HostPath(kOutput);
  // ImageMagick gives the resolution per centimetre, and the factor of 100 makes it pixels per
  // metre, the unit of the bitmap header: 300 / 0.0254 = 11811.
  EXPECT_EQ(Shell("identify -format '%w %h %z %[type] %[fx:round(resolution.x*100)]' " + MeasuredBitmap(bmp) +
                  " 2>/dev/null"),
            std::to_string(kWidth) + " " + std::to_string(kRows) + " 8 TrueColor 11811") << "ImageMagick's view";
  std::vector<std::uint8_t> ours = PpmPixels(Shell("convert " + MeasuredBitmap(bmp) + " ppm:- 2>/dev/null"));
  std::vector<std::uint8_t> theirs = PpmPixels(Shell("djpeg -ppm " + jpg));
  ASSERT_EQ(ours.size(), theirs.size());
  // Two failed conversions would both give empty vectors and pass the comparison above; the
  // absolute size, 1866240 bytes, rules that out.
  ASSERT_EQ(ours.size(), std::size_t{kWidth} * kRows * 3);
  // codecbox's inverse DCT and libjpeg's differ by a step now and then.
  int worst = 0;
  std::size_t off = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    // Both bytes are promoted to int before the subtraction, so a negative difference does not
    // wrap.
    int d = std::abs(ours[i] - theirs[i]);
    worst = std::max(worst, d);
    off += d > 2;
  }
  EXPECT_LE(worst, 3);
  EXPECT_LT(off, ours.size() / 100);
  BYTE* image = nullptr;
  // Only negative results are errors in this check; the trimming may succeed with a positive one.
  EXPECT_GE(vdiUpDnPostProcess(session, nullptr, 0, &image, TRUE), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image[0], 'B');
  EXPECT_EQ(vdiUpDnDestroy(session), 0);
  EXPECT_FALSE(std::filesystem::exists(bmp)) << "the crop file goes with the session";
}

TEST_F(ScanTest, WithoutColourTablesEveryByteTakesTheScanGain) {
  WriteIni(false);
  std::string jpg = MakeJpegPage();
  Script("scan page " + jpg);
  HWND session = StartScan(kColourPhoto);
  EXPECT_EQ(RunToEnd(), 0);
  std::vector<std::uint8_t> ours = PpmPixels(Shell("convert " + MeasuredBitmap(root_.HostPath(kOutput)) + " ppm:- 2>/dev/null"));
  std::vector<std::uint8_t> theirs = PpmPixels(Shell("djpeg -ppm " + jpg));
  ASSERT_EQ(ours.size(), theirs.size());
  int worst = 0, checked = 0, off = 0;
  for (std::size_t i = 0; i + 2 < ours.size(); i += 3) {
    int r = theirs[i], g = theirs[i + 1], b = theirs[i + 2];
    // Near-neutral pixels are made grey before the gain: leave them out.
    if (std::max({r, g, b}) - std::min({r, g, b}) < 24) continue;
    for (int c = 0; c < 3; ++c) {
      // The gain is 270 / 256, cut down to a whole level and held at 255. A level of 130 becomes
      // 35100 >> 8 = 137, and from 243 on (65610 >> 8 = 256) the limit takes hold.
      int want = std::min((270 * theirs[i + c]) >> 8, 255);
      worst = std::max(worst, std::abs(ours[i + c] - want));
      off += std::abs(ours[i + c] - want) > 2;
    }
    ++checked;
  }
  // The photo has 1899 * 179 = 339921 pixels. The lower bound makes sure that the neutral filter,
  // or two empty conversions, did not leave the loop with next to nothing to compare.
  EXPECT_GT(checked, 100000);
  EXPECT_LE(worst, 4);  // a decoder step, through the gain
  // off counts colour components and checked counts pixels, three components each, so the limit is
  // one component in twenty.
  EXPECT_LT(off, 3 * checked / 20);
  vdiUpDnDestroy(session);
}

// The source bytes are luma, blue chroma and red chroma, the chroma centred on 128. In the dark
// case blue is 40 + 1.772 * 2 = 43.5, stored as 43, and red is 40 - 1.402 * 2 = 37.2, stored as
// 37.
TEST_F(ScanTest, YccPixelsNearGreyBecomeGreyAndOthersKeepTheirChroma) {
  struct Case {
    const char* what;
    BYTE ycc[3];
    BYTE rgb[3];
  } cases[] = {
      {"bright and nearly grey: white", {250, 131, 125}, {255, 255, 255}},
      {"mid grey band, chroma 4 above its limit 3: kept", {100, 132, 128}, {100, 100, 107}},
      {"mid grey band within 3: neutral (the G term sits one step above it)", {100, 131, 127}, {100, 101, 100}},
      {"dark pixels are never changed", {40, 130, 126}, {37, 42, 43}},
  };
  for (const Case& c : cases) {
    BYTE rgb[3] = {}, bgr[3] = {};
    // The two converters take their buffers in opposite order: this one the destination first, the
    // next one the source first. The second also writes blue first, which is why its ends are
    // compared crosswise below.
    EXPECT_EQ(vdiYccToRgb(rgb, c.ycc, 1), 0);
    EXPECT_EQ(vdiCvtYccToRgb(c.ycc, bgr, 1, 1), 0);
    EXPECT_EQ(std::vector<BYTE>(rgb, rgb + 3), std::vector<BYTE>(c.rgb, c.rgb + 3)) << c.what;
    EXPECT_EQ(bgr[0], c.rgb[2]) << c.what;
    EXPECT_EQ(bgr[2], c.rgb[0]) << c.what;
  }
}

// A grey netpbm page the device sends raw: a ramp that differs per row.
std::string MakeGreyPage(const lumaro::test::TestRoot& root, const std::string& name, int width, int rows) {
  // Each row starts 7 levels above the one before, so a lost, doubled or swapped row shows in a
  // single column: column 5 holds 5 in row 0 and 26 in row 3. As 7 is odd, the starting levels
  // repeat only after 256 rows.
  std::string path = root.HostPath("C:\\scan\\" + name);
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << width << " " << rows << "\n255\n";
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x) out.put(static_cast<char>((x + 7 * y) & 0xFF));
  return path;
}

// The file in one read: a crop file keeps the size of its mapping.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // Opened at its end, the stream tells the file's length. For a file that did not open tellg
  // gives -1, which becomes an empty string, and the callers' size checks then stop the test.
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

TEST_F(ScanTest, GreyRowsArePaddedToWholeWordsWithZeroBytes) {
  WriteIni(false);
  static constexpr UpDnScanParms kGrey = {26, 8, 300, 300, 300, 50, 0, 0, 0, 1};
  // Both widths round up to a stride of 2552, with 2 and 3 bytes of padding.
  for (int width : {2550, 2549}) {
    Script("scan clear");
    Script("scan page " + MakeGreyPage(root_, "grey.pgm", width, 20));
    // Without this the second pass would find the first pass's end of data in the sink, and
    // RunToEnd would return before the new scan had finished.
    sink_.Clear();
    HWND session = StartScan(kGrey);
    EXPECT_EQ(RunToEnd(), 0) << width;
    std::string bmp = ReadHostFile(root_.HostPath(kOutput));
    ASSERT_GT(bmp.size(), 1078u);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bmp.data());
    // 14 bytes of file header, 40 of info header and 256 palette entries of 4 bytes make 1078.
    EXPECT_EQ(lumaro::LoadLE32(b + 10), 1078u) << "headers and 256 greys";
    // A negative height in a bitmap header means that the first stored row is the top one, so row
    // y lies at y * stride with no flip.
    EXPECT_EQ(static_cast<LONG>(lumaro::LoadLE32(b + 22)), -20) << "top-down";
    std::size_t stride = (width + 3) / 4 * 4;
    EXPECT_EQ(stride - width, width == 2550 ? 2u : 3u);
    for (int y = 0; y < 20; ++y) {
      const std::uint8_t* row = b + 1078 + y * stride;
      EXPECT_EQ(row[5], (5 + 7 * y) & 0xFF) << width << " row " << y;
      for (std::size_t x = width; x < stride; ++x) EXPECT_EQ(row[x], 0) << width << " row " << y;
    }
    vdiUpDnDestroy(session);
  }
}

TEST_F(ScanTest, RawColourRowsAreStoredAsBgrInTheFileAndTheCropImage) {
  WriteIni(false);
  constexpr int kW = 2592, kH = 12;
  std::string ppm = root_.HostPath("C:\\scan\\colour.ppm");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << kW << " " << kH << "\n255\n";
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        char px[3] = {static_cast<char>(x & 0xFF), static_cast<char>(y), static_cast<char>(200)};
        out.write(px, 3);
      }
  }
  Script("scan page " + ppm);
  // One row is 7776 bytes, more than the split of 7000, so a row cannot be counted on to come in
  // one piece.
  Script("job split 7000");  // packets arrive over several reads
  static constexpr UpDnScanParms kRawColour = {26, 24, 300, 300, 300, 50, 0, 0, 0, 2};
  HWND session = StartScan(kRawColour);
  EXPECT_EQ(RunToEnd(), 0);
  std::string bmp = ReadHostFile(root_.HostPath(kOutput));
  // A 24-bit bitmap has no palette, so its pixels start at 54. The check keeps the byte reads
  // below inside the buffer.
  ASSERT_GT(bmp.size(), 54u + 3u * kW * kH);
  const auto* file = reinterpret_cast<const std::uint8_t*>(bmp.data()) + 54;
  BYTE* image = nullptr;
  ASSERT_EQ(vdiUpDnPostProcess(session, nullptr, 0, &image, TRUE), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(static_cast<LONG>(lumaro::LoadLE32(image + 22)), -kH);
  const std::uint8_t* crop = image + 54;
  for (int y : {0, 5, 11})
    for (int x : {0, 7, 2591}) {
      std::size_t at = (static_cast<std::size_t>(y) * kW + x) * 3;
      std::vector<int> want = {200, y, x & 0xFF};  // B, G, R
      EXPECT_EQ((std::vector<int>{file[at], file[at + 1], file[at + 2]}), want) << "file " << x << "," << y;
      EXPECT_EQ((std::vector<int>{crop[at], crop[at + 1], crop[at + 2]}), want) << "crop " << x << "," << y;
    }
  vdiUpDnDestroy(session);
}

// A device that scans in colour keeps a colour copy's pages in the paged
// copy file.
class ColourCopyScanTest : public ScanTest {
 protected:
  std::string ProductSections() override { return "[Product Baselines]\nScanBitDepth=1,8,24\n"; }
};

TEST_F(ColourCopyScanTest, ACopyScanKeepsTheRawRecordsWithTheirThumbnailInThePagedFile) {
  WriteIni(false);
  // The copy file is looked for in this directory further down, so the value must be set before
  // the copy session is created.
  SetRegString(kRegModelEnv, 1, "ImageDir", "C:\\scan");
  // A colour copy's page: raw colour rows, converted as the copy kinds ask.
  std::string ppm = root_.HostPath("C:\\scan\\copy.ppm");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n1200 64\n255\n";
    // The page has one flat colour, 128, 144, 160, so that averaging cannot alter it. Times 255 /
    // 256 that is 127.5, 143.4 and 159.4, which round to the 128, 143 and 159 expected of the
    // thumbnail.
    for (int i = 0; i < 1200 * 64; ++i) out.write("\x80\x90\xA0", 3);
  }
  Script("scan page " + ppm);
  HWND session{};
  ASSERT_EQ(vdiUpDnUploadCopy(client_, sink_.hwnd(), kNotifyMessage, kNotifications, 1, 2, 50, 100, FALSE, 0, 0, 0,
                              &session),
            0);
  // Uncompressed after all: the channel opens only once this thread pumps.
  Script("set 1.2.2.1.4 1");
  EXPECT_EQ(RunToEnd(), 0);
  // Unlike the crop bitmap, the paged file outlives its session. It is read after the session has
  // gone, when its last 12 bytes are the trailer.
  vdiUpDnDestroy(session);
  std::string host = root_.HostPath("C:\\scan\\copy_t.cpx");
  std::string file = ReadHostFile(host);
  ASSERT_GT(file.size(), 608u + 36u + 12u);
  const auto* b = reinterpret_cast<const std::uint8_t*>(file.data());
  EXPECT_EQ(file.substr(0, 4), "CpPg");
  EXPECT_EQ(lumaro::LoadLE32(b + 4), 608u) << "page 1";
  EXPECT_EQ(lumaro::LoadLE32(b + 8), 0u) << "no page 2";
  const std::uint8_t* page = b + 608;
  EXPECT_EQ(page[0], 0) << "the new-page record";
  EXPECT_EQ(lumaro::LoadLE32(page + 8), 64u) << "rows from the end-of-page record";
  EXPECT_EQ(lumaro::LoadLE32(page + 24), 64u);
  const std::uint8_t* trailer = b + file.size() - 12;
  // The trailer is three little-endian words: a tag, whose bytes in the file are 54 68 6D 62, then
  // the thumbnail's offset and its length.
  EXPECT_EQ(lumaro::LoadLE32(trailer), 0x626D6854u) << "Thmb";
  DWORD at = lumaro::LoadLE32(trailer + 4), length = lumaro::LoadLE32(trailer + 8);
  // The thumbnail must end exactly where the trailer begins. This is an ASSERT because the next
  // write takes length bytes from that offset of the buffer.
  ASSERT_EQ(at + length + 12, file.size());
  std::string thumb = root_.HostPath("C:\\scan\\thumb.bmp");
  std::ofstream(thumb, std::ios::binary).write(file.data() + at, length);
  // 1200 pixels at the target 150: factor 8, 150 columns; 8 of its rows, in
  // colour (each level times 255 / 256).
  EXPECT_EQ(Shell("identify -format '%w %h %z %[pixel:p{5,5}]' " + thumb + " 2>&1"), "150 8 8 srgb(128,143,159)");
}

TEST_F(ScanTest, AScanGoesOnWhileTheDeviceHasPagesAndPostProcessingWantsOne) {
  WriteIni(false);
  static constexpr UpDnScanParms kGrey = {26, 8, 300, 300, 300, 50, 0, 2, 0, 1};
  Script("scan page " + MakeGreyPage(root_, "one.pgm", 2592, 30));
  Script("scan page " + MakeGreyPage(root_, "two.pgm", 2592, 30));
  HWND session = StartScan(kGrey);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(sink_.Count(UDN_NEW_PAGE), 2) << "the first page's last packet did not end the job";
  // The pointer starts as a value that is not null and is never followed, so the null check below
  // proves that the call itself cleared it when no image was asked for.
  BYTE* image = reinterpret_cast<BYTE*>(1);
  EXPECT_EQ(vdiUpDnPostProcess(session, nullptr, 0, &image, FALSE), 0);
  EXPECT_EQ(image, nullptr);
  vdiUpDnDestroy(session);
}

// A peek function answers each row with 0 to go on; any other answer here is the error that the
// scan is to end with, and the test expects the same -1935 in the end of data.
VdiError StopAtTheSecondThumbnailRow(HWND, UpDnRowDesc* row, DWORD_PTR) { return row->rowIndex >= 2 ? -1935 : 0; }

TEST_F(ScanTest, StopInThePeekFunctionClosesThePageAndEndsTheScan) {
  WriteIni(false);
  static constexpr UpDnScanParms kGrey = {26, 8, 300, 300, 300, 50, 0, 0, 0, 1};
  Script("scan page " + MakeGreyPage(root_, "long.pgm", 2592, 600));
  HWND session = StartScan(kGrey, StopAtTheSecondThumbnailRow);
  EXPECT_EQ(RunToEnd(), -1935);
  std::string bmp = ReadHostFile(root_.HostPath(kOutput));
  ASSERT_GT(bmp.size(), 30u);
  LONG height = static_cast<LONG>(lumaro::LoadLE32(reinterpret_cast<const std::uint8_t*>(bmp.data()) + 22));
  EXPECT_LT(height, 0) << "the page was closed: its header counts its rows";
  // Between 1 and 599 rows: some were kept before the stop, and the scan did not run on to the end
  // of the page's 600.
  EXPECT_GT(-height, 0);
  EXPECT_LT(-height, 600);
  vdiUpDnDestroy(session);
}

// The peek function's data comes back as the caller's pointer, whole: it was
// once cut to 32 bits on the way.
struct PeekLog {
  DWORD_PTR data = 0;
  int calls = 0;
} peek_log;
VdiError LogPeekData(HWND, UpDnRowDesc*, DWORD_PTR data) {
  // The new record is built from the old count before it is assigned, so calls goes up by one
  // while data keeps the value of the latest call.
  peek_log = {data, peek_log.calls + 1};
  return 0;
}

TEST_F(ScanTest, ThePeekFunctionGetsTheCallersPointerWhole) {
  WriteIni(false);
  static constexpr UpDnScanParms kGrey = {26, 8, 300, 300, 300, 50, 0, 0, 0, 1};
  Script("scan page " + MakeGreyPage(root_, "short.pgm", 2592, 120));
  int marker = 0;
  auto data = reinterpret_cast<DWORD_PTR>(&marker);
  // With an address below 4 GB a pointer cut to 32 bits would still compare equal, and the test
  // would prove nothing.
  ASSERT_GT(data, DWORD_PTR{0xFFFFFFFF}) << "an address that needs more than 32 bits";
  peek_log = {};
  HWND session = StartScan(kGrey, LogPeekData, data);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_GT(peek_log.calls, 0);
  EXPECT_EQ(peek_log.data, data);
  vdiUpDnDestroy(session);
}

TEST_F(ScanTest, DestroyingA600DpiColourScanCountsItsKind) {
  DWORD registration = 0;
  ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration), 0);
  lumaro::StoreLE32(DeviceTableView()->bytes() + 450, registration);
  HWND session{};
  ASSERT_EQ(vdiUpDnCreate(client_, 13, sink_.hwnd(), kNotifyMessage, 0xFF00, &session), 0);
  UpDnScanParms parms = {26, 24, 600, 600, 600, 50, 80, 0, 0, 0};
  // The scan is never triggered; the counters read below come from setting up and destroying the
  // session alone.
  EXPECT_EQ(vdiUpDnSetScanParms(session, &parms), 0);
  EXPECT_EQ(vdiUpDnDestroy(session), 0);
  std::string block = Script("get 1.1.1.15");
  // Counter n is the little-endian word 34 + n of the block.
  auto counter = [&](int n) { return block.substr(4 + 8 * (34 + n), 8); };
  for (int n : {48, 22, 21, 49, 55}) EXPECT_EQ(counter(n), "01000000") << "counter " << n;
  for (int n : {15, 16, 18, 50, 54, 56}) EXPECT_EQ(counter(n), "00000000") << "counter " << n;
  PMLUnRegister(registration);
}

// The scan parameters and the image tuning, read back from the device.
class ScanParmsTest : public ScanTest {
 protected:
  HWND Session() {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, 13, sink_.hwnd(), kNotifyMessage, 0xFF00, &session), 0);
    return session;
  }
};

// Each section that fits the scan raises SharpeningCoeff by one, so the 4 read back names the last
// one applied. A 9 would mean that the section for text alone, which stands last in the file, had
// overridden the more specific one.
TEST_F(ScanParmsTest, LaterSectionsOverrideEarlierOnesInTheirOrder) {
  WriteProductIni(
      "[Image Scan Parms: Default]\nSharpeningCoeff=1\nABCThresholds=10, 200\n"
      "[Image Scan Parms: 8 bit]\nSharpeningCoeff=2\n"
      "[Image Scan Parms: 8 bit PhotoCrop]\nSharpeningCoeff=3\nNeutralClip=5 6 7\n"
      "[Image Scan Parms: 8 bit PhotoCrop TextDoc]\nSharpeningCoeff=4\n"
      "[Image Scan Parms: 8 bit TextDoc]\nSharpeningCoeff=9\n");
  HWND session = Session();
  UpDnScanParms parms = {26, 8, 300, 300, 300, 50, 80, 2, 0, 1};
  EXPECT_EQ(vdiUpDnSetScanParms(session, &parms), 0);
  EXPECT_EQ(Script("get 1.2.2.1.15"), "4");
  // 10 and 200 are 0A and C8. NeutralClip is stored the same way round, and its blanks part the
  // numbers as well as commas do.
  EXPECT_EQ(Script("get 1.2.2.1.14"), "hex:C80A") << "the second number first";
  EXPECT_EQ(Script("get 1.2.2.1.31"), "hex:0605") << "extra numbers are ignored";
  EXPECT_EQ(Script("get 1.2.2.1.4"), "6");
  EXPECT_EQ(Script("get 1.2.2.1.5"), "80");
  EXPECT_EQ(Script("get 1.2.2.1.3"), "8");
  vdiUpDnDestroy(session);
}

TEST_F(ScanParmsTest, AToneMapNeedsAllThreeKeysAndIsReadWhole) {
  // 256 numbers with ", " between them: longer than 1024 characters.
  std::string falling;
  // The numbers fall so that the map cannot be taken for one that leaves levels as they are. The
  // text has 658 digits and 255 separators of two characters, 1168 in all.
  for (int i = 255; i >= 0; --i) falling += std::to_string(i) + (i ? ", " : "");
  ASSERT_GT(falling.size(), 1024u);
  WriteProductIni("[Image Scan Parms: Default]\nToneMapR=" + falling + "\nToneMapG=" + falling + "\n");
  HWND session = Session();
  // The device's own map is read first, because the test asks that an incomplete set leave it
  // untouched, whatever it holds.
  std::string before = Script("get 1.2.2.1.32");
  UpDnScanParms parms = {26, 24, 300, 300, 300, 50, 80, 0, 0, 0};
  EXPECT_EQ(vdiUpDnSetScanParms(session, &parms), 0);
  EXPECT_EQ(Script("get 1.2.2.1.32"), before) << "no blue map, no tone map";
  vdiUpDnDestroy(session);

  WriteProductIni("[Image Scan Parms: 24 bit]\nToneMapR=" + falling + "\nToneMapG=" + falling + "\nToneMapB=" +
                  falling + "\n");
  session = Session();
  EXPECT_EQ(vdiUpDnSetScanParms(session, &parms), 0);
  std::string map = Script("get 1.2.2.1.32");
  // Three maps of 256 bytes, red, green and blue, at two hex digits each behind the "hex:" prefix.
  // Byte n is at character 4 + 2 * n, so byte 766 is blue entry 254, whose falling value is 1.
  ASSERT_EQ(map.size(), 4u + 2 * 768);
  EXPECT_EQ(map.substr(4, 4), "FFFE");
  EXPECT_EQ(map.substr(4 + 2 * 255, 2), "00") << "the last red entry";
  EXPECT_EQ(map.substr(4 + 2 * 767, 2), "00") << "the last blue entry";
  EXPECT_EQ(map.substr(4 + 2 * 766, 2), "01");
  vdiUpDnDestroy(session);
}

TEST_F(ScanParmsTest, BiLevelScansGoUncompressed) {
  HWND session = Session();
  UpDnScanParms parms = {26, 1, 300, 300, 300, 50, 80, 0, 0, 1};
  EXPECT_EQ(vdiUpDnSetScanParms(session, &parms), 0);
  EXPECT_EQ(Script("get 1.2.2.1.4"), "1");
  // The parameters ask for 80, as the 8-bit test does, but for one bit a pixel the device is given
  // 0.
  EXPECT_EQ(Script("get 1.2.2.1.5"), "0");
  // 300 is 0x012C; it stands twice, each time followed by two zero bytes.
  EXPECT_EQ(Script("get 1.2.2.1.2"), "hex:012C0000012C0000");
  vdiUpDnDestroy(session);
}

}  // namespace
}  // namespace devgate::test
