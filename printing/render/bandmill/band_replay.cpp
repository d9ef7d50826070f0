/*
 * Draws one band by decoding its recorded chunk list into calls on the render context's drawing
 * procedures. ReplayBand checks the target, resets the drawing state and starts the decoding loop,
 * which takes a code from the byte stream and its operands from whichever streams the record uses.
 * The context carries all shared state: stream cursors, position, colours and the selected cache
 * objects with their ids. A reference record selects an object or moves the cursors to the next
 * chunk. Selected objects are held until replaced, used up or released at the end, and a nonzero
 * result or a stream overrun stops the band.
 */
#include "printing/render/bandmill/band_replay.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/line_dash.h"
#include "printing/render/bandmill/object_cache.h"
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/rop_tables.h"

namespace bandmill {
namespace {

// Stream reads stay inside the chunk; running off an end marks the list as
// corrupt instead of reading past it.
std::uint8_t ReadB(RenderContext* c) {
  if (c->byteStream >= c->byteEnd) {
    c->streamOverrun = true;
    return 0;
  }
  return *c->byteStream++;
}
std::uint16_t ReadW(RenderContext* c) {
  // Compares the bytes left, so a single leftover byte counts as an overrun and the cursor does
  // not pass the end.
  if (c->wordEnd - c->wordStream < 2) {
    c->streamOverrun = true;
    return 0;
  }
  const std::uint16_t v = lumaro::LoadLE16(c->wordStream);
  c->wordStream += 2;
  return v;
}
std::uint32_t ReadD(RenderContext* c) {
  if (c->dwordEnd - c->dwordStream < 4) {
    c->streamOverrun = true;
    return 0;
  }
  const std::uint32_t v = lumaro::LoadLE32(c->dwordStream);
  c->dwordStream += 4;
  return v;
}
// The byte 0xF6 reads as -10.
std::int8_t ReadDelta(RenderContext* c) { return static_cast<std::int8_t>(ReadB(c)); }

void Yield(RenderContext* c) {
  if (c->callbacks->RBPAYieldCallback) c->callbacks->RBPAYieldCallback(c->hostContext);
}

std::uint32_t ObjectSize(const std::uint8_t* o) { return lumaro::LoadLE32(o + kObjectSizeOffset); }

// The recorder leaves out values equal to its own starting state, so each band must begin from
// exactly these. Ids are cleared without a release, which requires the previous band to have given
// its objects back.
void ResetDrawingState(RenderContext* c) {
  c->penStyle = 0;
  DropContextDash(c);
  c->line = nullptr;
  c->rop3 = kInitialRop;
  c->y = 0, c->x = 0, c->x2 = kInitialX2;
  c->backgroundMode = kInitialBackgroundMode;
  c->foreground = kInitialForeground;
  c->background = kInitialBackground;
  c->glyphSetId = 0, c->glyphSet = nullptr;
  c->brushId = 0, c->brush = nullptr;
  c->tile = c->tileMask = nullptr;
  c->tileUniform = false;
  c->sourceId = 0, c->source = nullptr;
  c->imageRefId = 0, c->imageRef = nullptr;
  c->dashPhase = 0;
  // Comes after the colours are set, as the levels are derived from them.
  DeriveColourLevels(c);
}

void ReleaseBrush(RenderContext* c) {
  // The inline brush lives in the context and not in the cache, so it must not be released there.
  if (c->brush != nullptr && c->brush != c->inlineBrush) ReleaseObject(c->page, c->brushId);
  c->brush = nullptr;
  c->brushId = 0;
}

// Everything the band still holds goes back to the cache.
void ReleaseSelected(RenderContext* c) {
  // Clearing ids and pointers together keeps an object from being released twice. Ids may be 0
  // here when nothing of that kind was selected.
  DropContextDash(c);
  ReleaseObject(c->page, c->glyphSetId);
  c->glyphSetId = 0, c->glyphSet = nullptr;
  ReleaseBrush(c);
  ReleaseObject(c->page, c->sourceId);
  c->sourceId = 0, c->source = nullptr;
  ReleaseObject(c->page, c->imageRefId);
  c->imageRefId = 0, c->imageRef = nullptr;
  ReleaseObject(c->page, c->chunkId);
  c->chunkId = 0;
}

// Builds a brush object inside the context with the header fields of a cached one, so selectBrush
// can treat both alike. The low 24 bits of the id are the colour.
void SelectInlineBrush(RenderContext* c, std::uint32_t id) {
  ReleaseBrush(c);
  std::memset(c->inlineBrush, 0, sizeof c->inlineBrush);
  lumaro::StoreLE32(c->inlineBrush + kObjectIdOffset, id);
  lumaro::StoreLE16(c->inlineBrush + kObjectKindOffset, kBrushKind);
  lumaro::StoreLE32(c->inlineBrush + kObjectSizeOffset, kBrushObjectBytes);
  lumaro::StoreLE32(c->inlineBrush + kBrushColourOffset, id & 0xFFFFFF);
  c->brushId = id;
  c->brush = c->inlineBrush;
  if (c->selectBrush) c->selectBrush(c);
}

std::uint16_t SelectCacheBrush(RenderContext* c, std::uint32_t id, std::uint8_t* object) {
  // With the same id selected again, a release would give up the object that was just fetched.
  if (c->brushId != id) ReleaseBrush(c);
  c->brushId = id;
  c->brush = object;
  if (c->selectBrush) c->selectBrush(c);
  return 0;
}

// An object reference: the referenced object becomes the selection of its
// kind, or decoding moves on to a continuation chunk.
std::uint16_t Reference(RenderContext* c, std::uint32_t id, bool dwordForm) {
  // Only the dword form can carry a colour in place of an id; byte and word ids go straight to the
  // cache.
  if (dwordForm && IsInlineColour(id)) {
    SelectInlineBrush(c, id);
    return 0;
  }
  std::uint8_t* object = FetchObject(c->page, id);
  if (object == nullptr) return kListFailed;
  const std::uint16_t kind = lumaro::LoadLE16(object + kObjectKindOffset);
  const std::uint32_t size = ObjectSize(object);
  // The size is checked per kind before the object is selected. Leaving the switch by break means
  // a wrong kind or too short an object, which is released below before the list fails.
  switch (kind) {
    case kGlyphSetKind:
      if (size < 14) break;
      if (c->glyphSetId != id) ReleaseObject(c->page, c->glyphSetId);
      c->glyphSetId = id, c->glyphSet = object;
      return 0;
    case kBrushKind:
      if (size < kBrushObjectBytes) break;
      return SelectCacheBrush(c, id, object);
    case kBitmapKind:
      if (size < kBitmapHeaderBytes) break;
      if (c->sourceId != id) ReleaseObject(c->page, c->sourceId);
      c->sourceId = id, c->source = object;
      return 0;
    case kStretchKind:
      if (size < kStretchHeaderBytes) break;
      if (c->imageRefId != id) ReleaseObject(c->page, c->imageRefId);
      c->imageRefId = id, c->imageRef = object;
      return 0;
    case kContinuationKind:
      // The link was the old chunk's last record, so that chunk can go. The new id is stored
      // before loading, so ReleaseSelected gives this chunk back even if its counts are wrong.
      ReleaseObject(c->page, c->chunkId);
      c->chunkId = id;
      return LoadChunkStreams(c, object) ? 0 : kListFailed;
    default:
      break;
  }
  ReleaseObject(c->page, id);
  return kListFailed;
}

// The object records 0x51, 0x53 and 0x54. Under a code that ignores the
// source only the object's area is filled (0xAA draws nothing).
std::uint16_t ObjectRecord(RenderContext* c, std::uint8_t code) {
  const bool stretch = code == kStretch;
  const std::uint8_t* object = stretch ? c->imageRef : c->source;
  std::uint32_t width = 0, height = 0;
  if (code == kBitmapSized) {
    width = ReadD(c);
    height = ReadD(c);
  }
  const bool sourceFree = !RopUsesSource(c->rop3);
  // Two operand bytes remain in the sized form. No blit routine runs in this case, so they are
  // skipped here; left in place, they would be read as codes.
  if (code == kBitmapSized && sourceFree) {
    ReadB(c);
    ReadB(c);
  }
  std::uint16_t result = 0;
  if (object == nullptr) {
    result = kListFailed;
  } else if (sourceFree) {
    // The plain bitmap and stretch records carry no size, so the area comes from the object's
    // header.
    if (code == kBitmap) {
      width = lumaro::LoadLE16(object + kBitmapWidthOffset);
      height = lumaro::LoadLE16(object + kBitmapRowsOffset);
    } else if (stretch) {
      width = lumaro::LoadLE16(object + kStretchPieceWidthOffset);
      height = lumaro::LoadLE16(object + kStretchPieceRowsOffset);
    }
    if (c->rop3 != 0xAA) {
      result = c->fillRect(c, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    }
  } else {
    result = stretch ? c->imageServerBlt(c) : c->bitBlt(c);
  }
  // A selection serves one record and is released on failure too, which is why the recorder writes
  // a link before each bitmap.
  if (stretch) {
    ReleaseObject(c->page, c->imageRefId);
    c->imageRefId = 0, c->imageRef = nullptr;
  } else {
    ReleaseObject(c->page, c->sourceId);
    c->sourceId = 0, c->source = nullptr;
  }
  return result;
}

// A line from the current position to (x2, y2), set up here: a styled or
// horizontal line keeps its direction.
void LineTo(RenderContext* c, std::uint16_t x2, std::uint16_t y2) {
  RunSliceLine line;
  const bool styled = c->penStyle != 0 || c->dash != nullptr;
  SetUpRunSliceLine(static_cast<std::int16_t>(c->x), static_cast<std::int16_t>(c->y), static_cast<std::int16_t>(x2),
                    static_cast<std::int16_t>(y2), &line, KeepsDirection(styled, c->y, y2));
  // The line is a local, so the context may point to it only while drawLine runs.
  c->line = &line;
  c->drawLine(c);
  c->line = nullptr;
  // Ending at the target lets the segments of a polyline connect.
  c->x = x2, c->y = y2;
}

// A prepared line state: its steps and nine words, from the current
// position, which stays.
void PreparedLine(RenderContext* c) {
  RunSliceState s;
  UnpackLineSteps(ReadB(c), &s);
  // The braces guarantee that the nine reads happen from left to right; passed as function
  // arguments, they could run in any order.
  const std::int16_t words[9] = {static_cast<std::int16_t>(ReadW(c)), static_cast<std::int16_t>(ReadW(c)),
                                 static_cast<std::int16_t>(ReadW(c)), static_cast<std::int16_t>(ReadW(c)),
                                 static_cast<std::int16_t>(ReadW(c)), static_cast<std::int16_t>(ReadW(c)),
                                 static_cast<std::int16_t>(ReadW(c)), static_cast<std::int16_t>(ReadW(c)),
                                 static_cast<std::int16_t>(ReadW(c))};
  // Reads past the end yield zeros, so the state is dropped before anything is drawn.
  if (c->streamOverrun) return;
  s.middleRuns = words[kLineMiddleRunsWord];
  s.error = words[kLineErrorWord];
  s.longChange = words[kLineLongChangeWord];
  s.shortChange = words[kLineShortChangeWord];
  s.firstRun = words[kLineFirstRunWord];
  s.lastRun = words[kLineLastRunWord];
  s.runLength = words[kLineRunLengthWord];
  s.x1 = static_cast<std::int16_t>(c->x);
  s.y1 = static_cast<std::int16_t>(c->y);
  // The stored words are distances from the start, the mirror of the subtraction in the recorder's
  // LineState.
  s.x2 = static_cast<std::int16_t>(c->x + words[kLineDistanceXWord]);
  s.y2 = static_cast<std::int16_t>(c->y + words[kLineDistanceYWord]);
  const RunSliceLine line = LineOfState(s);
  c->line = &line;
  c->drawLine(c);
  c->line = nullptr;
}

// Vertical operands come before horizontal ones in these records. The result is 0 in all cases; a
// short stream shows in streamOverrun, which the main loop tests afterwards.
std::uint16_t LineRecord(RenderContext* c, std::uint8_t code) {
  switch (code) {
    case kLineTo: {
      const std::uint16_t y2 = ReadW(c), x2 = ReadW(c);
      if (!c->streamOverrun) LineTo(c, x2, y2);
      break;
    }
    case kPolyLine: {
      const std::uint8_t n = ReadB(c);
      for (int i = 0; i < n && !c->streamOverrun; ++i) {
        const std::uint16_t y2 = ReadW(c), x2 = ReadW(c);
        if (!c->streamOverrun) LineTo(c, x2, y2);
      }
      break;
    }
    case kLineBy: {
      const std::int8_t dy = ReadDelta(c), dx = ReadDelta(c);
      // From (10, 10), the bytes 20 and 40 draw to (50, 30).
      if (!c->streamOverrun) LineTo(c, static_cast<std::uint16_t>(c->x + dx), static_cast<std::uint16_t>(c->y + dy));
      break;
    }
    case kPolyLineBy: {
      const std::uint8_t n = ReadB(c);
      for (int i = 0; i < n && !c->streamOverrun; ++i) {
        const std::int8_t dy = ReadDelta(c), dx = ReadDelta(c);
        if (!c->streamOverrun) {
          LineTo(c, static_cast<std::uint16_t>(c->x + dx), static_cast<std::uint16_t>(c->y + dy));
        }
      }
      break;
    }
    default:
      PreparedLine(c);
      break;
  }
  return 0;
}

// The pen style table: it replaces an earlier one. Its lead value, the host's
// period, is not used: the lengths' own sum is the period.
std::uint16_t PenStyleTableRecord(RenderContext* c) {
  ReadW(c);
  const std::uint16_t n = ReadW(c);
  // The whole table must lie within the dword stream before the cursor moves over it; a count of 4
  // needs 16 bytes left.
  if (c->streamOverrun || static_cast<std::size_t>(c->dwordEnd - c->dwordStream) < 4u * n) {
    c->streamOverrun = true;
    return 0;
  }
  const std::uint8_t* lengths = c->dwordStream;
  c->dwordStream += 4u * n;
  return SetContextDashLE(c, lengths, n) ? 0 : kListFailed;
}

}  // namespace

// Splits a chunk into its streams. Header and streams must add up to the stored size exactly: with
// a 22-byte header, 2 dwords, 5 words and 9 bytes need a total of 49. Cursors are set after that
// test, so a rejected chunk leaves them as they were.
bool LoadChunkStreams(RenderContext* c, const std::uint8_t* chunk) {
  const std::uint32_t total = ObjectSize(chunk);
  if (total < kChunkHeaderBytes) return false;
  const std::uint32_t d = lumaro::LoadLE16(chunk + kChunkDwordsOffset), w = lumaro::LoadLE16(chunk + kChunkWordsOffset),
                      b = lumaro::LoadLE16(chunk + kChunkBytesOffset);
  if (kChunkHeaderBytes + 4 * d + 2 * w + b != total) return false;
  c->dwordStream = chunk + kChunkHeaderBytes;
  c->dwordEnd = c->dwordStream + 4 * d;
  c->wordStream = c->dwordEnd;
  c->wordEnd = c->wordStream + 2 * w;
  c->byteStream = c->wordEnd;
  c->byteEnd = c->byteStream + b;
  return true;
}

std::uint16_t RunBandList(RenderContext* c, const std::uint8_t* chunk) {
  c->streamOverrun = false;
  // Recording the id makes the chunk one of the held objects, so ReleaseSelected gives it back.
  c->chunkId = lumaro::LoadLE32(chunk + kObjectIdOffset);
  if (!LoadChunkStreams(c, chunk)) return kListFailed;
  while (true) {
    // A list that ends without its end code is corrupt.
    if (c->byteStream >= c->byteEnd) return kListFailed;
    const std::uint8_t code = ReadB(c);
    std::uint16_t result = 0;
    bool yield = false;
    switch (code) {
      case kSetY: c->y = ReadW(c); break;
      // Positions wrap at 16 bits: 5 with a delta of -10 becomes 65531, which LineTo's signed cast
      // turns back into -5.
      case kDeltaY: c->y = static_cast<std::uint16_t>(c->y + ReadDelta(c)); break;
      case kSetX: c->x = ReadW(c); break;
      case kDeltaX: c->x = static_cast<std::uint16_t>(c->x + ReadDelta(c)); break;
      case kSetX2: c->x2 = ReadW(c); break;
      case kDeltaX2: c->x2 = static_cast<std::uint16_t>(c->x2 + ReadDelta(c)); break;
      case kRefDword: {
        const std::uint32_t id = ReadD(c);
        // After an overrun the id is just the reader's 0 and must not be looked up. The other
        // records that test the flag before acting do so for the same reason.
        if (!c->streamOverrun) result = Reference(c, id, true);
        break;
      }
      case kRefWord: {
        const std::uint16_t id = ReadW(c);
        if (!c->streamOverrun) result = Reference(c, id, false);
        break;
      }
      case kRefByte: {
        const std::uint8_t id = ReadB(c);
        if (!c->streamOverrun) result = Reference(c, id, false);
        break;
      }
      case kNop: break;
      // The one way to finish with 0. The other exits leave the selections to ReplayBand.
      case kEndOfBand:
        ReleaseSelected(c);
        return 0;
      case kSetRop: c->rop3 = ReadB(c); break;
      case kSetPenStyle: c->penStyle = ReadB(c); break;
      case kRopBrush: {
        c->rop3 = ReadB(c);
        const std::uint16_t id = ReadW(c);
        if (c->streamOverrun) break;
        std::uint8_t* object = FetchObject(c->page, id);
        if (object == nullptr) {
          // This record names a brush outright, so an object of another kind is a failure and not
          // a selection.
          result = kListFailed;
        } else if (lumaro::LoadLE16(object + kObjectKindOffset) != kBrushKind || ObjectSize(object) < kBrushObjectBytes) {
          ReleaseObject(c->page, id);
          result = kListFailed;
        } else {
          result = SelectCacheBrush(c, id, object);
        }
        break;
      }
      case kStyleOffset: c->dashPhase = ReadW(c); break;
      case kColours:
        c->backgroundMode = ReadW(c);
        c->foreground = ReadD(c);
        c->background = ReadD(c);
        // The derived levels depend on the colours just read and would otherwise be stale.
        DeriveColourLevels(c);
        break;
      case kPenStyleTable: result = PenStyleTableRecord(c); break;
      case kDropPenStyleTable: DropContextDash(c); break;
      case kLineTo: case kPolyLine: case kPolyLineBy: case kLineState:
        LineRecord(c, code);
        yield = true;
        break;
      case kLineBy: LineRecord(c, code); break;
      case kSpan:
        // x2 is exclusive: x 10 and x2 30 fill 20 pixels. The row then advances, so spans on
        // successive rows need no move between them.
        result = c->fillRect(c, static_cast<std::uint16_t>(c->x2 - c->x), 1);
        ++c->y;
        break;
      case kSpanBy:
        // Both edges move before the fill, which suits shapes whose sides shift a little from row
        // to row.
        c->x = static_cast<std::uint16_t>(c->x + ReadDelta(c));
        c->x2 = static_cast<std::uint16_t>(c->x2 + ReadDelta(c));
        result = c->fillRect(c, static_cast<std::uint16_t>(c->x2 - c->x), 1);
        ++c->y;
        yield = true;
        break;
      case kSpanList:
        result = FillScanList(c);
        yield = true;
        break;
      case kFillSmall: {
        // Height precedes width in the stream, while fillRect takes the width first.
        const std::uint8_t h = ReadB(c), w = ReadB(c);
        if (!c->streamOverrun) result = c->fillRect(c, w, h);
        yield = true;
        break;
      }
      case kFillLarge: {
        const std::uint16_t h = ReadW(c), w = ReadW(c);
        if (!c->streamOverrun) result = c->fillRect(c, w, h);
        yield = true;
        break;
      }
      case kBitmap: case kBitmapSized: case kStretch:
        result = ObjectRecord(c, code);
        yield = true;
        break;
      case kGlyph: case kGlyphWord: case kGlyphBy: case kGlyphByWord: case kGlyphRun:
      case kGlyphWord5: case kGlyphWord6: case kGlyphWord7:
        // The code is passed along because these records share one procedure but differ in form.
        result = c->drawGlyphs(c, code);
        yield = true;
        break;
      default:
        return kListFailed;
    }
    if (yield) Yield(c);
    // Tested after each record that did not already end the loop, so the readers can return 0 on
    // overrun without reporting failure themselves.
    if (c->streamOverrun) return kListFailed;
    if (result != 0) return result;
  }
}

// Rejects an unsuitable target before the state is reset or an object selected. The rectangle
// holds left, top, right and bottom, the last two exclusive.
std::uint16_t ReplayBand(RenderContext* c, const BandTarget& band, const std::uint16_t rect[4],
                         const std::uint8_t* chunk) {
  std::memcpy(c->bandRect, rect, sizeof c->bandRect);
  const std::uint16_t firstRow = lumaro::LoadLE16(chunk + kChunkFirstRowOffset),
                      lastRow = lumaro::LoadLE16(chunk + kChunkLastRowOffset);
  // The chunk's last row is inclusive and the rectangle's bottom is not: rows 0 to 255 are a whole
  // band for a rectangle from 0 to 256.
  c->partialBand = (rect[1] == firstRow && rect[3] == lastRow + 1) ? 0 : 1;
  // Checked for every band, not only the first: each band may come with its
  // own bitmap.
  if (c->rendererId <= 17) {
    // The bitmap must cover the rectangle, and its rows must take an even number of bytes.
    const bool fits = band.bits != nullptr && band.width >= 1 && band.width >= rect[2] - rect[0] &&
                      band.height >= 1 && band.height >= rect[3] - rect[1] && band.widthBytes % 2 == 0 &&
                      (band.planes == 1 || band.planes == 3);
    const bool matchesKind = band.planes == KindPlanes(c->kind) && band.bitsPerPixel == KindBitsPerPixel(c->kind);
    if (!fits || !matchesKind) return kListFailed;
  }
  c->band = band;
  c->hasBand = true;
  ResetDrawingState(c);
  const std::uint16_t result = RunBandList(c, chunk);
  // The end code has already released everything on success, so this is needed for failures alone.
  if (result != 0) ReleaseSelected(c);
  return result;
}

}  // namespace bandmill
