/*
 * Turns an X11 key symbol into a Windows virtual-key code, by range arithmetic for letters, digits
 * and F1 to F12 and by a switch for the rest, keeping no state.
 */
#include "platform/display/key_map.h"

#include "platform/user/input.h"

namespace lumaro::display {

int VirtualKeyOf(std::uint32_t keysym) {
  // Both cases give the capital's code, so Shift must be tracked separately: 'b' is 0x62 - 0x61 +
  // 0x41 = 0x42, as for 'B'.
  if (keysym >= 'a' && keysym <= 'z') return static_cast<int>(keysym - 'a' + 'A');
  if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9')) return static_cast<int>(keysym);
  // Relies on consecutive VK_F codes: 0xFFC0 is 2 past the start, so VK_F3.
  if (keysym >= 0xFFBE && keysym <= 0xFFC9) return VK_F1 + static_cast<int>(keysym - 0xFFBE);  // F1 to F12
  switch (keysym) {
    case ' ': return VK_SPACE;
    // Only the symbols listed match; a shifted one such as ':' falls through to 0.
    case ';': return VK_OEM_1;
    case '=': return VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    case '\'': return VK_OEM_7;
    case 0xFF08: return VK_BACK;
    case 0xFF09: return VK_TAB;
    case 0xFE20: return VK_TAB;  // Shift+Tab's own symbol on some layouts
    case 0xFF0D: return VK_RETURN;
    case 0xFF8D: return VK_RETURN;  // keypad Enter
    case 0xFF1B: return VK_ESCAPE;
    case 0xFF50: return VK_HOME;
    case 0xFF51: return VK_LEFT;
    case 0xFF52: return VK_UP;
    case 0xFF53: return VK_RIGHT;
    case 0xFF54: return VK_DOWN;
    case 0xFF55: return VK_PRIOR;
    case 0xFF56: return VK_NEXT;
    case 0xFF57: return VK_END;
    case 0xFF63: return VK_INSERT;
    case 0xFFFF: return VK_DELETE;
    // Paired symbols share one code, so the result can't tell them apart.
    case 0xFFE1:
    case 0xFFE2: return VK_SHIFT;
    case 0xFFE3:
    case 0xFFE4: return VK_CONTROL;
    case 0xFFE7:
    case 0xFFE8:
    case 0xFFE9:
    case 0xFFEA: return VK_MENU;
    // 0 is no virtual key, so it marks an unmapped symbol.
    default: return 0;
  }
}

}  // namespace lumaro::display
