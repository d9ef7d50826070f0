// The drawing entries' common start: the page they draw on, the raster
// operation of the drawing mode and the reference of a brush.
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/direct_page.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {
namespace {

// The binary operations onto the ternary ones with the pen as the pattern.
constexpr std::uint8_t kRop2ToRop3[17] = {0xF0,  // no such code: copy the pen
                                          0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                          0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};

}  // namespace

RBPage* SelectTarget(RBPAGEHANDLE* handle, void* device) {
  if (handle == nullptr || handle->page == nullptr || device == nullptr) return nullptr;
  // The type is the first 16 bits of either record; it never depends on
  // where the record lies.
  std::uint16_t type = 0;
  std::memcpy(&type, device, sizeof type);
  if (type != 0) {
    if (handle->result != 0) return nullptr;
    handle->page->setHostContext(device);
    return handle->page;
  }
  const auto* bitmap = static_cast<const QXBITMAP*>(device);
  RBPage* direct = DirectPageFor(handle, bitmap);
  if (direct == nullptr || handle->result != 0) return nullptr;
  // The host context of a direct page is the bitmap's device.
  if (bitmap->bmDevice != nullptr) direct->setHostContext(bitmap->bmDevice);
  return direct;
}

std::uint8_t Rop2ToRop3(const DRAWMODE* drawMode) {
  if (drawMode == nullptr) return 0x88;
  const std::int16_t rop2 = drawMode->Rop2;
  return kRop2ToRop3[rop2 >= 1 && rop2 <= 16 ? rop2 : 0];
}

std::uintptr_t BrushReference(RBPage* page, RBPHYSBRUSH* brush) {
  if (brush == nullptr) return 0;
  if (lumaro::LoadLE16(brush->logical()) == kEmptyBrushStyle) return 0;
  const std::uint32_t id = page->BrushId(brush);
  return page->direct() ? reinterpret_cast<std::uintptr_t>(brush) : id;
}

}  // namespace bandmill
