/*
 * Builds a fixed table of JPEG test files by running command-line tools in a temporary directory
 * and reading the results into memory. Each table entry is handled in turn: its picture is drawn
 * as PPM unless an earlier entry has done so, cjpeg compresses it with the entry's options, and
 * the bytes are kept with a descriptive name. The set is complete or empty, since the first
 * failure discards everything. It is made on first use and held for the life of the process, while
 * the count comes from the table alone.
 */
#include "bench/jpeg_outside_files.h"

#include <cstdio>

#include "bench/body_text.h"
#include "devsupport/codecbox/tests/oracle_tools.h"
#include "devsupport/codecbox/tests/page_fixtures.h"

namespace jpeg_bench {
namespace {

using codecbox::test::RunTool;

constexpr int kWidth = 1700;  // letter at 200 dpi
constexpr int kHeight = 2200;

struct Kind {
  const char* picture;  // "photo" or "text"
  bool colour;
  int quality;
  const char* restart;  // cjpeg's -restart: MCU rows, or with B MCUs; empty for none
};

// The order here is the order of the files handed out, and the table's length is what
// OutsideFileCount reports.
constexpr Kind kKinds[] = {
    {"photo", false, 50, ""},  {"photo", false, 50, "1"},   {"photo", false, 75, ""},  {"photo", false, 75, "1B"},
    {"photo", false, 90, ""},  {"photo", false, 90, "1"},   {"photo", true, 50, ""},   {"photo", true, 50, "1"},
    {"photo", true, 75, ""},   {"photo", true, 75, "16B"},  {"photo", true, 90, ""},   {"photo", true, 90, "1"},
    {"text", false, 50, "1"},  {"text", false, 75, ""},     {"text", false, 75, "1"},  {"text", false, 90, ""},
    {"text", false, 90, "4B"}, {"text", true, 75, ""},      {"text", true, 90, "1"},
};

// The picture as PPM at `ppm`, once.
bool DrawPicture(const std::string& ppm, const std::string& picture) {
  // Entries share a picture, so a file that is already there and not empty is reused, not drawn
  // again.
  if (RunTool("test -s " + ppm)) return true;
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  const std::string command = picture == "photo" ? "convert -size " + size + " -seed 7 plasma:fractal -blur 0x2"
                                                 : bench_pages::DrawTextCommand(kWidth, kHeight);
  return RunTool(command + " -depth 8 " + ppm);
}

bool MakeFile(const codecbox::test::TempDir& dir, const Kind& k, OutsideFile* f) {
  // The PPM is named after the picture and stays for later entries; out.jpg is overwritten by each
  // entry, so its bytes must be read before the next one runs.
  const std::string ppm = dir.Path(std::string(k.picture) + ".ppm"), jpg = dir.Path("out.jpg");
  if (!DrawPicture(ppm, k.picture)) return false;
  // For {"photo", false, 75, "1B"} this gives "-quality 75 -grayscale -restart 1B", and the name
  // becomes "photo grey q75 restart 1B".
  std::string options = "-quality " + std::to_string(k.quality) + (k.colour ? "" : " -grayscale");
  if (*k.restart) options += std::string(" -restart ") + k.restart;
  if (!RunTool("cjpeg " + options + " " + ppm + " > " + jpg)) return false;
  f->name = std::string(k.picture) + (k.colour ? " 4:2:0" : " grey") + " q" + std::to_string(k.quality) +
            (*k.restart ? std::string(" restart ") + k.restart : std::string());
  f->width = kWidth;
  f->height = kHeight;
  f->components = k.colour ? 3 : 1;
  f->bytes = codecbox::test::ReadFile(jpg);
  return !f->bytes.empty();
}

std::vector<OutsideFile> MakeFiles() {
  // Declared outside the loop so that the pictures last from one entry to the next.
  codecbox::test::TempDir dir;
  std::vector<OutsideFile> files;
  for (const Kind& k : kKinds) {
    OutsideFile f;
    if (!MakeFile(dir, k, &f)) {
      std::fprintf(stderr, "could not make the %s file at quality %d with cjpeg\n", k.picture, k.quality);
      return {};
    }
    files.push_back(std::move(f));
  }
  return files;
}

}  // namespace

// This stays at the table's length even when making the files failed and OutsideFiles() is empty,
// so check the vector before indexing by this count.
int OutsideFileCount() { return static_cast<int>(sizeof kKinds / sizeof *kKinds); }

const std::vector<OutsideFile>& OutsideFiles() {
  // A failed attempt is kept as well: later calls get the same empty set without running the tools
  // again.
  static const std::vector<OutsideFile> files = MakeFiles();
  return files;
}

}  // namespace jpeg_bench
