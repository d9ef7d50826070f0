// The skin read from a section of the product INI ("AutoPrompt2", or
// "AutoPromptHighContrast" in high contrast) in two steps: the keys as read
// (commands and pictures expanded, the rest as stored), then loaded (texts
// from string resources or the item itself, expanded, regions and places
// checked). A skin that is not whole is refused with the reason; nothing of
// it may then be drawn.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "apps/homebase/autoprompt/skin.h"

namespace homebase::autoprompt {

inline constexpr char kSkinSection[] = "AutoPrompt2";
inline constexpr char kHighContrastSkinSection[] = "AutoPromptHighContrast";
const char* SkinSectionName(bool high_contrast);

// A value of the section, cut at 511 characters, expanded when asked; none
// when the key is missing.
using KeyReader = std::function<std::optional<std::string>(const std::string& key, bool expanded)>;
// A string resource, or none.
using StringLoader = std::function<std::optional<std::string>(UINT id)>;
using Expander = std::function<std::string(const std::string& text)>;

template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // the key and what is wrong with it, when refused
};

Parsed<SkinKeys> ReadSkinKeys(const KeyReader& read);
Parsed<Skin> LoadSkin(const SkinKeys& keys, const StringLoader& strings, const Expander& expand);
Parsed<Skin> ParseSkin(const KeyReader& read, const StringLoader& strings, const Expander& expand);

// The values of `section` in INI text, keys and section names in any case,
// values without their surrounding blanks; expanded through `expand`.
KeyReader IniTextReader(std::string ini_text, std::string section, Expander expand);

}  // namespace homebase::autoprompt
