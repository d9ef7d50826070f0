// Fill procedures and their row helpers.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/render_context.h"
#include "printing/render/bandmill/span_masks.h"

namespace bandmill {

// The four fills share one signature, so one function pointer type can hold them; a negative
// extent would wrap, -1 arriving as 65535.
std::uint16_t FillRectMono(RenderContext* c, std::uint16_t width, std::uint16_t height);
std::uint16_t FillRectPlanes(RenderContext* c, std::uint16_t width, std::uint16_t height);
std::uint16_t FillRectIndexed(RenderContext* c, std::uint16_t width, std::uint16_t height);
std::uint16_t FillRectRGB(RenderContext* c, std::uint16_t width, std::uint16_t height);

// One call carries a single value byte whatever the plane count, so planes that need different
// bytes need separate calls.
void FillMaskedRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                    std::int32_t rows, const SpanMaskSet& masks, std::uint8_t value);
void InvertMaskedRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                      std::int32_t rows, const SpanMaskSet& masks);
// Takes a width instead of masks: at 8 bits per pixel, 10 pixels are 10 whole bytes in a plane,
// while at one bit they can share their end bytes with neighbours.
void FillByteRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                  std::int32_t rows, std::uint16_t width, std::uint8_t value);
void InvertByteRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                    std::int32_t rows, std::uint16_t width);

}  // namespace bandmill
