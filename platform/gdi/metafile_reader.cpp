// Loading a metafile from anyone's file: the header and every record are
// checked before any of it is used (sizes, counts, offsets, string lengths
// and DIB sizes must lie inside the record that holds them), so the player
// never reads outside a record. A file that fails any check is refused whole.
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/gdi/metafile_records.h"

namespace lumaro::gdi::emf {
namespace {

// Turns bytes into a Metafile, or into null at the first thing wrong. ReadMetafile cuts the bytes
// into records by their size fields, has the first one read as the header and each later one
// checked by type, and last compares the header's counts with what it found. The records are views
// into the Metafile's own bytes, so those bytes must not change or move while it lives.
// DibHeaderSizes also serves the recorder, which sizes a caller's DIB by the same rules.
constexpr uint32_t kShortHeader = 88;  // the header without its extensions
// Bounds the size arithmetic: 65536 by 65536 at 32 bits is 2^34 bytes, too much for 32 bits but
// far from overflowing 64.
constexpr uint32_t kMaxDibSide = 1 << 16;

// A field that would lie outside the record reads as zero instead of running over its end.
uint32_t At(std::span<const uint8_t> r, size_t offset) { return offset + 4 <= r.size() ? LoadLE32(&r[offset]) : 0; }

// An offset below 8 would point into the record's own type and size. The length is compared with
// what is left, not added to the offset, so nothing can wrap: in a 100-byte record, offset 96 with
// length 4 passes and with length 5 fails.
bool Inside(std::span<const uint8_t> r, uint64_t offset, uint64_t length) {
  return offset >= 8 && offset <= r.size() && length <= r.size() - offset;
}

// A DIB at (offBmi, cbBmi) and (offBits, cbBits) of a record, as their
// fields at `fields` say.
bool DibInside(std::span<const uint8_t> r, size_t fields, uint32_t usage, bool required) {
  uint32_t off_bmi = At(r, fields), cb_bmi = At(r, fields + 4), off_bits = At(r, fields + 8),
           cb_bits = At(r, fields + 12);
  // A blit may come without a DIB, and is then played as a pattern fill; StretchDIBits may not.
  if (cb_bmi == 0) return !required;
  if (cb_bmi < sizeof(BITMAPINFOHEADER) || !Inside(r, off_bmi, cb_bmi) || !Inside(r, off_bits, cb_bits)) return false;
  BITMAPINFOHEADER h{};
  ByteReader in(r.subspan(off_bmi, cb_bmi));
  h.biSize = in.LE32();
  h.biWidth = in.LE32s();
  h.biHeight = in.LE32s();
  h.biPlanes = in.LE16();
  h.biBitCount = in.LE16();
  h.biCompression = in.LE32();
  h.biSizeImage = in.LE32();
  h.biXPelsPerMeter = in.LE32s();
  h.biYPelsPerMeter = in.LE32s();
  h.biClrUsed = in.LE32();
  h.biClrImportant = in.LE32();
  uint32_t info_bytes = 0;
  uint64_t bits_bytes = 0;
  // The sizes the record states must cover what the header implies, because playback hands over
  // bare pointers and StretchDIBits reads as much as the header asks for.
  return in.ok() && DibHeaderSizes(h, usage, &info_bytes, &bits_bytes) && info_bytes <= cb_bmi &&
         bits_bytes <= cb_bits;
}

bool TextInside(std::span<const uint8_t> r, bool wide) {
  if (r.size() < kTextFixedSize) return false;
  // Held in 64 bits because 0x40000000 characters times 4 would come to 0 in 32 and pass the
  // check.
  uint64_t chars = At(r, 44), off_string = At(r, 48), off_dx = At(r, 72);
  if (!Inside(r, off_string, chars * (wide ? 2 : 1))) return false;
  return off_dx == 0 || Inside(r, off_dx, chars * 4);
}

// Each smallest size reaches the end of the last fixed field that Player::Play reads for that
// type, so the two must change together. Records with one value need 12 bytes: 8 for type and
// size, 4 for the value. SaveDC and RealizePalette fall to the default, as nothing is read from
// them.
bool RecordSound(uint32_t type, std::span<const uint8_t> r) {
  switch (type) {
    case kSetMapMode:
    case kSetBkMode:
    case kSetPolyFillMode:
    case kSetRop2:
    case kSetStretchBltMode:
    case kSetTextAlign:
    case kSetTextColor:
    case kSetBkColor:
    case kRestoreDc:
    case kSelectObject:
    case kDeleteObject:
    case kSelectPalette: return r.size() >= 12;
    case kMoveToEx:
    case kLineTo: return r.size() >= 16;
    case kIntersectClipRect:
    case kRectangle: return r.size() >= 24;
    case kCreatePen: return r.size() >= 28;
    case kCreateBrushIndirect: return r.size() >= 24;
    // The size is tested first, so that the count at 14 can be read; 256 entries then need 16 +
    // 1024 = 1040 bytes.
    case kCreatePalette: return r.size() >= 16 && 16 + 4 * uint64_t{LoadLE16(&r[14])} <= r.size();
    case kExtCreateFontIndirectW: return r.size() >= 12 + kLogFontSize;
    case kExtTextOutA: return TextInside(r, false);
    case kExtTextOutW: return TextInside(r, true);
    case kBitBlt: return r.size() >= kBitBltFixedSize && DibInside(r, 84, At(r, 80), false);
    case kStretchBlt: return r.size() >= kStretchBltFixedSize && DibInside(r, 84, At(r, 80), false);
    case kStretchDiBits: return r.size() >= kStretchDiBitsFixedSize && DibInside(r, 48, At(r, 64), true);
    default: return true;  // a record this layer does not draw is skipped at playback
  }
}

bool ReadHeader(std::span<const uint8_t> r, size_t file_size, Header* h) {
  if (r.size() < kShortHeader || At(r, 40) != kSignature) return false;
  ByteReader in(r);
  in.Seek(8);
  auto rect = [&] {
    RECT v;
    v.left = in.LE32s();
    v.top = in.LE32s();
    v.right = in.LE32s();
    v.bottom = in.LE32s();
    return v;
  };
  h->bounds = rect();
  h->frame = rect();
  in.Skip(8);
  h->bytes = in.LE32();
  h->records = in.LE32();
  uint32_t handles = in.LE16();
  uint32_t reserved = in.LE16();
  // The table's size is read whole, so that a size of 2^32 cannot pass as a small one.
  h->handles = handles | (reserved << 16);
  uint32_t chars = in.LE32(), offset = in.LE32();
  in.Skip(4);
  // Braces evaluate their members from left to right, which keeps width before height as they are
  // read.
  h->device = SIZE{in.LE32s(), in.LE32s()};
  h->millimetres = SIZE{in.LE32s(), in.LE32s()};
  if (h->bytes != file_size) return false;
  if (chars > 0) {
    if (!Inside(r, offset, uint64_t{chars} * 2) || offset < kShortHeader) return false;
    for (uint32_t i = 0; i < chars; ++i) h->description += static_cast<char16_t>(LoadLE16(&r[offset + 2 * i]));
  }
  // The micrometre sizes are there when the description does not start before them.
  if (r.size() >= kHeaderSize && (chars == 0 || offset >= kHeaderSize)) {
    // Older headers end before this field. The player uses the millimetre sizes whenever these are
    // not above zero.
    in.Seek(100);
    h->micrometres = SIZE{in.LE32s(), in.LE32s()};
  }
  return in.ok();
}

}  // namespace

// Works out how many bytes the header with its colour table, and the bits, must have. The outputs
// are set only on success. An 8-bit 10 by 10 image with full RGB colours needs 40 + 1024 = 1064
// bytes of header, and 10 rows of 12 bytes.
bool DibHeaderSizes(const BITMAPINFOHEADER& h, uint32_t usage, uint32_t* info_bytes, uint64_t* bits_bytes) {
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024 || h.biPlanes != 1) return false;
  if (h.biWidth <= 0 || static_cast<uint32_t>(h.biWidth) > kMaxDibSide || h.biHeight == 0 ||
      h.biHeight < -static_cast<LONG>(kMaxDibSide) || h.biHeight > static_cast<LONG>(kMaxDibSide))
    return false;
  const uint32_t bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32))) return false;
  uint64_t colours = h.biClrUsed;
  if (bits <= 8) {
    // Zero colours used means the full table: 2, 16 or 256 entries.
    if (colours == 0) colours = 1u << bits;
    if (colours > (1u << bits)) return false;
  } else if (colours > 256) {
    return false;
  }
  const uint64_t entry = usage == DIB_PAL_COLORS ? 2 : 4;
  // The three bit masks follow the header only in its 40-byte form; longer headers hold them
  // inside.
  const uint64_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
  *info_bytes = static_cast<uint32_t>(h.biSize + masks + colours * entry);
  // Rows are rounded up to 4 bytes: 3 pixels at 24 bits are 9 bytes and take 12.
  const uint64_t stride = (uint64_t{static_cast<uint32_t>(h.biWidth)} * bits + 31) / 32 * 4;
  *bits_bytes = stride * static_cast<uint64_t>(h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight);
  return true;
}

std::shared_ptr<Metafile> ReadMetafile(std::vector<uint8_t> bytes) {
  auto m = std::make_shared<Metafile>();
  m->bytes = std::move(bytes);
  std::span<const uint8_t> all(m->bytes);
  for (size_t pos = 0; pos < all.size();) {
    if (all.size() - pos < 8) return nullptr;
    uint32_t type = LoadLE32(&all[pos]), size = LoadLE32(&all[pos + 4]);
    // A size of at least 8 also makes sure the loop moves on; a size of zero would keep it on the
    // same record for ever.
    if (size < 8 || size % 4 != 0 || size > all.size() - pos) return nullptr;
    std::span<const uint8_t> record = all.subspan(pos, size);
    if (m->records.empty()) {
      if (type != kHeader || !ReadHeader(record, all.size(), &m->header)) return nullptr;
    } else if (!RecordSound(type, record)) {
      return nullptr;
    }
    m->records.push_back(Record{type, record});
    pos += size;
  }
  const Header& h = m->header;
  // Slot 0 is always counted, so zero handles is wrong. The upper bound keeps a small file from
  // making the player allocate a huge object table.
  if (m->records.empty() || h.records != m->records.size() || h.handles == 0 || h.handles > h.records + 1)
    return nullptr;
  return m;
}

}  // namespace lumaro::gdi::emf
