// Colour copies on a device that scans only in black: the copy's colour
// JPEG pages (made by cjpeg) printed back through the colour copy processor
// on the copy channel, each printed page judged by djpeg against its page
// file; the processor is given back at the end, so later jobs and a fax
// received in the same process convert through the image processor.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "devgate/page/imgp_color.h"
#include "devgate/page/imgp_processor.h"
#include "devgate/page/page_copy.h"
#include "devgate/tests/copy_fixture.h"
#include "devgate/updn/updn_types.h"

namespace devgate::test {
namespace {

constexpr int kWidth = 96, kRows = 64;

// The samples of a binary PPM or PGM after its header.
std::vector<int> Samples(const std::string& pnm, int* width, int* rows) {
  int max = 0, used = 0;
  char kind = 0;
  if (std::sscanf(pnm.c_str(), "P%c %d %d %d%n", &kind, width, rows, &max, &used) != 4) return {};
  std::vector<int> out;
  for (std::size_t i = static_cast<std::size_t>(used) + 1; i < pnm.size(); ++i)
    out.push_back(static_cast<unsigned char>(pnm[i]));
  return out;
}

class ColourCopyPrintTest : public CopyDeviceTest {
 protected:
  // Colour pages 1 to `pages`: each its own colour left and right of a bar
  // whose place gives the page away.
  void MakeColourPages(int pages) {
    for (int n = 1; n <= pages; ++n) {
      std::string ppm = Host("C:\\copies\\colour" + std::to_string(n) + ".ppm");
      {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << kWidth << " " << kRows << "\n255\n";
        for (int y = 0; y < kRows; ++y)
          for (int x = 0; x < kWidth; ++x) {
            bool bar = x >= 20 * n && x < 20 * n + 12;
            unsigned char px[3] = {static_cast<unsigned char>(bar ? 20 : 60 * n), static_cast<unsigned char>(bar ? 20 : 200),
                                   static_cast<unsigned char>(bar ? 20 : 250 - 70 * n)};
            out.write(reinterpret_cast<const char*>(px), 3);
          }
      }
      char name[32];
      std::snprintf(name, sizeof name, "\\CL5PG%03d.jpg", n);
      Run("cjpeg -quality 95 " + ppm + " > " + Host(std::string(kCopyDir) + name));
    }
  }
  // A Copy Print session of `kind` for the copy's page directory, started.
  HWND PrintColour(WORD kind, WORD copies, bool collate) {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, 3, sink_.hwnd(), kCopyNotify, kCopyNotifications | UDN_THUMBNAIL, &session), 0);
    UpDnSession* s = SessionOf(session);
    if (!s) return HWND{};
    s->copyKind = kind;
    s->copies = copies;
    s->collate = collate;
    s->zoom = 100;
    UpDnDownloadParms download{};
    std::strcpy(download.path, "C:\\copies\\copy_t.cpx");
    EXPECT_EQ(vdiUpDnCfgDownload(session, &download), 0);
    EXPECT_EQ(vdiUpDnTrigger(session), 0);
    return session;
  }
  // The mean difference of two JPEG files' samples as djpeg decodes them;
  // -1 when their geometry differs.
  long MeanDifference(const std::string& a, const std::string& b) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    std::vector<int> x = Samples(ShellOutput("djpeg -ppm " + a + " 2>/dev/null"), &wa, &ha);
    std::vector<int> y = Samples(ShellOutput("djpeg -ppm " + b + " 2>/dev/null"), &wb, &hb);
    if (wa != wb || ha != hb || x.empty() || x.size() != y.size()) return -1;
    long total = 0;
    for (std::size_t i = 0; i < x.size(); ++i) total += std::abs(x[i] - y[i]);
    return total / static_cast<long>(x.size());
  }
  std::string PageFile(int page) {
    char name[32];
    std::snprintf(name, sizeof name, "\\CL5PG%03d.jpg", page);
    return Host(std::string(kCopyDir) + name);
  }
};

TEST_F(ColourCopyPrintTest, ColourPagesPrintAsJpegThroughTheColourCopyProcessorInCopyOrder) {
  MakeColourPages(3);
  struct Case {
    const char* what;
    WORD kind;
    bool collate;
    std::vector<int> order;
  } cases[] = {
      {"colour, collated: the last page first, the whole copy twice", kCopyKindColour, true, {3, 2, 1, 3, 2, 1}},
      {"colour photo, each page twice in turn", kCopyKindColourPhoto, false, {1, 1, 2, 2, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.Clear();
    std::size_t before = Printed().size();
    HWND session = PrintColour(c.kind, 2, c.collate);
    ASSERT_TRUE(session);
    EXPECT_EQ(RunToEnd(), 0);
    vdiUpDnDestroy(session);
    EXPECT_EQ(ColorCopyProcessorLoadCount(), 0) << "the end gives the colour copy processor back";
    EXPECT_GT(sink_.Count(UDN_THUMBNAIL), 0) << "the decoded rows reach the page's thumbnail";
    std::vector<PrintedPage> printed = Printed();
    printed.erase(printed.begin(), printed.begin() + static_cast<std::ptrdiff_t>(before));
    std::vector<int> order;
    for (const PrintedPage& p : printed) order.push_back(p.page);
    EXPECT_EQ(order, c.order);
    for (std::size_t i = 0; i < printed.size(); ++i) {
      SCOPED_TRACE("printed page " + std::to_string(i + 1));
      EXPECT_EQ(printed[i].coding, 7);
      EXPECT_LE(printed[i].largest, 508) << "JPEG records of at most 512 bytes";
      std::string got = Host("C:\\copies\\printed.jpg");
      std::ofstream(got, std::ios::binary) << printed[i].file;
      long differ = MeanDifference(got, PageFile(printed[i].page));
      EXPECT_GE(differ, 0) << "djpeg reads the printed page at the page file's size";
      EXPECT_LT(differ, 4) << "the printed page is its page file's";
    }
  }
}

TEST_F(ColourCopyPrintTest, TheCopyCallsScanAndPrintAColourCopyOnADeviceThatScansInBlack) {
  // The device plays a colour page; the copy's upload keeps it in the page
  // directory and its download prints it on the copy channel (the colour
  // copy pipe would look for a paged copy file that was never made).
  MakeColourPages(1);
  std::string page = Host("C:\\copies\\scanned.jpg");
  std::filesystem::rename(PageFile(1), page);
  Script("scan page " + page);
  HWND session{};
  ASSERT_EQ(vdiUpDnUploadCopy(client_, sink_.hwnd(), kCopyNotify, kCopyNotifications, 1, kCopyKindColour, 50, 100,
                              FALSE, 0, 0, 0, &session),
            0);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  ASSERT_TRUE(std::filesystem::exists(PageFile(1))) << "the scanned page is a page file of the directory";
  std::size_t before = Printed().size();
  sink_.Clear();
  ASSERT_EQ(vdiUpDnDownloadCopy(client_, sink_.hwnd(), kCopyNotify, kCopyNotifications, 2, kCopyKindColour, 50, 100,
                                FALSE, 0, 0, &session),
            0);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  std::vector<PrintedPage> printed = Printed();
  printed.erase(printed.begin(), printed.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_EQ(printed.size(), 2u) << "two copies of the page";
  for (const PrintedPage& p : printed) {
    EXPECT_EQ(p.coding, 7);
    std::string got = Host("C:\\copies\\printed.jpg");
    std::ofstream(got, std::ios::binary) << p.file;
    long differ = MeanDifference(got, PageFile(1));
    EXPECT_GE(differ, 0);
    EXPECT_LT(differ, 4);
  }
  EXPECT_EQ(ColorCopyProcessorLoadCount(), 0);
}

TEST_F(ColourCopyPrintTest, AfterAColourCopyTheImageProcessorStillConvertsForOtherJobs) {
  MakeColourPages(1);
  HWND session = PrintColour(kCopyKindColour, 1, false);
  ASSERT_TRUE(session);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  ASSERT_EQ(ColorCopyProcessorLoadCount(), 0);

  // A fax received in the same process: an MH page from pbmtog3 becomes a
  // class-4 PCX page that pcxtoppm reads.
  constexpr int kFaxWidth = 1728, kFaxRows = 40;
  std::string pbm = Host("C:\\copies\\fax.pbm"), mh = Host("C:\\copies\\fax.mh");
  {
    std::ofstream out(pbm, std::ios::binary);
    out << "P4\n" << kFaxWidth << " " << kFaxRows << "\n";
    for (int y = 0; y < kFaxRows; ++y) out << std::string(kFaxWidth / 8, y >= 10 && y < 20 ? '\xFF' : '\0');
  }
  Run("pbmtog3 " + pbm + " > " + mh + " 2>/dev/null");
  std::filesystem::create_directories(Host("C:\\fax"));
  Script("fax clear");
  Script("fax receive 2 1 " + std::to_string(kFaxWidth) + " " + std::to_string(kFaxRows) + " 200 200 " + mh);
  sink_.Clear();
  HWND receive{};
  ASSERT_EQ(vdiUpDnCreate(client_, 0, sink_.hwnd(), kCopyNotify, kCopyNotifications, &receive), 0);
  UpDnUploadParms upload{};
  std::strcpy(upload.path, "C:\\fax\\in");
  ASSERT_EQ(vdiUpDnCfgUpload(receive, &upload), 0);
  ASSERT_EQ(vdiUpDnTrigger(receive), 0);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(receive);
  int w = 0, h = 0;
  std::vector<int> fax = Samples(ShellOutput("pcxtoppm " + Host("C:\\fax\\in\\CL4PG001.pcx") + " 2>/dev/null"), &w, &h);
  EXPECT_EQ(w, kFaxWidth);
  EXPECT_EQ(h, kFaxRows);
  ASSERT_EQ(fax.size(), static_cast<std::size_t>(kFaxWidth) * kFaxRows * 3);
  EXPECT_EQ(fax[15 * kFaxWidth * 3], 0) << "the bar is black";
  EXPECT_EQ(fax[0], 255) << "above it white";

  // And a second colour copy loads the processor afresh.
  sink_.Clear();
  session = PrintColour(kCopyKindColour, 1, false);
  ASSERT_TRUE(session);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  EXPECT_EQ(ColorCopyProcessorLoadCount(), 0);
  std::vector<PrintedPage> printed = Printed();
  ASSERT_EQ(printed.size(), 2u) << "one page for each job";
  EXPECT_EQ(printed[1].coding, 7);
  std::string got = Host("C:\\copies\\printed.jpg");
  std::ofstream(got, std::ios::binary) << printed[1].file;
  long differ = MeanDifference(got, PageFile(1));
  EXPECT_GE(differ, 0) << "djpeg reads the printed page at the page file's size";
  EXPECT_LT(differ, 4);
}

TEST_F(ColourCopyPrintTest, WithoutTheColourCopyProcessorTheCopyFailsAndGivesItsLoadsBack) {
  MakeColourPages(1);
  WriteProductIni(std::string(kCropModuleSection) + "ImageProc=qxip32.dll,,C:\\Program Files\\Lumaro\n" +
                  "[Product Baselines]\nMargin2=0, 0, 240, 0\n");
  std::size_t before = Printed().size();
  HWND session = PrintColour(kCopyKindColour, 1, false);
  ASSERT_TRUE(session);
  EXPECT_EQ(RunToEnd(), -1924);
  vdiUpDnDestroy(session);
  EXPECT_EQ(ColorCopyProcessorLoadCount(), 0);
  EXPECT_EQ(ImageProcessorLoadCount(), 0);
  EXPECT_EQ(Printed().size(), before) << "nothing printed";
}

}  // namespace
}  // namespace devgate::test
