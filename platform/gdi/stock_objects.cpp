// Stock objects: made once per process, marked so DeleteObject leaves them.
#include <array>
#include <cstring>
#include <mutex>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette_tables.h"

namespace {

using namespace lumaro::gdi;

// Builds a fresh object on each call; GetStockObject does the caching. Numbers that share a case
// get equal but separate objects, because handles are kept per number.
std::shared_ptr<GdiObject> MakeStock(int which) {
  auto brush = [](COLORREF c, UINT style = BS_SOLID) {
    auto b = std::make_shared<BrushObject>();
    b->style = style;
    b->color = c;
    return b;
  };
  auto pen = [](COLORREF c, int style = PS_SOLID) {
    auto p = std::make_shared<PenObject>();
    p->style = style;
    p->color = c;
    return p;
  };
  // A negative height asks for that character height, a positive one for the height of the cell.
  // The copy below is unbounded, so face names must fit lfFaceName.
  auto font = [](LONG height, LONG weight, BYTE pitch, const char16_t* face) {
    auto f = std::make_shared<FontObject>();
    f->logfont.lfHeight = height;
    f->logfont.lfWeight = weight;
    f->logfont.lfPitchAndFamily = pitch;
    std::char_traits<char16_t>::copy(f->logfont.lfFaceName, face, std::char_traits<char16_t>::length(face));
    return f;
  };
  switch (which) {
    case WHITE_BRUSH: return brush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(RGB(0, 0, 0));
    case NULL_BRUSH: return brush(0, BS_NULL);
    case WHITE_PEN: return pen(RGB(255, 255, 255));
    case BLACK_PEN: return pen(RGB(0, 0, 0));
    case NULL_PEN: return pen(0, PS_NULL);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, u"Courier New");
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, u"MS Sans Serif");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, u"System");
    case DEFAULT_PALETTE: {
      auto p = std::make_shared<PaletteObject>();
      for (COLORREF c : kStaticColors) p->entries.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
      return p;
    }
    // A number within the handle table but without a case ends as a null handle, and nothing is
    // cached for it.
    default: return nullptr;
  }
}

}  // namespace

HGDIOBJ GetStockObject(int which) {
  static std::mutex mutex;
  static std::array<HGDIOBJ, 18> handles;
  if (which < 0 || which >= static_cast<int>(handles.size())) return nullptr;
  // The lock spans both the test and the creation, so two threads asking at once get the same
  // handle instead of making two.
  std::lock_guard lock(mutex);
  if (!handles[which]) {
    auto object = MakeStock(which);
    if (!object) return nullptr;
    // Marked before AddObject hands out a handle, so no handle ever refers to an unmarked stock
    // object.
    object->stock = true;
    handles[which] = AddObject(object);
  }
  return handles[which];
}
