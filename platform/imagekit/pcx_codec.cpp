// PCX files and DCX containers of PCX pages.
//
// PCX header (128 bytes, little-endian): u8 10, u8 version (5), u8 encoding
// (1: run lengths), u8 bits per pixel of a plane, u16 xmin, ymin, xmax, ymax,
// u16 horizontal and vertical dpi, 48 bytes of 16 RGB colours, u8 0, u8
// planes, u16 bytes per plane line (even), u16 palette kind (1 colour, 2
// grey), u16 screen width and height, 54 bytes of 0. Then each line's planes
// run-length coded: a byte 0xC0 | n repeats the next byte n times, any other
// byte stands for itself. An 8-bit file ends with 0x0C and 256 RGB colours.
//
// DCX: u32 987654321, then up to 1023 u32 offsets of PCX pages ending in a 0,
// in a table of 1024 entries; the pages follow.
#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/gdi/dib_format.h"
#include "platform/imagekit/codecs.h"
#include "platform/imagekit/record.h"

namespace lumaro::kit {

namespace {

constexpr uint32_t kDcxMagic = 987654321;
constexpr int kDcxTableEntries = 1024;
// The magic and the full table take 4 + 4 * 1024 = 4100 bytes, which is where PcxSave puts its
// first page.
constexpr size_t kDcxHeaderBytes = 4 + 4 * kDcxTableEntries;
constexpr size_t kPcxHeaderBytes = 128;

// Filled by ParseHeader, which writes some fields before it has checked them, so use the values
// only after it returns kKitSuccess.
struct PcxForm {
  int width = 0;
  int height = 0;
  int bpp = 0;     // per plane
  int planes = 0;
  int bytes_per_line = 0;
  int xres = 0;
  int yres = 0;
  RGBQUAD header_palette[16] = {};
};

// The length check comes first and covers the reads below, so the reader's state is not tested
// again.
int ParseHeader(std::span<const std::uint8_t> pcx, PcxForm& f) {
  if (pcx.size() < kPcxHeaderBytes) return kKitFileShort;
  ByteReader r(pcx);
  if (r.U8() != 10) return kKitDamagedFile;
  r.U8();
  if (r.U8() != 1) return kKitDamagedFile;
  f.bpp = r.U8();
  int xmin = r.LE16(), ymin = r.LE16(), xmax = r.LE16(), ymax = r.LE16();
  f.xres = r.LE16();
  f.yres = r.LE16();
  for (auto& c : f.header_palette) {
    c.rgbRed = r.U8();
    c.rgbGreen = r.U8();
    c.rgbBlue = r.U8();
  }
  r.U8();
  f.planes = r.U8();
  f.bytes_per_line = r.LE16();
  if (xmax < xmin || ymax < ymin) return kKitDamagedFile;
  // Both corners belong to the picture: xmin 0 and xmax 639 give a width of 640.
  f.width = xmax - xmin + 1;
  f.height = ymax - ymin + 1;
  // Four layouts pass, and DepthOf turns them into 1, 4, 8 or 24 bits per pixel by multiplying
  // bits by planes.
  bool known = (f.bpp == 1 && (f.planes == 1 || f.planes == 4)) || (f.bpp == 8 && (f.planes == 1 || f.planes == 3));
  if (!known) return kKitDamagedFile;
  // LoadPcx reads `width` pixels from each plane line, so a line must hold that many: 13 bytes at
  // 1 bit hold 104 pixels, enough for a width of 100 but not of 105.
  if (static_cast<int64_t>(f.bytes_per_line) * 8 / f.bpp < f.width) return kKitDamagedFile;
  return kKitSuccess;
}

int DepthOf(const PcxForm& f) { return f.bpp * f.planes == 1 ? 1 : f.bpp * f.planes == 4 ? 4 : f.bpp * f.planes; }

// The pages of a DCX as spans of the file; an empty list with a code when damaged.
int DcxPages(const Bytes& file, std::vector<std::span<const std::uint8_t>>& pages) {
  if (file.size() < 8) return kKitFileShort;
  ByteReader r(file);
  r.LE32();
  std::vector<uint32_t> offsets;
  for (int i = 0; i < kDcxTableEntries; ++i) {
    uint32_t o = r.LE32();
    if (!r.ok()) return kKitFileShort;
    if (o == 0) break;
    if (i == kDcxTableEntries - 1) return kKitDamagedFile;  // no 0 within the table
    offsets.push_back(o);
  }
  if (offsets.empty()) return kKitDamagedFile;
  // The table is measured by the entries it uses, so a file with a shorter table than 1024 entries
  // still loads: two offsets and the 0 end at byte 16.
  size_t table_end = 4 + 4 * (offsets.size() + 1);
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (offsets[i] < table_end || offsets[i] >= file.size()) return kKitDamagedFile;
    size_t end = file.size();
    // A page runs up to the next offset. When the next offset is not larger, as when pages are
    // stored out of order, it runs to the end of the file instead.
    if (i + 1 < offsets.size() && offsets[i + 1] > offsets[i]) end = offsets[i + 1];
    pages.emplace_back(file.data() + offsets[i], end - offsets[i]);
  }
  return kKitSuccess;
}

// Gives a view into `file`, not a copy, so `file` must outlive `pcx`. A file without the DCX magic
// counts as one page, whatever `page` says.
int PageOf(const Bytes& file, int page, std::span<const std::uint8_t>& pcx, int& total) {
  if (!IsDcx(file)) {
    total = 1;
    pcx = file;
    return kKitSuccess;
  }
  std::vector<std::span<const std::uint8_t>> pages;
  int rc = DcxPages(file, pages);
  if (rc != kKitSuccess) return rc;
  total = static_cast<int>(pages.size());
  // Pages count from 1, and a number past the end gives the last page: 7 of 3 gives the third.
  pcx = pages[static_cast<size_t>(std::min(page, total) - 1)];
  return kKitSuccess;
}

// Decodes `lines` lines of `line_bytes` each; false when the data end first.
bool DecodeRuns(std::span<const std::uint8_t> data, size_t need, std::vector<std::uint8_t>& out) {
  // `need` is the decoded size of the whole picture. Lines are not decoded one by one, so a run
  // may cross from one plane or line into the next.
  out.resize(need);
  size_t pos = 0, done = 0;
  while (done < need) {
    if (pos >= data.size()) return false;
    std::uint8_t b = data[pos++];
    size_t count = 1;
    if ((b & 0xC0) == 0xC0) {
      // A count of 0 is possible (byte 0xC0): it uses up two bytes of input and writes nothing.
      count = b & 0x3F;
      if (pos >= data.size()) return false;
      b = data[pos++];
    }
    // The last run may be longer than the room left; cutting it keeps the memset inside `out`.
    count = std::min(count, need - done);
    std::memset(out.data() + done, b, count);
    done += count;
  }
  return true;
}

void EncodeRuns(const std::uint8_t* line, int n, ByteWriter& w) {
  int i = 0;
  while (i < n) {
    std::uint8_t v = line[i];
    // The count has six bits, so a run stops at 63: 70 zero bytes become FF 00 C7 00.
    int run = 1;
    while (i + run < n && run < 63 && line[i + run] == v) ++run;
    // A single byte of 0xC0 or more also needs a count, or DecodeRuns would take it for one: 0xC5
    // is written as C1 C5.
    if (run > 1 || (v & 0xC0) == 0xC0) {
      w.U8(static_cast<std::uint8_t>(0xC0 | run));
    }
    w.U8(v);
    i += run;
  }
}

int LoadPcx(std::span<const std::uint8_t> pcx, KitBitmap* out) {
  PcxForm f;
  int rc = ParseHeader(pcx, f);
  if (rc != kKitSuccess) return rc;
  int depth = DepthOf(f);
  if (static_cast<int64_t>(StrideOf(f.width, depth)) * f.height > static_cast<int64_t>(gdi::kMaxBitmapBytes))
    return kKitNoMemory;
  std::span<const std::uint8_t> data = pcx.subspan(kPcxHeaderBytes);
  RGBQUAD palette[256];
  int colors = 0;
  if (depth == 8) {
    // The palette is found from the end of the data: one marker byte and 768 bytes of colours.
    if (data.size() < 769 || data[data.size() - 769] != 0x0C) return kKitDamagedFile;
    const std::uint8_t* p = data.data() + data.size() - 768;
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{p[i * 3 + 2], p[i * 3 + 1], p[i * 3], 0};
    colors = 256;
    // The palette is cut off so that the run decoder cannot read it as pixels when the runs end
    // early.
    data = data.first(data.size() - 769);
  } else if (depth == 4) {
    std::copy(f.header_palette, f.header_palette + 16, palette);
    colors = 16;
  } else if (depth == 1) {
    // One-bit pages get black and white whatever the header's colours say; WritePcx arranges its
    // bits to match.
    palette[0] = RGBQUAD{0, 0, 0, 0};
    palette[1] = RGBQUAD{255, 255, 255, 0};
    colors = 2;
  }
  size_t line = static_cast<size_t>(f.bytes_per_line) * f.planes;
  std::vector<std::uint8_t> raw;
  if (!DecodeRuns(data, line * f.height, raw)) return kKitFileShort;
  KitBitmap b;
  // Allocate refuses a record whose size field is not set, so the record is initialised first.
  KitInitBitmap(&b);
  rc = Allocate(&b, f.width, f.height, depth, kKitTopDown, colors ? palette : nullptr, colors);
  if (rc != kKitSuccess) return rc;
  Progress progress(f.height);
  for (int y = 0; y < f.height && b.allocated; ++y) {
    const std::uint8_t* src = raw.data() + line * y;
    std::uint8_t* dst = RowOf(&b, y);
    if (depth == 1 || (depth == 8 && f.planes == 1)) {
      // The two paddings differ: 9 pixels at 8 bits take 10 bytes in the file and 12 in the
      // bitmap. The smaller size keeps the copy inside both lines.
      std::memcpy(dst, src, static_cast<size_t>(std::min(b.bytes_per_line, f.bytes_per_line)));
    } else if (depth == 4) {
      for (int x = 0; x < f.width; ++x) {
        int v = 0;
        // Plane p supplies bit p of the index. For x = 10 the bit is in byte 1, shifted down by 5;
        // set in planes 0 and 2 alone, it gives index 5.
        for (int p = 0; p < 4; ++p) v |= ((src[p * f.bytes_per_line + (x >> 3)] >> (7 - (x & 7))) & 1) << p;
        SetIndex(dst, x, 4, static_cast<std::uint8_t>(v));
      }
    } else {
      for (int x = 0; x < f.width; ++x) {
        // The planes come as red, green, blue, while the bitmap stores blue first.
        dst[x * 3 + 2] = src[x];
        dst[x * 3 + 1] = src[f.bytes_per_line + x];
        dst[x * 3] = src[2 * f.bytes_per_line + x];
      }
    }
    if ((rc = progress.Step(y + 1)) != kKitSuccess) {
      KitFreeBitmap(&b);
      return rc;
    }
  }
  b.x_resolution = f.xres;
  b.y_resolution = f.yres;
  // `out` keeps its old picture until the new one is complete, so a failure or a stop leaves it as
  // it was. The assignment then hands over the pixels, and `b` must not be freed.
  KitFreeBitmap(out);
  *out = b;
  return kKitSuccess;
}


int WritePcx(const KitBitmap* b, Bytes& out) {
  int depth = b->bits_per_pixel;
  int bpp = depth == 1 || depth == 4 ? 1 : 8;
  int planes = depth == 4 ? 4 : depth == 24 ? 3 : 1;
  // Rounds up to an even number of bytes: 17 pixels at 1 bit take 4 bytes, 9 pixels at 8 bits take
  // 10.
  int bpl = ((b->width * bpp + 15) / 16) * 2;
  ByteWriter w(out);
  w.U8(10);
  w.U8(5);
  w.U8(1);
  w.U8(static_cast<std::uint8_t>(bpp));
  w.LE16(0);
  w.LE16(0);
  w.LE16(static_cast<uint16_t>(b->width - 1));
  w.LE16(static_cast<uint16_t>(b->height - 1));
  w.LE16(static_cast<uint16_t>(b->x_resolution));
  w.LE16(static_cast<uint16_t>(b->y_resolution));
  for (int i = 0; i < 16; ++i) {
    RGBQUAD c{};
    if (depth == 1) c = i == 1 ? RGBQUAD{255, 255, 255, 0} : RGBQUAD{0, 0, 0, 0};
    if (depth == 4 && i < b->colors) c = b->palette[i];
    w.U8(c.rgbRed);
    w.U8(c.rgbGreen);
    w.U8(c.rgbBlue);
  }
  w.U8(0);
  w.U8(static_cast<std::uint8_t>(planes));
  w.LE16(static_cast<uint16_t>(bpl));
  w.LE16(1);
  w.LE16(0);
  w.LE16(0);
  w.Zeros(54);
  // The header written above says 0 is black and 1 is white, so a record with a light colour 0 and
  // a dark colour 1 has its bits flipped.
  bool invert = depth == 1 && b->colors >= 2 && IsLight(b->palette[0]) && !IsLight(b->palette[1]);
  std::vector<std::uint8_t> plane(static_cast<size_t>(bpl));
  Progress progress(b->height);
  for (int y = 0; y < b->height; ++y) {
    const std::uint8_t* row = RowOf(b, y);
    for (int p = 0; p < planes; ++p) {
      std::fill(plane.begin(), plane.end(), 0);
      if (depth == 1) {
        for (int i = 0; i < (b->width + 7) / 8; ++i) plane[i] = invert ? static_cast<std::uint8_t>(~row[i]) : row[i];
        // Clears the bits past the last pixel, which flipping would have set. At width 10 the
        // mask's low byte is 0xC0, keeping two pixels of byte 1.
        if (b->width % 8) plane[(b->width - 1) / 8] &= static_cast<std::uint8_t>(0xFF00 >> (b->width % 8));
      } else if (depth == 4) {
        for (int x = 0; x < b->width; ++x)
          if ((IndexAt(row, x, 4) >> p) & 1) plane[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      } else if (depth == 8) {
        std::memcpy(plane.data(), row, static_cast<size_t>(b->width));
      } else {
        for (int x = 0; x < b->width; ++x) plane[x] = row[x * 3 + 2 - p];
      }
      // Each plane line is coded by itself, so no run written here crosses into the next plane.
      EncodeRuns(plane.data(), bpl, w);
    }
    int rc = progress.Step(y + 1);
    if (rc != kKitSuccess) return rc;
  }
  if (depth == 8) {
    w.U8(0x0C);
    // The palette has a fixed length of 256 entries; those past the record's colours are written
    // as black.
    for (int i = 0; i < 256; ++i) {
      RGBQUAD c = i < b->colors ? b->palette[i] : RGBQUAD{};
      w.U8(c.rgbRed);
      w.U8(c.rgbGreen);
      w.U8(c.rgbBlue);
    }
  }
  return kKitSuccess;
}

}  // namespace

bool IsDcx(const Bytes& file) { return file.size() >= 4 && LoadLE32(file.data()) == kDcxMagic; }

int PcxInfo(const Bytes& file, int page, KitFileInfo* info) {
  std::span<const std::uint8_t> pcx;
  int total = 0;
  int rc = PageOf(file, page, pcx, total);
  if (rc != kKitSuccess) return rc;
  PcxForm f;
  if ((rc = ParseHeader(pcx, f)) != kKitSuccess) return rc;
  info->format = kKitFormatPcx;
  info->width = f.width;
  info->height = f.height;
  info->bits_per_pixel = DepthOf(f);
  info->x_resolution = f.xres;
  info->y_resolution = f.yres;
  info->compression = 1;
  info->page_total = total;
  return kKitSuccess;
}

int PcxLoad(const Bytes& file, int page, KitBitmap* out) {
  std::span<const std::uint8_t> pcx;
  int total = 0;
  int rc = PageOf(file, page, pcx, total);
  if (rc != kKitSuccess) return rc;
  return LoadPcx(pcx, out);
}

// `existing` must not be the same buffer as `out`: `out` is cleared first, and the old pages are
// views into `existing` until they are copied at the end.
int PcxSave(const KitBitmap* b, int page, bool dcx, const Bytes& existing, Bytes& out) {
  out.clear();
  if (!dcx) return WritePcx(b, out);
  std::vector<std::span<const std::uint8_t>> pages;
  // `page` only chooses between a new container and an addition. Any page above 1 goes after the
  // last one, and page 1 starts afresh without the old pages.
  if (page > 1 && !existing.empty()) {
    int rc = DcxPages(existing, pages);
    if (rc != kKitSuccess) return rc;
    // One of the 1024 entries must stay 0 to end the table, so 1023 pages are the limit.
    if (pages.size() >= kDcxTableEntries - 1) return kKitNotForFormat;
  }
  Bytes fresh;
  int rc = WritePcx(b, fresh);
  if (rc != kKitSuccess) return rc;
  pages.emplace_back(fresh);
  ByteWriter w(out);
  w.LE32(kDcxMagic);
  // Offsets are running sums: pages of 500 and 700 bytes start at 4100 and 4600.
  uint32_t at = kDcxHeaderBytes;
  for (const auto& p : pages) {
    w.LE32(at);
    at += static_cast<uint32_t>(p.size());
  }
  w.Zeros(4 * (kDcxTableEntries - pages.size()));
  for (const auto& p : pages) w.Bytes(p);
  return kKitSuccess;
}

}  // namespace lumaro::kit
