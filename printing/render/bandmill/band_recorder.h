// Encodes band operations into one band's display list: delta-coded records
// in three operand streams, cut into chunks at the page's chunk budget.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/operand_stream.h"

namespace bandmill {

struct GlyphPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// One recorder serves one band. Its private state stands for what replay will hold at the same
// place in the list, so a method that changes one must keep the other in step.
class RBBandRecorder : public RBBandOutput {
 public:
  RBBandRecorder(RBPage* page, std::uint16_t band);
  ~RBBandRecorder() override;

  void SetRopBrush(std::uint8_t rop, std::uintptr_t brush) override;
  void SetColors(std::uint8_t mode, std::uint32_t fg, std::uint32_t bg) override;
  void SetPenStyle(std::uint8_t style, const QXPENSTYLE* table) override;
  void SetY(std::uint16_t v) override;
  void SetX(std::uint16_t v) override;
  void SetX2(std::uint16_t v) override;
  void Span(std::uint16_t y, std::uint16_t x1, std::uint16_t x2) override;
  void FillRect(std::uint16_t top, std::uint16_t left, std::uint16_t bottom, std::uint16_t right) override;
  void Line(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) override;
  void Blt(std::uint16_t x, std::uint16_t y, std::uintptr_t id) override;
  void StretchBlt(std::uint16_t x, std::uint16_t y, std::uintptr_t id) override;
  void LineState(const RunSliceState& line) override;
  void SetStyleOffset(std::uint16_t v) override;
  // Makes the next Span or GlyphRun open a new list even within the same scan group.
  void ResetRun() override { runOwner_ = 0; }

  void SelectGlyphSet(std::uint32_t id);
  void Glyph(std::uint8_t n, std::uint32_t set, GlyphPoint point);
  void GlyphRun(std::uint8_t n, std::uint32_t set, GlyphPoint point);

  // 1 when the room fit in the open chunk, 0 when a new chunk was started.
  int Reserve(std::uint32_t n);
  void WriteLink(std::uint32_t id, bool account);
  void FlushChunk();

  std::uint16_t chunkLimit() const { return chunkLimit_; }

 private:
  void SetCoordinate(std::uint8_t absoluteCode, std::uint16_t* current, std::uint16_t v);
  void CloseRun() { runOwner_ = 0; }

  std::uint16_t band_;
  std::uint32_t glyphSetId_ = 0;
  std::uint32_t brushId_ = 0;
  std::uint32_t chunkId_;
  // Scan group that owns the open run; 0 when no run is open.
  std::int16_t runOwner_ = 0;
  // Bit 0: the next GlyphRun must open a new run. Bit 1: the open chunk is a continuation.
  std::uint32_t flags_ = 1;
  // A position in the word stream for spans and in the byte stream for glyph runs, valid while the
  // chunk stays open.
  std::uint16_t runCountPosition_ = 0;
  std::uint16_t runCount_ = 0;
  // The starting values from here to backgroundMode_ must equal those ResetDrawingState sets,
  // because a value equal to the remembered one is not recorded: a first SetX2(100) writes
  // nothing.
  std::uint16_t x_ = 0;
  std::uint16_t y_ = 0;
  std::uint16_t x2_ = 100;
  std::uint8_t rop_ = 0xCC;
  std::uint8_t penStyle_ = 0;
  std::uint32_t styleTablePresent_ = 0;
  std::uint32_t foreground_ = 0x000000;
  std::uint32_t background_ = 0xFFFFFF;
  std::uint32_t backgroundMode_ = 1;
  RBOperandStream dwords_;
  RBOperandStream words_;
  RBOperandStream bytes_;
  // Starts at the header's size: its last field is 2 bytes at offset 20.
  std::uint16_t chunkSize_ = 22;
  std::uint16_t chunkLimit_;
};

}  // namespace bandmill
