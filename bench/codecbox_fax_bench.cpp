// Fax coding beside libtiff's fax codec, on the same pages: a text page of
// 1728 x 2200 (the median fax page), a halftone page and a blank one. Our
// session level through cvtConvert with 4 KB records both ways, as the device
// interface library drives it (raw rows packed into records in, coded records
// out and back), our codec level for reference, and libtiff through its API
// with one strip per page. Counters: pages and megapixels per second.
//
// OutsideFaxDecode decodes pages that outside tools drew and coded (see
// fax_outside_pages.h): text and white pages 1728 and 2432 pixels wide in
// MH, MR and MMR, ours through cvtConvert with 4 KB records, then libtiff on
// the same data, page by page.
#include <benchmark/benchmark.h>

#include <tiffio.h>

#include <cstring>
#include <vector>

#include "bench/codecbox_convert.h"
#include "bench/fax_outside_pages.h"
#include "devsupport/codecbox/fax/decoder.h"
#include "devsupport/codecbox/fax/encoder.h"
#include "devsupport/codecbox/fax/tests/test_pages.h"

namespace {

using codecbox::FaxMode;
using codecbox::test::BilevelPage;

// Compares fax coding at three levels: the codec alone, the codec behind a cvtConvert session, and
// libtiff working on a file in memory. Page() supplies three fixed pages, built on first use and
// shared, and the same mode and page arguments go to each coder, so the results line up. The
// decoders are checked against the source pixels outside the timed loop, and a mismatch turns into
// a benchmark error. Pages of outside tools take the same route, except that their coded data
// comes ready made.
const BilevelPage& Page(int kind) {
  static const BilevelPage text = codecbox::test::MakeTextPage(1728, 2200, 99);
  static const BilevelPage halftone = [] {
    BilevelPage p = codecbox::test::MakeTextPage(1728, 2200, 5);
    // A dot pattern that darkens to the right: the threshold x * 7 / 1728 is 0 at x = 100, 3 at
    // 864 and 6 at 1599, so between none and six of seven pixels are set.
    for (int y = 600; y < 1600; ++y)
      for (int x = 100; x < 1600; ++x)
        if (((x * 5 + y * 3) % 7) < (x * 7 / 1728)) p.Set(x, y);
    return p;
  }();
  static const BilevelPage blank = [] {
    BilevelPage p = codecbox::test::MakeTextPage(1728, 2200, 1);
    // Clearing the pixels of a text page keeps its size and row layout; zero bits are white.
    std::fill(p.pixels.begin(), p.pixels.end(), 0);
    return p;
  }();
  return kind == 0 ? text : kind == 1 ? halftone : blank;
}

// Relies on the enum counting MH, MR, MMR from 0, as the benchmark arguments do.
FaxMode ModeOf(int m) { return static_cast<FaxMode>(m); }

void Count(benchmark::State& state, int width, int height) {
  // One iteration is one page, so the iteration count is the page count.
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * width * height / 1e6,
                                               benchmark::Counter::kIsRate);
}
void Count(benchmark::State& state, const BilevelPage& p) { Count(state, p.width, p.height); }

// --- libtiff in memory ---------------------------------------------------

struct MemFile {
  // Owned by the caller and grown by MemWrite; it must outlive the TIFF handle that points to it.
  std::vector<std::uint8_t> bytes;
  // One position serves reading, writing and seeking.
  toff_t pos = 0;
};

tsize_t MemRead(thandle_t h, tdata_t buf, tsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  // Signed, so a position beyond the end gives a negative rest, which is clamped to a read of 0
  // bytes instead of wrapping to a huge count.
  const tsize_t left = static_cast<tsize_t>(f->bytes.size()) - static_cast<tsize_t>(f->pos);
  const tsize_t k = std::max<tsize_t>(0, std::min(n, left));
  std::memcpy(buf, f->bytes.data() + f->pos, static_cast<std::size_t>(k));
  f->pos += static_cast<toff_t>(k);
  return k;
}
tsize_t MemWrite(thandle_t h, tdata_t buf, tsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  // Grows only when the write passes the end. A write after seeking back overwrites in place, and
  // a gap left by seeking forward is filled with zeros.
  if (f->pos + n > f->bytes.size()) f->bytes.resize(f->pos + n);
  std::memcpy(f->bytes.data() + f->pos, buf, static_cast<std::size_t>(n));
  f->pos += static_cast<toff_t>(n);
  return n;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemFile*>(h);
  // Any whence other than SEEK_SET and SEEK_CUR counts from the end. Seeking does not change the
  // size.
  f->pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? f->pos + off : f->bytes.size() + off;
  return f->pos;
}
// Nothing is released, since callers use the bytes after TIFFClose.
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemFile*>(h)->bytes.size(); }
// Zero tells libtiff that the file cannot be mapped, so it reads through MemRead.
int MemMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void MemUnmap(thandle_t, tdata_t, toff_t) {}

TIFF* OpenMem(MemFile* f, const char* mode) {
  return TIFFClientOpen("mem", mode, f, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap);
}

void SetFaxTags(TIFF* t, int width, int height, FaxMode mode) {
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  // Zero is white, the same sense as the pixels of BilevelPage, so no inversion is needed on
  // either side.
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  // One strip holds the page, which is why strip 0 is the only one written or read here.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, height);
  TIFFSetField(t, TIFFTAG_YRESOLUTION, 196.0);
  // MMR is Group 4; MH and MR are both Group 3 and differ in the options. The compression must be
  // set first, because the options tag belongs to the Group 3 codec.
  TIFFSetField(t, TIFFTAG_COMPRESSION, mode == FaxMode::kMMR ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3);
  if (mode != FaxMode::kMMR) TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, mode == FaxMode::kMR ? GROUP3OPT_2DENCODING : 0);
}

MemFile LibtiffEncode(const BilevelPage& p, FaxMode mode) {
  MemFile f;
  TIFF* t = OpenMem(&f, "w");
  SetFaxTags(t, p.width, p.height, mode);
  TIFFWriteEncodedStrip(t, 0, const_cast<std::uint8_t*>(p.pixels.data()), static_cast<tsize_t>(p.pixels.size()));
  // Closing writes out the directory, so the bytes form a complete file only after this.
  TIFFClose(t);
  return f;
}

void LibtiffFaxEncode(benchmark::State& state) {
  const BilevelPage& p = Page(static_cast<int>(state.range(1)));
  // Every iteration writes a whole TIFF file, tags and directory included.
  for (auto _ : state) benchmark::DoNotOptimize(LibtiffEncode(p, ModeOf(static_cast<int>(state.range(0)))).bytes.size());
  Count(state, p);
}

void LibtiffFaxDecode(benchmark::State& state) {
  const BilevelPage& p = Page(static_cast<int>(state.range(1)));
  MemFile f = LibtiffEncode(p, ModeOf(static_cast<int>(state.range(0))));
  // Writing left the position elsewhere; reading starts at the header.
  f.pos = 0;
  std::vector<std::uint8_t> out(p.pixels.size());
  TIFF* t = OpenMem(&f, "r");
  // The file stays open across iterations, so opening it and parsing the directory are not timed.
  for (auto _ : state) benchmark::DoNotOptimize(TIFFReadEncodedStrip(t, 0, out.data(), static_cast<tsize_t>(out.size())));
  TIFFClose(t);
  if (out != p.pixels) state.SkipWithError("libtiff decoded another page");
  Count(state, p);
}

// --- ours -----------------------------------------------------------------

void OurFaxEncode(benchmark::State& state) {
  const BilevelPage& p = Page(static_cast<int>(state.range(1)));
  const FaxMode mode = ModeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(codecbox::test::FaxEncodePage(p, mode, 196u << 16).size());
  Count(state, p);
}

// The codec alone: all of the data in one piece, one row buffer.
int DecodeAll(const std::vector<std::uint8_t>& data, int width, FaxMode mode) {
  codecbox::FaxDecoder dec;
  // The width has to be set before OutputRowBytes() is asked for the buffer size.
  dec.Configure(width, mode);
  std::vector<std::uint8_t> row(dec.OutputRowBytes() + codecbox::kFaxRowSlack);
  std::size_t offset = 0, consumed = 0, produced = 0;
  int rows = 0;
  for (;;) {
    // A call may consume input without completing a row, so the offset moves by what was consumed
    // and rows are counted on bit 0x08. The loop ends when bits 1 and 2 are both set, or on 0x100;
    // either of the low two alone lets it go on.
    const std::uint32_t f =
        dec.DecodeRow(data.data() + offset, data.size() - offset, row.data(), row.size(), &consumed, &produced);
    offset += consumed;
    if (f & 0x08) ++rows;
    if ((f & 3) == 3 || (f & 0x100)) return rows;
  }
}

void OurFaxDecode(benchmark::State& state) {
  const BilevelPage& p = Page(static_cast<int>(state.range(1)));
  const FaxMode mode = ModeOf(static_cast<int>(state.range(0)));
  const auto data = codecbox::test::FaxEncodePage(p, mode, 196u << 16);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeAll(data, p.width, mode));
  // DecodeAll overwrites its single row buffer, so the comparison needs a separate decoding that
  // keeps the page.
  if (codecbox::test::FaxDecodePage(data, p.width, mode).pixels != p.pixels) state.SkipWithError("decoded another page");
  Count(state, p);
}

std::vector<Bytes> RowsOf(const BilevelPage& p) {
  std::vector<Bytes> rows;
  // Copies each row into a vector of its own, the form RowRecordsOf packs from.
  for (int y = 0; y < p.height; ++y) rows.emplace_back(p.row(y), p.row(y) + p.RowBytes());
  return rows;
}

constexpr DWORD kFaxRecordSize = 4096;

void OurFaxSessionEncode(benchmark::State& state) {
  const BilevelPage& p = Page(static_cast<int>(state.range(1)));
  // The session's coding numbers for MH, MR and MMR follow each other from 2, in the order of the
  // mode argument.
  const std::uint8_t coding = static_cast<std::uint8_t>(2 + state.range(0));
  // Packed before the timing: a row of 1728 pixels is 216 bytes, so 18 rows fit into the 4092 data
  // bytes of a record and 2200 rows make 123 records.
  const auto records = RowRecordsOf(RowsOf(p), kFaxRecordSize);
  for (auto _ : state)
    benchmark::DoNotOptimize(Convert(records, kCodingRawBilevel, coding, 1728, 1, 2200, nullptr, kFaxRecordSize));
  Count(state, p);
}

void OurFaxSessionDecode(benchmark::State& state) {
  const BilevelPage& p = Page(static_cast<int>(state.range(1)));
  const std::uint8_t coding = static_cast<std::uint8_t>(2 + state.range(0));
  const auto data = codecbox::test::FaxEncodePage(p, ModeOf(static_cast<int>(state.range(0))), 196u << 16);
  // Coded data is cut every 4092 bytes without regard to rows, so a coded row may continue in the
  // next record.
  const auto records = RecordsOf(data, kFaxRecordSize);
  Bytes check;
  // An untimed pass that collects the output for comparison; the timed passes collect nothing.
  Convert(records, coding, kCodingRawBilevel, 1728, 1, 0, &check, kFaxRecordSize);
  if (check != p.pixels) state.SkipWithError("decoded another page");
  for (auto _ : state)
    benchmark::DoNotOptimize(Convert(records, coding, kCodingRawBilevel, 1728, 1, 0, nullptr, kFaxRecordSize));
  Count(state, p);
}

// --- pages of outside tools ---------------------------------------------

void OurOutsideDecode(benchmark::State& state, const fax_bench::OutsidePage& p) {
  const std::uint8_t coding = static_cast<std::uint8_t>(2 + static_cast<int>(p.mode));
  const auto records = RecordsOf(p.coded, kFaxRecordSize);
  const auto width = static_cast<std::uint32_t>(p.width);
  Bytes check;
  Convert(records, coding, kCodingRawBilevel, width, 1, 0, &check, kFaxRecordSize);
  // Returns before the loop, so no time is reported for a wrong result.
  if (check != p.pixels) return state.SkipWithError("decoded another page");
  for (auto _ : state)
    benchmark::DoNotOptimize(Convert(records, coding, kCodingRawBilevel, width, 1, 0, nullptr, kFaxRecordSize));
}

// The tool's TIFF file, or one that libtiff writes around a raw stream.
MemFile TiffOf(const fax_bench::OutsidePage& p) {
  // The tool's own file is used as it is when there is one.
  if (!p.tiff.empty()) return MemFile{p.tiff, 0};
  MemFile f;
  TIFF* t = OpenMem(&f, "w");
  SetFaxTags(t, p.width, p.height, p.mode);
  // The raw call stores the coded bytes unchanged, so libtiff decodes the same data as the session
  // does.
  TIFFWriteRawStrip(t, 0, const_cast<std::uint8_t*>(p.coded.data()), static_cast<tsize_t>(p.coded.size()));
  TIFFClose(t);
  f.pos = 0;
  return f;
}

void LibtiffOutsideDecode(benchmark::State& state, const fax_bench::OutsidePage& p) {
  MemFile f = TiffOf(p);
  std::vector<std::uint8_t> out(p.pixels.size());
  TIFF* t = OpenMem(&f, "r");
  if (!t) return state.SkipWithError("libtiff cannot read the page");
  for (auto _ : state) benchmark::DoNotOptimize(TIFFReadEncodedStrip(t, 0, out.data(), static_cast<tsize_t>(out.size())));
  TIFFClose(t);
  if (out != p.pixels) state.SkipWithError("libtiff decoded another page");
}

// Arguments: the page, then 0 ours, 1 libtiff.
void OutsideFaxDecode(benchmark::State& state) {
  const auto& pages = fax_bench::OutsidePages();
  const auto index = static_cast<std::size_t>(state.range(0));
  // The arguments are registered from OutsidePageCount(), while the list may hold fewer pages, so
  // the index is checked before use.
  if (index >= pages.size()) return state.SkipWithError("the outside tools could not make the page");
  const fax_bench::OutsidePage& p = pages[index];
  if (state.range(1) == 0) {
    OurOutsideDecode(state, p);
  } else {
    LibtiffOutsideDecode(state, p);
  }
  // The arguments are bare numbers; the label says which decoder and which page they stood for.
  state.SetLabel((state.range(1) == 0 ? "ours: " : "libtiff: ") + p.name);
  Count(state, p.width, p.height);
}

// Each page by ours, then by libtiff.
void OutsidePageArgs(benchmark::internal::Benchmark* b) {
  for (int page = 0; page < fax_bench::OutsidePageCount(); ++page) b->Args({page, 0})->Args({page, 1});
  b->Unit(benchmark::kMillisecond);
}

// Arguments: mode (0 MH, 1 MR, 2 MMR), page (0 text, 1 halftone, 2 blank).
void Pages(benchmark::internal::Benchmark* b) {
  // The order matters: the benchmarks read the mode from range(0) and the page from range(1).
  for (int mode = 0; mode < 3; ++mode)
    for (int page = 0; page < 3; ++page) b->Args({mode, page});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(OurFaxEncode)->Apply(Pages);
BENCHMARK(OurFaxSessionEncode)->Apply(Pages);
BENCHMARK(LibtiffFaxEncode)->Apply(Pages);
BENCHMARK(OurFaxDecode)->Apply(Pages);
BENCHMARK(OurFaxSessionDecode)->Apply(Pages);
BENCHMARK(LibtiffFaxDecode)->Apply(Pages);
BENCHMARK(OutsideFaxDecode)->Apply(OutsidePageArgs);

}  // namespace

BENCHMARK_MAIN();
