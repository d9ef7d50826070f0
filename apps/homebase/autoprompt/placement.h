// Where the prompt goes: the device INI's [ADFDetect] "PromptState" and
// "PromptLoc" read, the edge a drag ends at, the rectangle of each edge and
// the floating place. Pure geometry over the screen and work area given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "apps/homebase/autoprompt/skin.h"
#include "platform/windows.h"

namespace homebase::autoprompt {

// The values of "PromptState".
enum class Edge { kFloating = 0, kTop = 1, kBottom = 2, kLeft = 3, kRight = 4 };

inline constexpr char kPlacementSection[] = "ADFDetect";
inline constexpr char kPromptStateKey[] = "PromptState";
inline constexpr char kPromptLocKey[] = "PromptLoc";
inline constexpr char kNoPromptLoc[] = "-none-";

// A value outside 0..4, or not a number, floats.
Edge ParsePromptState(std::string_view text);
// "x,y"; none for "-none-" or anything else.
std::optional<POINT> ParsePromptLoc(std::string_view text);
std::string FormatPromptLoc(POINT at);

bool IsDocked(Edge edge);
// H for the top and bottom, V for the left and right, F floating.
SkinState SkinStateOf(Edge edge);

// The floating window's top left: the stored place when its x is left of the
// screen's width and its y above its height, else centred on the screen.
POINT FloatingOrigin(std::optional<POINT> stored, SIZE screen, SIZE window);

// The edge a drag ends at, from the cursor and the work area as it would be
// without this bar: within half the H thickness of the top, else the bottom,
// else within half the V thickness of the left, else the right; else floating.
Edge DockTarget(POINT cursor, const RECT& work_area, int h_thickness, int v_thickness);

// The bar's rectangle at an edge of `area` (the whole screen), cut to the
// state's thickness: the height for the top and bottom, the width for the
// left and right.
RECT DockedRect(Edge edge, const RECT& area, int thickness);

// The moving rectangle of a floating target: the floating size centred
// horizontally on the cursor, its top at the cursor.
RECT FloatingMoveRect(POINT cursor, SIZE window);

}  // namespace homebase::autoprompt
