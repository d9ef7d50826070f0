// The calls the recording stand-in renderer (bmfakerp.dll) keeps, read by the
// tests through its "FakeRendererCalls" export.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/run_slice.h"

namespace bandmill::test {

struct FakeRendererCall {
  enum Entry { kRealize, kFree, kPixel, kDrawLine, kBitBlt };
  explicit FakeRendererCall(Entry e) : entry(e) {}
  Entry entry;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::uint32_t rop = 0;
  std::uint32_t colour = 0;        // pixel and line colour; a realised brush's foreground
  std::uint16_t style = 0;         // a realised brush's style
  std::uint32_t origin = 0;        // a realised brush's origin
  bool hasPattern = false;         // a realised pattern brush came with a bitmap description
  bool hasSource = false;
  QXBITMAP source{};               // a blit's source as described
  std::vector<std::uint8_t> rows;  // the source bits of every row it takes
  std::uint16_t bitOffset = 0;
  std::uint32_t text = 0, back = 0;  // a blit's drawing mode colours
  const void* brush = nullptr;
  RunSliceLine line{};
};

struct FakeRendererLog {
  std::vector<FakeRendererCall> calls;
  bool withoutDrawLine = false;  // the next capability query leaves RPDrawLine out
};

using FakeRendererCallsProc = FakeRendererLog* (*)();

}  // namespace bandmill::test
