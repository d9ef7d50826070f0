// Playing a loaded metafile onto a DC: each record becomes the drawing-layer
// call it was recorded from, with the metafile's objects made in a table of
// the playback's own and deleted when it ends. The records were checked at
// load (metafile_reader.cpp); an object index that names no live object
// here makes its record be skipped.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile_player.h"

namespace lumaro::gdi::emf {
namespace {

// Plays records one at a time onto a DC. PlayMetafile saves the DC, maps the picture's frame onto
// the target rectangle, feeds the records after the header to a Player, and restores the DC before
// the Player goes. Objects the records create live in a table sized by the header's handle count,
// where slot 0 stays empty; select and delete records name them by slot. Field reads are unchecked
// and rely on the size checks made by ReadMetafile.
class Player {
 public:
  Player(HDC hdc, const Metafile& m) : hdc_(hdc), objects_(m.header.handles) {}
  // Deletes what the metafile left undeleted. Slots emptied by a delete record hold null, so
  // nothing is deleted twice.
  ~Player() {
    for (HGDIOBJ o : objects_)
      if (o) DeleteObject(o);
  }
  void Play(const Record& r);

 private:
  // Offsets count from the start of the record, so the first field after type and size is at 8. A
  // record type newly read in Play needs its smallest size added to RecordSound first, or these
  // reads can run past the span.
  static int32_t I(std::span<const uint8_t> r, size_t at) { return static_cast<int32_t>(LoadLE32(&r[at])); }
  static uint32_t U(std::span<const uint8_t> r, size_t at) { return LoadLE32(&r[at]); }
  // The object of an index: a stock object, or a live one of the table.
  HGDIOBJ Object(uint32_t index) const {
    // The stock bit marks an index that is not a slot: kStockBit | 7 asks for stock object 7. An
    // index outside the table gives null, which callers take as "skip".
    if (index & kStockBit) return GetStockObject(static_cast<int>(index & ~kStockBit));
    return index < objects_.size() ? objects_[index] : HGDIOBJ{};
  }
  // A slot for a new object; false (and the object is not made) for slot 0
  // or one outside the table.
  bool Store(uint32_t index, HGDIOBJ object) {
    // Store takes ownership whatever the outcome: the object is either kept in the table or
    // deleted here, so callers need not look at the result.
    if (index == 0 || index >= objects_.size() || !object) {
      if (object) DeleteObject(object);
      return false;
    }
    // A slot created again without a delete record between would otherwise leak its first object.
    if (objects_[index]) DeleteObject(objects_[index]);
    objects_[index] = object;
    return true;
  }
  void Text(std::span<const uint8_t> r, bool wide);
  void Dib(std::span<const uint8_t> r, size_t fields, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
           uint32_t usage, DWORD rop);

  HDC hdc_;
  std::vector<HGDIOBJ> objects_;
  int saved_ = 0;  // the metafile's own SaveDC depth: it restores no further
};

// Text for both character widths. The reader has checked that the string and, when off_dx is not
// zero, one 4-byte advance per character lie inside the record. Without advances a null pointer
// goes on, and the text call spaces the characters itself.
void Player::Text(std::span<const uint8_t> r, bool wide) {
  uint32_t chars = U(r, 44), off_string = U(r, 48), options = U(r, 52), off_dx = U(r, 72);
  RECT rect{I(r, 56), I(r, 60), I(r, 64), I(r, 68)};
  std::vector<INT> dx;
  if (off_dx != 0) {
    dx.resize(chars);
    for (uint32_t i = 0; i < chars; ++i) dx[i] = I(r, off_dx + 4 * i);
  }
  // The rectangle means something only with these options; the recorder writes 0, 0, -1, -1 when
  // there was none.
  const RECT* box = (options & (ETO_CLIPPED | ETO_OPAQUE)) ? &rect : nullptr;
  const INT* advances = dx.empty() ? nullptr : dx.data();
  if (wide) {
    std::u16string text;
    for (uint32_t i = 0; i < chars; ++i) text += static_cast<char16_t>(LoadLE16(&r[off_string + 2 * i]));
    ExtTextOutW(hdc_, I(r, 36), I(r, 40), options, box, text.c_str(), chars, advances);
  } else {
    std::string text(reinterpret_cast<const char*>(&r[off_string]), chars);
    ExtTextOutA(hdc_, I(r, 36), I(r, 40), options, box, text.c_str(), chars, advances);
  }
}

// Draws the DIB of a blit or StretchDIBits record. `fields` is where its four offset and size
// fields begin: 84 in the blits, 48 in StretchDIBits. The fourth, the size of the bits, is not
// read here because the reader has already compared it with what the header needs.
void Player::Dib(std::span<const uint8_t> r, size_t fields, int x, int y, int w, int h, int sx, int sy, int sw,
                 int sh, uint32_t usage, DWORD rop) {
  uint32_t off_bmi = U(r, fields), cb_bmi = U(r, fields + 4), off_bits = U(r, fields + 8);
  // The header is copied to storage aligned for its fields.
  std::vector<uint32_t> info((cb_bmi + 3) / 4, 0);
  std::memcpy(info.data(), &r[off_bmi], cb_bmi);
  StretchDIBits(hdc_, x, y, w, h, sx, sy, sw, sh, &r[off_bits], reinterpret_cast<const BITMAPINFO*>(info.data()),
                usage, rop);
}

void Player::Play(const Record& rec) {
  std::span<const uint8_t> r = rec.bytes;
  switch (rec.type) {
    case kSetMapMode: SetMapMode(hdc_, I(r, 8)); break;
    case kSetBkMode: SetBkMode(hdc_, I(r, 8)); break;
    case kSetPolyFillMode: SetPolyFillMode(hdc_, I(r, 8)); break;
    case kSetRop2: SetROP2(hdc_, I(r, 8)); break;
    case kSetStretchBltMode: SetStretchBltMode(hdc_, I(r, 8)); break;
    case kSetTextAlign: SetTextAlign(hdc_, U(r, 8)); break;
    case kSetTextColor: SetTextColor(hdc_, U(r, 8)); break;
    case kSetBkColor: SetBkColor(hdc_, U(r, 8)); break;
    case kSaveDc:
      if (SaveDC(hdc_)) ++saved_;
      break;
    case kRestoreDc: {
      int relative = I(r, 8);
      // Only relative restores within the metafile's own saves are obeyed. With two saves open, -1
      // leaves one and -3 is skipped. A positive value names an absolute level, which could belong
      // to the DC's owner, so it is skipped as well.
      if (relative < 0 && -relative <= saved_ && RestoreDC(hdc_, relative)) saved_ += relative;
      break;
    }
    case kIntersectClipRect: IntersectClipRect(hdc_, I(r, 8), I(r, 12), I(r, 16), I(r, 20)); break;
    case kMoveToEx: MoveToEx(hdc_, I(r, 8), I(r, 12), nullptr); break;
    case kLineTo: LineTo(hdc_, I(r, 8), I(r, 12)); break;
    case kRectangle: Rectangle(hdc_, I(r, 8), I(r, 12), I(r, 16), I(r, 20)); break;
    case kSelectObject:
      if (HGDIOBJ o = Object(U(r, 8))) SelectObject(hdc_, o);
      break;
    case kDeleteObject: {
      uint32_t index = U(r, 8);
      // Stock indexes lie beyond the table and so are left alone. The slot is cleared so that
      // neither a later record nor the destructor uses the dead handle.
      if (index != 0 && index < objects_.size() && objects_[index]) {
        DeleteObject(objects_[index]);
        objects_[index] = HGDIOBJ{};
      }
      break;
    }
    case kCreatePen: {
      LOGPEN pen{U(r, 12), POINT{I(r, 16), I(r, 20)}, U(r, 24)};
      Store(U(r, 8), CreatePenIndirect(&pen));
      break;
    }
    case kCreateBrushIndirect: {
      LOGBRUSH brush{U(r, 12), U(r, 16), static_cast<ULONG_PTR>(U(r, 20))};
      Store(U(r, 8), CreateBrushIndirect(&brush));
      break;
    }
    case kExtCreateFontIndirectW: {
      LOGFONTW lf{};
      lf.lfHeight = I(r, 12);
      lf.lfWidth = I(r, 16);
      lf.lfEscapement = I(r, 20);
      lf.lfOrientation = I(r, 24);
      lf.lfWeight = I(r, 28);
      lf.lfItalic = r[32];
      lf.lfUnderline = r[33];
      lf.lfStrikeOut = r[34];
      lf.lfCharSet = r[35];
      lf.lfOutPrecision = r[36];
      lf.lfClipPrecision = r[37];
      lf.lfQuality = r[38];
      lf.lfPitchAndFamily = r[39];
      for (int i = 0; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = static_cast<WCHAR>(LoadLE16(&r[40 + 2 * i]));
      // The name in the file may fill all its units without a zero, so one is forced at the end.
      lf.lfFaceName[LF_FACESIZE - 1] = 0;
      Store(U(r, 8), CreateFontIndirectW(&lf));
      break;
    }
    case kCreatePalette: {
      uint16_t count = LoadLE16(&r[14]);
      // LOGPALETTE already holds one entry, so this is enough for every count, zero included. An
      // empty palette is not created, and records that select its slot find whatever was there
      // before.
      std::vector<uint8_t> storage(sizeof(LOGPALETTE) + 4 * static_cast<size_t>(count), 0);
      auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
      log->palVersion = 0x300;
      log->palNumEntries = count;
      std::memcpy(log->palPalEntry, &r[16], 4 * static_cast<size_t>(count));
      if (count > 0) Store(U(r, 8), CreatePalette(log));
      break;
    }
    case kSelectPalette:
      // The type is checked because the index comes from the file and may name a pen or a font,
      // and the handle is cast without a check of its own.
      if (HGDIOBJ o = Object(U(r, 8)); o && GetObjectType(o) == OBJ_PAL)
        SelectPalette(hdc_, HandleCast<HPALETTE>(o), FALSE);
      break;
    case kRealizePalette: RealizePalette(hdc_); break;
    case kExtTextOutA: Text(r, false); break;
    case kExtTextOutW: Text(r, true); break;
    case kBitBlt:
    case kStretchBlt: {
      int x = I(r, 24), y = I(r, 28), w = I(r, 32), h = I(r, 36);
      DWORD rop = U(r, 40);
      // A header size of zero means the blit has no source: the recorder's pattern blits are
      // written so, and the selected brush does the work.
      if (U(r, 88) == 0) {
        PatBlt(hdc_, x, y, w, h, rop);
        break;
      }
      bool stretch = rec.type == kStretchBlt;
      // A BITBLT record has no source size, so the target's serves; only STRETCHBLT carries the
      // fields at 100 and 104.
      int sw = stretch ? I(r, 100) : w, sh = stretch ? I(r, 104) : h;
      Dib(r, 84, x, y, w, h, I(r, 44), I(r, 48), sw, sh, U(r, 80), rop);
      break;
    }
    case kStretchDiBits:
      Dib(r, 48, I(r, 24), I(r, 28), I(r, 72), I(r, 76), I(r, 32), I(r, 36), I(r, 40), I(r, 44), U(r, 64), U(r, 68));
      break;
    default: break;
  }
}

}  // namespace

BOOL PlayMetafile(HDC hdc, const Metafile& m, const RECT& rect) {
  const Header& h = m.header;
  // The saved level is kept as an absolute number, so the restore at the end also undoes saves the
  // metafile left open.
  int saved = SaveDC(hdc);
  if (!saved) return FALSE;
  // The frame in the reference's pixels, mapped onto the rectangle.
  double px = h.micrometres.cx > 0 ? h.device.cx * 10.0 / h.micrometres.cx
                                   : (h.millimetres.cx > 0 ? h.device.cx / (h.millimetres.cx * 100.0) : 0);
  double py = h.micrometres.cy > 0 ? h.device.cy * 10.0 / h.micrometres.cy
                                   : (h.millimetres.cy > 0 ? h.device.cy / (h.millimetres.cy * 100.0) : 0);
  // px and py are pixels per 0.01 mm. A device 4960 pixels and 209973 micrometres wide gives about
  // 0.2362, so a frame 20997 wide comes to about 4959.93 pixels.
  double left = h.frame.left * px, top = h.frame.top * py;
  double width = (h.frame.right - h.frame.left) * px, height = (h.frame.bottom - h.frame.top) * py;
  // Without a usable frame or device size there is no scale to work out, and the records play at
  // their own coordinates.
  if (width > 0 && height > 0) {
    double sx = (rect.right - rect.left) / width, sy = (rect.bottom - rect.top) / height;
    // Within a pixel of the page: one to one.
    if (std::fabs(sx * width - width) < 1) sx = 1;
    // Rounding in the frame would otherwise give a scale just off 1: 4959.93 pixels onto 4960
    // counts as one to one, and the pixels stay exact.
    if (std::fabs(sy * height - height) < 1) sy = 1;
    double dx = rect.left - std::lround(left) * sx, dy = rect.top - std::lround(top) * sy;
    if (sx != 1 || sy != 1 || dx != 0 || dy != 0) {
      XFORM map{static_cast<FLOAT>(sx), 0, 0, static_cast<FLOAT>(sy), static_cast<FLOAT>(dx), static_cast<FLOAT>(dy)};
      SetGraphicsMode(hdc, GM_ADVANCED);
      // Multiplying from the left applies this map to the metafile's coordinates first and the
      // DC's existing transform after it. World transforms need the advanced graphics mode set
      // above.
      ModifyWorldTransform(hdc, &map, MWT_LEFTMULTIPLY);
    }
  }
  {
    Player player(hdc, m);
    // Record 0 is the header, which draws nothing.
    for (size_t i = 1; i < m.records.size() && m.records[i].type != kEof; ++i) player.Play(m.records[i]);
    RestoreDC(hdc, saved);  // the DC's own objects come back before the metafile's are deleted
  }
  return TRUE;
}

}  // namespace lumaro::gdi::emf
