// Writes the toolbox's raw printer commands (resource type 0x113 of
// jobres.DLL) at build time, and the resource script that names them:
//   raw_commands <source script> <output folder>
// The output folder gets one file per command and "jobres.rc": the source
// script followed by a "<number> 0x113 "<file>"" line for each.
//
// The test and alignment pages are PCL raster pages, black, 300 dpi,
// uncompressed rows (method 0), so that any PCL reader shows them:
//   ESC E, ESC *t300R, ESC *r<width>S, ESC *r1A, then per row ESC *b0m<n>W
//   and the row's bytes, ESC *rC, form feed, ESC E.
// The cleanings and automatic alignments are short command strings of ours,
// framed by the universal exit: ESC %-12345X @LUMARO <WORD> <n> CR LF ESC %-12345X.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidthDots = 1200;  // 4 inches at 300 dpi
constexpr int kRowBytes = kWidthDots / 8;

using Row = std::vector<std::uint8_t>;
// Whether the dot (x, y) of a page is black.
using Pattern = std::function<bool(int x, int y)>;

void Dot(Row& row, int x) { row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); }

std::string RasterPage(int heightRows, const Pattern& black) {
  std::string out = "\x1B" "E\x1B*t300R\x1B*r" + std::to_string(kWidthDots) + "S\x1B*r1A";
  for (int y = 0; y < heightRows; ++y) {
    Row row(kRowBytes, 0);
    for (int x = 0; x < kWidthDots; ++x) {
      if (black(x, y)) Dot(row, x);
    }
    out += "\x1B*b0m" + std::to_string(kRowBytes) + "W";
    out.append(row.begin(), row.end());
  }
  out += "\x1B*rC\f\x1B" "E";
  return out;
}

// The test page: a frame, a staircase of nozzle lines (one short line per
// step, as a nozzle check shows them) and a solid bar.
bool TestPage(int x, int y) {
  if (y < 6 || y >= 594 || x < 6 || x >= kWidthDots - 6) return true;  // frame
  if (y >= 60 && y < 360) {
    int step = (y - 60) / 12;  // 25 steps
    int column = x - 60 - step * 40;
    return column >= 0 && column < 30 && (y - 60) % 12 < 10;
  }
  return y >= 420 && y < 540 && x >= 60 && x < kWidthDots - 60;  // solid bar
}

// An alignment page: groups of vertical lines, each group's lower half
// shifted by one more dot than the last (-4 to +4); the straightest group
// tells the offset. `pitch` tells the two pages apart.
Pattern AlignmentPage(int pitch) {
  return [pitch](int x, int y) {
    if (y < 30 || y >= 330 || x < 60) return false;
    int group = (x - 60) / 120;
    if (group > 8) return false;
    int shift = y >= 180 ? group - 4 : 0;
    int inGroup = (x - 60) % 120 - shift;
    return inGroup >= 10 && inGroup < 100 && (inGroup - 10) % pitch < 2;
  };
}

std::string Command(const std::string& word, int n) {
  return "\x1B%-12345X@LUMARO " + word + " " + std::to_string(n) + "\r\n\x1B%-12345X";
}

struct RawCommand {
  int number;
  std::string file;
  std::string bytes;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: raw_commands <source script> <output folder>\n";
    return 64;
  }
  std::ifstream source(argv[1], std::ios::binary);
  if (!source) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream script;
  script << source.rdbuf();
  const std::string folder = argv[2];
  const std::vector<RawCommand> commands = {
      {2102, "align_d1.pcl", RasterPage(360, AlignmentPage(8))},
      {2103, "align_d2.pcl", RasterPage(360, AlignmentPage(12))},
      {2104, "test_d.pcl", RasterPage(600, TestPage)},
      {2112, "test_a.pcl", RasterPage(600, TestPage)},
      {2175, "align_a1.pcl", RasterPage(360, AlignmentPage(8))},
      {2176, "align_a2.pcl", RasterPage(360, AlignmentPage(12))},
      {2177, "clean.cmd", Command("CLEAN", 1)},
      {2178, "clean_photo.cmd", Command("CLEAN", 2)},
      {2179, "autoalign1.cmd", Command("AUTOALIGN", 1)},
      {2180, "autoalign2.cmd", Command("AUTOALIGN", 2)},
  };
  std::string out = script.str();
  out += "\n# Raw printer commands (type 0x113), written by tools/raw_commands.cpp.\n";
  for (const RawCommand& c : commands) {
    std::ofstream file(folder + "/" + c.file, std::ios::binary);
    file.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    if (!file) {
      std::cerr << "cannot write " << c.file << "\n";
      return 1;
    }
    out += std::to_string(c.number) + " 0x113 \"" + c.file + "\"\n";
  }
  std::ofstream rc(folder + "/jobres.rc", std::ios::binary);
  rc << out;
  return rc ? 0 : 1;
}
