// Reading and loading the skin, key by key, refusing it at the first key
// that is missing or malformed.
#include "apps/homebase/autoprompt/skin_parser.h"

#include <cctype>
#include <sstream>

#include "apps/homebase/autoprompt/skin_text.h"

namespace homebase::autoprompt {
namespace {

constexpr char kPrefixes[kSkinStateCount] = {'F', 'H', 'V'};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

class KeyWalk {
 public:
  explicit KeyWalk(const KeyReader& read) : read_(read) {}
  std::optional<SkinValue> SkinValueOf(const std::string& key, bool expanded) {
    std::optional<std::string> text = read_(key, expanded);
    if (!text) return Fail(key, "missing"), std::nullopt;
    std::optional<SkinValue> item = ParseSkinValue(*text);
    if (!item) Fail(key, "not an item: \"" + *text + "\"");
    return item;
  }
  std::optional<SkinCommand> CommandOf(const std::string& key) {
    std::optional<std::string> text = read_(key, true);
    if (!text) return Fail(key, "missing"), std::nullopt;
    std::optional<SkinCommand> item = ParseSkinCommand(*text);
    if (!item) Fail(key, "not a command item: \"" + *text + "\"");
    return item;
  }
  int CountOf(const std::string& key) {
    std::optional<std::string> text = read_(key, false);
    if (!text) return 0;
    // Read as the profile reads integers: its leading digits, else 0.
    std::string_view t = TrimBlanks(*text);
    long n = 0;
    for (char c : t) {
      if (c < '0' || c > '9' || n > 999) break;
      n = n * 10 + (c - '0');
    }
    return static_cast<int>(n);
  }
  void Fail(const std::string& key, const std::string& what) {
    if (error_.empty()) error_ = key + ": " + what;
  }
  const std::string& error() const { return error_; }

 private:
  const KeyReader& read_;
  std::string error_;
};

std::string Key(char prefix, const char* name, int n = 0) {
  std::string key = std::string(1, prefix) + name;
  if (n > 0) key += std::to_string(n);
  return key;
}

std::optional<HotSpotKeys> ReadHotSpot(KeyWalk& walk, char prefix, int n) {
  auto tooltip = walk.SkinValueOf(Key(prefix, "HotSpotToolTip", n), false);
  auto command = walk.CommandOf(Key(prefix, "HotSpotCommand", n));
  auto highlight = walk.SkinValueOf(Key(prefix, "HotSpotHighlight", n), true);
  auto draw_loc = walk.SkinValueOf(Key(prefix, "HotSpotDrawLoc", n), false);
  auto mouse_check = walk.SkinValueOf(Key(prefix, "HotSpotMouseCheck", n), false);
  auto accelerator = walk.SkinValueOf(Key(prefix, "HotSpotAccelerator", n), false);
  if (!tooltip || !command || !highlight || !draw_loc || !mouse_check || !accelerator) return std::nullopt;
  return HotSpotKeys{*tooltip, *command, *highlight, *draw_loc, *mouse_check, *accelerator};
}

// A text item loaded: the string resource or the value itself, at most 511
// characters, expanded.
std::optional<std::string> TextOf(const SkinValue& item, const StringLoader& strings, const Expander& expand) {
  std::string text;
  if (item.FromResource()) {
    std::optional<std::string> loaded = strings(item.ResourceId());
    if (!loaded) return std::nullopt;
    text = *loaded;
  } else {
    text = item.value;
  }
  if (text.size() > kSkinValueRoom) text.resize(kSkinValueRoom);
  text = expand(text);
  if (text.size() > kSkinValueRoom) text.resize(kSkinValueRoom);
  return text;
}

}  // namespace

const char* SkinSectionName(bool high_contrast) { return high_contrast ? kHighContrastSkinSection : kSkinSection; }

Parsed<SkinKeys> ReadSkinKeys(const KeyReader& read) {
  KeyWalk walk(read);
  SkinKeys keys;
  if (read("FWindowRegion", false)) keys.window_region = walk.SkinValueOf("FWindowRegion", false);
  int total = 0;
  for (int s = 0; s < kSkinStateCount; ++s) {
    char prefix = kPrefixes[s];
    std::optional<SkinValue> background = walk.SkinValueOf(Key(prefix, "Background"), true);
    if (background) keys.states[s].background = *background;
    int count = walk.CountOf(Key(prefix, "NumHotSpots"));
    for (int n = 1; n <= count; ++n) {
      std::optional<HotSpotKeys> spot = ReadHotSpot(walk, prefix, n);
      if (spot) keys.states[s].hot_spots.push_back(std::move(*spot));
    }
    total += count;
  }
  if (total == 0) walk.Fail("NumHotSpots", "no hot spot in any state");
  if (!walk.error().empty()) return {std::nullopt, walk.error()};
  return {std::move(keys), {}};
}

Parsed<Skin> LoadSkin(const SkinKeys& keys, const StringLoader& strings, const Expander& expand) {
  Skin skin;
  auto fail = [](const std::string& what) { return Parsed<Skin>{std::nullopt, what}; };
  if (keys.window_region) {
    std::optional<std::string> text = TextOf(*keys.window_region, strings, expand);
    std::optional<std::vector<POINT>> region = text ? ParseRegionText(*text) : std::nullopt;
    if (!region) return fail("FWindowRegion: not a region");
    skin.window_region = std::move(*region);
  }
  for (int s = 0; s < kSkinStateCount; ++s) {
    const StateKeys& state = keys.states[s];
    skin.states[s].background = state.background;
    int n = 0;
    for (const HotSpotKeys& k : state.hot_spots) {
      std::string which = std::string(1, kPrefixes[s]) + " hot spot " + std::to_string(++n);
      HotSpot spot;
      std::optional<std::string> tooltip = TextOf(k.tooltip, strings, expand);
      std::optional<std::string> region_text = TextOf(k.mouse_check, strings, expand);
      std::optional<std::string> loc_text = TextOf(k.draw_loc, strings, expand);
      std::optional<std::string> accelerator = TextOf(k.accelerator, strings, expand);
      if (!tooltip || !region_text || !loc_text || !accelerator) return fail(which + ": a text resource is missing");
      std::optional<std::vector<POINT>> region = ParseRegionText(*region_text);
      if (!region) return fail(which + ": mouse region \"" + *region_text + "\" is not a region");
      std::optional<POINT> loc = ParseLocationText(*loc_text);
      if (!loc) return fail(which + ": draw location \"" + *loc_text + "\" is not a location");
      spot.tooltip = *tooltip;
      spot.mouse_region = std::move(*region);
      spot.draw_loc = *loc;
      spot.highlight = k.highlight;
      spot.accelerator = accelerator->empty() ? 0 : (*accelerator)[0];
      spot.command = k.command;
      skin.states[s].hot_spots.push_back(std::move(spot));
    }
  }
  return {std::move(skin), {}};
}

Parsed<Skin> ParseSkin(const KeyReader& read, const StringLoader& strings, const Expander& expand) {
  Parsed<SkinKeys> keys = ReadSkinKeys(read);
  if (!keys.value) return {std::nullopt, keys.error};
  return LoadSkin(*keys.value, strings, expand);
}

KeyReader IniTextReader(std::string ini_text, std::string section, Expander expand) {
  return [ini = std::move(ini_text), section = std::move(section), expand = std::move(expand)](
             const std::string& key, bool expanded) -> std::optional<std::string> {
    std::istringstream in(ini);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string_view l = TrimBlanks(line);
      if (l.empty() || l.front() == ';') continue;
      if (l.front() == '[') {
        std::size_t close = l.find(']');
        inside = close != std::string_view::npos && SameText(TrimBlanks(l.substr(1, close - 1)), section);
        continue;
      }
      std::size_t eq = l.find('=');
      if (!inside || eq == std::string_view::npos || !SameText(TrimBlanks(l.substr(0, eq)), key)) continue;
      std::string value(TrimBlanks(l.substr(eq + 1)));
      if (value.size() > kSkinValueRoom) value.resize(kSkinValueRoom);
      if (expanded) {
        value = expand(value);
        if (value.size() > kSkinValueRoom) value.resize(kSkinValueRoom);
      }
      return value;
    }
    return std::nullopt;
  };
}

}  // namespace homebase::autoprompt
