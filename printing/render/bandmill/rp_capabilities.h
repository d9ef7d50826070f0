// The entry table that the external (24-bit) renderer library fills through
// its "RPGetCapabilities" export. It never leaves the process, so the entry
// addresses are native pointers; the recorded size is 25 bytes.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kRPCapabilitiesRecordSize = 25;

// (host context, brush style record or null, brush buffer or null, origin
// x | y << 16, x factor, y factor, foreground, background) -> the brush size
// after a realisation; with a null buffer the brush in the record is freed.
using RPRealizeBrushProc = std::uint16_t (*)(void* dc, const void* logBrush, void* out, std::uint32_t origin,
                                             std::uint8_t xScale, std::uint8_t yScale, std::uint32_t textColour,
                                             std::uint32_t backColour);

struct RPCAPABILITIES {
  std::uint8_t flags;
  RPRealizeBrushProc RPRealizeBrush;
  void* RPPixel;
  void* RPDrawLine;
  void* RPFillScanRows;
  void* RPBitBlt;
  void* RPStretchDIBits;
};

using RPGetCapabilitiesProc = RPCAPABILITIES* (*)(RPCAPABILITIES* table);
