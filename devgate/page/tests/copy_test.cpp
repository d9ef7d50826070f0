// The road of a copy against the simulated device: page files made by
// netpbm and libjpeg's tools printed back page by page (Copy Print), and
// the device's scanned pages cropped, scaled and thresholded into page
// files (Copy Scan) that pcxtoppm and djpeg read.
#include <cstring>
#include <string>
#include <vector>

#include "devgate/page/page_copy.h"
#include "devgate/tests/copy_fixture.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate::test {
namespace {

// A bi-level page of `rows` rows of `width` pixels, black in the rows from
// `bar` to `bar` + 9, as a PBM file.
std::string Pbm(int width, int rows, int bar) {
  std::string pbm = "P4\n" + std::to_string(width) + " " + std::to_string(rows) + "\n";
  // Rows are padded to whole bytes: 200 pixels take (200 + 7) / 8 = 25.
  std::size_t row_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  // A set bit is black in a PBM file, so 0xFF bytes make the bar and zero bytes the white rows.
  for (int y = 0; y < rows; ++y) pbm += std::string(row_bytes, y >= bar && y < bar + 10 ? '\xFF' : '\0');
  return pbm;
}

// The pixel bytes of a binary netpbm file, after its header.
std::string PnmPixels(const std::string& pnm, int* width = nullptr, int* rows = nullptr) {
  int w = 0, h = 0, used = 0;
  char kind = 0;
  // %n stores the count of characters read but is not part of sscanf's result, so a full header
  // gives 3.
  if (std::sscanf(pnm.c_str(), "P%c %d %d%n", &kind, &w, &h, &used) != 3) return {};
  // Only the bit-level P4 has no maximum value in its header; for the other kinds it has to be
  // skipped too.
  if (kind != '4') {
    int max = 0, more = 0;
    std::sscanf(pnm.c_str() + used, " %d%n", &max, &more);
    used += more;
  }
  if (width) *width = w;
  if (rows) *rows = h;
  // Exactly one whitespace byte divides header from pixels. For "P4\n200 40\n" used is 9 and the
  // pixels start at 10; skipping more could eat pixel bytes that look like spaces.
  return pnm.substr(static_cast<std::size_t>(used) + 1);
}

class CopyPrintTest : public CopyDeviceTest {
 protected:
  // Text copy pages 1 to `pages` as PCX files made by pbmtopcx.
  void MakeTextPages(int pages) {
    for (int n = 1; n <= pages; ++n) {
      std::string pbm = Host("C:\\copies\\source" + std::to_string(n) + ".pbm");
      // The bar starts at row 5 * n, so page 1 is black in rows 5 to 14 and page 3 in rows 15 to
      // 24; a page printed under the wrong number therefore differs in its pixels. The temporary
      // stream closes at the end of the statement, before the converter reads the file.
      std::ofstream(pbm, std::ios::binary) << Pbm(200, 40, 5 * n);
      char name[32];
      std::snprintf(name, sizeof name, "\\CL5PG%03d.pcx", n);
      Run("ppmtopcx " + pbm + " > " + Host(std::string(kCopyDir) + name) + " 2>/dev/null");
    }
  }
  // Starts a copy print of the files already in kCopyDir, with the sink window as receiver. The
  // caller checks the returned handle, runs the session to its end and destroys it.
  HWND Print(WORD copies, WORD kind, BOOL collate, WORD zoom = 100) {
    HWND session{};
    EXPECT_EQ(vdiUpDnDownloadCopy(client_, sink_.hwnd(), kCopyNotify, kCopyNotifications, copies, kind, 50, zoom,
                                  collate, 0, 0, &session),
              0);
    return session;
  }
};

struct OrderCase {
  const char* what;
  BOOL collate;
  std::vector<int> order;
};

TEST_F(CopyPrintTest, PagesPrintInPageOrderOrLastToFirstForEachCopy) {
  MakeTextPages(3);
  const OrderCase cases[] = {
      {"without collate each page twice in turn", FALSE, {1, 1, 2, 2, 3, 3}},
      {"collated, the last page first, the whole copy twice", TRUE, {3, 2, 1, 3, 2, 1}},
  };
  // Printed() keeps the pages of earlier cases, so each case looks only at what was added: the
  // first fills entries 0 to 5 and the second starts at 6.
  std::size_t before = 0;
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.Clear();
    HWND session = Print(2, kCopyKindText, c.collate);
    ASSERT_TRUE(session);
    EXPECT_EQ(RunToEnd(), 0);
    vdiUpDnDestroy(session);
    std::vector<PrintedPage> printed = Printed();
    ASSERT_GE(printed.size(), before);
    std::vector<int> order;
    for (std::size_t i = before; i < printed.size(); ++i) {
      const PrintedPage& p = printed[i];
      order.push_back(p.page);
      // The printed page is the page file's bitmap, one row per data record.
      EXPECT_EQ(PnmPixels(p.file), PnmPixels(Pbm(200, 40, 5 * p.page))) << "page " << p.page;
      EXPECT_EQ(p.coding, 0);
      // The 40 rows come as 40 records, the largest holding 200 / 8 = 25 bytes.
      EXPECT_EQ(p.records, 40);
      EXPECT_EQ(p.largest, 25);
    }
    EXPECT_EQ(order, c.order);
    before = printed.size();
    // The transcript also runs on over both cases. The uncollated case comes first and finds one
    // matching line; the collated one then finds its own and the earlier one, so the order of the
    // cases matters.
    EXPECT_EQ(lumaro::device::SimTranscriptLines("copy job pages=3 copies=2").size(), c.collate ? 2u : 1u);
  }
}

TEST_F(CopyPrintTest, AnEmptyPageDirectorySendsTheJobRecordAndEnds) {
  HWND session = Print(1, kCopyKindText, FALSE);
  ASSERT_TRUE(session);
  // A job without pages is no error: it ends with 0, and both its opening and its closing record
  // are still sent.
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  EXPECT_EQ(lumaro::device::SimTranscriptLines("copy job pages=0 copies=1").size(), 1u);
  EXPECT_EQ(lumaro::device::SimTranscriptLines("copy job end pages=0").size(), 1u);
}

TEST_F(CopyPrintTest, APhotoCopyIsPrintedAsJpegThatDjpegDecodesToThePage) {
  std::string pgm = Host("C:\\copies\\photo.pgm");
  {
    // The inner block closes the stream, so the whole file is on disk before cjpeg opens it.
    std::ofstream out(pgm, std::ios::binary);
    out << "P5\n160 48\n255\n";
    // The ramp reaches at most 159 + 47 = 206, so no sample wraps around, and its smoothness keeps
    // the JPEG loss small.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 160; ++x) out.put(static_cast<char>(x + y));
  }
  Run("cjpeg -grayscale -quality 95 " + pgm + " > " + Host(std::string(kCopyDir) + "\\CL5PG001.jpg"));
  HWND session = Print(1, kCopyKindPhoto, FALSE);
  ASSERT_TRUE(session);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  std::vector<PrintedPage> printed = Printed();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].coding, 7);
  EXPECT_LE(printed[0].largest, 508) << "JPEG records of at most 512 bytes";
  std::string jpg = Host("C:\\copies\\printed.jpg");
  std::ofstream(jpg, std::ios::binary) << printed[0].file;
  int w = 0, h = 0;
  std::string decoded = PnmPixels(ShellOutput("djpeg -pnm " + jpg), &w, &h);
  ASSERT_EQ(w, 160);
  ASSERT_EQ(h, 48);
  std::string source = PnmPixels(ReadHost(pgm));
  long total = 0;
  // Sums the distance of the samples; the check below takes the mean per pixel, since the page has
  // been through lossy coding and cannot match exactly.
  for (std::size_t i = 0; i < source.size() && i < decoded.size(); ++i)
    total += std::abs(static_cast<unsigned char>(source[i]) - static_cast<unsigned char>(decoded[i]));
  EXPECT_LT(total / static_cast<long>(source.size()), 12) << "the printed page is the page file's";
}

TEST_F(CopyPrintTest, TheSetUpRefusesWhatItCannotCopy) {
  HWND session{};
  EXPECT_EQ(vdiUpDnDownloadCopy(0, sink_.hwnd(), kCopyNotify, 0, 1, 0, 50, 100, FALSE, 0, 0, &session), -266)
      << "no client";
  EXPECT_EQ(vdiUpDnDownloadCopy(client_, sink_.hwnd(), kCopyNotify, 0, 1, 0, 50, 0, FALSE, 0, 0, &session), -266)
      << "zoom 0";
  // A refused set-up must leave the handle null, so that a caller has nothing to destroy.
  EXPECT_FALSE(session);
  EXPECT_EQ(vdiUpDnUploadCopy(client_, sink_.hwnd(), kCopyNotify, 0, 1, 0, 50, 100, FALSE, 0, 0, 0, nullptr), -266);
}

TEST_F(CopyPrintTest, APhotoCopyAtAnotherZoomPrintsBiLevelRowsWhenTheDeviceResizesOnlyJpeg) {
  std::string pgm = Host("C:\\copies\\photo.pgm");
  {
    std::ofstream out(pgm, std::ios::binary);
    out << "P5\n64 16\n255\n";
    // The samples 250 and 5 lie far from the middle of the range, so coding noise cannot flip a
    // pixel when the page is thresholded.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) out.put(static_cast<char>(x < 32 ? 250 : 5));
  }
  Run("cjpeg -grayscale -quality 95 " + pgm + " > " + Host(std::string(kCopyDir) + "\\CL5PG001.jpg"));
  // Zoom 50 is what sets this test apart from the plain photo copy, which goes out with coding 7.
  HWND session = Print(1, kCopyKindPhoto, FALSE, 50);
  ASSERT_TRUE(session);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  std::vector<PrintedPage> printed = Printed();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].coding, 0);
  // The page keeps the 16 rows of its file: at zoom 50 it is not halved before it is sent.
  EXPECT_EQ(printed[0].rows, 16);
  // White on the left, black on the right: 1 is black.
  EXPECT_EQ(PnmPixels(printed[0].file).substr(0, 8), std::string("\0\0\0\0\xFF\xFF\xFF\xFF", 8));
}

TEST_F(CopyPrintTest, AColourPhotoCopyOnADeviceWithoutColourScansPrintsAsAMonochromeOne) {
  // The 128 equal bytes are the 16 * 8 pixels of a flat grey page.
  std::ofstream(Host("C:\\copies\\photo.pgm"), std::ios::binary) << "P5\n16 8\n255\n" << std::string(128, '\x80');
  Run("cjpeg -grayscale " + Host("C:\\copies\\photo.pgm") + " > " + Host(std::string(kCopyDir) + "\\CL5PG001.jpg"));
  HWND session = Print(1, kCopyKindColourPhoto, FALSE);
  ASSERT_TRUE(session);
  // The copy quality factor 128 of 255 is 50 percent.
  EXPECT_EQ(Script("get 1.2.2.1.5"), "50");
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  std::vector<PrintedPage> printed = Printed();
  ASSERT_EQ(printed.size(), 1u) << "printed on the copy channel";
  EXPECT_EQ(printed[0].coding, 7);
}

// The same print fixture for a product whose scan depths include 24 bits; the helpers for making
// and printing pages are inherited.
class ColourDeviceCopyTest : public CopyPrintTest {
 protected:
  std::string ProductSections() override {
    // Within the fixture's last section, [Product Baselines].
    return CopyPrintTest::ProductSections() + "ScanBitDepth=1,8,24\n";
  }
};

TEST_F(ColourDeviceCopyTest, TheOptionIndexesMustNameAnEntryOfTheirTables) {
  HWND session{};
  // Index 3 of the first table and 8 of the second are refused, while 2 and 7 are accepted below:
  // these calls test both sides of each table's end.
  EXPECT_EQ(vdiUpDnDownloadCopy(client_, sink_.hwnd(), kCopyNotify, 0, 1, 0, 50, 100, FALSE, 3, 0, &session), -266);
  EXPECT_EQ(vdiUpDnDownloadCopy(client_, sink_.hwnd(), kCopyNotify, 0, 1, 0, 50, 100, FALSE, 0, 8, &session), -266);
  EXPECT_FALSE(session);
  ASSERT_EQ(vdiUpDnDownloadCopy(client_, sink_.hwnd(), kCopyNotify, kCopyNotifications, 1, 0, 50, 100, FALSE, 2, 7,
                                &session),
            0);
  // The device holds 3 and 5, not the indexes 2 and 7, because the set-up sends the entries the
  // indexes select.
  EXPECT_EQ(Script("get 1.5.1.13"), "3");
  EXPECT_EQ(Script("get 1.5.1.14"), "5");
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
}

// A paged copy file of `pages` one-row pages, each new-page record naming
// its page number.
std::string PagedCopyFile(int pages) {
  // The first 608 bytes hold the mark and the page offsets; page data follows directly.
  std::string file(608, '\0');
  std::memcpy(file.data(), "CpPg", 4);
  for (int n = 1; n <= pages; ++n) {
    // The offset of page n stands at byte 4 * n and must be taken before the page is appended. A
    // page is 36 + 5 + 12 = 53 bytes long, so pages 1 to 3 start at 608, 661 and 714. The pointer
    // is fetched anew in each round, because appending may move the string's buffer.
    lumaro::StoreLE32(reinterpret_cast<std::uint8_t*>(file.data()) + 4 * n, static_cast<std::uint32_t>(file.size()));
    std::string page(36, '\0');
    page[2] = static_cast<char>(n);
    page[4] = 8;   // 8 pixels
    page[6] = 1;   // of 1 bit
    // A record of type 1 with a length of 1 and a single data byte. The set bit moves with the
    // page: 0x40 for page 1, 0x20 for page 2.
    page += std::string{1, 0, 1, 0, static_cast<char>(0x80 >> n)};
    page += std::string(12, '\0');
    // Byte 41 is the first of the 12-byte closing record and gives it type 2.
    page[36 + 5] = 2;
    file += page;
  }
  return file;
}

TEST_F(ColourDeviceCopyTest, APagedCopyFileIsSentInCollateOrderAndThenDeleted) {
  WriteRootFile("C:\\copies\\copy_t.cpx", PagedCopyFile(3));
  HWND session{};
  ASSERT_EQ(vdiUpDnCreate(client_, 3, sink_.hwnd(), kCopyNotify, kCopyNotifications, &session), 0);
  // The copy settings are written straight into the session record, which has to happen after the
  // create call and before the trigger.
  UpDnSession* s = SessionOf(session);
  ASSERT_TRUE(s);
  s->copyKind = kCopyKindColour;
  s->copies = 2;
  s->collate = true;
  UpDnDownloadParms download{};
  std::strcpy(download.path, "C:\\copies\\copy_t.cpx");
  ASSERT_EQ(vdiUpDnCfgDownload(session, &download), 0);
  ASSERT_EQ(vdiUpDnTrigger(session), 0);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  std::vector<int> order;
  for (const PrintedPage& p : Printed()) order.push_back(p.page);
  // The second set starts again at page 3, so the file has to stay readable until the last copy is
  // sent; only then may it be deleted, as checked below.
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 3, 2, 1}));
  EXPECT_EQ(lumaro::device::SimTranscriptLines("copy job pages=3 copies=2").size(), 1u);
  EXPECT_FALSE(RootFileExists("C:\\copies\\copy_t.cpx")) << "a printed copy file is spent";
}

}  // namespace
}  // namespace devgate::test
