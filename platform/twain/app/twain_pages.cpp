/*
 * Fetches page images from the open source and converts them between a packed bitmap and plain
 * rows. Both transfers send their triplets through Ask, so a failure comes back with its condition
 * code. A memory transfer builds a PageImage straight from the strips, while a native one yields a
 * packed bitmap that ImageOfBitmap decodes into top-first rows. WriteBitmapFile takes the packed
 * form and WritePagePng the decoded one. No state is kept here between calls; the standard wants
 * the source ready to transfer (state 6) before either one.
 */
#include "platform/twain/app/twain_pages.h"

#include <cstring>
#include <fstream>

#include "platform/base/byte_order.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/windows.h"

namespace lumaro::twain {
namespace {

// A row of the transfer's pixels as blue, green, red for the bitmap writer.
void ToBgr(const PageImage& image, const std::uint8_t* row, std::uint8_t* out) {
  for (int x = 0; x < image.width; ++x) {
    std::uint8_t r, g, b;
    if (image.bits == 24) {
      r = row[3 * x], g = row[3 * x + 1], b = row[3 * x + 2];
    } else if (image.bits == 8) {
      r = g = b = row[x];
    } else {
      // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
      r = g = b = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
    }
    out[3 * x] = b, out[3 * x + 1] = g, out[3 * x + 2] = r;
  }
}

// A plain mean of the three colour bytes, so their blue, green, red order in a colour table does
// not matter; the fourth byte is ignored.
std::uint8_t Grey(const std::uint8_t* entry) { return static_cast<std::uint8_t>((entry[0] + entry[1] + entry[2]) / 3); }

}  // namespace

Answer Ask(TwainApp& app, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
  TW_UINT16 rc = app.Send(group, argument, message, data);
  // The condition is read only after TWRC_FAILURE and before any other triplet, because reading it
  // clears it and a later call could replace it.
  return {rc, rc == TWRC_FAILURE ? app.Condition() : TW_UINT16{TWCC_SUCCESS}};
}

MemoryTransfer TransferMemory(TwainApp& app, std::uint32_t buffer, bool by_handle) {
  MemoryTransfer t;
  std::vector<std::uint8_t> pointer_buffer(by_handle ? 0 : buffer);
  HGLOBAL handle = by_handle ? GlobalAlloc(GMEM_MOVEABLE, buffer) : HGLOBAL();
  for (;;) {
    // Built anew for each strip, since the source writes its answers into the same structure.
    TW_IMAGEMEMXFER x{};
    x.Memory.Length = buffer;
    if (by_handle) {
      x.Memory.Flags = TWMF_APPOWNS | TWMF_HANDLE;
      // With TWMF_HANDLE the field carries the handle's value, not an address; the block is locked
      // here only after the call, to copy the strip out.
      x.Memory.TheMem = reinterpret_cast<TW_MEMREF>(static_cast<std::uintptr_t>(handle.Value()));
    } else {
      x.Memory.Flags = TWMF_APPOWNS | TWMF_POINTER;
      x.Memory.TheMem = pointer_buffer.data();
    }
    Answer a = Ask(app, DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &x);
    t.result = a.result, t.condition = a.condition;
    // A cancel or failure ends the loop, but the strips and rows gathered so far stay in the
    // result.
    if (a.result != TWRC_SUCCESS && a.result != TWRC_XFERDONE) break;
    t.strips.push_back(x);
    PageImage& image = t.image;
    image.width = static_cast<int>(x.Columns);
    image.bytes_per_row = x.BytesPerRow;
    // The height grows with the strips: one at YOffset 64 with 32 rows makes it 96.
    image.height = static_cast<int>(x.YOffset + x.Rows);
    std::size_t end = static_cast<std::size_t>(x.YOffset + x.Rows) * x.BytesPerRow;
    if (image.rows.size() < end) image.rows.resize(end);
    const std::uint8_t* from = by_handle ? static_cast<const std::uint8_t*>(GlobalLock(handle)) : pointer_buffer.data();
    // Each strip lands at its own YOffset rather than after the previous one.
    std::memcpy(image.rows.data() + static_cast<std::size_t>(x.YOffset) * x.BytesPerRow, from,
                std::min<std::size_t>(x.BytesWritten, buffer));
    if (by_handle) GlobalUnlock(handle);
    // Tested after the copy, because the strip that comes with TWRC_XFERDONE still holds rows.
    if (a.result == TWRC_XFERDONE) break;
  }
  if (handle) GlobalFree(handle);
  // The depth follows from the row length the source gave.
  if (t.image.width > 0) {
    std::size_t bytes = t.image.bytes_per_row;
    // For a width of 100, rows of 300 bytes or more mean 24 bits, 100 to 299 mean 8, and 13 means
    // 1.
    t.image.bits = bytes >= static_cast<std::size_t>(t.image.width) * 3 ? 24 : bytes >= static_cast<std::size_t>(t.image.width) ? 8 : 1;
  }
  return t;
}

NativeTransfer TransferNative(TwainApp& app) {
  NativeTransfer t;
  TW_HANDLE handle{};
  Answer a = Ask(app, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
  t.result = a.result, t.condition = a.condition;
  // A native transfer reports success as TWRC_XFERDONE, and only then is there a block, which the
  // application must free.
  if (a.result != TWRC_XFERDONE || !handle) return t;
  HGLOBAL block = HandleCast<HGLOBAL>(handle);
  const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
  if (p) t.dib.assign(p, p + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return t;
}

PageImage ImageOfBitmap(const std::vector<std::uint8_t>& dib) {
  PageImage image;
  // 40 bytes is the size of a BITMAPINFOHEADER, whose fields are read below at their fixed
  // offsets. A bitmap that is refused gives an empty image of width 0.
  if (dib.size() < 40) return image;
  const std::uint8_t* p = dib.data();
  std::uint32_t header = LoadLE32(p);
  auto width = static_cast<std::int32_t>(LoadLE32(p + 4));
  auto height = static_cast<std::int32_t>(LoadLE32(p + 8));
  int bits = LoadLE16(p + 14);
  std::uint32_t used = LoadLE32(p + 32);
  if (width <= 0 || height == 0 || (bits != 1 && bits != 8 && bits != 24) || header > dib.size()) return image;
  // A used count of zero means a full table: 2 entries at 1 bit, 256 at 8 bits.
  std::size_t colours = bits == 24 ? 0 : used ? used : (1u << bits);
  // Bitmap rows are padded to 4 bytes: 10 pixels at 24 bits take 30 bytes but a stride of 32. The
  // image's own rows drop that padding.
  std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
  const std::uint8_t* table = p + header;
  const std::uint8_t* pixels = table + 4 * colours;
  if (pixels + stride * rows > p + dib.size()) return image;
  image.width = width, image.height = static_cast<int>(rows), image.bits = bits;
  image.bytes_per_row = bits == 24 ? 3 * static_cast<std::size_t>(width) : bits == 8 ? width : (width + 7) / 8;
  image.rows.assign(image.bytes_per_row * rows, 0);
  for (std::size_t y = 0; y < rows; ++y) {
    // A positive height stores the bottom row first, so the rows are read in reverse; a negative
    // one is already top first.
    const std::uint8_t* row = pixels + (height > 0 ? rows - 1 - y : y) * stride;
    std::uint8_t* out = image.rows.data() + y * image.bytes_per_row;
    for (int x = 0; x < width; ++x) {
      if (bits == 24) {
        out[3 * x] = row[3 * x + 2], out[3 * x + 1] = row[3 * x + 1], out[3 * x + 2] = row[3 * x];
      } else if (bits == 8) {
        out[x] = row[x] < colours ? Grey(table + 4 * row[x]) : 0;
      } else {
        int index = (row[x / 8] >> (7 - x % 8)) & 1;
        bool white = static_cast<std::size_t>(index) < colours && Grey(table + 4 * index) >= 128;
        // The rows start as zeros, so only white pixels need their bit set.
        if (white) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return image;
}

bool WriteBitmapFile(const std::vector<std::uint8_t>& dib, const std::string& path) {
  if (dib.size() < 40) return false;
  std::uint32_t colours = LoadLE16(dib.data() + 14) == 24 ? 0 : LoadLE32(dib.data() + 32) ? LoadLE32(dib.data() + 32)
                                                                                           : 1u << LoadLE16(dib.data() + 14);
  std::uint8_t file_header[14] = {'B', 'M'};
  StoreLE32(file_header + 2, static_cast<std::uint32_t>(14 + dib.size()));
  // The offset of the pixels from the start of the file: 14 + 40 + 4 * 256 = 1078 for an 8-bit
  // bitmap with a full table.
  StoreLE32(file_header + 10, 14 + LoadLE32(dib.data()) + 4 * colours);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file_header), sizeof file_header);
  out.write(reinterpret_cast<const char*>(dib.data()), static_cast<std::streamsize>(dib.size()));
  return static_cast<bool>(out);
}

bool WritePagePng(const PageImage& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  // The negative height makes the section top-down, so row y of the page goes to y * stride
  // without flipping.
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(HDC(), &info, DIB_RGB_COLORS, &bits, HANDLE(), 0);
  if (!bitmap || !bits) return false;
  std::size_t stride = ((static_cast<std::size_t>(image.width) * 24 + 31) / 32) * 4;
  for (int y = 0; y < image.height; ++y)
    ToBgr(image, image.rows.data() + y * image.bytes_per_row, static_cast<std::uint8_t*>(bits) + y * stride);
  bool written = lumaro::gdi::WriteBitmapPng(bitmap, path);
  // The section's pixels belong to the bitmap, so it is deleted only after the PNG is written.
  DeleteObject(bitmap);
  return written;
}

}  // namespace lumaro::twain
