// The drawing functions the send-to family hands each unpacked call to, and
// the text and font-query handlers.
//
// Optional arguments are null when the packet's present flag is clear; the
// points and rectangles are the packet's values, decoded. The records are
// the call's and live until the function returns.
#pragma once

#include <cstdint>

#include "platform/ddi/winddi.h"
#include "printing/driver/gdibridge/user_mode/ddi_objects.h"

namespace gdibridge {

BOOL UMBitBlt(DeviceContext* context, OURSURFOBJ* source, OURSURFOBJ* mask, OURCLIPOBJ* clip, const RECTL* target,
              const POINTL* sourcePoint, const POINTL* maskPoint, OURBRUSHOBJ* brush, const POINTL* brushOrigin,
              DWORD rop4, DWORD textBitmap);
BOOL UMStretchBlt(DeviceContext* context, OURSURFOBJ* source, OURSURFOBJ* mask, OURCLIPOBJ* clip,
                  const COLORADJUSTMENT* adjustment, const POINTL* halftoneOrigin, const RECTL* target,
                  const RECTL* sourceRect, const POINTL* maskPoint, DWORD mode);
BOOL UMCopyBits(DeviceContext* context, OURSURFOBJ* source, OURCLIPOBJ* clip, const RECTL* target,
                const POINTL* sourcePoint);
BOOL UMFillPath(DeviceContext* context, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* brush,
                const POINTL* brushOrigin, DWORD mix, DWORD options);
BOOL UMStrokePath(DeviceContext* context, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* brush,
                  const POINTL* brushOrigin, const LA_INFO* lineAttrs, DWORD mix);
BOOL UMStrokeAndFillPath(DeviceContext* context, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* strokeBrush,
                         const LA_INFO* lineAttrs, OURBRUSHOBJ* fillBrush, const POINTL* brushOrigin, DWORD fillMix,
                         DWORD fillOptions);
BOOL UMLineTo(DeviceContext* context, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2,
              const RECTL* bounds, DWORD mix);
BOOL UMPaint(DeviceContext* context, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, const POINTL* brushOrigin, DWORD mix);
// The text packet (KM_TEXTOUT_PACKET, `size` bytes) and its clip.
BOOL NTTextOut(DeviceContext* context, const std::uint8_t* packet, std::uint32_t size, OURCLIPOBJ* clip);
// TRUE when the font family the query names is installed on the device.
BOOL UMSendToFontQuery(DeviceContext* context);

}  // namespace gdibridge
