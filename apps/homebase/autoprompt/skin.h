// The auto-prompt window's skin: three states (floating, docked at the top
// or bottom, docked at the left or right), each with its background and hot
// spots, as read from a section of the product INI and then loaded.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "apps/homebase/autoprompt/skin_command.h"
#include "platform/windows.h"

namespace homebase::autoprompt {

// The skin states and their key prefixes "F", "H" and "V".
enum class SkinState { kFloating = 0, kHorizontal = 1, kVertical = 2 };
inline constexpr int kSkinStateCount = 3;

// An item as it stands in the INI: kind '0' (the value is the number of a
// string or bitmap resource) or '1' (the value is the text or file name).
struct SkinValue {
  char kind = '1';
  std::string value;
  bool FromResource() const { return kind == '0'; }
  UINT ResourceId() const;  // the value as a number; valid for kind '0' after reading
};

// One hot spot's keys as read: the stored ones still hold their macros.
struct HotSpotKeys {
  SkinValue tooltip;
  SkinCommand command;  // expanded
  SkinValue highlight;       // expanded
  SkinValue draw_loc;
  SkinValue mouse_check;
  SkinValue accelerator;
};

struct StateKeys {
  SkinValue background;  // expanded
  std::vector<HotSpotKeys> hot_spots;
};

struct SkinKeys {
  std::optional<SkinValue> window_region;  // floating only; none leaves the window rectangular
  std::array<StateKeys, kSkinStateCount> states;
};

// A hot spot loaded: texts expanded, the region and the place checked.
struct HotSpot {
  std::string tooltip;
  std::vector<POINT> mouse_region;  // at least 3 points
  POINT draw_loc{};
  SkinValue highlight;
  char accelerator = 0;  // 0: no key
  SkinCommand command;
};

struct StateSkin {
  SkinValue background;
  std::vector<HotSpot> hot_spots;
};

struct Skin {
  std::vector<POINT> window_region;  // empty: none
  std::array<StateSkin, kSkinStateCount> states;
  const StateSkin& State(SkinState s) const { return states[static_cast<int>(s)]; }
};

}  // namespace homebase::autoprompt
