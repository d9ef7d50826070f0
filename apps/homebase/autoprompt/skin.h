// The auto-prompt window's skin: three states (floating, docked at the top
// or bottom, docked at the left or right), each with its background and hot
// spots, as read from a section of the product INI and then loaded.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "apps/homebase/autoprompt/command_spec.h"
#include "platform/windows.h"

namespace homebase::autoprompt {

// The skin states and their key prefixes "F", "H" and "V".
enum class SkinState { kFloating = 0, kHorizontal = 1, kVertical = 2 };
inline constexpr int kSkinStateCount = 3;

// A spec as it stands in the INI: kind '0' (the value is the number of a
// string or bitmap resource) or '1' (the value is the text or file name).
struct Spec {
  char kind = '1';
  std::string value;
  bool FromResource() const { return kind == '0'; }
  UINT ResourceId() const;  // the value as a number; valid for kind '0' after reading
};

// One hot spot's keys as read: the stored ones still hold their macros.
struct HotSpotKeys {
  Spec tooltip;
  CommandSpec command;  // expanded
  Spec highlight;       // expanded
  Spec draw_loc;
  Spec mouse_check;
  Spec accelerator;
};

struct StateKeys {
  Spec background;  // expanded
  std::vector<HotSpotKeys> hot_spots;
};

struct SkinKeys {
  std::optional<Spec> window_region;  // floating only; none leaves the window rectangular
  std::array<StateKeys, kSkinStateCount> states;
};

// A hot spot loaded: texts expanded, the region and the place checked.
struct HotSpot {
  std::string tooltip;
  std::vector<POINT> mouse_region;  // at least 3 points
  POINT draw_loc{};
  Spec highlight;
  char accelerator = 0;  // 0: no key
  CommandSpec command;
};

struct StateSkin {
  Spec background;
  std::vector<HotSpot> hot_spots;
};

struct Skin {
  std::vector<POINT> window_region;  // empty: none
  std::array<StateSkin, kSkinStateCount> states;
  const StateSkin& State(SkinState s) const { return states[static_cast<int>(s)]; }
};

}  // namespace homebase::autoprompt
