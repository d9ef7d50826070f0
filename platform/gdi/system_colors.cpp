// System colours (the classic Windows Standard scheme) and system metrics of
// a 1024x768 display with the classic window frame sizes.
#include <array>
#include <mutex>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

using namespace lumaro::gdi;

namespace {

// Keeps one process-wide table of colours, filled at first from the scheme below, and makes a
// brush for an index only when it is first asked for. Reading a colour, fetching a brush and
// changing colours all take the same mutex, so a new brush gets the colour current at that moment.
// A later change is written into the brush object already handed out, so its handle stays the
// same. The metrics are fixed numbers and share none of this state.
constexpr std::array<COLORREF, kSystemColorCount> kClassicScheme = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // 25, unused
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
};

struct Colors {
  std::mutex mutex;
  std::array<COLORREF, kSystemColorCount> values = kClassicScheme;
  std::array<HBRUSH, kSystemColorCount> brushes{};
};

// Made on the first call, which C++ guards against two threads at once, and never deleted, so
// colours can still be read while static objects are destroyed at exit.
Colors& TheColors() {
  static Colors* c = new Colors;
  return *c;
}

}  // namespace

DWORD GetSysColor(int index) {
  if (index < 0 || index >= kSystemColorCount) return 0;
  Colors& c = TheColors();
  std::lock_guard lock(c.mutex);
  return c.values[index];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSystemColorCount) return nullptr;
  Colors& c = TheColors();
  std::lock_guard lock(c.mutex);
  // Tested and filled under the lock, so two threads asking for the same index get one brush, not
  // two.
  if (!c.brushes[index]) {
    auto brush = std::make_shared<BrushObject>();
    brush->stock = true;
    brush->color = c.values[index];
    brush->system_color = index;
    c.brushes[index] = HandleCast<HBRUSH>(AddObject(brush));
  }
  return c.brushes[index];
}

// A count of 0 succeeds even with null arrays. An index out of range is skipped while the other
// pairs still apply, and the answer is still TRUE.
BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors) {
  if (count < 0 || (count > 0 && (!indexes || !colors))) return FALSE;
  Colors& c = TheColors();
  std::lock_guard lock(c.mutex);
  for (int i = 0; i < count; ++i) {
    int index = indexes[i];
    if (index < 0 || index >= kSystemColorCount) continue;
    // Only the red, green and blue bytes are kept: 0x02C0C0C0 is stored as 0xC0C0C0.
    c.values[index] = colors[i] & 0xFFFFFF;
    // An index whose brush was never fetched needs no update, as GetSysColorBrush will read the
    // new value when it makes one.
    if (c.brushes[index])
      if (auto brush = FindAs<BrushObject>(c.brushes[index], ObjectKind::Brush)) brush->color = c.values[index];
  }
  return TRUE;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXMAXIMIZED: return 1024;
    case SM_CYSCREEN: case SM_CYMAXIMIZED: return 768;
    // 749, the screen height less the 19 answered for SM_CYCAPTION.
    case SM_CYFULLSCREEN: return 768 - 19;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: case SM_CYMENU: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_MOUSEPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    // An index not listed answers 0, which a caller cannot tell from a true 0 such as
    // SM_SWAPBUTTON's.
    default: return 0;
  }
}
