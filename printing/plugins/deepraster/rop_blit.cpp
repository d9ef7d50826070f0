#include "printing/plugins/deepraster/rop_blit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_mutex.h"
#include "printing/plugins/deepraster/band_planes.h"
#include "printing/plugins/deepraster/brush_patterns.h"
#include "printing/plugins/deepraster/rop_case.h"
#include "printing/plugins/deepraster/rop_codegen.h"
#include "printing/plugins/deepraster/rop_names.h"
#include "printing/render/bandmill/bandmill.h"

namespace deepraster {
namespace {

thread_local BlitPath g_lastPath = BlitPath::kNone;

// Opened once and kept while the library is loaded: a named mutex is a
// mapped file, so only its acquisition is per call.
CSMutex* BlitMutex() {
  static CSMutex mutex("RopMC24");
  return &mutex;
}

constexpr std::uint32_t kLongColourLimit = 0x1FFFFFF;
// Rows at least this wide take one-bit sources and patterns unrolled into
// work rows.
constexpr std::uint32_t kExpandFrom = 32;
constexpr std::uint32_t kZeroFill = 1;

struct Colours {
  std::uint32_t text = 0;
  std::uint32_t back = 0xFFFFFF;
};

Colours ModeColours(const DRAWMODE* mode) {
  Colours c;
  if (mode == nullptr) return c;
  c.text = mode->TextColor, c.back = mode->bkColor;
  if (c.text > kLongColourLimit || c.back > kLongColourLimit) c.text = mode->LTextColor, c.back = mode->LbkColor;
  return c;
}

// Work memory from the host's collection, given back on every path.
class WorkRow {
 public:
  WorkRow(CSMemCollection* memory, std::uint32_t bytes) : memory_(memory) {
    void* place = nullptr;
    if (memory_ != nullptr && memory_->NewBlockPtrA(bytes, kZeroFill, &place, __FILE__, __LINE__) == 0) {
      bytes_ = static_cast<std::uint8_t*>(place);
    }
  }
  ~WorkRow() {
    if (bytes_ != nullptr) memory_->DeleteBlockPtr(bytes_);
  }
  WorkRow(const WorkRow&) = delete;
  WorkRow& operator=(const WorkRow&) = delete;
  std::uint8_t* bytes() const { return bytes_; }

 private:
  CSMemCollection* memory_;
  std::uint8_t* bytes_ = nullptr;
};

// How the source reaches the routine.
enum class SourceForm { kNone, kDirectBits, kExpandedBits, kNibbles, kBytes, kPlanes };

struct SourceSetUp {
  SourceForm form = SourceForm::kNone;
  const std::uint8_t* bits = nullptr;
  std::uint32_t rowBytes = 0;   // from one stored row to the next (all planes)
  std::uint32_t planeBytes = 0;
  std::uint32_t firstPixel = 0;  // in pixels (bits for one-bit sources) from the row start
  const std::uint8_t* table = nullptr;
  std::uint32_t entries = 0;
};

// The grey or colour-table value of pixel `index` into the three planes of
// the work row.
void PutIndexed(const SourceSetUp& s, std::uint32_t index, std::uint32_t bitsPerPixel, std::uint8_t* planes[3],
                std::uint32_t k) {
  if (s.table == nullptr) {
    const std::uint8_t grey = static_cast<std::uint8_t>(bitsPerPixel == 4 ? index * 17 : index);
    planes[0][k] = planes[1][k] = planes[2][k] = grey;
  } else if (index < s.entries) {
    const std::uint8_t* e = s.table + 3 * index;
    planes[0][k] = e[2], planes[1][k] = e[1], planes[2][k] = e[0];
  } else {
    planes[0][k] = planes[1][k] = planes[2][k] = 0;  // past the table: black
  }
}

// Prepares one source row for the routine: a pointer into the source, or
// the work row filled with converted pixels.
const std::uint8_t* SourceRow(const SourceSetUp& s, std::uint32_t row, std::uint32_t n, const Colours& c,
                              std::uint8_t* work) {
  const std::uint8_t* stored = s.bits + static_cast<std::size_t>(row) * s.rowBytes;
  std::uint8_t* planes[3] = {work, work + n, work + 2 * static_cast<std::size_t>(n)};
  switch (s.form) {
    case SourceForm::kNone: return nullptr;
    case SourceForm::kDirectBits: return stored + s.firstPixel / 8;
    case SourceForm::kPlanes: return stored + s.firstPixel;
    case SourceForm::kExpandedBits:
      for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t bit = s.firstPixel + k;
        const std::uint32_t colour = (stored[bit / 8] & (0x80 >> (bit % 8))) ? c.back : c.text;
        for (int p = 0; p < 3; ++p) planes[p][k] = ColourByte(colour, p);
      }
      return work;
    case SourceForm::kNibbles:
      for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t pixel = s.firstPixel + k;
        const std::uint8_t byte = stored[pixel / 2];
        PutIndexed(s, pixel % 2 ? byte & 0x0F : byte >> 4, 4, planes, k);
      }
      return work;
    case SourceForm::kBytes:
      for (std::uint32_t k = 0; k < n; ++k) PutIndexed(s, stored[s.firstPixel + k], 8, planes, k);
      return work;
  }
  return nullptr;
}

// The source's form and first pixel after `skipColumns` columns were cut
// off; false for a depth not taken or rows too short for the pixels used.
bool SetUpSource(const BlitRequest& q, std::uint32_t skipColumns, std::uint32_t n, Colours* colours,
                 SourceSetUp* s) {
  const QXBITMAP* src = q.source;
  const std::uint32_t depth = static_cast<std::uint32_t>(src->bmPlanes) * src->bmBitsPixel;
  s->bits = static_cast<const std::uint8_t*>(src->bmBits);
  s->planeBytes = src->bmWidthBytes;
  s->rowBytes = static_cast<std::uint32_t>(src->bmPlanes) * src->bmWidthBytes;
  s->table = q.colourTable;
  std::uint32_t bitsUsed = 0;
  if (depth == 1 && src->bmPlanes == 1) {
    if (q.colourTable != nullptr) {
      colours->text = q.colourTable[2] | q.colourTable[1] << 8 | static_cast<std::uint32_t>(q.colourTable[0]) << 16;
      colours->back = q.colourTable[5] | q.colourTable[4] << 8 | static_cast<std::uint32_t>(q.colourTable[3]) << 16;
    }
    s->firstPixel = q.bitOffset % 8 + skipColumns;
    // Wide rows are expanded to colour once, so that the routine takes them
    // sixteen pixels a step; glyph-sized ones are read bit by bit.
    s->form = s->firstPixel % 8 == 0 && n < kExpandFrom ? SourceForm::kDirectBits : SourceForm::kExpandedBits;
    bitsUsed = s->firstPixel + n;
  } else if (depth == 4 && src->bmPlanes == 1) {
    s->firstPixel = (q.bitOffset & 1) + skipColumns;
    s->form = SourceForm::kNibbles;
    s->entries = q.colours != 0 ? std::min<std::uint32_t>(q.colours, 16) : 16;
    bitsUsed = 4 * (s->firstPixel + n);
  } else if (depth == 8 && src->bmPlanes == 1) {
    s->firstPixel = skipColumns;
    s->form = SourceForm::kBytes;
    s->entries = q.colours != 0 ? std::min<std::uint32_t>(q.colours, 256) : 256;
    bitsUsed = 8 * (s->firstPixel + n);
  } else if (depth == 24 && src->bmPlanes == 3) {
    s->firstPixel = skipColumns;
    s->form = SourceForm::kPlanes;
    bitsUsed = 8 * (s->firstPixel + n);
  } else {
    return false;
  }
  return s->bits != nullptr && bitsUsed <= 8u * src->bmWidthBytes;
}

// Re-expands a one-bit pattern brush whose colours are not the current ones.
void RecolourPattern(RPBRUSH* brush, const Colours& c) {
  RPMONOPATTERN* mono = brush->monoPattern;
  if (mono == nullptr || (mono->colour == c.text && mono->background == c.back)) return;
  mono->colour = c.text, mono->background = c.back;
  ExpandMonoPattern(*mono, static_cast<std::uint16_t>(brush->patternWidth),
                    static_cast<std::uint16_t>(brush->patternHeight), brush->pattern);
}

std::int32_t Modulo(std::int32_t v, std::int32_t m) { return ((v % m) + m) % m; }

// The three planes of a pattern row repeated from `phase` on for n pixels.
const std::uint8_t* UnrollPatternRow(const std::uint8_t* row, std::uint32_t width, std::uint32_t phase,
                                     std::uint32_t n, std::uint8_t* out) {
  for (int k = 0; k < 3; ++k) {
    const std::uint8_t* plane = row + static_cast<std::size_t>(k) * width;
    std::uint8_t* to = out + static_cast<std::size_t>(k) * n;
    std::uint32_t done = 0, column = phase;
    while (done < n) {
      const std::uint32_t take = std::min(width - column, n - done);
      std::memcpy(to + done, plane + column, take);
      done += take;
      column = 0;
    }
  }
  return out;
}

// Releases the mutex on every path after acquiring it.
class HeldMutex {
 public:
  explicit HeldMutex(CSMutex* mutex) : mutex_(mutex), held_(mutex->Aquire() == 0) {}
  ~HeldMutex() { Release(); }
  HeldMutex(const HeldMutex&) = delete;
  HeldMutex& operator=(const HeldMutex&) = delete;
  bool held() const { return held_; }
  bool Release() {
    if (!held_) return true;
    held_ = false;
    return mutex_->Release() >= 0;
  }

 private:
  CSMutex* mutex_;
  bool held_;
};

}  // namespace

BlitSeams& Seams() {
  static BlitSeams seams;
  return seams;
}

BlitPath LastBlitPath() { return g_lastPath; }

std::uint16_t BlitBand(CSMemCollection* memory, const QXBITMAP* bandBitmap, const QXBITMAP* destination,
                       const BlitRequest& q) {
  g_lastPath = BlitPath::kNone;
  BandPlanes band;
  if (!BandOf(bandBitmap, &band)) return 1;
  // The blit is clipped by the destination but writes into the band: when the
  // two describe different sizes, nothing is drawn.
  if (destination != nullptr && destination != bandBitmap &&
      (destination->bmWidth != bandBitmap->bmWidth || destination->bmHeight != bandBitmap->bmHeight ||
       destination->bmWidthBytes != bandBitmap->bmWidthBytes)) {
    return 1;
  }
  const std::int32_t x = q.x, y = q.y;
  if (x >= band.width || y >= band.height) return 0;
  const std::uint8_t flags = RopFlags[q.rop];
  const bool usesSource = (flags & kRopUsesSource) != 0;
  const QXBITMAP* source = usesSource ? q.source : nullptr;
  // The last column and row asked for, cut to the source and the band.
  std::int32_t width = q.width, height = q.height;
  if (source != nullptr) width = std::min<std::int32_t>(width, source->bmWidth), height = std::min<std::int32_t>(height, source->bmHeight);
  const std::int32_t lastColumn = std::min(x + width - 1, band.width - 1);
  const std::int32_t lastRow = std::min(y + height - 1, band.height - 1);
  const std::int32_t firstColumn = std::max(x, 0), firstRow = std::max(y, 0);
  if (lastColumn < firstColumn || lastRow < firstRow) return 0;
  // An operation that reads a source cannot draw without one.
  if (usesSource && q.source == nullptr) return 0;
  const std::uint32_t n = static_cast<std::uint32_t>(lastColumn - firstColumn + 1);

  Colours colours = ModeColours(q.mode);
  SourceSetUp src;
  if (source != nullptr && !SetUpSource(q, static_cast<std::uint32_t>(firstColumn - x), n, &colours, &src)) return 1;
  RPBRUSH* brush = q.rop == 0xCC ? nullptr : q.brush;

  RopCase rop;
  rop.code = q.rop;
  rop.count = n;
  rop.destinationStride = band.planeStride;
  for (int k = 0; k < 3; ++k) rop.text[k] = ColourByte(colours.text, k), rop.back[k] = ColourByte(colours.back, k);
  rop.patterned = HasPattern(brush);
  const std::uint32_t solid = brush != nullptr ? brush->colour : colours.text;
  for (int k = 0; k < 3; ++k) rop.solid[k] = ColourByte(solid, k);
  if (rop.patterned) {
    RecolourPattern(brush, colours);
    rop.patternWidth = static_cast<std::uint16_t>(brush->patternWidth);
    rop.patternPhase = static_cast<std::uint16_t>(Modulo(firstColumn - brush->originX, brush->patternWidth));
  }
  // A wide row takes its pattern row unrolled to the row's width from the
  // phase on, so that it never wraps inside the row.
  const bool unrolled = rop.patterned && n >= kExpandFrom && (flags & kRopUsesPattern) != 0;
  WorkRow unrolledPattern(unrolled ? memory : nullptr, 3 * n);
  if (unrolled && unrolledPattern.bytes() == nullptr) return 1;
  const std::uint16_t phase = rop.patternPhase;
  if (unrolled) rop.patternWidth = static_cast<std::uint16_t>(n), rop.patternPhase = 0;
  const bool converted = src.form == SourceForm::kExpandedBits || src.form == SourceForm::kNibbles ||
                         src.form == SourceForm::kBytes;
  rop.sourceBits = src.form == SourceForm::kDirectBits ? 1 : 24;
  rop.sourceStride = converted ? n : src.planeBytes;
  WorkRow work(converted ? memory : nullptr, 3 * n);
  if (converted && work.bytes() == nullptr) return 1;

  HeldMutex lock(BlitMutex());
  if (!lock.held()) return 1;
  CodePage* page = Seams().forceEvaluator.load() ? nullptr : CodePage::Get();
  const RopRoutine routine = BuildRopRoutine(rop, page);
  g_lastPath = routine != nullptr ? BlitPath::kGenerated : BlitPath::kEvaluator;
  const std::uint32_t skipRows = static_cast<std::uint32_t>(firstRow - y);
  for (std::int32_t row = firstRow; row <= lastRow; ++row) {
    std::uint8_t* to = band.Row(row) + firstColumn;
    const std::uint8_t* from =
        source != nullptr ? SourceRow(src, skipRows + static_cast<std::uint32_t>(row - firstRow), n, colours, work.bytes())
                          : nullptr;
    const std::uint8_t* pattern = nullptr;
    if (rop.patterned) {
      const std::int32_t patternRow = Modulo(brush->originY + row, brush->patternHeight);
      pattern = brush->pattern + static_cast<std::size_t>(patternRow) * 3 * brush->patternWidth;
      if (unrolled) pattern = UnrollPatternRow(pattern, brush->patternWidth, phase, n, unrolledPattern.bytes());
    }
    if (routine != nullptr) {
      RunRopRoutine(routine, from, to, pattern);
    } else {
      EvaluateRopRow(rop, from, to, pattern);
    }
  }
  if (routine != nullptr) page->RestoreProtection();
  if (auto pause = Seams().insideLock.load()) pause(Seams().insideLockArgument.load());
  return lock.Release() ? 0 : 1;
}

}  // namespace deepraster
