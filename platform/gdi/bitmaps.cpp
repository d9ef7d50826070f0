// Bitmap creation, DIB transfer and object queries.
#include <array>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/call_guard.h"
#include "platform/gdi/dib_format.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/printer_dc.h"

using namespace lumaro::gdi;

namespace {

// Creates bitmaps, moves pixels between them and DIB memory, draws DIBs on a DC, and reports what
// a GDI handle stands for. Each bitmap handle leads to a BitmapObject that holds a Surface with
// the pixels, the depth, the colour table and the masks. Transfers read the caller's header into a
// DibFormat, put a Surface over or beside the caller's bits, and convert row by row in CopyPixels.
// The drawing calls instead select such a surface into a temporary memory DC and blit from it. Bad
// input yields a null handle, 0 or CLR_INVALID.
bool SupportedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

// Rejects empty and negative sizes before the stride is worked out. The product is taken in 64
// bits: 40000 x 40000 at 32 bits is 6,400,000,000 bytes, which would wrap in 32 bits and could
// slip under the limit.
bool SizeAllowed(int width, int height, int bpp) {
  if (width <= 0 || height <= 0) return false;
  return static_cast<unsigned long long>(Surface::StrideFor(width, bpp)) * height <= kMaxBitmapBytes;
}

// The format a bitmap "compatible with" a DC gets: that of the bitmap the DC
// has selected (a fresh memory DC has a 1x1 monochrome one), or the screen's.
std::shared_ptr<Surface> CompatibleSurface(HDC hdc, int width, int height) {
  int bpp = kScreenBitsPerPixel;
  std::vector<RGBQUAD> colors;
  DWORD masks[3] = {0, 0, 0};
  // A null or unknown DC, or one with no bitmap, keeps the screen's depth and an empty colour
  // table. Otherwise depth, table and masks are all taken from the selected bitmap, so that
  // CopyPixels can treat the two as the same format and copy raw rows.
  if (auto dc = hdc ? FindDc(hdc) : nullptr; dc && dc->bitmap) {
    const Surface& s = *dc->bitmap->surface;
    bpp = s.BitsPerPixel();
    colors = s.Colors();
    for (int i = 0; i < 3; ++i) masks[i] = s.Mask(i);
  }
  if (!SizeAllowed(width, height, bpp)) return nullptr;
  auto surface = std::make_shared<Surface>(width, height, bpp, false, colors);
  if (bpp == 16 || bpp == 32) surface->SetMasks(masks[0], masks[1], masks[2]);
  return surface;
}

// Wraps a surface in an object and returns its new handle. A null surface gives a null handle, so
// callers can pass on the result of CompatibleSurface without testing it. The compression is kept
// only to be reported later by GetObject.
HBITMAP AddBitmap(std::shared_ptr<Surface> surface, bool dib_section = false, DWORD compression = BI_RGB) {
  if (!surface) return nullptr;
  auto bitmap = std::make_shared<BitmapObject>(std::move(surface));
  bitmap->dib_section = dib_section;
  bitmap->compression = compression;
  return HandleCast<HBITMAP>(AddObject(bitmap));
}

// Copies pixels between two surfaces of the same size: raw values when the
// formats agree, colours otherwise.
// A 24-bit source into a 32-bit destination of the standard masks: the same
// raw values, moved byte by byte.
bool SameRawAsTwentyFour(const Surface& from, const Surface& to) {
  return from.BitsPerPixel() == 24 && to.BitsPerPixel() == 32 && to.Mask(0) == 0xFF0000 && to.Mask(1) == 0x00FF00 &&
         to.Mask(2) == 0x0000FF;
}

// Tries the cheapest route first: whole rows when the formats match, a table of converted colours
// for indexed sources, a byte move for 24 to 32 bits, and a colour conversion for each pixel
// otherwise. Rows outside either surface are skipped, and the narrower width limits each row, so
// the two sizes may differ.
void CopyPixels(const Surface& from, int from_y0, Surface& to, int to_y0, int rows) {
  // Equal depth is not enough. Index 5 may be red in one colour table and blue in another, and
  // 16-bit pixels may be split 5-5-5 or 5-6-5, so tables and masks must agree too before raw
  // values can be copied.
  bool same = from.BitsPerPixel() == to.BitsPerPixel() && from.Colors().size() == to.Colors().size() &&
              (from.Colors().empty() || std::memcmp(from.Colors().data(), to.Colors().data(), from.Colors().size() * sizeof(RGBQUAD)) == 0) &&
              from.Mask(0) == to.Mask(0) && from.Mask(1) == to.Mask(1) && from.Mask(2) == to.Mask(2);
  int width = std::min(from.Width(), to.Width());
  // A source of up to 8 bits: each colour index is converted once, not once a pixel.
  std::array<uint32_t, 256> index_raw{};
  const bool indexed = !same && from.BitsPerPixel() <= 8;
  if (indexed) {
    // Fills one entry for each possible index: 2, 16 or 256 for a source of 1, 4 or 8 bits. The
    // array has room for the largest case, so no raw index from such a source can run past it.
    for (uint32_t i = 0; i < (1u << from.BitsPerPixel()); ++i) index_raw[i] = to.ColorToRaw(from.RawToColor(i));
  }
  const bool moved = !same && SameRawAsTwentyFour(from, to);
  for (int r = 0; r < rows; ++r) {
    int fy = from_y0 + r, ty = to_y0 + r;
    if (fy < 0 || fy >= from.Height() || ty < 0 || ty >= to.Height()) continue;
    if (same) {
      std::memcpy(to.Row(ty), from.Row(fy), static_cast<size_t>(Surface::StrideFor(width, to.BitsPerPixel())));
      continue;
    }
    if (indexed && to.BitsPerPixel() == 32) {
      const uint8_t* src = from.Row(fy);
      uint8_t* dest = to.Row(ty);
      for (int x = 0; x < width; ++x) {
        // At 8 bits a byte is an index by itself. At 1 or 4 bits several pixels share a byte, so
        // GetRaw has to pick out the right one.
        uint32_t index = from.BitsPerPixel() == 8 ? src[x] : from.GetRaw(x, fy);
        lumaro::StoreLE32(dest + 4 * x, index_raw[index]);
      }
      continue;
    }
    if (indexed) {
      for (int x = 0; x < width; ++x) to.SetRaw(x, ty, index_raw[from.GetRaw(x, fy)]);
      continue;
    }
    if (moved) {
      const uint8_t* src = from.Row(fy);
      uint8_t* dest = to.Row(ty);
      // Four bytes read at a time, the fourth dropped; the last pixel by bytes, at the row's end.
      int x = 0;
      // Stops one pixel early because each read takes one byte more than the pixel has. With a
      // width of 3 the row has 9 bytes of pixels: x = 0 reads bytes 0 to 3, x = 1 reads 3 to 6,
      // and x = 2 would read 6 to 9, one too far.
      for (; x + 1 < width; ++x) {
        uint32_t v;
        std::memcpy(&v, src + 3 * x, 4);
        lumaro::StoreLE32(dest + 4 * x, lumaro::LoadLE32(reinterpret_cast<const uint8_t*>(&v)) & 0xFFFFFF);
      }
      for (; x < width; ++x) {
        dest[4 * x] = src[3 * x];
        dest[4 * x + 1] = src[3 * x + 1];
        dest[4 * x + 2] = src[3 * x + 2];
        dest[4 * x + 3] = 0;
      }
      continue;
    }
    // The general case, such as 24 bits to 8 or 16 bits to 24: Get yields a colour and Set stores
    // it in the destination's own format.
    for (int x = 0; x < width; ++x) to.Set(x, ty, from.Get(x, fy));
  }
}

// Image row of DIB scan line k.
int RowOfScan(const DibFormat& f, int k) { return f.bottom_up ? f.height - 1 - k : k; }

}  // namespace

// Makes a bitmap of exactly the depth asked for, whatever any DC uses. Only a single plane is
// accepted. With null bits no pixels are copied in.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  if (planes != 1 || !SupportedDepth(static_cast<int>(bpp)) || !SizeAllowed(width, height, bpp)) return nullptr;
  auto surface = std::make_shared<Surface>(width, height, static_cast<int>(bpp), false);
  if (bits) {
    // Rows of a device-dependent bitmap are aligned to two bytes.
    size_t row_bytes = ((static_cast<size_t>(width) * bpp + 15) / 16) * 2;
    const uint8_t* src = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < height; ++y)
      std::memcpy(surface->Row(y), src + y * row_bytes, std::min<size_t>(row_bytes, surface->Stride()));
  }
  return AddBitmap(surface);
}

// A zero width or height gives a 1x1 monochrome bitmap instead of a failure. Negative sizes go on
// to CompatibleSurface, which refuses them.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  return AddBitmap(CompatibleSurface(hdc, width, height));
}

// Makes a bitmap whose pixels the caller can write directly. *bits is cleared before the format is
// checked, so a failed call leaves no stale pointer. On success it points into the surface held by
// the bitmap object, so it must not be used once the bitmap is gone. The unnamed section handle
// and offset are ignored.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  auto dc = hdc ? FindDc(hdc) : nullptr;
  auto format = ReadDibFormat(info, usage, dc.get());
  if (bits) *bits = nullptr;
  if (!format) return nullptr;
  std::shared_ptr<Surface> surface = MakeSurface(*format);
  if (bits) *bits = surface->Bits();
  return AddBitmap(surface, true, format->compression);
}

// The header gives only the size here; the depth comes from hdc through CompatibleSurface. A
// 24-bit DIB with an 8-bit bitmap selected in the DC therefore becomes an 8-bit bitmap, and
// SetDIBits converts the pixels.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
  if (!header) return nullptr;
  // A negative height marks a top-down DIB, so -480 means 480 rows. The row order itself is dealt
  // with later, when SetDIBits reads info.
  int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  auto surface = CompatibleSurface(hdc, header->biWidth, height);
  if (!surface) return nullptr;
  HBITMAP bitmap = AddBitmap(surface);
  if ((init & CBM_INIT) && bits && info) {
    if (SetDIBits(hdc, bitmap, 0, static_cast<UINT>(height), bits, info, usage) == 0) {
      // The caller gets no handle on this path, so the new bitmap has to be deleted here or it
      // would leak.
      DeleteObject(bitmap);
      return nullptr;
    }
  }
  return bitmap;
}

// Writes DIB scan lines into an existing bitmap and returns how many were taken, after cutting the
// count to the lines the DIB has. The DIB is placed by its own row numbers, starting at row 0 of
// the bitmap, and CopyPixels drops rows that fall outside it.
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  auto bitmap = FindAs<BitmapObject>(hbm, ObjectKind::Bitmap);
  auto dc = hdc ? FindDc(hdc) : nullptr;
  auto format = ReadDibFormat(info, usage, dc.get());
  if (!bitmap || !format || !bits) return 0;
  if (start >= static_cast<UINT>(format->height)) return 0;
  if (lines > static_cast<UINT>(format->height) - start) lines = static_cast<UINT>(format->height) - start;
  // All the scan lines are read where they lie; a part is copied into a whole image first.
  auto src = start == 0 && lines == static_cast<UINT>(format->height) ? SurfaceOverDib(*format, bits)
                                                                      : SurfaceFromDib(*format, bits, start, lines);
  Surface& dest = *bitmap->surface;
  // The scan lines are one run of image rows, copied in one go.
  int first = RowOfScan(*format, static_cast<int>(start));
  int last = RowOfScan(*format, static_cast<int>(start + lines - 1));
  CopyPixels(*src, std::min(first, last), dest, std::min(first, last), static_cast<int>(lines));
  return static_cast<int>(lines);
}

// Works in three ways: a zero bit count asks for the bitmap's format, null bits fill in the header
// and colour table, and otherwise the scan lines are converted and copied out. The caller's header
// is changed in all three.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  auto bitmap = FindAs<BitmapObject>(hbm, ObjectKind::Bitmap);
  if (!bitmap || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  const Surface& from = *bitmap->surface;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount == 0) {
    // Asked for the format only.
    h.biWidth = from.Width();
    h.biHeight = from.Height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(from.BitsPerPixel());
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(from.Stride() * from.Height());
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return from.Height();
  }
  if (!SupportedDepth(h.biBitCount) || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)) return 0;
  h.biWidth = from.Width();
  // Only the sign of the caller's height matters for the conversion: positive asks for bottom-up
  // lines, negative for top-down. The number of rows is the bitmap's own.
  if (h.biHeight == 0) h.biHeight = from.Height();
  if (h.biPlanes == 0) h.biPlanes = 1;
  std::vector<RGBQUAD> colors;
  if (h.biBitCount <= 8) {
    colors = from.BitsPerPixel() == h.biBitCount ? from.Colors() : DefaultColorTable(h.biBitCount);
    RGBQUAD* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + h.biSize);
    // Written straight after the header, so the caller needs room there for the whole table: 256
    // entries of 4 bytes take 1024 bytes. This happens even when bits is null.
    if (usage == DIB_RGB_COLORS) std::memcpy(table, colors.data(), colors.size() * sizeof(RGBQUAD));
    h.biClrUsed = 0;
  }
  DibFormat format;
  format.width = from.Width();
  format.height = from.Height();
  format.bits_per_pixel = h.biBitCount;
  format.bottom_up = h.biHeight > 0;
  format.compression = h.biCompression;
  format.colors = colors;
  if (h.biCompression == BI_BITFIELDS) {
    std::memcpy(format.masks, reinterpret_cast<uint8_t*>(info) + h.biSize, sizeof(format.masks));
  }
  format.stride = Surface::StrideFor(format.width, format.bits_per_pixel);
  h.biSizeImage = static_cast<DWORD>(format.stride * format.height);
  if (!bits) return from.Height();
  if (start >= static_cast<UINT>(format.height)) return 0;
  if (lines > static_cast<UINT>(format.height) - start) lines = static_cast<UINT>(format.height) - start;
  auto out = MakeSurface(format);
  // Converts only the requested lines, each into its own row of a full-size surface, so the
  // positions match those of the bitmap.
  for (UINT k = start; k < start + lines; ++k) {
    int y = RowOfScan(format, static_cast<int>(k));
    CopyPixels(from, y, *out, y, 1);
  }
  (void)hdc;
  std::memcpy(bits, out->Bits() + static_cast<size_t>(start) * format.stride, static_cast<size_t>(lines) * format.stride);
  return static_cast<int>(lines);
}

namespace {

// A one-bit DIB draws in its own colour table's two colours, not in the
// destination's text and background colours as a monochrome bitmap does:
// the blit takes those from the destination, so they stand in for the
// table while it runs.
class DibTableColours {
 public:
  // Bit 0 takes the text colour and bit 1 the background colour, so table entries 0 and 1 go there
  // in that order. Other depths change nothing. The old colours are saved in all cases, and the
  // destructor puts them back even if the blit throws.
  DibTableColours(DcState& dc, const DibFormat& format) : dc_(dc), text_(dc.text_color), bk_(dc.bk_color) {
    if (format.bits_per_pixel != 1 || format.colors.size() < 2) return;
    const RGBQUAD zero = format.colors[0], one = format.colors[1];
    dc.text_color = RGB(zero.rgbRed, zero.rgbGreen, zero.rgbBlue);
    dc.bk_color = RGB(one.rgbRed, one.rgbGreen, one.rgbBlue);
  }
  ~DibTableColours() {
    dc_.text_color = text_;
    dc_.bk_color = bk_;
  }
  DibTableColours(const DibTableColours&) = delete;
  DibTableColours& operator=(const DibTableColours&) = delete;

 private:
  DcState& dc_;
  COLORREF text_, bk_;
};

int StretchDIBitsUnguarded(HDC hdc, int x, int y, int width, int height, int src_x, int src_y, int src_width,
                           int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  auto dc = FindDc(hdc);
  auto format = ReadDibFormat(info, usage, dc.get());
  if (!dc || !format || !bits) return 0;
  // The caller's scan lines are read in place, unless they are the pixels
  // being drawn on (a DIB section's own bits handed back to its DC) or a
  // printer's page keeps the source until it is played (a banded page; any
  // other is drawn, or copied, before the call returns).
  const auto* first = static_cast<const uint8_t*>(bits);
  const uint8_t* last = first + static_cast<size_t>(format->stride) * format->height;
  const lumaro::ddi::EngineDevice* device = dc->printer ? DeviceOf(*dc) : nullptr;
  bool aliased = dc->printer != nullptr && (!device || device->Banding());
  if (dc->bitmap && dc->bitmap->surface) {
    const Surface& target = *dc->bitmap->surface;
    aliased = first < target.Bits() + target.ByteSize() && target.Bits() < last;
  }
  std::shared_ptr<Surface> surface = aliased ? SurfaceFromDib(*format, bits, 0, static_cast<UINT>(format->height))
                                             : SurfaceOverDib(*format, bits);
  HBITMAP temp = AddBitmap(surface);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, temp);
  // Source coordinates count from the bottom in a bottom-up DIB.
  int top = format->bottom_up ? format->height - src_y - src_height : src_y;
  BOOL ok;
  {
    DibTableColours colours(*dc, *format);
    ok = StretchBlt(hdc, x, y, width, height, mem, src_x, top, src_width, src_height, rop);
  }
  // The memory DC goes first because a bitmap cannot be deleted while it is selected into a DC.
  DeleteDC(mem);
  DeleteObject(temp);
  // Success is reported as the number of source lines, not as the height drawn on the destination.
  return ok ? src_height : 0;
}

// Draws without scaling. The given scan lines are first placed in an image of the DIB's full
// height, so src_y and top refer to the whole DIB even when the caller passes only a band of it.
int SetDIBitsToDeviceUnguarded(HDC hdc, int x, int y, DWORD width, DWORD height, int src_x, int src_y, UINT start,
                               UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  auto dc = FindDc(hdc);
  auto format = ReadDibFormat(info, usage, dc.get());
  if (!dc || !format || !bits) return 0;
  std::shared_ptr<Surface> surface = SurfaceFromDib(*format, bits, start, lines);
  HBITMAP temp = AddBitmap(surface);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, temp);
  int top = format->bottom_up ? format->height - src_y - static_cast<int>(height) : src_y;
  BOOL ok;
  {
    DibTableColours colours(*dc, *format);
    ok = BitBlt(hdc, x, y, static_cast<int>(width), static_cast<int>(height), mem, src_x, top, SRCCOPY);
  }
  DeleteDC(mem);
  DeleteObject(temp);
  return ok ? static_cast<int>(lines) : 0;
}

}  // namespace

// No exception leaves these: a source that cannot be held fails the call.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int src_x, int src_y, int src_width,
                  int src_height, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  // A DC that records a metafile stores the call with its bits and returns; nothing is stretched
  // or blitted here.
  if (auto dc = FindDc(hdc); dc && dc->recorder)
    return NoThrow(0, [&] {
      return RecordStretchDIBits(*dc, x, y, width, height, src_x, src_y, src_width, src_height, bits, info, usage,
                                 rop);
    });
  return NoThrow(0, [&] {
    return StretchDIBitsUnguarded(hdc, x, y, width, height, src_x, src_y, src_width, src_height, bits, info, usage,
                                  rop);
  });
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int src_x, int src_y, UINT start,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  return NoThrow(0, [&] {
    return SetDIBitsToDeviceUnguarded(hdc, x, y, width, height, src_x, src_y, start, lines, bits, info, usage);
  });
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  auto dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  Painter painter(*dc);
  if (!painter.Ok()) return CLR_INVALID;
  // Takes logical coordinates to surface pixels first, since Visible and Get both work on the
  // surface. A point that is not visible yields CLR_INVALID.
  POINT p = painter.ToSurface(x, y);
  if (!painter.Visible(p.x, p.y)) return CLR_INVALID;
  return painter.Target().Get(p.x, p.y);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  auto dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  Painter painter(*dc);
  if (!painter.Ok()) return CLR_INVALID;
  POINT p = painter.ToSurface(x, y);
  if (!painter.Visible(p.x, p.y)) return CLR_INVALID;
  painter.Target().Set(p.x, p.y, ResolveColor(*dc, color));
  // Reads the pixel back, so the caller learns the colour really stored, which can differ from the
  // one asked for on a surface of few colours.
  return painter.Target().Get(p.x, p.y);
}

namespace {

template <class LogFontT>
void FillLogFont(const LOGFONTW& w, LogFontT* out);

template <>
void FillLogFont(const LOGFONTW& w, LOGFONTW* out) {
  *out = w;
}

template <>
void FillLogFont(const LOGFONTW& w, LOGFONTA* out) {
  // The two structures have the same layout up to the face name, so that part is copied as bytes.
  // The name is narrowed unit by unit: values below 0x80 stay, the terminating zero among them,
  // and the rest turn into question marks.
  std::memcpy(out, &w, offsetof(LOGFONTW, lfFaceName));
  for (int i = 0; i < LF_FACESIZE; ++i) out->lfFaceName[i] = static_cast<char>(w.lfFaceName[i] < 0x80 ? w.lfFaceName[i] : '?');
}

// With a null out, returns the size the object needs; with too small a buffer, returns 0 and
// writes nothing. LogFontT matters only for fonts, where it chooses the ANSI or the wide
// structure.
template <class LogFontT>
int GetObjectImpl(HGDIOBJ handle, int size, LPVOID out) {
  auto object = FindObject(handle);
  if (!object) return 0;
  switch (object->kind) {
    case ObjectKind::Bitmap: {
      auto& b = static_cast<BitmapObject&>(*object);
      const Surface& s = *b.surface;
      BITMAP bm{};
      bm.bmWidth = s.Width();
      bm.bmHeight = s.Height();
      // A DIB section reports the real stride, because the caller can walk its bits. Other bitmaps
      // report rows padded to 16 bits, as CreateBitmap reads them: 17 pixels at 1 bit give 4
      // bytes.
      bm.bmWidthBytes = b.dib_section ? s.Stride() : static_cast<LONG>(((s.Width() * s.BitsPerPixel() + 15) / 16) * 2);
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(s.BitsPerPixel());
      bm.bmBits = b.dib_section ? const_cast<uint8_t*>(s.Bits()) : nullptr;
      if (!out) return b.dib_section ? sizeof(DIBSECTION) : sizeof(BITMAP);
      // A buffer big enough for BITMAP but not for DIBSECTION falls through and gets the BITMAP
      // part alone.
      if (b.dib_section && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = s.Width();
        // The sign carries the row order: positive for bottom-up, negative for top-down.
        ds.dsBmih.biHeight = s.BottomUp() ? s.Height() : -s.Height();
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(s.BitsPerPixel());
        ds.dsBmih.biCompression = b.compression;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(s.ByteSize());
        ds.dsBmih.biClrUsed = static_cast<DWORD>(s.Colors().size());
        for (int i = 0; i < 3; ++i) ds.dsBitfields[i] = b.compression == BI_BITFIELDS ? s.Mask(i) : 0;
        std::memcpy(out, &ds, sizeof(ds));
        return sizeof(DIBSECTION);
      }
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      std::memcpy(out, &bm, sizeof(bm));
      return sizeof(BITMAP);
    }
    case ObjectKind::Pen: {
      auto& p = static_cast<PenObject&>(*object);
      if (!out) return sizeof(LOGPEN);
      if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
      LOGPEN lp{static_cast<UINT>(p.style), POINT{p.width, 0}, p.color};
      std::memcpy(out, &lp, sizeof(lp));
      return sizeof(LOGPEN);
    }
    case ObjectKind::Brush: {
      auto& b = static_cast<BrushObject&>(*object);
      if (!out) return sizeof(LOGBRUSH);
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH lb{b.style, b.color, static_cast<ULONG_PTR>(b.hatch)};
      std::memcpy(out, &lb, sizeof(lb));
      return sizeof(LOGBRUSH);
    }
    case ObjectKind::Font: {
      auto& f = static_cast<FontObject&>(*object);
      if (!out) return sizeof(LogFontT);
      if (size < static_cast<int>(sizeof(LogFontT))) return 0;
      FillLogFont(f.logfont, static_cast<LogFontT*>(out));
      return sizeof(LogFontT);
    }
    case ObjectKind::Palette: {
      auto& p = static_cast<PaletteObject&>(*object);
      if (!out) return sizeof(WORD);
      if (size < static_cast<int>(sizeof(WORD))) return 0;
      // For a palette the answer is just the number of entries, not the colours.
      WORD count = static_cast<WORD>(p.entries.size());
      std::memcpy(out, &count, sizeof(count));
      return sizeof(WORD);
    }
    case ObjectKind::Region: return 0;
  }
  return 0;
}

}  // namespace

int GetObjectA(HGDIOBJ handle, int size, LPVOID out) { return GetObjectImpl<LOGFONTA>(handle, size, out); }
int GetObjectW(HGDIOBJ handle, int size, LPVOID out) { return GetObjectImpl<LOGFONTW>(handle, size, out); }
