/*
 * Turns drawing calls for one band into compact records: codes and small operands go to a byte
 * stream, larger operands to word and dword streams. The recorder remembers the state that replay
 * will have reached and writes changes to it, using short deltas where they fit. Room is reserved
 * before a record is written, because reserving may close the chunk, link it to a new one and
 * empty the streams. Neighbouring spans or glyphs share one code whose count is patched in place
 * until something closes the run. Destroying the recorder ends the list and writes the last chunk,
 * so the page must outlive it.
 */
#include "printing/render/bandmill/band_recorder.h"

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {
namespace {

bool FitsSignedByte(std::int32_t d) { return d >= -128 && d <= 127; }

// With a band height of 256, band 3 starts at row 768.
std::uint16_t BandFirstRow(const RBPage* page, std::uint16_t band) {
  return static_cast<std::uint16_t>(band * page->descriptor().bandHeight);
}

std::uint16_t BandLastRow(const RBPage* page, std::uint16_t band) {
  // The last band stops at the page's last row, as the page height need not be a multiple of the
  // band height.
  if (band + 1 >= page->bandCount()) return page->lastPageRow();
  return static_cast<std::uint16_t>(BandFirstRow(page, band) + page->descriptor().bandHeight - 1);
}

}  // namespace

// First chunks take the id band + 1, which keeps 0 free to mean no object. The 3 bytes held back
// from the budget equal a link in word form, one code byte and a 16-bit id, which Reserve writes
// without counting it.
RBBandRecorder::RBBandRecorder(RBPage* page, std::uint16_t band)
    : RBBandOutput(page, BandFirstRow(page, band), BandLastRow(page, band)),
      band_(band),
      chunkId_(band + 1u),
      dwords_(page, 4, 256),
      words_(page, 2, 512),
      bytes_(page, 1, 1024),
      chunkLimit_(static_cast<std::uint16_t>(page->chunkBudget() - 3)) {}

// A failed page gets no tail. Otherwise even a band without drawing yields a chunk holding the end
// code, which replay needs in order to succeed.
RBBandRecorder::~RBBandRecorder() {
  if (page_->result() == kOk) {
    bytes_.PutByte(kEndOfBand);
    FlushChunk();
  }
}

// Must run before the bytes it pays for are written. With a limit of 1000 and 990 bytes counted, 9
// more stay in the chunk, while 10 more reach the limit and start a new one. A result of 0 tells
// Span and GlyphRun that their saved count position is gone. Position, brush and colours are kept,
// because replay carries them over into a continuation chunk.
int RBBandRecorder::Reserve(std::uint32_t n) {
  const std::uint32_t size = chunkSize_ + n;
  if (size < chunkLimit_) {
    chunkSize_ = static_cast<std::uint16_t>(size);
    return 1;
  }
  const std::uint32_t next = page_->NewId();
  // The link must be the last thing in the old chunk. It is not accounted, since that would call
  // Reserve again from within itself.
  WriteLink(next, false);
  FlushChunk();
  dwords_.Empty();
  words_.Empty();
  bytes_.Empty();
  // Bit 1 makes FlushChunk label this and later chunks as continuations.
  flags_ |= 2;
  runOwner_ = 0;
  chunkId_ = next;
  // The record that asked for the room goes into the new chunk; it is counted
  // there so that a large record cannot push a chunk past its budget unseen.
  const std::uint32_t carried = kChunkHeaderBytes + n;
  // Clamping keeps an oversized count from wrapping: 80027 would become 14491 and could pass for a
  // chunk with room left.
  chunkSize_ = static_cast<std::uint16_t>(carried > 0xFFFF ? 0xFFFF : carried);
  return 0;
}

// Picks the shortest form for the id: 2, 3 or 5 bytes, so id 300 takes the word form. Pass account
// as false when the room is already reserved.
void RBBandRecorder::WriteLink(std::uint32_t id, bool account) {
  if (id <= 0xFF) {
    if (account) Reserve(2);
    bytes_.PutByte(kRefByte);
    bytes_.PutByte(static_cast<std::uint8_t>(id));
  } else if (id <= 0xFFFF) {
    if (account) Reserve(3);
    bytes_.PutByte(kRefWord);
    words_.PutWord(static_cast<std::uint16_t>(id));
  } else {
    if (account) Reserve(5);
    bytes_.PutByte(kRefDword);
    dwords_.PutDword(id);
  }
}

// Writes header, dwords, words and bytes in that order; LoadChunkStreams finds the streams by it
// and rejects a chunk whose counts do not add up to the stored total.
void RBBandRecorder::FlushChunk() {
  const std::uint32_t total = 4u * dwords_.count() + 2u * words_.count() + bytes_.count() + kChunkHeaderBytes;
  if (total > 0xFFFF) {
    // The stored size is 16 bits wide; a chunk that outgrew it would corrupt
    // the list, so the page fails instead.
    page_->Fail(kNoMemory);
  } else if (page_->result() == kOk) {
    std::uint8_t header[kChunkHeaderBytes];
    lumaro::StoreLE32(header, chunkId_);
    lumaro::StoreLE16(header + 4, (flags_ & 2) ? kContinuationKind : kFirstChunkKind);
    const std::uint16_t bandHeight = page_->descriptor().bandHeight;
    lumaro::StoreLE16(header + 6, static_cast<std::uint16_t>(bandHeight ? firstRow_ / bandHeight : 0));
    lumaro::StoreLE32(header + 8, total);
    lumaro::StoreLE16(header + 12, firstRow_);
    lumaro::StoreLE16(header + 14, lastRow_);
    lumaro::StoreLE16(header + 16, dwords_.count());
    lumaro::StoreLE16(header + 18, words_.count());
    lumaro::StoreLE16(header + 20, bytes_.count());
    // A failed write stops the ones after it.
    if (page_->PageWrite(true, header, kChunkHeaderBytes) && page_->PageWrite(false, dwords_.data(), dwords_.bytes()) &&
        page_->PageWrite(false, words_.data(), words_.bytes())) {
      page_->PageWrite(false, bytes_.data(), bytes_.bytes());
    }
  }
  dwords_.grow(0);
  words_.grow(0);
  bytes_.grow(0);
}

void RBBandRecorder::SetRopBrush(std::uint8_t rop, std::uintptr_t brushRef) {
  const std::uint32_t brush = static_cast<std::uint32_t>(brushRef);
  // 7 is the largest case: 2 bytes to set the code and 5 for a dword link.
  Reserve(7);
  // Brush 0 means that no brush is asked for; then a changed rop alone is written. A new brush
  // with a new rop shares one 4-byte record if its id fits 16 bits.
  if (brush != 0 && brush != brushId_) {
    if (rop != rop_ && brush <= 0xFFFF) {
      bytes_.PutByte(kRopBrush);
      bytes_.PutByte(rop);
      words_.PutWord(static_cast<std::uint16_t>(brush));
    } else if (rop != rop_) {
      bytes_.PutByte(kSetRop);
      bytes_.PutByte(rop);
      WriteLink(brush, false);
    } else {
      WriteLink(brush, false);
    }
    brushId_ = brush;
    rop_ = rop;
    // A span list replays under a single state, so a state change has to end the open run.
    CloseRun();
  } else if (rop != rop_) {
    bytes_.PutByte(kSetRop);
    bytes_.PutByte(rop);
    rop_ = rop;
    CloseRun();
  }
}

void RBBandRecorder::SetColors(std::uint8_t mode, std::uint32_t fg, std::uint32_t bg) {
  if (mode == backgroundMode_ && fg == foreground_ && bg == background_) return;
  // One code byte, one word and two dwords make 11.
  Reserve(11);
  bytes_.PutByte(kColours);
  words_.PutWord(mode);
  dwords_.PutDword(fg);
  dwords_.PutDword(bg);
  backgroundMode_ = mode;
  foreground_ = fg;
  background_ = bg;
  // Forgetting the brush makes the next SetRopBrush write it again even for the same id, so that
  // replay selects it anew under the new colours.
  brushId_ = 0;
  CloseRun();
}

void RBBandRecorder::SetPenStyle(std::uint8_t style, const QXPENSTYLE* table) {
  if (style != penStyle_) {
    Reserve(2);
    bytes_.PutByte(kSetPenStyle);
    bytes_.PutByte(style);
    penStyle_ = style;
    CloseRun();
  }
  if (table != nullptr) {
    // Code, lead and count take 5 bytes and each length 4, so a table of 4 lengths needs 21. The
    // table is written on every call that passes one; the drop record appears only if a table is
    // in force.
    Reserve(4u * table->count + 5u);
    bytes_.PutByte(kPenStyleTable);
    words_.PutWord(table->lead);
    words_.PutWord(table->count);
    for (std::uint16_t i = 0; i < table->count; ++i) dwords_.PutDword(table->lengths[i]);
    styleTablePresent_ = 1;
    CloseRun();
  } else if (styleTablePresent_) {
    Reserve(1);
    bytes_.PutByte(kDropPenStyleTable);
    styleTablePresent_ = 0;
    CloseRun();
  }
}

// Relies on each delta code being its absolute code plus 1. Going from 100 to 90 writes the delta
// -10 in 2 bytes; going from 100 to 400 is out of range and takes a code and a word. An unchanged
// value writes nothing and leaves an open run open.
void RBBandRecorder::SetCoordinate(std::uint8_t absoluteCode, std::uint16_t* current, std::uint16_t v) {
  Reserve(3);
  if (v == *current) return;
  const std::int32_t d = static_cast<std::int32_t>(v) - static_cast<std::int32_t>(*current);
  if (FitsSignedByte(d)) {
    bytes_.PutByte(static_cast<std::uint8_t>(absoluteCode + 1));
    bytes_.PutByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(d)));
  } else {
    bytes_.PutByte(absoluteCode);
    words_.PutWord(v);
  }
  *current = v;
  CloseRun();
}

void RBBandRecorder::SetY(std::uint16_t v) { SetCoordinate(kSetY, &y_, v); }
void RBBandRecorder::SetX(std::uint16_t v) { SetCoordinate(kSetX, &x_, v); }
void RBBandRecorder::SetX2(std::uint16_t v) { SetCoordinate(kSetX2, &x2_, v); }

void RBBandRecorder::Span(std::uint16_t y, std::uint16_t x1, std::uint16_t x2) {
  bool reserved = false;
  bool merged = false;
  if (runOwner_ == page_->scanGroup() && runCount_ != 0xFFFF) {
    reserved = true;
    // A further span costs three words. If Reserve had to start a new chunk, the old list cannot
    // grow, so control falls through to open a fresh one.
    if (Reserve(6)) {
      ++runCount_;
      words_.PokeWord(runCountPosition_, runCount_);
      merged = true;
    }
  }
  if (!merged) {
    runOwner_ = page_->scanGroup();
    runCount_ = 1;
    // 9 is the 3 bytes of code and count plus the 6 of the first span. Three spans in one scan
    // group thus give one code, a count patched to 3 and nine words.
    if (!reserved) Reserve(9);
    bytes_.PutByte(kSpanList);
    runCountPosition_ = words_.PutWord(1);
  }
  words_.PutWord(y);
  words_.PutWord(x1);
  words_.PutWord(x2);
}

void RBBandRecorder::FillRect(std::uint16_t top, std::uint16_t left, std::uint16_t bottom, std::uint16_t right) {
  SetY(top);
  SetX(left);
  Reserve(5);
  // Bottom and right are exclusive: top 10 and bottom 20 make 10 rows.
  const std::uint16_t h = static_cast<std::uint16_t>(bottom - top);
  const std::uint16_t w = static_cast<std::uint16_t>(right - left);
  if (h <= 255 && w <= 255) {
    bytes_.PutByte(kFillSmall);
    bytes_.PutByte(static_cast<std::uint8_t>(h));
    bytes_.PutByte(static_cast<std::uint8_t>(w));
  } else {
    bytes_.PutByte(kFillLarge);
    words_.PutWord(h);
    words_.PutWord(w);
  }
  CloseRun();
}

void RBBandRecorder::Line(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
  SetY(y1);
  SetX(x1);
  Reserve(5);
  const std::int32_t dx = static_cast<std::int16_t>(x2) - static_cast<std::int16_t>(x1);
  const std::int32_t dy = static_cast<std::int16_t>(y2) - static_cast<std::int16_t>(y1);
  if (FitsSignedByte(dx) && FitsSignedByte(dy)) {
    bytes_.PutByte(kLineBy);
    // The vertical part goes first, matching the order in which LineRecord reads. A line from (10,
    // 10) to (50, 30) stores 20, then 40.
    bytes_.PutByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(dy)));
    bytes_.PutByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(dx)));
  } else {
    bytes_.PutByte(kLineTo);
    words_.PutWord(y2);
    words_.PutWord(x2);
  }
  // Replay leaves its position at the line's end, so a connected segment needs no move records.
  y_ = y2;
  x_ = x2;
  CloseRun();
}

// The link is written even for a repeated id, because replay lets go of the bitmap after drawing
// it once.
void RBBandRecorder::Blt(std::uint16_t x, std::uint16_t y, std::uintptr_t id) {
  SetX(x);
  SetY(y);
  WriteLink(static_cast<std::uint32_t>(id), true);
  bytes_.PutByte(kBitmap);
  CloseRun();
}

void RBBandRecorder::StretchBlt(std::uint16_t x, std::uint16_t y, std::uintptr_t id) {
  SetX(x);
  SetY(y);
  WriteLink(static_cast<std::uint32_t>(id), true);
  bytes_.PutByte(kStretch);
  CloseRun();
}

void RBBandRecorder::LineState(const RunSliceState& line) {
  SetY(static_cast<std::uint16_t>(line.y1));
  SetX(static_cast<std::uint16_t>(line.x1));
  Reserve(16);
  bytes_.PutByte(kLineState);
  bytes_.PutByte(PackLineSteps(line));
  std::int16_t words[kLineStateWords];
  words[kLineMiddleRunsWord] = line.middleRuns;
  words[kLineErrorWord] = line.error;
  words[kLineLongChangeWord] = line.longChange;
  words[kLineShortChangeWord] = line.shortChange;
  words[kLineFirstRunWord] = line.firstRun;
  words[kLineLastRunWord] = line.lastRun;
  words[kLineRunLengthWord] = line.runLength;
  // Distances instead of end points, since replay adds them to its current position. That position
  // stays at the line's start there, so y_ and x_ are not advanced here either.
  words[kLineDistanceXWord] = static_cast<std::int16_t>(line.x2 - line.x1);
  words[kLineDistanceYWord] = static_cast<std::int16_t>(line.y2 - line.y1);
  for (std::int16_t w : words) words_.PutWord(static_cast<std::uint16_t>(w));
  CloseRun();
}

void RBBandRecorder::SetStyleOffset(std::uint16_t v) {
  Reserve(3);
  bytes_.PutByte(kStyleOffset);
  words_.PutWord(v);
  CloseRun();
}

void RBBandRecorder::SelectGlyphSet(std::uint32_t id) {
  if (id == glyphSetId_) return;
  WriteLink(id, true);
  CloseRun();
  glyphSetId_ = id;
}

// Glyph numbers count from 1 and are stored less 1. Setting bit 0 keeps a later GlyphRun from
// extending an earlier run.
void RBBandRecorder::Glyph(std::uint8_t n, std::uint32_t set, GlyphPoint point) {
  SelectGlyphSet(set);
  SetY(static_cast<std::uint16_t>(point.y));
  SetX(static_cast<std::uint16_t>(point.x));
  Reserve(2);
  bytes_.PutByte(kGlyph);
  bytes_.PutByte(static_cast<std::uint8_t>(n - 1));
  flags_ |= 1;
  CloseRun();
}

// Appends to the open run when the scan group and glyph set are unchanged, both deltas fit a
// signed byte and the count byte has room; otherwise it moves and opens a new run. Glyphs at (100,
// 50) and (108, 50) become a run at the first point with offsets 0, 0, then the entry 0, 8 with
// the count patched to 2.
void RBBandRecorder::GlyphRun(std::uint8_t n, std::uint32_t set, GlyphPoint point) {
  if (runOwner_ != page_->scanGroup() || set != glyphSetId_) {
    flags_ |= 1;
    runOwner_ = page_->scanGroup();
  }
  const std::int32_t dy = point.y - static_cast<std::int32_t>(y_);
  const std::int32_t dx = point.x - static_cast<std::int32_t>(x_);
  if (FitsSignedByte(dx) && FitsSignedByte(dy) && runCount_ != 255 && !(flags_ & 1)) {
    if (Reserve(3)) {
      ++runCount_;
      bytes_.PokeByte(runCountPosition_, static_cast<std::uint8_t>(runCount_));
    } else {
      // The new chunk needs its own opener, but the delta stays valid because replay still stands
      // at the previous glyph.
      bytes_.PutByte(kGlyphRun);
      runCountPosition_ = bytes_.PutByte(1);
      runCount_ = 1;
      runOwner_ = page_->scanGroup();
    }
    bytes_.PutByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(dy)));
    bytes_.PutByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(dx)));
    bytes_.PutByte(static_cast<std::uint8_t>(n - 1));
    y_ = static_cast<std::uint16_t>(point.y);
    x_ = static_cast<std::uint16_t>(point.x);
    return;
  }
  runCount_ = 1;
  SelectGlyphSet(set);
  SetY(static_cast<std::uint16_t>(point.y));
  SetX(static_cast<std::uint16_t>(point.x));
  Reserve(4);
  bytes_.PutByte(kGlyphRun);
  runCountPosition_ = bytes_.PutByte(1);
  // The first entry has zero offsets, as the moves above already stand on its point.
  bytes_.PutByte(0);
  bytes_.PutByte(0);
  bytes_.PutByte(static_cast<std::uint8_t>(n - 1));
  flags_ &= ~1u;
  // The moves above closed the run; the run just opened is this group's.
  runOwner_ = page_->scanGroup();
}

}  // namespace bandmill
