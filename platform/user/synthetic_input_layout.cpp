// The US keyboard layout: virtual keys, scan codes of set 1 and characters.
#include <cctype>

#include "platform/user/input.h"
#include "platform/user/synthetic_input.h"

namespace {

struct KeyScan {
  unsigned vk;
  unsigned scan;
};

// One entry per key; where two keys share a scan code (the keypad's digits
// and the cursor keys), the first listed is the one a scan code maps back to.
constexpr KeyScan kKeys[] = {
    {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},
    {'7', 0x08}, {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D},
    {VK_BACK, 0x0E}, {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
    {'Y', 0x15}, {'U', 0x16}, {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B},
    {VK_RETURN, 0x1C}, {VK_CONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21}, {'G', 0x22},
    {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27}, {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29},
    {VK_SHIFT, 0x2A}, {VK_OEM_5, 0x2B}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30},
    {'N', 0x31}, {'M', 0x32}, {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},
    {VK_RSHIFT, 0x36}, {0x6A, 0x37} /* multiply */, {VK_MENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A},
    {0x70, 0x3B}, {0x71, 0x3C}, {0x72, 0x3D}, {0x73, 0x3E}, {0x74, 0x3F}, {0x75, 0x40}, {0x76, 0x41},
    {0x77, 0x42}, {0x78, 0x43}, {0x79, 0x44} /* F1 to F10 */, {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46},
    {VK_HOME, 0x47}, {VK_UP, 0x48}, {VK_PRIOR, 0x49}, {0x6D, 0x4A} /* subtract */, {VK_LEFT, 0x4B},
    {0x0C, 0x4C} /* clear */, {VK_RIGHT, 0x4D}, {0x6B, 0x4E} /* add */, {VK_END, 0x4F}, {VK_DOWN, 0x50},
    {VK_NEXT, 0x51}, {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {0x7A, 0x57}, {0x7B, 0x58} /* F11, F12 */,
    {0x67, 0x47}, {0x68, 0x48}, {0x69, 0x49}, {0x64, 0x4B}, {0x65, 0x4C}, {0x66, 0x4D}, {0x61, 0x4F},
    {0x62, 0x50}, {0x63, 0x51}, {0x60, 0x52}, {0x6E, 0x53} /* the keypad's digits and point */,
    {0x6F, 0x35} /* divide */, {VK_LSHIFT, 0x2A}, {VK_LCONTROL, 0x1D}, {VK_RCONTROL, 0x1D},
    {VK_LMENU, 0x38}, {VK_RMENU, 0x38},
};

// The left and right keys a scan code means, where MAPVK_VSC_TO_VK_EX tells them apart.
unsigned SidedKey(unsigned scan) {
  switch (scan) {
    case 0x2A: return VK_LSHIFT;
    case 0x36: return VK_RSHIFT;
    case 0x1D: return VK_LCONTROL;
    case 0x38: return VK_LMENU;
    default: return 0;
  }
}

unsigned GenericKey(unsigned vk) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) return VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) return VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) return VK_MENU;
  return vk;
}

unsigned CharOfKeypad(unsigned vk) {
  if (vk >= 0x60 && vk <= 0x69) return '0' + (vk - 0x60);
  switch (vk) {
    case 0x6A: return '*';
    case 0x6B: return '+';
    case 0x6D: return '-';
    case 0x6E: return '.';
    case 0x6F: return '/';
    default: return 0;
  }
}

}  // namespace

SHORT VkKeyScan(CHAR c) {
  unsigned char u = static_cast<unsigned char>(c);
  // Control characters are Ctrl with a letter (and Ctrl+Enter's line feed).
  if (u == '\n') return static_cast<SHORT>(0x0200 | VK_RETURN);
  if (u >= 1 && u <= 26 && u != '\b' && u != '\t' && u != '\r')
    return static_cast<SHORT>(0x0200 | ('A' + u - 1));
  unsigned vk = 0;
  bool shift = false;
  if (!lumaro::user::KeyOfChar(c, &vk, &shift)) return -1;
  return static_cast<SHORT>((shift ? 0x0100 : 0) | vk);
}

UINT MapVirtualKey(UINT code, UINT map_type) {
  switch (map_type) {
    case MAPVK_VK_TO_VSC:
      for (const KeyScan& k : kKeys)
        if (k.vk == code) return k.scan;
      return 0;
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
      if (map_type == MAPVK_VSC_TO_VK_EX && SidedKey(code)) return SidedKey(code);
      for (const KeyScan& k : kKeys)
        if (k.scan == code) return GenericKey(k.vk);
      return 0;
    case MAPVK_VK_TO_CHAR: {
      if (unsigned keypad = CharOfKeypad(code)) return keypad;
      char ch = lumaro::user::CharOfKey(code, false, false);
      return static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch)));
    }
    default:
      return 0;
  }
}
