// A call's brush as the packet's brush type and value.
#include <cstring>

#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"

namespace gdibridge {

int SetBrushParms(BRUSHOBJ* brush, std::uint32_t* type, std::uint32_t* value) {
  *type = BRUSH_NONE;
  *value = 0;
  if (brush == nullptr) return kStatusOk;
  if (brush->iSolidColor != kNotSolidColor) {
    *type = BRUSH_SOLID;
    *value = brush->iSolidColor;
    return kStatusOk;
  }
  // A pattern: realised by DrvRealizeBrush when it has no realisation yet.
  void* realization = brush->pvRbrush ? brush->pvRbrush : BRUSHOBJ_pvGetRbrush(brush);
  if (realization == nullptr) return kStatusOk;
  brush->pvRbrush = realization;
  std::uint32_t number;
  std::memcpy(&number, realization, sizeof number);  // the 4-byte realisation holds the brush number
  *type = BRUSH_REALIZED;
  *value = number;
  return kStatusOk;
}

}  // namespace gdibridge
