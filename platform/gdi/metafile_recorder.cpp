// Recording DCs: each call becomes its EMF record (metafile_records.h gives
// the layouts), with the objects it uses created in the metafile's handle
// table the first time they are selected.
#include "platform/gdi/metafile_recorder.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/base/byte_order.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_layout.h"

namespace lumaro::gdi {
namespace {

// Turns drawing calls into EMF records. The Record functions lay out a record's fields and pass
// them to the DC's MetafileRecorder, which adds type, size and padding and widens the picture's
// bounds. An object gets a slot and a creation record when it is first used, ahead of the record
// that selects it. This set holds the live recorders, so that ForgetInRecordings can reach each
// one that knows an object. Finish puts the header, whose totals are known only then, in front of
// the records and an EOF record after them.
struct Recordings {
  std::mutex mutex;
  std::set<MetafileRecorder*> live;
};

Recordings& TheRecordings() {
  static auto* r = new Recordings;  // as long as the process
  return *r;
}

uint32_t U(int v) { return static_cast<uint32_t>(v); }

void Rect(ByteWriter& w, const RECT& r) {
  w.LE32(U(r.left));
  w.LE32(U(r.top));
  w.LE32(U(r.right));
  w.LE32(U(r.bottom));
}

// Bounds are inclusive in the file.
RECT Inclusive(const RECT& r) { return RECT{r.left, r.top, std::max(r.left, r.right - 1), std::max(r.top, r.bottom - 1)}; }

// Negative widths and heights mirror a drawing; its bounds still need left before right and top
// before bottom.
RECT Ordered(int l, int t, int r, int b) { return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)}; }

int StockIndex(HGDIOBJ handle) {
  for (int i = 0; i <= DEFAULT_GUI_FONT; ++i)
    if (GetStockObject(i) == handle) return i;
  return -1;
}

}  // namespace

MetafileRecorder::MetafileRecorder(std::string host_path, RECT frame, std::map<int, int> caps,
                                   std::u16string description)
    : path_(std::move(host_path)), frame_(frame), caps_(std::move(caps)), description_(std::move(description)) {
  Recordings& r = TheRecordings();
  std::lock_guard lock(r.mutex);
  r.live.insert(this);
}

// Takes the recorder out under the same lock that ForgetInRecordings walks the set with, so the
// raw pointers there are those of live recorders.
MetafileRecorder::~MetafileRecorder() {
  Recordings& r = TheRecordings();
  std::lock_guard lock(r.mutex);
  r.live.erase(this);
}

int MetafileRecorder::Caps(int index) const {
  auto it = caps_.find(index);
  return it == caps_.end() ? 0 : it->second;
}

// Appends one record. The size includes the 8 bytes of type and size and is padded to 4: 5 bytes
// of fields become 8, and the record is 16 long. Offsets stored in the fields count from the start
// of the record, so callers must allow for those 8 bytes.
void MetafileRecorder::Add(uint32_t type, const std::vector<uint8_t>& fields) {
  size_t padded = (fields.size() + 3) & ~size_t{3};
  ByteWriter w(records_);
  w.LE32(type);
  w.LE32(static_cast<uint32_t>(8 + padded));
  w.Bytes(fields);
  w.Zeros(padded - fields.size());
  ++count_;
}

void MetafileRecorder::Bound(const RECT& r) {
  // An empty rectangle marks no pixels and must not stretch the bounds to its position.
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (!bounded_) bounds_ = r;
  else bounds_ = RECT{std::min(bounds_.left, r.left), std::min(bounds_.top, r.top), std::max(bounds_.right, r.right),
                      std::max(bounds_.bottom, r.bottom)};
  bounded_ = true;
}

// Gives the index by which records name an object, creating it in the metafile if need be. 0 means
// failure, as slot 0 is never given out. Other than stock objects, entries are keyed by the
// object's address, so they mean something only while that object lives.
uint32_t MetafileRecorder::IndexOf(HGDIOBJ handle, const GdiObject& object) {
  if (object.stock) {
    int stock = StockIndex(handle);
    return stock < 0 ? 0 : emf::kStockBit | static_cast<uint32_t>(stock);
  }
  auto it = indexes_.find(&object);
  return it != indexes_.end() ? it->second : Create(object);
}

uint32_t MetafileRecorder::Create(const GdiObject& object) {
  std::vector<uint8_t> f;
  ByteWriter w(f);
  uint32_t type = 0;
  // The lowest free slot from 1 up. With slots 0 and 2 taken it is 1; with none free it equals the
  // table's size, and the table grows by one below.
  size_t slot = std::find(slots_.begin() + 1, slots_.end(), false) - slots_.begin();
  w.LE32(static_cast<uint32_t>(slot));
  switch (object.kind) {
    case ObjectKind::Pen: {
      const auto& pen = static_cast<const PenObject&>(object);
      type = emf::kCreatePen;
      w.LE32(U(pen.style));
      w.LE32(U(pen.width));
      // The width is a point in the file; the recorder leaves its second half zero.
      w.LE32(0);
      w.LE32(pen.color);
      break;
    }
    case ObjectKind::Brush: {
      const auto& brush = static_cast<const BrushObject&>(object);
      // Other styles, such as pattern brushes, do not fit this record. Returning here leaves the
      // slot table and the records untouched.
      if (brush.style != BS_SOLID && brush.style != BS_NULL && brush.style != BS_HATCHED) return 0;
      type = emf::kCreateBrushIndirect;
      w.LE32(brush.style);
      w.LE32(brush.color);
      w.LE32(U(brush.hatch));
      break;
    }
    case ObjectKind::Font: {
      const LOGFONTW& lf = static_cast<const FontObject&>(object).logfont;
      type = emf::kExtCreateFontIndirectW;
      for (LONG v : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight}) w.LE32(U(v));
      for (BYTE v : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
                     lf.lfQuality, lf.lfPitchAndFamily})
        w.U8(v);
      for (int i = 0; i < LF_FACESIZE; ++i) w.LE16(lf.lfFaceName[i]);
      break;
    }
    case ObjectKind::Palette: {
      const auto& entries = static_cast<const PaletteObject&>(object).entries;
      type = emf::kCreatePalette;
      w.LE16(0x300);
      // The count field has 16 bits, so count and loop are cut at the same limit and agree.
      w.LE16(static_cast<uint16_t>(std::min<size_t>(entries.size(), 0xFFFF)));
      for (size_t i = 0; i < entries.size() && i < 0xFFFF; ++i) {
        w.U8(entries[i].peRed);
        w.U8(entries[i].peGreen);
        w.U8(entries[i].peBlue);
        w.U8(entries[i].peFlags);
      }
      break;
    }
    default: return 0;
  }
  if (slot == slots_.size()) slots_.push_back(true);
  slots_[slot] = true;
  indexes_[&object] = static_cast<uint32_t>(slot);
  Add(type, f);
  return static_cast<uint32_t>(slot);
}

// Writes the delete record and frees the slot for the next object. An object this recording has
// not used is ignored. The slot table does not shrink, so its size remains the most slots in use
// at once, which is what the header must state.
void MetafileRecorder::Forget(const GdiObject* object) {
  auto it = indexes_.find(object);
  if (it == indexes_.end()) return;
  std::vector<uint8_t> f;
  ByteWriter(f).LE32(it->second);
  Add(emf::kDeleteObject, f);
  slots_[it->second] = false;
  indexes_.erase(it);
}

// Builds the whole file without changing the recorder. The order of the writes is the layout that
// ReadHeader expects.
std::vector<uint8_t> MetafileRecorder::Finish() const {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  std::u16string description = description_;
  if (!description.empty() && description.size() % 2) description += u'\0';  // whole 4-byte units
  // The padded length counts here, while the header's character count below keeps the true one: 5
  // units are padded to 6, adding 12 bytes.
  uint32_t header_size = emf::kHeaderSize + static_cast<uint32_t>(description.size() * 2);
  // The 20 bytes are the EOF record written at the end.
  uint32_t total = header_size + static_cast<uint32_t>(records_.size()) + 20;
  RECT bounds = bounded_ ? Inclusive(bounds_) : RECT{0, 0, 0, 0};
  w.LE32(emf::kHeader);
  w.LE32(header_size);
  Rect(w, bounds);
  Rect(w, frame_);
  w.LE32(emf::kSignature);
  w.LE32(emf::kVersion);
  w.LE32(total);
  // count_ leaves out the header and EOF records, hence the 2; the reader refuses a file whose
  // count is wrong.
  w.LE32(count_ + 2);
  w.LE16(static_cast<uint16_t>(slots_.size()));
  w.LE16(0);
  w.LE32(static_cast<uint32_t>(description_.size()));
  w.LE32(description_.empty() ? 0 : emf::kHeaderSize);
  w.LE32(0);  // no palette in the EOF record
  w.LE32(U(Caps(HORZRES)));
  w.LE32(U(Caps(VERTRES)));
  w.LE32(U(Caps(HORZSIZE)));
  w.LE32(U(Caps(VERTSIZE)));
  w.LE32(0);  // no pixel format
  w.LE32(0);
  w.LE32(0);  // not OpenGL
  int dpi_x = std::max(1, Caps(LOGPIXELSX)), dpi_y = std::max(1, Caps(LOGPIXELSY));
  // Worked out from the resolution, 25400 micrometres to the inch, which is finer than the whole
  // millimetres above: 4960 pixels at 600 dpi give 209973. The player scales the frame by this
  // value.
  w.LE32(U(static_cast<int>(static_cast<int64_t>(Caps(HORZRES)) * 25400 / dpi_x)));
  w.LE32(U(static_cast<int>(static_cast<int64_t>(Caps(VERTRES)) * 25400 / dpi_y)));
  for (char16_t c : description) w.LE16(c);
  w.Bytes(records_);
  w.LE32(emf::kEof);
  w.LE32(20);
  w.LE32(0);
  // No palette entries, their offset just past the fixed fields, and the record's size once more
  // as its last value.
  w.LE32(16);
  w.LE32(20);
  return out;
}

void ForgetInRecordings(const GdiObject* object) {
  Recordings& r = TheRecordings();
  std::lock_guard lock(r.mutex);
  // The lock is held for the whole walk, so Forget must not create or destroy a recorder; both
  // take this same mutex.
  for (MetafileRecorder* m : r.live) m->Forget(object);
}

// Records the selection of a pen, brush or font. False means nothing was selected in the metafile,
// either because of the kind or because the object cannot be recorded. Palettes go through
// RecordSelectPalette, which writes another record type.
bool RecordSelect(DcState& dc, HGDIOBJ handle, const GdiObject& object) {
  if (object.kind != ObjectKind::Pen && object.kind != ObjectKind::Brush && object.kind != ObjectKind::Font)
    return false;
  uint32_t index = dc.recorder->IndexOf(handle, object);
  if (index == 0) return false;
  std::vector<uint8_t> f;
  ByteWriter(f).LE32(index);
  dc.recorder->Add(emf::kSelectObject, f);
  return true;
}

bool RecordSelectPalette(DcState& dc, HGDIOBJ palette) {
  auto object = FindObject(palette);
  if (!object || object->kind != ObjectKind::Palette) return false;
  uint32_t index = dc.recorder->IndexOf(palette, *object);
  if (index == 0) return false;
  std::vector<uint8_t> f;
  ByteWriter(f).LE32(index);
  dc.recorder->Add(emf::kSelectPalette, f);
  return true;
}

void RecordValue(DcState& dc, uint32_t type, uint32_t value) {
  std::vector<uint8_t> f;
  ByteWriter(f).LE32(value);
  dc.recorder->Add(type, f);
}

void RecordPoint(DcState& dc, uint32_t type, int x, int y) {
  std::vector<uint8_t> f;
  ByteWriter w(f);
  w.LE32(U(x));
  w.LE32(U(y));
  dc.recorder->Add(type, f);
}

void RecordBox(DcState& dc, uint32_t type, int left, int top, int right, int bottom) {
  std::vector<uint8_t> f;
  ByteWriter w(f);
  Rect(w, RECT{left, top, right, bottom});
  dc.recorder->Add(type, f);
}

void RecordBare(DcState& dc, uint32_t type) { dc.recorder->Add(type, {}); }

BOOL RecordLineTo(DcState& dc, int x, int y) {
  RecordPoint(dc, emf::kLineTo, x, y);
  RECT r = Ordered(dc.current.x, dc.current.y, x, y);
  // The 1 added makes the box include the end points. A level line from (10, 5) to (20, 5) becomes
  // 10, 5, 21, 6; without it the box would have no height and Bound would ignore it.
  dc.recorder->Bound(RECT{r.left, r.top, r.right + 1, r.bottom + 1});
  // The next line starts from here, and its bounds are taken from this point.
  dc.current = POINT{x, y};
  return TRUE;
}

BOOL RecordRectangle(DcState& dc, int left, int top, int right, int bottom) {
  RecordBox(dc, emf::kRectangle, left, top, right, bottom);
  // The record keeps the corners as the caller gave them; only the bounds need them in order.
  dc.recorder->Bound(Ordered(left, top, right, bottom));
  return TRUE;
}

namespace {

// A BITBLT record without a source: a pattern blit with the selected brush.
void PatternBlit(DcState& dc, const RECT& r, DWORD rop) {
  // Writes the full fixed part of a BITBLT with the source fields zero. The zero header size is
  // what makes the player call PatBlt. The rectangle must be ordered already, as its size is taken
  // by plain subtraction.
  std::vector<uint8_t> f;
  ByteWriter w(f);
  Rect(w, Inclusive(r));
  w.LE32(U(r.left));
  w.LE32(U(r.top));
  w.LE32(U(r.right - r.left));
  w.LE32(U(r.bottom - r.top));
  w.LE32(rop);
  w.Zeros(8 + 24);  // no source, no source transform
  w.LE32(0);
  w.Zeros(4 + 16);
  dc.recorder->Add(emf::kBitBlt, f);
  dc.recorder->Bound(r);
}

}  // namespace

int RecordFillRect(DcState& dc, const RECT& rect, HBRUSH hbrush) {
  auto brush = FindAs<BrushObject>(hbrush, ObjectKind::Brush);
  if (!brush) return 0;
  // Nothing to fill counts as success and leaves no record.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return 1;
  // The fill's brush is selected for the blit and the DC's own put back.
  const bool stock = brush->stock && brush->system_color < 0;
  auto temporary = std::make_shared<BrushObject>(*brush);
  temporary->stock = false;
  temporary->system_color = -1;
  // A system colour or a palette colour is settled now, against this DC, so the file holds a fixed
  // colour. That is why a brush other than a plain stock one is recorded through a copy, not as
  // itself.
  temporary->color = ResolveColor(dc, brush->color);
  uint32_t fill = stock ? dc.recorder->IndexOf(hbrush, *brush) : dc.recorder->IndexOf(HGDIOBJ{}, *temporary);
  // The index is fetched before the fill's brush is selected, since it may itself add a creation
  // record, and without it there would be no way back to the DC's brush.
  uint32_t own = dc.brush ? dc.recorder->IndexOf(dc.brush_handle, *dc.brush) : 0;
  if (fill == 0 || own == 0) return 0;
  RecordValue(dc, emf::kSelectObject, fill);
  PatternBlit(dc, rect, PATCOPY);
  RecordValue(dc, emf::kSelectObject, own);
  // The copy serves this one fill; its delete record frees the slot, so repeated fills do not make
  // the table grow.
  if (!stock) dc.recorder->Forget(temporary.get());
  return 1;
}

namespace {

// The source rectangle of a memory DC as a bottom-up 24-bit DIB: its
// BITMAPINFOHEADER and bits.
bool SourceDib(HDC source, int sx, int sy, int width, int height, std::vector<uint8_t>* info,
               std::vector<uint8_t>* bits) {
  auto src = FindDc(source);
  if (!src || !src->bitmap || width <= 0 || height <= 0) return false;
  BITMAP bm{};
  if (!GetObjectW(src->bitmap_handle, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  BITMAPINFO whole{};
  // The negative height asks for the rows from the top down, so row 0 of the buffer is the
  // bitmap's top row and from_y indexes it directly.
  whole.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  size_t whole_stride = ((static_cast<size_t>(bm.bmWidth) * 24 + 31) / 32) * 4;
  std::vector<uint8_t> pixels(whole_stride * static_cast<size_t>(bm.bmHeight));
  if (GetDIBits(source, HandleCast<HBITMAP>(src->bitmap_handle), 0, static_cast<UINT>(bm.bmHeight), pixels.data(),
                &whole, DIB_RGB_COLORS) == 0)
    return false;
  size_t stride = ((static_cast<size_t>(width) * 24 + 31) / 32) * 4;
  // Starts all white, so the parts of the source rectangle that lie outside the bitmap play back
  // as white.
  bits->assign(stride * static_cast<size_t>(height), 0xFF);
  for (int y = 0; y < height; ++y) {
    int from_y = sy + y;
    if (from_y < 0 || from_y >= bm.bmHeight) continue;
    // Row 0 of the source goes to the last row of the DIB: with a height of 10, y = 0 lands in row
    // 9.
    uint8_t* to = bits->data() + stride * static_cast<size_t>(height - 1 - y);  // bottom-up
    for (int x = 0; x < width; ++x) {
      int from_x = sx + x;
      if (from_x < 0 || from_x >= bm.bmWidth) continue;
      std::memcpy(to + 3 * x, pixels.data() + whole_stride * from_y + 3 * static_cast<size_t>(from_x), 3);
    }
  }
  info->clear();
  ByteWriter w(*info);
  w.LE32(40);
  w.LE32(U(width));
  w.LE32(U(height));
  w.LE16(1);
  w.LE16(24);
  w.LE32(BI_RGB);
  w.LE32(static_cast<uint32_t>(bits->size()));
  // The four header fields left over are zero, which completes the 40 bytes.
  w.Zeros(16);
  return true;
}

// In the operation's code the source is bit 1 of each result's index, so results two apart differ
// only by the source. If all such pairs agree, the source does not matter. PATCOPY, 0xF0, gives
// 0x30 on both sides and needs none; SRCCOPY, 0xCC, gives 0x33 against 0 and does.
bool UsesSource(DWORD rop) {
  uint8_t code = static_cast<uint8_t>(rop >> 16);
  return ((code >> 2) & 0x33) != (code & 0x33);
}

}  // namespace

BOOL RecordBlit(DcState& dc, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                int sheight, DWORD rop, bool stretch) {
  RECT target = Ordered(x, y, x + width, y + height);
  // Tested before the source is looked at, so an operation that ignores it also works with a null
  // source DC.
  if (!UsesSource(rop)) {
    PatternBlit(dc, target, rop);
    return TRUE;
  }
  std::vector<uint8_t> info, bits;
  // A plain blit takes as much of the source as the target is wide and high. Negative or empty
  // source sizes fail, while a mirrored target is allowed.
  int w0 = stretch ? swidth : width, h0 = stretch ? sheight : height;
  if (w0 < 0 || h0 < 0 || !SourceDib(source, sx, sy, w0, h0, &info, &bits)) return FALSE;
  uint32_t fixed = stretch ? emf::kStretchBltFixedSize : emf::kBitBltFixedSize;
  std::vector<uint8_t> f;
  ByteWriter w(f);
  Rect(w, Inclusive(target));
  w.LE32(U(x));
  w.LE32(U(y));
  w.LE32(U(width));
  w.LE32(U(height));
  w.LE32(rop);
  w.LE32(0);  // the recorded DIB is the source rectangle alone
  w.LE32(0);
  // The identity transform, written as the bit patterns of its floats.
  for (float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) {
    uint32_t bits32;
    std::memcpy(&bits32, &v, 4);
    w.LE32(bits32);
  }
  w.LE32(dc.bk_color);
  w.LE32(DIB_RGB_COLORS);
  w.LE32(fixed);
  w.LE32(static_cast<uint32_t>(info.size()));
  // The bits follow the header directly: in a BITBLT, with 100 fixed bytes and a 40-byte header,
  // they start at 140.
  w.LE32(fixed + static_cast<uint32_t>(info.size()));
  w.LE32(static_cast<uint32_t>(bits.size()));
  // These two fields are what makes the fixed part of a STRETCHBLT longer, so they must be written
  // exactly when `fixed` is the larger size.
  if (stretch) {
    w.LE32(U(w0));
    w.LE32(U(h0));
  }
  w.Bytes(info);
  w.Bytes(bits);
  dc.recorder->Add(stretch ? emf::kStretchBlt : emf::kBitBlt, f);
  dc.recorder->Bound(target);
  return TRUE;
}

int RecordStretchDIBits(DcState& dc, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
                        const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  if (!info || !bits) return 0;
  uint32_t info_bytes = 0;
  uint64_t bits_bytes = 0;
  // The caller's header is taken at its word: its sizes say how much to copy.
  if (!emf::DibHeaderSizes(info->bmiHeader, usage, &info_bytes, &bits_bytes) || bits_bytes > (1u << 30)) return 0;
  // The header's own fields gave info_bytes, so this view takes in the colour table and any masks
  // behind it. The limit on the bits just above keeps the 32-bit sizes and offsets of the record
  // from overflowing.
  std::span<const uint8_t> header(reinterpret_cast<const uint8_t*>(info), info_bytes);
  std::vector<uint8_t> f;
  ByteWriter w(f);
  RECT target = Ordered(x, y, x + width, y + height);
  Rect(w, Inclusive(target));
  for (int v : {x, y, sx, sy, swidth, sheight}) w.LE32(U(v));
  w.LE32(emf::kStretchDiBitsFixedSize);
  w.LE32(info_bytes);
  w.LE32(emf::kStretchDiBitsFixedSize + info_bytes);
  w.LE32(static_cast<uint32_t>(bits_bytes));
  w.LE32(usage);
  w.LE32(rop);
  // The target's size comes last in this record, at 72 and 76, apart from its position at 24 and
  // 28.
  w.LE32(U(width));
  w.LE32(U(height));
  w.Bytes(header.first(info_bytes));
  w.Bytes(std::span<const uint8_t>(static_cast<const uint8_t*>(bits), bits_bytes));
  dc.recorder->Add(emf::kStretchDiBits, f);
  dc.recorder->Bound(target);
  // Success is reported as the number of source rows, without the sign of a flipped source; 0 is
  // kept for failure.
  return sheight < 0 ? -sheight : sheight;
}

BOOL RecordText(DcState& dc, int x, int y, UINT options, const RECT* rect, std::u16string_view text,
                std::string_view ansi, const INT* dx) {
  auto face = FaceOf(dc);
  if (!face) return FALSE;
  // The advances are always recorded, so that the text keeps its layout
  // wherever it is played.
  std::vector<INT> advances(text.size());
  for (size_t i = 0; i < text.size(); ++i) advances[i] = dx ? dx[i] : face->Advance(text[i]);
  // Spacing from the caller is final. Justification applies only to the face's own advances, and
  // an empty answer leaves those as they are.
  if (!dx) {
    std::vector<INT> justified = JustifiedAdvances(dc, *face, text);
    if (!justified.empty()) advances = justified;
  }
  // When the caller passes the ANSI bytes they are recorded as they are, in an EMR of their own
  // type; `text` then serves only for the advances.
  const bool wide = ansi.empty();
  const uint32_t chars = static_cast<uint32_t>(wide ? text.size() : ansi.size());
  const uint32_t string_bytes = wide ? chars * 2 : chars;
  // The string is padded so that the advances after it stay aligned: 3 wide characters are 6 bytes
  // and take 8.
  const uint32_t padded = (string_bytes + 3) & ~3u;
  int width = 0;
  for (INT a : advances) width += a;
  RECT box = Ordered(x, y, x + width, y + face->Metrics().tmHeight);
  std::vector<uint8_t> f;
  f.reserve(emf::kTextFixedSize + padded + 4 * size_t{chars});
  ByteWriter w(f);
  Rect(w, Inclusive(box));
  w.LE32(GM_COMPATIBLE);
  for (float v : {1.0f, 1.0f}) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    w.LE32(b);
  }
  w.LE32(U(x));
  w.LE32(U(y));
  w.LE32(chars);
  w.LE32(emf::kTextFixedSize);
  w.LE32(options);
  Rect(w, rect ? *rect : RECT{0, 0, -1, -1});
  // The advances begin after the padded string, not after its last character.
  w.LE32(emf::kTextFixedSize + padded);
  if (wide) {
    for (char16_t c : text) w.LE16(c);
  } else {
    w.Bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()));
  }
  w.Zeros(padded - string_bytes);
  // The reader demands one advance for each recorded character. ANSI text can have more bytes than
  // `text` has units, and the bytes left over get 0.
  for (uint32_t i = 0; i < chars; ++i) w.LE32(U(i < advances.size() ? advances[i] : 0));
  dc.recorder->Add(wide ? emf::kExtTextOutW : emf::kExtTextOutA, f);
  dc.recorder->Bound(box);
  // An opaque rectangle is painted in full, so it counts even where it reaches past the text.
  if (rect && (options & ETO_OPAQUE)) dc.recorder->Bound(*rect);
  return TRUE;
}

}  // namespace lumaro::gdi
