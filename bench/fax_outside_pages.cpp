/*
 * Makes fax pages coded by outside programs, each with the pixels it was coded from, so that a
 * decoder's output can be compared with them. A constant table names the picture, size, mode and
 * program of each page. For each row the code draws the picture or reuses one already drawn, runs
 * the coder through the shell and reads the coded bytes back into memory. The pages are made on
 * the first request and kept for the rest of the process. If one cannot be made, the whole set is
 * empty.
 */
#include "bench/fax_outside_pages.h"

#include <cstdio>

#include "bench/body_text.h"
#include "devsupport/codecbox/fax/tests/test_pages.h"
#include "devsupport/codecbox/tests/oracle_tools.h"
#include "devsupport/codecbox/tests/page_fixtures.h"

namespace fax_bench {
namespace {

using codecbox::FaxMode;
using codecbox::test::RunTool;
using codecbox::test::TempDir;
using bench_pages::DrawTextCommand;

// A page of 10 pt text at 200 dpi, or a white one, as PBM at `pbm`.
bool DrawPage(const std::string& pbm, int width, int height, bool text) {
  const std::string command = text ? DrawTextCommand(width, height)
                                   : "convert -size " + std::to_string(width) + "x" + std::to_string(height) + " xc:white";
  // Neither command names an output yet, so the options and the file can be added here. The
  // threshold leaves pure black and white for the bilevel coders.
  return RunTool(command + " -threshold 50% -monochrome " + pbm);
}

struct Kind {
  const char* content;  // "text" or "white"
  int width, height;
  FaxMode mode;
  const char* coder;  // "tiffcp", "ImageMagick" or "pbmtog3"
  const char* option;  // tiffcp's -c, or ImageMagick's -compress
};

// Text and white pages at the A4 width and the A3 width (at the same 10 pt),
// in each coding, by tiffcp; ImageMagick's own MH (with EOLs aligned to bytes)
// and MMR; netpbm's MH as a fax modem's raw stream.
constexpr Kind kKinds[] = {
    {"text", 1728, 2200, FaxMode::kMH, "tiffcp", "g3"},
    {"text", 1728, 2200, FaxMode::kMH, "ImageMagick", "Fax"},
    {"text", 1728, 2200, FaxMode::kMH, "pbmtog3", ""},
    {"text", 1728, 2200, FaxMode::kMR, "tiffcp", "g3:2d"},
    {"text", 1728, 2200, FaxMode::kMR, "tiffcp", "g3:2d:fill"},
    {"text", 1728, 2200, FaxMode::kMMR, "tiffcp", "g4"},
    {"text", 1728, 2200, FaxMode::kMMR, "ImageMagick", "Group4"},
    {"white", 1728, 2200, FaxMode::kMH, "tiffcp", "g3"},
    {"white", 1728, 2200, FaxMode::kMR, "tiffcp", "g3:2d"},
    {"white", 1728, 2200, FaxMode::kMMR, "tiffcp", "g4"},
    {"text", 2432, 3100, FaxMode::kMH, "tiffcp", "g3"},
    {"text", 2432, 3100, FaxMode::kMR, "tiffcp", "g3:2d"},
    {"text", 2432, 3100, FaxMode::kMMR, "tiffcp", "g4"},
    {"white", 2432, 3100, FaxMode::kMH, "tiffcp", "g3"},
    {"white", 2432, 3100, FaxMode::kMR, "tiffcp", "g3:2d"},
    {"white", 2432, 3100, FaxMode::kMMR, "tiffcp", "g4"},
};

const char* ModeName(FaxMode m) { return m == FaxMode::kMH ? "MH" : m == FaxMode::kMR ? "MR" : "MMR"; }

bool MakePage(const TempDir& dir, const Kind& k, OutsidePage* p) {
  const std::string size = std::to_string(k.width) + "x" + std::to_string(k.height);
  const std::string pbm = dir.Path(std::string(k.content) + size + ".pbm");
  // The file name holds the content and the size, as in text1728x2200.pbm, so the sixteen rows of
  // the table share four drawings. The first letter of the content tells text from white.
  if (!codecbox::test::RunTool("test -s " + pbm) && !DrawPage(pbm, k.width, k.height, k.content[0] == 't')) return false;
  const codecbox::test::BilevelPage page = codecbox::test::FromPbm(codecbox::test::ReadFile(pbm));
  if (page.width != k.width || page.height != k.height) return false;
  p->name = std::string(ModeName(k.mode)) + " " + k.content + " " + std::to_string(k.width) + " (" + k.coder +
            (*k.option ? std::string(" ") + k.option : std::string()) + ")";
  p->mode = k.mode;
  p->width = k.width;
  p->height = k.height;
  p->pixels = page.pixels;
  const std::string rows = std::to_string(k.height), tif = dir.Path("coded.tif");
  const std::string coder = k.coder;
  // This coder writes a bare stream with no TIFF around it, so p->tiff is not set.
  if (coder == "pbmtog3") {
    if (!RunTool("pbmtog3 -nofixedwidth " + pbm + " > " + dir.Path("page.g3"))) return false;
    p->coded = codecbox::test::ReadFile(dir.Path("page.g3"));
    return !p->coded.empty();
  }
  // The rows per strip equal the page height, so the whole page is one strip. That is needed
  // because just the first strip is taken as the coded data.
  const std::string command =
      coder == "tiffcp"
          ? "pnmtotiff -miniswhite " + pbm + " > " + dir.Path("page.tif") + " && tiffcp -c " + k.option + " -r " +
                rows + " " + dir.Path("page.tif") + " " + tif
          : "convert " + pbm + " -compress " + k.option + " -define tiff:rows-per-strip=" + rows + " " + tif;
  // The rows of the table share one output name. Removing the old file first keeps an earlier page
  // from being read as this one's.
  if (!RunTool("rm -f " + tif + " && " + command)) return false;
  p->tiff = codecbox::test::ReadFile(tif);
  p->coded = codecbox::test::FirstTiffStrip(p->tiff);
  return !p->coded.empty();
}

std::vector<OutsidePage> MakePages() {
  TempDir dir;
  std::vector<OutsidePage> pages;
  for (const Kind& k : kKinds) {
    OutsidePage p;
    if (!MakePage(dir, k, &p)) {
      std::fprintf(stderr, "could not make the %s %dx%d page with %s %s\n", k.content, k.width, k.height, k.coder,
                   k.option);
      return {};
    }
    pages.push_back(std::move(p));
  }
  return pages;
}

}  // namespace

// Comes from the table alone, so it can be asked without running a tool and stays the same when
// the pages could not be made.
int OutsidePageCount() { return static_cast<int>(sizeof kKinds / sizeof *kKinds); }

const std::vector<OutsidePage>& OutsidePages() {
  // An empty result is kept too, so a failure is not tried again in the same process.
  static const std::vector<OutsidePage> pages = MakePages();
  return pages;
}

}  // namespace fax_bench
