// Colour changes: depth conversion with the fixed, an optimised or a given
// palette, by nearest colour, error diffusion or ordered dithering; grey.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/colour.h"
#include "platform/imagekit/index_rows.h"
#include "platform/imagekit/median_cut.h"
#include "platform/imagekit/record.h"

namespace lumaro::kit {

namespace {

// Converts records to another depth or to grey, row by row, into a fresh top-down record.
// ConvertDepth picks the path from the two depths, the palette kind and the dither: packing deep
// pixels, widening indexes, or searching a palette through NearestTable, which remembers its
// candidates from pixel to pixel. Dithering changes the colour before the search, and diffusion
// also feeds the search's error onwards. The exported calls swap the new record in only once it is
// complete, so a failed or stopped conversion leaves the caller's record as it was.
constexpr int kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// The nearest palette entry of any colour, exactly: each of the 32 x 32 x 32
// colour cells keeps, once first asked, the entries that can be nearest to
// some colour of the cell (within the nearest distance to its centre plus the
// cell's diagonal), and a colour is searched among those only.
class NearestTable {
 public:
  // Keeps the pointer, not a copy, and caches candidates per cell, so the palette must outlive the
  // table and stay unchanged while lookups go on. It needs 1 to 256 entries: indexes are stored as
  // bytes, and Index reads list[0].
  NearestTable(const RGBQUAD* palette, int colors) : palette_(palette), colors_(colors), cells_(32 * 32 * 32) {}
  std::uint8_t Index(int r, int g, int b) {
    // Five high bits per channel choose the cell, so channels must be 0 to 255. Pure red 255, 0, 0
    // lands in cell 31 << 10 = 31744, whose centre is 252, 4, 4.
    std::vector<std::uint8_t>& list = cells_[((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)];
    if (list.empty()) Fill(list, (r >> 3) * 8 + 4, (g >> 3) * 8 + 4, (b >> 3) * 8 + 4);
    if (list.size() == 1) return list[0];
    int best = list[0], best_d = INT32_MAX;
    for (std::uint8_t i : list) {
      int d = Distance(i, r, g, b);
      // The list is in palette order and the test is strict, so of equally near entries the lowest
      // index wins.
      if (d < best_d) best_d = d, best = i;
    }
    return static_cast<std::uint8_t>(best);
  }

 private:
  int Distance(int i, int r, int g, int b) const {
    int dr = r - palette_[i].rgbRed, dg = g - palette_[i].rgbGreen, db = b - palette_[i].rgbBlue;
    return dr * dr + dg * dg + db * db;
  }
  void Fill(std::vector<std::uint8_t>& list, int r, int g, int b) const {
    double nearest = 1e18;
    std::vector<double> d(static_cast<size_t>(colors_));
    for (int i = 0; i < colors_; ++i) nearest = std::min(nearest, d[i] = std::sqrt(static_cast<double>(Distance(i, r, g, b))));
    // A colour of the cell lies at most 6.93 from the centre, so the centre's nearest entry is at
    // most nearest + 6.93 from that colour. An entry that beats it there can be no more than
    // another 6.93 further from the centre. A smaller reach could drop the true nearest entry.
    const double reach = nearest + 2 * 6.93;  // 6.93: half the cell's diagonal (4 * sqrt 3)
    for (int i = 0; i < colors_; ++i)
      if (d[i] <= reach) list.push_back(static_cast<std::uint8_t>(i));
  }

  const RGBQUAD* palette_;
  int colors_;
  std::vector<std::vector<std::uint8_t>> cells_;
};

// An optimised palette of up to `colors` entries over a sample of the image
// (at most about 256k pixels).
int OptimisedPalette(const KitBitmap* src, int colors, RGBQUAD* out) {
  // Grows the step until the sampled grid fits: 4000 x 3000 pixels stop at step 7, with 571 x 428
  // = 244388 samples, as step 6 would still give 333000.
  int step = 1;
  while (static_cast<int64_t>(src->width / step) * (src->height / step) > 262144) ++step;
  // A side shorter than step divides to 0, so at least one column and one row are kept.
  int w = std::max(1, src->width / step), h = std::max(1, src->height / step);
  std::vector<std::uint8_t> sample(static_cast<size_t>(w) * h * 3);
  std::vector<std::uint8_t> bgr(static_cast<size_t>(src->width) * 3);
  for (int y = 0; y < h; ++y) {
    RowToBgr(src, RowOf(src, y * step), bgr.data(), src->width);
    for (int x = 0; x < w; ++x) std::memcpy(&sample[(static_cast<size_t>(y) * w + x) * 3], &bgr[static_cast<size_t>(x) * step * 3], 3);
  }
  std::uint8_t rgb[256 * 3];
  int count = MedianCutPalette(sample.data(), w, h, colors, rgb);
  // The median cut answers red first, while RGBQUAD starts with blue, hence the reversed order.
  for (int i = 0; i < count; ++i) out[i] = RGBQUAD{rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3], 0};
  // A few rounds of moving each entry to the mean of the colours nearest to
  // it (Lloyd's refinement) bring the median cut's boxes closer to the image.
  for (int round = 0; round < 3 && count > 0; ++round) {
    // Built anew each round, because the cached candidates hold only for the palette as it stood.
    // The entries are moved further down, after the round's last lookup.
    NearestTable table(out, count);
    std::vector<int64_t> sums(static_cast<size_t>(count) * 4, 0);
    for (size_t p = 0; p < sample.size(); p += 3) {
      int i = table.Index(sample[p + 2], sample[p + 1], sample[p]);
      sums[i * 4] += sample[p], sums[i * 4 + 1] += sample[p + 1], sums[i * 4 + 2] += sample[p + 2], ++sums[i * 4 + 3];
    }
    for (int i = 0; i < count; ++i) {
      int64_t n = sums[i * 4 + 3];
      // An entry that no sample chose keeps its colour; there is no mean to take, and n would
      // divide by zero.
      if (n == 0) continue;
      // Adding n / 2 rounds to the nearest value: a sum of 7 over 2 samples gives 4, not 3.
      out[i] = RGBQUAD{static_cast<BYTE>((sums[i * 4] + n / 2) / n), static_cast<BYTE>((sums[i * 4 + 1] + n / 2) / n),
                       static_cast<BYTE>((sums[i * 4 + 2] + n / 2) / n), 0};
    }
  }
  return count;
}

// Answers 0 when the system palette can't be created, which makes ConvertDepth fall back on
// FixedPalette. The entries are copied out before the palette object is deleted, and out needs
// room for 256.
int HalftonePalette(RGBQUAD* out) {
  HPALETTE pal = CreateHalftonePalette(nullptr);
  if (pal == nullptr) return 0;
  PALETTEENTRY entries[256];
  UINT n = GetPaletteEntries(pal, 0, 256, entries);
  DeleteObject(pal);
  for (UINT i = 0; i < n; ++i) out[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  return static_cast<int>(n);
}

// Packs one row of blue, green, red bytes. A bpp other than 24 or 32 is written as 16 bits, so
// callers must pass only those three depths.
void PackDeep(const std::uint8_t* bgr, std::uint8_t* row, int width, int bpp) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* p = bgr + x * 3;
    if (bpp == 24) {
      std::memcpy(row + x * 3, p, 3);
    } else if (bpp == 32) {
      std::memcpy(row + x * 4, p, 3);
      row[x * 4 + 3] = 0;
    } else {
      // Five bits per channel, red highest and the top bit 0, stored low byte first: white becomes
      // 0x7FFF, written as FF 7F.
      unsigned v = ((p[2] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[0] >> 3);
      row[x * 2] = static_cast<std::uint8_t>(v);
      row[x * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
    }
  }
}

// The weights add up to 1000, so a grey keeps its value and the result stays within 0 to 255. Pure
// red gives 76745 / 1000 = 76.
int Luma(int r, int g, int b) { return (r * 299 + g * 587 + b * 114 + 500) / 1000; }

// Floyd-Steinberg on lightness alone into a black-and-white record (index 0
// black, 1 white): one channel where a colour target needs three.
int DiffuseToBlackAndWhite(const KitBitmap* src, KitBitmap* out, Progress& progress) {
  int w = src->width;
  std::vector<std::uint8_t> bgr(static_cast<size_t>(w) * 3), grey(static_cast<size_t>(w));
  // Errors are kept in sixteenths, and pixel x owns slot x + 1. The spare slot at each end takes
  // what the first and last pixels pass outside the row, so the loop needs no edge tests.
  std::vector<int> err_this(static_cast<size_t>(w) + 2, 0), err_next(err_this.size(), 0);
  // With a full grey ramp the index already is the lightness, so the row can be copied without
  // going through colours.
  bool grey_source = src->bits_per_pixel == 8 && src->colors == 256 && IsGreyRamp(src->palette, 256);
  for (int y = 0; y < src->height; ++y) {
    const std::uint8_t* s = RowOf(src, y);
    if (grey_source) {
      std::memcpy(grey.data(), s, static_cast<size_t>(w));
    } else {
      RowToBgr(src, s, bgr.data(), w);
      for (int x = 0; x < w; ++x) grey[x] = static_cast<std::uint8_t>(Luma(bgr[x * 3 + 2], bgr[x * 3 + 1], bgr[x * 3]));
    }
    std::uint8_t* d = RowOf(out, y);
    // The loop below only sets bits for white, so the row must start out all black.
    std::memset(d, 0, static_cast<size_t>(out->bytes_per_line));
    std::fill(err_next.begin(), err_next.end(), 0);
    for (int x = 0; x < w; ++x) {
      // Not clamped, so no error is lost. A row of grey 100 starts black with error 100; the next
      // pixel gets 700 / 16 = 43, reaches 143 and turns white, passing on -112.
      int v = grey[x] + err_this[x + 1] / 16;
      int white = v >= 128 ? 255 : 0;
      if (white) d[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
      int e = v - white;
      err_this[x + 2] += e * 7;
      err_next[x] += e * 3;
      err_next[x + 1] += e * 5;
      err_next[x + 2] += e;
    }
    std::swap(err_this, err_next);
    // On a stop the half-filled record is left to the caller, which frees it.
    int rc = progress.Step(y + 1);
    if (rc != kKitSuccess) return rc;
  }
  return kKitSuccess;
}

// Undithered, a pixel's new index follows from its source index alone: each
// of the source's indexes is looked up once and the rows are mapped whole.
int MapIndexes(const KitBitmap* src, KitBitmap* out, NearestTable& table, bool by_lightness, Progress& progress) {
  const int in_bpp = src->bits_per_pixel;
  std::uint8_t map[256] = {};
  for (int i = 0; i < (1 << in_bpp); ++i) {
    const RGBQUAD& c = src->palette[i];
    // A black and white target is chosen by lightness, so pure red, lightness 76, is looked up as
    // the grey 76, 76, 76.
    if (by_lightness) {
      const int l = Luma(c.rgbRed, c.rgbGreen, c.rgbBlue);
      map[i] = table.Index(l, l, l);
    } else {
      map[i] = table.Index(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
  }
  if (in_bpp == 1 && out->bits_per_pixel == 4) {
    const OneToFourBitRows rows(map);
    for (int y = 0; y < src->height; ++y) {
      rows.Map(RowOf(src, y), src->width, RowOf(out, y));
      if (int rc = progress.Step(y + 1); rc != kKitSuccess) return rc;
    }
    return kKitSuccess;
  }
  // The reader applies the map while unpacking, so indexes already holds target indexes when
  // PackIndexes runs.
  const IndexRowReader reader(in_bpp, map);
  std::vector<std::uint8_t> indexes(static_cast<size_t>(src->width));
  for (int y = 0; y < src->height; ++y) {
    reader.Read(RowOf(src, y), src->width, indexes.data());
    PackIndexes(indexes.data(), src->width, out->bits_per_pixel, RowOf(out, y));
    if (int rc = progress.Step(y + 1); rc != kKitSuccess) return rc;
  }
  return kKitSuccess;
}

}  // namespace

// The low three bits of flags give the palette kind and bits 16 to 18 the dither: 1 diffuses
// errors, 7 is ordered, other values take the nearest colour, so 0x10000 asks for diffusion. The
// record is built in b and copied to out only on success; the exits after a failed step free it
// first. The region is not carried over, which is left to the callers.
int ConvertDepth(const KitBitmap* src, int bpp, std::uint32_t flags, const RGBQUAD* given, int given_count,
                 KitBitmap* out) {
  if (!HasPixels(src) || !DepthTaken(bpp)) return kKitBadArgument;
  int palette_kind = static_cast<int>(flags & 7);
  int dither = static_cast<int>((flags >> 16) & 7);
  // A given palette must fit the target depth, at most 16 entries for 4 bits, and is checked even
  // for deep targets that don't use it.
  if (palette_kind == kKitPaletteGiven && (given == nullptr || given_count < 1 || given_count > (bpp <= 8 ? 1 << bpp : 256)))
    return kKitBadArgument;
  int w = src->width, h = src->height;
  KitBitmap b;
  KitInitBitmap(&b);
  Progress progress(h);
  std::vector<std::uint8_t> bgr(static_cast<size_t>(w) * 3);
  int rc;
  if (bpp >= 16) {
    if ((rc = Allocate(&b, w, h, bpp, kKitTopDown, nullptr, 0)) != kKitSuccess) return rc;
    for (int y = 0; y < h; ++y) {
      RowToBgr(src, RowOf(src, y), bgr.data(), w);
      PackDeep(bgr.data(), RowOf(&b, y), w, bpp);
      if ((rc = progress.Step(y + 1)) != kKitSuccess) return KitFreeBitmap(&b), rc;
    }
  } else if (src->bits_per_pixel <= 8 && bpp >= src->bits_per_pixel && palette_kind != kKitPaletteGiven) {
    // Promotion: the same indexes, the source's palette first, no dithering.
    if ((rc = Allocate(&b, w, h, bpp, kKitTopDown, src->palette, src->colors)) != kKitSuccess) return rc;
    // An identity map makes the reader only unpack, so every pixel keeps its index. Equal depths
    // come here too: an 8-bit source asked for an optimised 8-bit palette keeps its own.
    std::uint8_t same[256];
    for (int i = 0; i < 256; ++i) same[i] = static_cast<std::uint8_t>(i);
    const IndexRowReader widened(src->bits_per_pixel, same);
    std::vector<std::uint8_t> indexes(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* s = RowOf(src, y);
      std::uint8_t* d = RowOf(&b, y);
      if (bpp == src->bits_per_pixel) {
        std::memcpy(d, s, static_cast<size_t>(b.bytes_per_line));
      } else {
        widened.Read(s, w, indexes.data());
        PackIndexes(indexes.data(), w, bpp, d);
      }
    }
  } else {
    RGBQUAD palette[256];
    int colors = 0;
    if (palette_kind == kKitPaletteGiven) {
      colors = given_count;
      std::memcpy(palette, given, sizeof(RGBQUAD) * static_cast<size_t>(colors));
    } else if (palette_kind == kKitPaletteOptimised && bpp > 1) {
      colors = OptimisedPalette(src, 1 << bpp, palette);
    } else if (bpp == 8 && palette_kind == kKitPaletteFixed) {
      colors = HalftonePalette(palette);
    }
    // Catches each case that left no palette: a 1-bit target without a given one, the fixed 4-bit
    // palette, and an optimised or halftone palette that came back empty.
    if (colors == 0) colors = FixedPalette(bpp, palette);
    if ((rc = Allocate(&b, w, h, bpp, kKitTopDown, palette, colors)) != kKitSuccess) return rc;
    if (bpp == 1 && palette_kind != kKitPaletteGiven && dither == 1) {
      rc = DiffuseToBlackAndWhite(src, &b, progress);
      if (rc != kKitSuccess) return KitFreeBitmap(&b), rc;
      b.x_resolution = src->x_resolution;
      b.y_resolution = src->y_resolution;
      *out = b;
      return kKitSuccess;
    }
    NearestTable table(palette, colors);
    // Without dithering the neighbours don't matter, so an indexed source needs only one lookup
    // per index. Deep sources and both dithers go on to the loop per pixel.
    if (src->bits_per_pixel <= 8 && dither != 1 && dither != 7) {
      rc = MapIndexes(src, &b, table, bpp == 1 && palette_kind != kKitPaletteGiven, progress);
      if (rc != kKitSuccess) return KitFreeBitmap(&b), rc;
      b.x_resolution = src->x_resolution;
      b.y_resolution = src->y_resolution;
      *out = b;
      return kKitSuccess;
    }
    // Error diffusion (Floyd-Steinberg) carries each channel's error into the
    // next pixel and the row below.
    std::vector<int> err_this(static_cast<size_t>(w + 2) * 3, 0), err_next(err_this.size(), 0);
    // Sets how far ordered dithering may move a channel: up to 125 either way for 1 bit, 63 for 4
    // bits and 15 for 8 bits.
    int spread = bpp == 1 ? 255 : bpp == 4 ? 128 : 32;
    for (int y = 0; y < h; ++y) {
      RowToBgr(src, RowOf(src, y), bgr.data(), w);
      std::uint8_t* d = RowOf(&b, y);
      std::fill(err_next.begin(), err_next.end(), 0);
      for (int x = 0; x < w; ++x) {
        int c[3] = {bgr[x * 3], bgr[x * 3 + 1], bgr[x * 3 + 2]};
        if (dither == 1) {
          // Clamped because Index takes only 0 to 255; the error measured below starts from the
          // clamped value.
          for (int k = 0; k < 3; ++k) c[k] = std::clamp(c[k] + err_this[(x + 1) * 3 + k] / 16, 0, 255);
        } else if (dither == 7) {
          // Table values 0 to 63 become odd numbers from -63 to 63, so the shifts balance around
          // zero and the average colour holds.
          int t = (kBayer8[y & 7][x & 7] * 2 - 63) * spread / 128;
          for (int& v : c) v = std::clamp(v + t, 0, 255);
        }
        std::uint8_t index;
        if (bpp == 1 && palette_kind != kKitPaletteGiven) {
          // Black and white by lightness.
          int l = Luma(c[2], c[1], c[0]);
          index = table.Index(l, l, l);
          if (dither != 0) c[0] = c[1] = c[2] = l;
        } else {
          index = table.Index(c[2], c[1], c[0]);
        }
        SetIndex(d, x, bpp, index);
        if (dither == 1) {
          const RGBQUAD& p = palette[index];
          // Measured against the entry really chosen, in the blue, green, red order of c. The
          // weights 7, 3, 5 and 1 add up to the 16 divided out when the error is read.
          int e[3] = {c[0] - p.rgbBlue, c[1] - p.rgbGreen, c[2] - p.rgbRed};
          for (int k = 0; k < 3; ++k) {
            err_this[(x + 2) * 3 + k] += e[k] * 7;
            err_next[x * 3 + k] += e[k] * 3;
            err_next[(x + 1) * 3 + k] += e[k] * 5;
            err_next[(x + 2) * 3 + k] += e[k];
          }
        }
      }
      std::swap(err_this, err_next);
      if ((rc = progress.Step(y + 1)) != kKitSuccess) return KitFreeBitmap(&b), rc;
    }
  }
  b.x_resolution = src->x_resolution;
  b.y_resolution = src->y_resolution;
  *out = b;
  return kKitSuccess;
}

// The palette can take up the full 256 entries, so out must have room for them.
int OptimisedPaletteOf(const KitBitmap* src, RGBQUAD* out) {
  const int colors = OptimisedPalette(src, 256, out);
  return colors != 0 ? colors : FixedPalette(8, out);
}

// Up to 8 bits the palette alone decides, so one coloured entry makes the answer false even if no
// pixel uses it. Deeper records are read until the first coloured pixel.
bool IsGrey(const KitBitmap* b) {
  if (b->bits_per_pixel <= 8) {
    for (int i = 0; i < b->colors; ++i)
      if (b->palette[i].rgbRed != b->palette[i].rgbGreen || b->palette[i].rgbGreen != b->palette[i].rgbBlue) return false;
    return true;
  }
  std::vector<std::uint8_t> bgr(static_cast<size_t>(b->width) * 3);
  for (int y = 0; y < b->height; ++y) {
    RowToBgr(b, RowOf(b, y), bgr.data(), b->width);
    for (int x = 0; x < b->width; ++x)
      if (bgr[x * 3] != bgr[x * 3 + 1] || bgr[x * 3 + 1] != bgr[x * 3 + 2]) return false;
  }
  return true;
}

// Each output byte is the pixel's lightness. The source isn't checked here, so callers must make
// sure it has pixels; out is written only on success.
int ToGrey(const KitBitmap* src, KitBitmap* out) {
  KitBitmap b;
  KitInitBitmap(&b);
  int rc = Allocate(&b, src->width, src->height, 8, kKitTopDown, nullptr, 0);
  if (rc != kKitSuccess) return rc;
  std::vector<std::uint8_t> bgr(static_cast<size_t>(src->width) * 3);
  Progress progress(src->height);
  for (int y = 0; y < src->height; ++y) {
    RowToBgr(src, RowOf(src, y), bgr.data(), src->width);
    std::uint8_t* d = RowOf(&b, y);
    for (int x = 0; x < src->width; ++x) d[x] = static_cast<std::uint8_t>(Luma(bgr[x * 3 + 2], bgr[x * 3 + 1], bgr[x * 3]));
    if ((rc = progress.Step(y + 1)) != kKitSuccess) return KitFreeBitmap(&b), rc;
  }
  b.x_resolution = src->x_resolution;
  b.y_resolution = src->y_resolution;
  *out = b;
  return kKitSuccess;
}

}  // namespace lumaro::kit

using namespace lumaro::kit;

extern "C" {

int KitColorRes(KitBitmap* bitmap, int bits_per_pixel, std::uint32_t flags, const RGBQUAD* palette, int colors) {
  return Guarded([&] {
    // A valid record with no area, such as 0 by 100, answers kKitNoPixels; other unusable records
    // are a bad argument.
    if (!HasPixels(bitmap)) return ValidRecord(bitmap) && bitmap->width * bitmap->height == 0 ? kKitNoPixels : kKitBadArgument;
    KitBitmap out;
    int rc = ConvertDepth(bitmap, bits_per_pixel, flags, palette, colors, &out);
    if (rc != kKitSuccess) return rc;
    // The region moves to the new record, and the old pointer is cleared before KitFreeBitmap so
    // that the free can't reach a region now held by out.
    out.region = bitmap->region;
    bitmap->region = nullptr;
    KitFreeBitmap(bitmap);
    *bitmap = out;
    return kKitSuccess;
  });
}

int KitIsGrey(const KitBitmap* bitmap) {
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    return IsGrey(bitmap) ? 1 : 0;
  });
}

int KitToGrey(KitBitmap* bitmap) {
  return Guarded([&] {
    // Unlike KitColorRes, an empty but valid record is a bad argument here too.
    if (!HasPixels(bitmap)) return kKitBadArgument;
    KitBitmap out;
    int rc = ToGrey(bitmap, &out);
    if (rc != kKitSuccess) return rc;
    // The same handover as in KitColorRes: region across, old pointer cleared, old record freed,
    // and only then the new one copied in.
    out.region = bitmap->region;
    bitmap->region = nullptr;
    KitFreeBitmap(bitmap);
    *bitmap = out;
    return kKitSuccess;
  });
}

}  // extern "C"
