// The handlers of the drawing and brush packets (the send-to family and
// UMRealizeBrush): each reads its call at the packet cursor; FALSE when a
// packet, a sub-block or a brush is missing, else the drawing function's answer.
#pragma once

#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

BOOL UMSendToBitblt(DeviceContext* context);
BOOL UMSendToStretchBlt(DeviceContext* context);
BOOL UMSendToCopyBits(DeviceContext* context);
BOOL UMSendToFillPath(DeviceContext* context);
BOOL UMSendToStrokePath(DeviceContext* context);
BOOL UMSendToSFPath(DeviceContext* context);
BOOL UMSendToLineTo(DeviceContext* context);
BOOL UMSendToPaint(DeviceContext* context);
BOOL UMSendToTextOut(DeviceContext* context);
// Appends the brush record to the job's brush list; its number is its position.
BOOL UMRealizeBrush(DeviceContext* context);

}  // namespace gdibridge
