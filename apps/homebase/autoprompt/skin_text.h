// The small texts of a skin: items ("kind,value"), region texts ("N,x1,y1,
// ...": a count and that many points) and location texts ("x, y"). Each
// reader answers none for text that is not whole.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "apps/homebase/autoprompt/skin.h"
#include "platform/windows.h"

namespace homebase::autoprompt {

// The longest value read from the INI, and the room of a loaded text.
inline constexpr std::size_t kSkinValueRoom = 511;

std::string_view TrimBlanks(std::string_view text);
// A whole decimal integer, with an optional sign; none for anything else.
std::optional<long> ParseInteger(std::string_view text);

// None when the kind is not "0" or "1", the comma is missing, or a kind "0"
// value is not a resource number. The value ends at a tab or line end.
std::optional<SkinValue> ParseSkinValue(std::string_view text);

// The count N (at least 3) and N points, separated by blanks or commas; none
// when N is below 3 or beyond the points present, or a number is not one or
// lies outside -32768..32767. Tokens after the N points are ignored.
std::optional<std::vector<POINT>> ParseRegionText(std::string_view text);

// Two integers separated by a comma and blanks.
std::optional<POINT> ParseLocationText(std::string_view text);

}  // namespace homebase::autoprompt
