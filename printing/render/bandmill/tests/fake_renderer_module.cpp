// Stand-ins for an external renderer library, loaded by their Windows names:
// one that records every call it gets, one without a brush realisation.
#include <cstdint>

#include "platform/kernel/module_definition.h"
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/rp_capabilities.h"
#include "printing/render/bandmill/tests/fake_renderer.h"

namespace {

using bandmill::test::FakeRendererCall;

// The log is created on first use and lives as long as the module. Every entry appends to this one
// object and the FakeRendererCalls export returns its address, so tests can read the calls and
// also set withoutDrawLine.
bandmill::test::FakeRendererLog& Log() {
  static bandmill::test::FakeRendererLog log;
  return log;
}

#ifndef FAKE_WITHOUT_BRUSH
// Null pointers select the task. With both null it is a size query, which is answered without
// being logged. With only out null it is a free, and logBrush is then the realised record.
// Otherwise it is a realisation, which logs its input but writes nothing to out.
std::uint16_t RealizeBrush(void*, const void* logBrush, void* out, std::uint32_t origin, std::uint8_t, std::uint8_t,
                           std::uint32_t foreground, std::uint32_t) {
  if (out == nullptr && logBrush == nullptr) return kRPBrushRecordSize;
  FakeRendererCall call(out == nullptr ? FakeRendererCall::kFree : FakeRendererCall::kRealize);
  call.brush = out == nullptr ? logBrush : out;
  if (out != nullptr) {
    // The cast is valid only when realising; on a free the same parameter points to a realised
    // brush instead.
    const auto* style = static_cast<const RBLOGBRUSH*>(logBrush);
    call.style = style->logical.lbStyle;
    call.hasPattern = style->pattern != nullptr;
    call.origin = origin;
    call.colour = foreground;
  }
  Log().calls.push_back(call);
  return out == nullptr ? 0 : kRPBrushRecordSize;
}
#endif

std::uint16_t Pixel(void*, QXBITMAP*, std::int16_t x, std::int16_t y, std::uint32_t colour, std::uint32_t rop) {
  FakeRendererCall call(FakeRendererCall::kPixel);
  call.x = x, call.y = y, call.colour = colour, call.rop = rop;
  Log().calls.push_back(call);
  return 0;
}

std::uint16_t DrawLine(void*, QXBITMAP*, const bandmill::RunSliceLine* line, std::uint32_t, std::uint32_t,
                       std::uint32_t rop, std::uint32_t colour) {
  FakeRendererCall call(FakeRendererCall::kDrawLine);
  // The line is copied by value, so the log does not depend on the caller's structure after the
  // return.
  call.line = *line, call.rop = rop, call.colour = colour;
  Log().calls.push_back(call);
  return 0;
}

std::uint16_t BitBlt(void*, QXBITMAP*, std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                     const QXBITMAP* source, std::uint8_t rop, RPBRUSH* brush, const DRAWMODE* mode, std::uint16_t,
                     const std::uint8_t*, std::uint16_t bitOffset) {
  FakeRendererCall call(FakeRendererCall::kBitBlt);
  call.x = x, call.y = y, call.width = width, call.height = height, call.rop = rop, call.brush = brush;
  call.bitOffset = bitOffset;
  call.text = mode->LTextColor, call.back = mode->LbkColor;
  if (source != nullptr) {
    call.hasSource = true;
    // This copies the description only, and its bmBits still points to the caller's memory. The
    // bits are therefore copied into rows while the call is running.
    call.source = *source;
    const auto* bits = static_cast<const std::uint8_t*>(source->bmBits);
    // One row holds a scan line of each plane in turn, so the step between rows is planes times
    // bmWidthBytes.
    const std::size_t rowBytes = static_cast<std::size_t>(source->bmPlanes) * source->bmWidthBytes;
    const std::uint32_t rows = height < source->bmHeight ? height : source->bmHeight;
    // Every row but the last whole; the last as far as its pixels reach.
    const std::size_t last = static_cast<std::size_t>(source->bmPlanes - 1) * source->bmWidthBytes +
                             ((bitOffset + source->bmWidth) * source->bmBitsPixel + 7) / 8;
    // Ending at the last pixel avoids reading padding that the caller may not have supplied. With
    // one plane, 4 bytes a line, 10 pixels of 1 bit, offset 3 and 3 rows, last is (13 + 7) / 8 = 2
    // and 10 bytes are copied. Without the test for zero rows, the unsigned rows - 1 would wrap.
    if (rows > 0) call.rows.assign(bits, bits + rowBytes * (rows - 1) + last);
  }
  Log().calls.push_back(call);
  return 0;
}

RPCAPABILITIES* GetCapabilities(RPCAPABILITIES* table) {
  *table = RPCAPABILITIES{};
#ifndef FAKE_WITHOUT_BRUSH
  table->RPRealizeBrush = &RealizeBrush;
#endif
  table->RPPixel = &Pixel;
  // The flag is read when the table is filled, so a test must set it before the query. The table
  // was cleared first, which leaves an omitted entry null.
  if (!Log().withoutDrawLine) table->RPDrawLine = &DrawLine;
  table->RPBitBlt = &BitBlt;
  return table;
}

bandmill::test::FakeRendererLog* Calls() { return &Log(); }

const lumaro::ModuleExport kExports[] = {{"RPGetCapabilities", 0, LUMARO_EXPORT_ADDRESS(GetCapabilities)},
                                         {"FakeRendererCalls", 0, LUMARO_EXPORT_ADDRESS(Calls)}};

}  // namespace

#ifdef FAKE_WITHOUT_BRUSH
// The same source is built twice, and the macro decides both the module name and whether
// RealizeBrush exists.
LUMARO_DEFINE_MODULE(bmfakerp_nobrush, "bmfakerpnb.dll", nullptr, kExports)
#else
LUMARO_DEFINE_MODULE(bmfakerp, "bmfakerp.dll", nullptr, kExports)
#endif
