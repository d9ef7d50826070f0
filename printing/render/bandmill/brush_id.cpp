#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {

std::uint32_t RBPage::BrushId(RBPhysicalBrush* brush) {
  if (brush->serial == serial_ && brush->cachedId != 0) return brush->cachedId;
  std::uint8_t* logical = brush->logical();
  if (direct()) {
    // A direct page draws with the brush itself: its reserved bytes become the
    // object header, and its pattern is reached through its native pointer.
    const std::uint32_t id = NewId();
    lumaro::StoreLE32(brush->image, id);
    lumaro::StoreLE16(brush->image + 4, kBrushKind);
    lumaro::StoreLE16(brush->image + 6, bandCount());
    lumaro::StoreLE32(brush->image + 8, kBrushObjectBytes);
    brush->cachedId = id;
    brush->serial = serial_;
    return id;
  }
  const std::uint16_t style = lumaro::LoadLE16(logical);
  if (style == kSolidBrushStyle) return kInlineColourTag | (lumaro::LoadLE32(logical + 2) & 0xFFFFFF);
  if (brush->pattern != nullptr) {
    // Written again on every page that uses it, under a new id each time.
    brush->pattern->write(this);
    lumaro::StoreLE32(logical + 2, brush->pattern->id());
  }
  std::uint8_t object[kBrushObjectBytes];
  const std::uint32_t id = NewId();
  lumaro::StoreLE32(object, id);
  lumaro::StoreLE16(object + 4, kBrushKind);
  lumaro::StoreLE16(object + 6, bandCount());
  lumaro::StoreLE32(object + 8, kBrushObjectBytes);
  std::memcpy(object + 12, logical, 16);
  if (PageWrite(true, object, sizeof object)) {
    brush->cachedId = id;
    brush->serial = serial_;
  }
  return id;
}

}  // namespace bandmill
