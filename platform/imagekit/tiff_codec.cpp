// TIFF files through libtiff, over the file's bytes in memory: every TIFF
// libtiff reads; uncompressed or Group 4 pages written, a later page added
// to the file as it stands.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/gdi/dib_format.h"
#include "platform/imagekit/codecs.h"
#include "platform/imagekit/record.h"

namespace lumaro::kit {

namespace {

// A growable file in memory for libtiff's client procedures.
struct MemoryFile {
  // Writes can resize this and move the bytes, so a pointer handed out by MemMap holds only while
  // nothing is written.
  Bytes data;
  // May lie past the end after a seek; a read there returns 0 bytes and a write grows the data.
  toff_t pos = 0;
};

tsize_t MemRead(thandle_t h, tdata_t buf, tsize_t size) {
  auto* m = static_cast<MemoryFile*>(h);
  if (m->pos >= m->data.size()) return 0;
  // Cuts the request to what is left: with 10 bytes, position 8 and a request for 4, it copies 2.
  // libtiff recognises a truncated file by the short count.
  tsize_t n = static_cast<tsize_t>(std::min<toff_t>(static_cast<toff_t>(size), m->data.size() - m->pos));
  std::memcpy(buf, m->data.data() + m->pos, static_cast<size_t>(n));
  m->pos += static_cast<toff_t>(n);
  return n;
}

tsize_t MemWrite(thandle_t h, tdata_t buf, tsize_t size) {
  auto* m = static_cast<MemoryFile*>(h);
  // Grows only when the write passes the end: 4 bytes at position 8 of 10 make 12. Writes inside
  // the data overwrite in place, which libtiff needs when it goes back to fill in directory
  // offsets.
  if (m->pos + static_cast<toff_t>(size) > m->data.size()) m->data.resize(m->pos + static_cast<toff_t>(size));
  std::memcpy(m->data.data() + m->pos, buf, static_cast<size_t>(size));
  m->pos += static_cast<toff_t>(size);
  return size;
}

toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* m = static_cast<MemoryFile*>(h);
  int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(m->pos) : whence == SEEK_END ? static_cast<int64_t>(m->data.size()) : 0;
  // toff_t is unsigned, so a backward offset arrives as a huge number; the signed cast turns it
  // back into a negative one. A target before the start is refused and the position stays as it
  // was.
  int64_t to = base + static_cast<int64_t>(off);
  if (to < 0) return static_cast<toff_t>(-1);
  m->pos = static_cast<toff_t>(to);
  return m->pos;
}

// Nothing is released here, because the MemoryFile belongs to the caller. TiffSave still takes the
// bytes out of it after TIFFClose.
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemoryFile*>(h)->data.size(); }
// Reading maps the bytes (libtiff's own reading of uncompressed tiles through
// the read procedure refuses them); writing never maps, as the bytes grow.
int MemMap(thandle_t h, tdata_t* base, toff_t* size) {
  auto* m = static_cast<MemoryFile*>(h);
  *base = m->data.data();
  *size = m->data.size();
  // Tells libtiff that the mapping succeeded, so it reads straight from `data`.
  return 1;
}
// The mapping was only a pointer into `data`, so there is nothing to undo.
void MemUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff reports through process-wide handlers; the kit keeps them quiet
// and counts errors per call instead.
thread_local int tiff_errors = 0;
// Drops the text and raises this thread's counter, which Open and TiffSave set to zero before they
// open a file.
void CountError(const char*, const char*, va_list) { ++tiff_errors; }
void Quiet(const char*, const char*, va_list) {}

// Called before each TIFFClientOpen here. The once flag keeps threads that arrive together from
// setting the process-wide handlers at the same time.
void InstallHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(CountError);
    TIFFSetWarningHandler(Quiet);
  });
}

struct Directory {
  uint32_t width = 0, height = 0;
  uint16_t bps = 1, spp = 1, photometric = PHOTOMETRIC_MINISWHITE, compression = COMPRESSION_NONE;
  uint16_t planar = PLANARCONFIG_CONTIG;
  float xres = 0, yres = 0;
  uint16_t unit = RESUNIT_INCH;
  bool tiled = false;
};

// Collects the tags that decide how a page is read. Where TIFF defines a default, the Defaulted
// call supplies it for a missing tag; photometric and the resolutions are given fallbacks by hand.
// A missing width or height stays 0.
Directory ReadDirectory(TIFF* t) {
  Directory d;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &d.width);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &d.height);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &d.bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &d.spp);
  if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &d.photometric)) d.photometric = PHOTOMETRIC_MINISWHITE;
  TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &d.compression);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &d.planar);
  if (!TIFFGetField(t, TIFFTAG_XRESOLUTION, &d.xres)) d.xres = 0;
  if (!TIFFGetField(t, TIFFTAG_YRESOLUTION, &d.yres)) d.yres = 0;
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &d.unit);
  d.tiled = TIFFIsTiled(t) != 0;
  return d;
}

// Converts to whole dots per inch, rounded to nearest: 100 per centimetre becomes 254. 0 means the
// resolution is unknown, whether the value is missing or the file gives no unit.
int Dpi(float value, uint16_t unit) {
  if (value <= 0 || unit == RESUNIT_NONE) return 0;
  return static_cast<int>(unit == RESUNIT_CENTIMETER ? value * 2.54f + 0.5f : value + 0.5f);
}

// Opens the file and moves to the page (the last one when past it).
int Open(const Bytes& file, MemoryFile& mem, TIFF*& t, int page, int& total) {
  InstallHandlers();
  // libtiff keeps the address of `mem`, so `mem` has to outlive `t`.
  mem.data = file;
  tiff_errors = 0;
  t = TIFFClientOpen("kit", "r", &mem, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap);
  // A TIFF header takes 8 bytes, so anything shorter is reported as cut short rather than damaged.
  if (t == nullptr) return file.size() < 8 ? kKitFileShort : kKitDamagedFile;
  int n = TIFFNumberOfDirectories(t);
  if (n <= 0) return kKitDamagedFile;
  total = std::min(n, 32767);
  // `page` counts from 1 and directories from 0. Asking for page 7 of 3 gives index 2, the last
  // page.
  int index = std::min(page, total) - 1;
  // On failure `t` stays open; the caller's OpenPage closes it.
  if (!TIFFSetDirectory(t, static_cast<tdir_t>(index))) return kKitDamagedFile;
  return kKitSuccess;
}

// How the kit holds a page: scanlines straight into the record, or RGBA.
bool ReadsByScanline(const Directory& d) {
  // Tiles cannot be read by scanline, and old-style JPEG is left to libtiff's RGBA conversion. So
  // is what fails both tests below, such as separate planes or 16-bit samples.
  if (d.tiled || d.compression == COMPRESSION_OJPEG) return false;
  if (d.spp == 1 && d.planar == PLANARCONFIG_CONTIG &&
      (d.bps == 1 || d.bps == 2 || d.bps == 4 || d.bps == 8) &&
      (d.photometric == PHOTOMETRIC_MINISBLACK || d.photometric == PHOTOMETRIC_MINISWHITE ||
       d.photometric == PHOTOMETRIC_PALETTE))
    return true;
  return d.spp == 3 && d.bps == 8 && d.planar == PLANARCONFIG_CONTIG && d.photometric == PHOTOMETRIC_RGB;
}

int LoadByScanline(TIFF* t, const Directory& d, KitBitmap* b) {
  // A 2-bit page is held at 4 bits, with only the first four palette entries in use.
  // ReadsByScanline must have accepted the page: it limits bps to 8, which keeps `colors` within
  // the 256 entries.
  int depth = d.spp == 3 ? 24 : d.bps == 2 ? 4 : d.bps;
  RGBQUAD palette[256];
  int colors = 0;
  if (d.spp == 1) {
    colors = 1 << d.bps;
    if (d.photometric == PHOTOMETRIC_PALETTE) {
      uint16_t *r, *g, *bl;
      // The three arrays belong to libtiff and are not freed here. Their entries are 16-bit, and
      // the high byte is kept.
      if (!TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &bl)) return kKitDamagedFile;
      for (int i = 0; i < colors; ++i)
        palette[i] = RGBQUAD{static_cast<BYTE>(bl[i] >> 8), static_cast<BYTE>(g[i] >> 8), static_cast<BYTE>(r[i] >> 8), 0};
    } else {
      GreyRamp(colors, palette);
      // Min-is-white is handled by turning the palette round, so the pixel bytes can be copied as
      // they are.
      if (d.photometric == PHOTOMETRIC_MINISWHITE) std::reverse(palette, palette + colors);
    }
  }
  int rc = Allocate(b, static_cast<int>(d.width), static_cast<int>(d.height), depth, kKitTopDown,
                    colors ? palette : nullptr, colors);
  // Allocate can succeed without providing pixels; that result is passed on and no line is read.
  if (rc != kKitSuccess || !b->allocated) return rc;
  std::vector<std::uint8_t> line(static_cast<size_t>(std::max<tsize_t>(TIFFScanlineSize(t), 1)));
  Progress progress(static_cast<int>(d.height));
  for (uint32_t y = 0; y < d.height; ++y) {
    // The counter also catches errors that libtiff reports through its handler while the call
    // itself returns success.
    if (TIFFReadScanline(t, line.data(), y, 0) < 0 || tiff_errors > 0) return kKitDamagedFile;
    std::uint8_t* row = RowOf(b, static_cast<int>(y));
    if (d.spp == 3) {
      for (uint32_t x = 0; x < d.width; ++x) {
        // TIFF stores red first and the record blue first, so the outer two bytes change places.
        row[x * 3] = line[x * 3 + 2];
        row[x * 3 + 1] = line[x * 3 + 1];
        row[x * 3 + 2] = line[x * 3];
      }
    } else if (d.bps == 2) {
      // Four pixels share a byte, leftmost in the top bits. For 0x1B the indices are 0, 1, 2, 3:
      // at x = 2 the shift is 2, and (0x1B >> 2) & 3 is 2.
      for (uint32_t x = 0; x < d.width; ++x) SetIndex(row, static_cast<int>(x), 4, (line[x >> 2] >> (6 - 2 * (x & 3))) & 3);
    } else {
      // The record's rows are padded and libtiff's are not, so the shorter length limits the copy.
      std::memcpy(row, line.data(), std::min<size_t>(line.size(), static_cast<size_t>(b->bytes_per_line)));
    }
    if ((rc = progress.Step(static_cast<int>(y) + 1)) != kKitSuccess) return rc;
  }
  return kKitSuccess;
}

int LoadByRgba(TIFF* t, const Directory& d, KitBitmap* b) {
  int rc = Allocate(b, static_cast<int>(d.width), static_cast<int>(d.height), 24, kKitTopDown, nullptr, 0);
  if (rc != kKitSuccess || !b->allocated) return rc;
  // Holds the whole page at four bytes a pixel beside the record. The size check in TiffLoad
  // bounds the product.
  std::vector<uint32_t> rgba(static_cast<size_t>(d.width) * d.height);
  // Asking for top-left orientation makes the first row the top one, matching the top-down record
  // whatever orientation the file states.
  if (!TIFFReadRGBAImageOriented(t, d.width, d.height, rgba.data(), ORIENTATION_TOPLEFT, 0)) return kKitDamagedFile;
  for (uint32_t y = 0; y < d.height; ++y) {
    std::uint8_t* row = RowOf(b, static_cast<int>(y));
    const uint32_t* src = rgba.data() + static_cast<size_t>(y) * d.width;
    for (uint32_t x = 0; x < d.width; ++x) {
      row[x * 3] = static_cast<std::uint8_t>(TIFFGetB(src[x]));
      row[x * 3 + 1] = static_cast<std::uint8_t>(TIFFGetG(src[x]));
      row[x * 3 + 2] = static_cast<std::uint8_t>(TIFFGetR(src[x]));
    }
  }
  // The page is decoded in one call, so progress has a single step, and its result can still turn
  // the load into a failure.
  return Progress(1).Finish();
}


// Writes one page as a directory of its own and leaves `t` open for the caller on both success and
// failure. The depth must be 24 or a palette depth, as 1 << depth sizes the colour map; Group 4
// needs 1 bit.
int WritePage(TIFF* t, const KitBitmap* b, int page, bool group4) {
  int depth = b->bits_per_pixel;
  TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
  // Stored from 0, so page 1 is written as 0. The second value, the total, is 0 for unknown, since
  // later pages may follow.
  TIFFSetField(t, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(page - 1), static_cast<uint16_t>(0));
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(b->width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(b->height));
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  // Without both values the tags are left out, and the page reads back with resolution 0.
  if (b->x_resolution > 0 && b->y_resolution > 0) {
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(b->x_resolution));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(b->y_resolution));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
  bool invert = false;
  if (depth == 24) {
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  } else {
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, depth);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    int colors = 1 << depth;
    // Holds only when one entry is light and the other is not. Two light or two dark entries
    // cannot be told apart as black and white and go on to the branches below.
    if (depth == 1 && IsLight(b->palette[0]) != IsLight(b->palette[1])) {
      // Min-is-white for Group 4 and for white-first records; min-is-black
      // for black-first ones in plain files.
      bool black_first = !IsLight(b->palette[0]);
      if (group4) {
        // A black-first record has white as 1, while min-is-white needs 0 for white, so its bits
        // are flipped as they are written.
        invert = black_first;
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
      } else {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, black_first ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE);
      }
    } else if (b->colors == colors && IsGreyRamp(b->palette, colors)) {
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    } else {
      // libtiff reads 1 << depth entries from each array, even when the record has fewer colours.
      // The vectors start at zero, so the rest become black.
      std::vector<uint16_t> r(static_cast<size_t>(colors)), g(r.size()), bl(r.size());
      for (int i = 0; i < colors && i < b->colors; ++i) {
        // Multiplying by 257 spreads 0..255 over 0..65535 exactly: 128 becomes 32896, and the >> 8
        // on loading gives 128 again.
        r[i] = static_cast<uint16_t>(b->palette[i].rgbRed * 257);
        g[i] = static_cast<uint16_t>(b->palette[i].rgbGreen * 257);
        bl[i] = static_cast<uint16_t>(b->palette[i].rgbBlue * 257);
      }
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
      TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), bl.data());
    }
  }
  if (group4) {
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // The whole page becomes one strip.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(b->height));
  } else {
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  }
  // The bytes that hold pixels, without the record's row padding: 33 pixels at 4 bits give (132 +
  // 7) / 8 = 17. The 64-bit product keeps a wide row from overflowing.
  size_t bytes = static_cast<size_t>((static_cast<int64_t>(b->width) * depth + 7) / 8);
  std::vector<std::uint8_t> line(bytes);
  Progress progress(b->height);
  for (int y = 0; y < b->height; ++y) {
    const std::uint8_t* row = RowOf(b, y);
    if (depth == 24) {
      for (int x = 0; x < b->width; ++x) {
        line[x * 3] = row[x * 3 + 2];
        line[x * 3 + 1] = row[x * 3 + 1];
        line[x * 3 + 2] = row[x * 3];
      }
    } else if (invert) {
      for (size_t i = 0; i < bytes; ++i) line[i] = static_cast<std::uint8_t>(~row[i]);
    } else {
      std::memcpy(line.data(), row, bytes);
    }
    if (TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), 0) < 0) return kKitWriteFailed;
    int rc = progress.Step(y + 1);
    if (rc != kKitSuccess) return rc;
  }
  // Finishes the page and adds its directory to the file. Doing it here, not leaving it to
  // TIFFClose, lets a failure be returned.
  if (!TIFFWriteDirectory(t)) return kKitWriteFailed;
  return kKitSuccess;
}

// An open page of a file in memory, closed with it.
struct OpenPage {
  MemoryFile mem;
  TIFF* t = nullptr;
  int total = 0;
  // The destructor body runs before the members are destroyed, so `mem` is still alive while
  // libtiff closes.
  ~OpenPage() {
    if (t) TIFFClose(t);
  }
};

}  // namespace

int TiffInfo(const Bytes& file, int page, KitFileInfo* info) {
  OpenPage p;
  int rc = Open(file, p.mem, p.t, page, p.total);
  if (rc != kKitSuccess) return rc;
  Directory d = ReadDirectory(p.t);
  info->format = kKitFormatTiff;
  info->width = static_cast<int>(d.width);
  info->height = static_cast<int>(d.height);
  // The file's own depth, which can differ from the record's: three 16-bit samples report 48,
  // while TiffLoad makes a 24-bit record.
  info->bits_per_pixel = d.bps * d.spp;
  info->x_resolution = Dpi(d.xres, d.unit);
  info->y_resolution = Dpi(d.yres, d.unit);
  info->compression = d.compression;
  info->page_total = p.total;
  return kKitSuccess;
}

int TiffLoad(const Bytes& file, int page, KitBitmap* out) {
  OpenPage p;
  int rc = Open(file, p.mem, p.t, page, p.total);
  if (rc != kKitSuccess) return rc;
  TIFF* t = p.t;
  Directory d = ReadDirectory(t);
  int depth = ReadsByScanline(d) ? (d.spp == 3 ? 24 : d.bps == 2 ? 4 : d.bps) : 24;
  // Refuses oversized pages before memory is taken for the pixels. The width is capped at 1 << 30
  // so that it fits an int for StrideOf, and the product is 64-bit; widths above 1 << 28 are
  // refused in any case.
  if (static_cast<int64_t>(StrideOf(static_cast<int>(std::min<uint32_t>(d.width, 1u << 30)), depth)) * d.height >
          static_cast<int64_t>(gdi::kMaxBitmapBytes) || d.width > (1u << 28))
    return kKitNoMemory;
  // Loads into a local record, so a failure part-way leaves `out` untouched.
  KitBitmap b;
  KitInitBitmap(&b);
  rc = ReadsByScanline(d) ? LoadByScanline(t, d, &b) : LoadByRgba(t, d, &b);
  if (rc != kKitSuccess) {
    KitFreeBitmap(&b);
    return rc;
  }
  b.x_resolution = Dpi(d.xres, d.unit);
  b.y_resolution = Dpi(d.yres, d.unit);
  // The old pixels are released first, then the plain struct copy hands the new ones to `out`. `b`
  // must not be freed after that.
  KitFreeBitmap(out);
  *out = b;
  return kKitSuccess;
}

int TiffSave(const KitBitmap* b, int page, bool group4, const Bytes& existing, Bytes& out) {
  InstallHandlers();
  MemoryFile mem;
  // Page 1 starts afresh even when there are existing bytes, and a later page with nothing to add
  // to also starts a new file.
  bool append = page > 1 && !existing.empty();
  if (append) mem.data = existing;
  tiff_errors = 0;
  TIFF* t = TIFFClientOpen("kit", append ? "am" : "wm", &mem, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap,
                           MemUnmap);
  if (t == nullptr) return append ? kKitDamagedFile : kKitNoMemory;
  int rc = WritePage(t, b, page, group4);
  // Closed before the results are looked at, because closing can still write into `mem` and raise
  // the error count.
  TIFFClose(t);
  if (rc != kKitSuccess) return rc;
  if (tiff_errors > 0) return kKitWriteFailed;
  // Reached only when all went well, so a failed save leaves the caller's `out` as it was.
  out = std::move(mem.data);
  return kKitSuccess;
}

}  // namespace lumaro::kit
