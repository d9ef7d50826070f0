// The device's PCL reader: pages of hand-written jobs, dot by dot, and the
// clean end of a job it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/sim/pcl_print.h"

namespace lumaro::device::sim::pcl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies by iterator, so zero bytes inside a job survive.
Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A plane transfer: "ESC*b#V" or "#W" (inside an open "ESC*b" when `open`).
std::string Plane(const std::string& data, bool last, bool open = false) {
  // The count is the decimal size of the data, V when more planes of the row follow and W for the
  // last. One byte 0x80 that is not the last gives "ESC*b1V" and then that byte.
  return (open ? "" : "\033*b") + std::to_string(data.size()) + (last ? "W" : "V") + data;
}

// Black at 600 x 600 and three colours at 300 x 300, two levels each.
const std::string kConfigure = std::string("\033*g26W\x02\x04", 8) + std::string("\x02\x58\x02\x58\x00\x02", 6) +
                               std::string(3 * 6, '\0');
// Rewrites the three components behind black. The escape and its two leading data bytes take 8
// bytes and black takes 6, so they start at 14, 20 and 26. 0x012C is 300 for each direction, and
// 0x0002 is the number of levels.
std::string Colours() {
  std::string c = kConfigure;
  for (int k = 0; k < 3; ++k) c.replace(8 + 6 + 6 * k, 6, std::string("\x01\x2C\x01\x2C\x00\x02", 6));
  return c;
}

struct Read {
  PrintedJob job;
  std::vector<PrintedPage> pages;
};
// The reader hands over each page through the callback, which moves it into the list; the job's
// totals and its fault come back as the return value.
Read ReadAll(const Bytes& bytes) {
  Read r;
  r.job = ReadPrintJob(bytes, [&](PrintedPage&& p) { r.pages.push_back(std::move(p)); });
  return r;
}

TEST(PclPrint, FourPlanesOnTheFinestGrid) {
  // 8 colour dots across: the black's two rows of 16 dots, then C, M, Y.
  std::string job = "\033%-12345X@PJL JOB\r\n\033E" + Colours() + "\033*r8S\033*r1A\033*b0M";
  // Black has twice the resolution of the colours, so one row of the raster carries two black
  // planes before cyan, magenta and yellow. Data with zero bytes needs an explicit length, or the
  // string would stop at the first zero.
  job += Plane(std::string("\xF0\x00", 2), false) + Plane(std::string("\x00\x0F", 2), false) + Plane("\x80", false) + Plane("", false) +
         Plane("\x01", true);
  job += "\033*b1Y";  // one colour row down: two grid rows
  // W ends this row after its first black plane, and the planes left out stay blank. Rows 0 and 1
  // come from the first transfer, 2 and 3 from the offset, 4 and 5 from this one: 6 in all.
  job += "\033*b" + Plane("\xFF\xFF", true, true);
  job += "\033*rC\f\033E\033%-12345X";
  Read r = ReadAll(Of(job));
  ASSERT_EQ(r.job.fault, "");
  EXPECT_EQ(r.job.exits, 2);
  EXPECT_EQ(r.job.resets, 2);
  ASSERT_EQ(r.pages.size(), 1u);
  const PrintedPage& p = r.pages[0];
  EXPECT_EQ(p.width, 16);
  EXPECT_EQ(p.rows, 6);
  EXPECT_EQ(p.x_dpi, 600);
  EXPECT_EQ(p.y_dpi, 600);
  EXPECT_EQ(p.planes, 5);
  struct Case {
    const char* what;
    Colourant c;
    // Grid coordinates at 600 dpi. A colour dot covers 2 x 2 of them: cyan 0x80 is colour dot 0,
    // so x 0 and 1; yellow 0x01 is colour dot 7, so x 14 and 15.
    int x, y;
    bool inked;
  } cases[] = {
      {"black, first row", kBlack, 3, 0, true},     {"black, first row, right", kBlack, 12, 0, false},
      {"black, second row", kBlack, 12, 1, true},   {"cyan covers 2 x 2", kCyan, 1, 1, true},
      {"cyan stops", kCyan, 2, 0, false},           {"yellow at its last dot", kYellow, 15, 1, true},
      {"Y offset is blank", kBlack, 3, 2, false},   {"after the offset", kBlack, 0, 4, true},
      {"a left-out plane", kCyan, 0, 4, false},
  };
  for (const Case& c : cases) EXPECT_EQ(p.Dot(c.c, c.x, c.y), c.inked) << c.what;
}

TEST(PclPrint, EveryMethodDecodesTheSameRow) {
  // The row 0x81 0x00 0x00 0x42 through each method, then method 3 and 9
  // edits of it: the seed carries over.
  struct Case {
    const char* what;
    // Method 1 takes pairs of repeat count less one and value, so 01 00 is two zero bytes. Method
    // 2 has a control byte instead: 00 introduces one literal byte, and FF repeats the next byte
    // twice.
    std::string rows;  // planes, after "ESC*r32S ESC*r1A"
    // Method 3's 02 07 skips 2 bytes of the seed row and replaces one with 07. In method 9, 08 11
    // skips one byte and stores the literal 11, then 80 22 is a run of two 22s right behind it.
    // Bytes not named keep the seed's value, which is zero after a Y offset.
    Bytes expected;
  } cases[] = {
      {"method 0", "\033*b0M" + Plane(std::string("\x81\x00\x00\x42", 4), true), {0x81, 0, 0, 0x42}},
      {"method 1", "\033*b1M" + Plane(std::string("\x00\x81\x01\x00\x00\x42", 6), true), {0x81, 0, 0, 0x42}},
      {"method 2", "\033*b2M" + Plane(std::string("\x00\x81\xFF\x00\x00\x42", 6), true), {0x81, 0, 0, 0x42}},
      {"method 3 on the seed", "\033*b0M" + Plane(std::string("\x81\x00\x00\x42", 4), true) + "\033*b3M" +
                                   Plane(std::string("\x02\x07", 2), true),
       {0x81, 0, 0x07, 0x42}},
      {"method 9 literal and run", "\033*b0M" + Plane(std::string("\x81\x00\x00\x42", 4), true) + "\033*b9M" +
                                       Plane(std::string("\x08\x11\x80\x22", 4), true),
       {0x81, 0x11, 0x22, 0x22}},
      {"a Y offset clears the seed", "\033*b0M" + Plane(std::string("\x81\x00\x00\x42", 4), true) +
                                         "\033*b1Y\033*b3M" + Plane(std::string("\x02\x07", 2), true),
       {0, 0, 0x07, 0}},
  };
  for (const Case& c : cases) {
    Read r = ReadAll(Of("\033*r32S\033*r1A" + c.rows + "\033*rC\f"));
    ASSERT_EQ(r.job.fault, "") << c.what;
    ASSERT_EQ(r.pages.size(), 1u) << c.what;
    const PrintedPage& p = r.pages[0];
    ASSERT_EQ(p.RowBytes(), 4u) << c.what;
    // Cases that need a seed print an earlier row first, so only the last 4 bytes, the row under
    // test, are compared.
    Bytes last(p.ink[kBlack].end() - 4, p.ink[kBlack].end());
    EXPECT_EQ(last, c.expected) << c.what;
    // No case sets a resolution, so this is the reader's default.
    EXPECT_EQ(p.x_dpi, 75) << c.what;
  }
}

// Found by the fuzz target: a plane count changed inside raster graphics
// left the rows' planes naming components that were gone.
TEST(PclPrint, RasterSettingsWaitForTheRasterEnd) {
  // The "1U" arrives after raster graphics have started and must not touch the open raster: the
  // four planes that follow are still read as black, cyan, magenta and yellow. Each has a
  // different bit set, so a plane put in the wrong colour would show.
  Read r = ReadAll(Of("\033*r-4U\033*r8S\033*r1A\033*r1U" + Plane("\x80", false) + Plane("\x40", false) +
                      Plane("\x20", false) + Plane("\x01", true) + "\033*rC"));
  ASSERT_EQ(r.job.fault, "");
  ASSERT_EQ(r.pages.size(), 1u);
  const PrintedPage& p = r.pages[0];
  EXPECT_EQ(p.planes, 4);
  EXPECT_TRUE(p.Dot(kBlack, 0, 0));
  EXPECT_TRUE(p.Dot(kCyan, 1, 0));
  EXPECT_TRUE(p.Dot(kMagenta, 2, 0));
  EXPECT_TRUE(p.Dot(kYellow, 7, 0));
}

TEST(PclPrint, PagesEndAtEjectsResetsAndTheJobEnd) {
  const std::string row = "\033*r8S\033*r1A" + Plane("\x01", true) + "\033*rC";
  struct Case {
    const char* what;
    std::string job;
    // Blank pages do not count: in the first case the last of three form feeds has nothing to
    // eject, so the total is 2.
    int pages;
  } cases[] = {
      {"form feeds", row + "\f" + row + "\f\f", 2},
      {"eject command", row + "\033&l0H" + row + "\033&l0H", 2},
      {"reset behind a page", row + "\033E", 1},
      {"universal exit", row + "\033%-12345X", 1},
      {"the end of the job", row, 1},
      {"nothing marked", "\f\033E\033&l0H", 0},
      // Found by the print road: planes each in an escape of their own,
      // ended by a combined parameter.
      {"planes ended by the next escape", "\033*r8S\033*r1A\033*b1v\x01\033*b0v\033*b0W\033*rC\f", 1},
  };
  for (const Case& c : cases) {
    Read r = ReadAll(Of(c.job));
    EXPECT_EQ(r.job.fault, "") << c.what;
    EXPECT_EQ(r.job.pages, c.pages) << c.what;
    // The job's own count and the pages actually delivered must agree.
    EXPECT_EQ(static_cast<int>(r.pages.size()), c.pages) << c.what;
  }
}

TEST(PclPrint, BadInputEndsTheJobAtItsByte) {
  // The length matters: cases that begin with this page expect their fault at offset 21, the first
  // byte behind it.
  const std::string page = "\033*r8S\033*r1A" + Plane("\x01", true) + "\033*rC\f";  // 21 bytes
  struct Case {
    const char* what;
    // At a width of 8 dots a row is 1 byte. Method 9's 09 skips one byte and wants two more, and
    // method 1's 05 01 asks for six, so both run past it.
    std::string job;
    const char* fault;
    // The offset is where the failing escape begins, not the byte inside it that was wrong. For
    // the second empty row behind "16999Y" that is 5 + 5 + 9 + 5 = 24; the first one fills row
    // 17000, which is still allowed. The 1200 dpi configuration itself passes, and the fault falls
    // on the raster start that uses it, at 32 + 5 + 4 + 13 = 54.
    std::size_t offset;
    int pages;
  } cases[] = {
      {"truncated stream", page + "\033*b4W\x01", "data count 4 past the stream", 21, 1},
      {"count past the stream", page + "\033*b99999999999W", "data count 99999999999 past the stream", 21, 1},
      {"escape cut", page + "\033*b", "truncated escape", 21, 1},
      {"unknown escape", page + "\033\x01", "unknown escape 0x01", 21, 1},
      {"bad parameter", page + "\033*b3\x02", "unknown escape parameter 0x02", 21, 1},
      {"lying raster width", "\033*r99999S", "raster width 99999 past the device's 10200", 0, 0},
      {"row longer than the width", "\033*r8S\033*r1A" + Plane("\x01\x02", true), "raster row longer than its width (1 bytes)", 10, 0},
      {"method 9 past the row", "\033*r8S\033*r1A\033*b9M" + Plane("\x09\x01", true),
       "raster row longer than its width (1 bytes)", 15, 0},
      {"method 1 past the row", "\033*r8S\033*r1A\033*b1M" + Plane("\x05\x01", true),
       "raster row longer than its width (1 bytes)", 15, 0},
      {"unknown method", "\033*b5M", "compression method 5", 0, 0},
      {"a million rows", "\033*r8S\033*r1A\033*b1000000Y", "page longer than 17000 rows", 10, 0},
      {"rows past the page", "\033*r8S\033*r1A\033*b16999Y" + Plane("", true) + Plane("", true),
       "page longer than 17000 rows", 24, 0},
      {"configuration short", std::string("\033*g8W\x02\x04\x00\x00\x00\x00\x00\x00", 13), "raster configuration of 8 bytes", 0, 0},
      {"resolution off the grid", Colours() + "\033*r1A\033*rC" + std::string("\033*g8W\x02\x01\x04\xB0\x04\xB0\x00\x02", 13) + "\033*r1A",
       "raster resolution 1200x1200 off the page's grid", 54, 0},
      {"planes", "\033*r7U", "planes 7", 0, 0},
  };
  for (const Case& c : cases) {
    Read r = ReadAll(Of(c.job));
    EXPECT_EQ(r.job.fault, c.fault) << c.what;
    EXPECT_EQ(r.job.fault_offset, c.offset) << c.what;
    // Pages finished before the fault are still delivered; the raster that was open when it struck
    // yields none.
    EXPECT_EQ(static_cast<int>(r.pages.size()), c.pages) << c.what;
  }
}

}  // namespace
}  // namespace lumaro::device::sim::pcl
