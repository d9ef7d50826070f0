// The handler of a completed call, chosen by the identifier of its first
// block (BLOCK_LAST ignored).
#include "platform/base/byte_order.h"
#include "platform/kernel/debug_output.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/driver/gdibridge/user_mode/job_start.h"
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"
#include "printing/driver/gdibridge/user_mode/send_to.h"

namespace gdibridge {

// Points the job's read cursor at the first gathered block and passes the context to one handler,
// whose outcome becomes the BOOL answer. The context, its job block and at least one gathered
// block must exist, because all three are used before any check.
BOOL DispatchCall(DeviceContext* context) {
  UMJOBDATA& job = *context->jobData;
  const GatheredBlock& first = job.blocks->packetBlocks.front();
  // The cursor is left on the identifier itself, not past it, so a handler starts reading at byte
  // 0 of the block.
  job.readBlock = 0;
  job.readPtr = first.data;
  job.packetData = first.data;
  // The identifier is a 32-bit load; a block of 3 bytes would be read past its end.
  if (first.size < 4) {
    ReportJobError(context, kCursorCrossesBlock);
    return FALSE;
  }
  // The flag shares the identifier's word, so a marked first block would otherwise match no case.
  switch (lumaro::LoadLE32(first.data) & ~BLOCK_LAST) {
    case BLOCK_BITBLT: return UMSendToBitblt(context);
    case BLOCK_STROKEANDFILLPATH: return UMSendToSFPath(context);
    case BLOCK_STROKEPATH: return UMSendToStrokePath(context);
    case BLOCK_FILLPATH: return UMSendToFillPath(context);
    case BLOCK_BRUSH: return UMRealizeBrush(context);
    case BLOCK_STRETCHBLT: return UMSendToStretchBlt(context);
    case BLOCK_PAINT: return UMSendToPaint(context);
    case BLOCK_LINETO: return UMSendToLineTo(context);
    case BLOCK_COPYBITS: return UMSendToCopyBits(context);
    // Only 1 counts as success; a negative result returned directly would be nonzero and pass for
    // TRUE.
    case BLOCK_STARTDOC: return UMStartDoc(context) == 1;
    case BLOCK_STARTPAGE: return UMStartPage(context) == 1;
    case BLOCK_STARTBANDING: return TRUE;
    case BLOCK_NEXTBAND: {
      // The call needs these two arguments, but their contents are dropped here.
      std::int16_t point[2], rect[4];
      return ControlNEXTBAND(context, point, rect) == 1;
    }
    case BLOCK_TEXTOUT: return UMSendToTextOut(context);
    case BLOCK_FONTQUERY: return UMSendToFontQuery(context);
    default:
      // An unknown identifier is traced and still answered as success.
      OutputDebugString("UNKNOWN PACKET BLOCK ID\n");
      return TRUE;
  }
}

}  // namespace gdibridge
