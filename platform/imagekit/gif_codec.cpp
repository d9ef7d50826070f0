// GIF files through giflib: 87a and 89a read, each image a page at 1, 4 or 8
// bits by its colour table; one 8-bit image written.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/imagekit/codecs.h"
#include "platform/imagekit/record.h"

namespace lumaro::kit {

namespace {

// Reads and writes GIF data held in memory, with giflib calling back into a byte buffer. For
// reading, Slurp decodes the whole file through a Reader, and Place, MapOf and DepthFor then
// settle the size, colour table and depth, so that GifInfo and GifLoad report and build the same
// page. The Reader has to outlive the giflib handle, which keeps a pointer to it, so both
// functions declare it before the GifCloser. GifSave goes the other way and appends the encoded
// bytes to the caller's buffer.
struct Reader {
  const Bytes* file;
  size_t pos = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* buf, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  // Capped at what is left, so pos never passes the end. A count below n tells giflib that the
  // data ran out.
  size_t take = std::min<size_t>(static_cast<size_t>(n), r->file->size() - r->pos);
  std::memcpy(buf, r->file->data() + r->pos, take);
  r->pos += take;
  return static_cast<int>(take);
}

int WriteBytes(GifFileType* gif, const GifByteType* buf, int n) {
  static_cast<Bytes*>(gif->UserData)->insert(static_cast<Bytes*>(gif->UserData)->end(), buf, buf + n);
  return n;
}

// Made after Slurp has set the handle but before its result is tested, so a file that opened and
// then failed to decode is closed too. The handle is null when the opening itself failed.
struct GifCloser {
  GifFileType* g;
  ~GifCloser() {
    int error = 0;
    if (g) DGifCloseFile(g, &error);
  }
};

// Opens and reads the whole file; the error code when giflib refuses it.
int Slurp(const Bytes& file, Reader& reader, GifFileType*& gif) {
  reader.file = &file;
  int error = 0;
  gif = DGifOpen(&reader, ReadBytes, &error);
  // The signature and screen descriptor that start a GIF take 13 bytes, so a smaller file is
  // reported as short and not as damaged.
  if (gif == nullptr) return file.size() < 13 ? kKitFileShort : kKitDamagedFile;
  if (DGifSlurp(gif) != GIF_OK) {
    if (gif->Error == D_GIF_ERR_READ_FAILED || gif->Error == D_GIF_ERR_EOF_TOO_SOON) return kKitFileShort;
    return kKitDamagedFile;
  }
  if (gif->ImageCount < 1) return kKitDamagedFile;
  return kKitSuccess;
}

struct Placed {
  int left, top, width, height;  // the image cut to its screen
};

// Cuts the image to the screen: at left 90 and 20 wide on a screen of 100, it keeps 10 columns. An
// image wholly outside the screen keeps its own size.
Placed Place(const GifFileType* gif, const SavedImage& image) {
  const GifImageDesc& d = image.ImageDesc;
  int left = std::clamp(d.Left, 0, gif->SWidth), top = std::clamp(d.Top, 0, gif->SHeight);
  int right = std::clamp(d.Left + d.Width, 0, gif->SWidth), bottom = std::clamp(d.Top + d.Height, 0, gif->SHeight);
  // A screen smaller than its images (some writers leave it 0): the image itself.
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || right <= left || bottom <= top)
    return {d.Left, d.Top, d.Width, d.Height};
  return {left, top, right - left, bottom - top};
}

// An image's own table comes before the shared one. The answer is null when the file has neither.
const ColorMapObject* MapOf(const GifFileType* gif, const SavedImage& image) {
  return image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
}

// Rounds up to a depth the records support: 2 or 3 bits become 4, and 5 become 8. Without a table
// it is 8.
int DepthFor(const ColorMapObject* map) {
  int bits = map != nullptr ? map->BitsPerPixel : 8;
  return bits <= 1 ? 1 : bits <= 4 ? 4 : 8;
}

}  // namespace

int GifInfo(const Bytes& file, int page, KitFileInfo* info) {
  Reader reader;
  GifFileType* gif = nullptr;
  int rc = Slurp(file, reader, gif);
  GifCloser closer{gif};
  if (rc != kKitSuccess) return rc;
  // Pages count from 1, and a number past the end gives the last image: page 9 of 3 reads index 2.
  int index = std::min(page, gif->ImageCount) - 1;
  const SavedImage& image = gif->SavedImages[index];
  Placed p = Place(gif, image);
  info->format = kKitFormatGif;
  info->width = p.width;
  info->height = p.height;
  info->bits_per_pixel = DepthFor(MapOf(gif, image));
  info->compression = 1;
  info->page_total = std::min(gif->ImageCount, 32767);
  return kKitSuccess;
}

int GifLoad(const Bytes& file, int page, KitBitmap* out) {
  Reader reader;
  GifFileType* gif = nullptr;
  int rc = Slurp(file, reader, gif);
  GifCloser closer{gif};
  if (rc != kKitSuccess) return rc;
  const SavedImage& image = gif->SavedImages[std::min(page, gif->ImageCount) - 1];
  const GifImageDesc& d = image.ImageDesc;
  if (d.Width <= 0 || d.Height <= 0 || image.RasterBits == nullptr) return kKitDamagedFile;
  Placed p = Place(gif, image);
  const ColorMapObject* map = MapOf(gif, image);
  int depth = DepthFor(map);
  RGBQUAD palette[256] = {};
  int colors = 1 << depth;
  if (map != nullptr) {
    // Table entries beyond the file's count stay black. giflib stores red first, RGBQUAD blue
    // first.
    for (int i = 0; i < colors && i < map->ColorCount; ++i)
      palette[i] = RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
  } else {
    GreyRamp(colors, palette);
  }
  KitBitmap b;
  KitInitBitmap(&b);
  rc = Allocate(&b, p.width, p.height, depth, kKitTopDown, palette, colors);
  if (rc != kKitSuccess) return rc;
  // Columns and rows cut off by the screen's edge; both are 0 when Place kept the image's own
  // size.
  int skip_x = p.left - d.Left, skip_y = p.top - d.Top;
  for (int y = 0; y < p.height; ++y) {
    // The raster holds the uncut image, so rows are d.Width apart and not p.width.
    const GifByteType* src = image.RasterBits + static_cast<size_t>(y + skip_y) * d.Width + skip_x;
    std::uint8_t* row = RowOf(&b, y);
    // The mask keeps stray indices inside the palette: at 4 bits, 18 becomes 2.
    for (int x = 0; x < p.width; ++x) SetIndex(row, x, depth, static_cast<std::uint8_t>(src[x] & (colors - 1)));
  }
  // The caller's record is freed once nothing more can fail in decoding, and the struct copy then
  // passes ownership of the new pixels to it.
  KitFreeBitmap(out);
  *out = b;
  return Progress(1).Finish();
}

int GifSave(const KitBitmap* b, Bytes& out) {
  out.clear();
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteBytes, &error);
  if (gif == nullptr) return kKitNoMemory;
  GifColorType colors[256] = {};
  for (int i = 0; i < b->colors; ++i)
    colors[i] = GifColorType{b->palette[i].rgbRed, b->palette[i].rgbGreen, b->palette[i].rgbBlue};
  // The table has 256 entries whatever b->colors says, as giflib accepts powers of two only;
  // unused ones stay black.
  ColorMapObject* map = GifMakeMapObject(256, colors);
  int rc = kKitSuccess;
  if (map == nullptr || EGifPutScreenDesc(gif, b->width, b->height, 8, 0, map) != GIF_OK ||
      EGifPutImageDesc(gif, 0, 0, b->width, b->height, false, nullptr) != GIF_OK) {
    rc = kKitWriteFailed;
  }
  Progress progress(b->height);
  for (int y = 0; y < b->height && rc == kKitSuccess; ++y) {
    // Hands over the row as one byte per pixel, which is why the record must be 8 bits deep.
    if (EGifPutLine(gif, RowOf(b, y), b->width) != GIF_OK) rc = kKitWriteFailed;
    if (rc == kKitSuccess) rc = progress.Step(y + 1);
  }
  // Closing writes the end of the file and releases the handle, so it runs after a failure too,
  // without replacing the first error code.
  if (EGifCloseFile(gif, &error) != GIF_OK && rc == kKitSuccess) rc = kKitWriteFailed;
  GifFreeMapObject(map);
  return rc;
}

}  // namespace lumaro::kit
