// Text measurement and glyph drawing shared by TextOut, ExtTextOut and DrawText.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"

namespace lumaro::gdi {

class Painter;

std::shared_ptr<const FontFace> FaceOf(DcState& dc);
int TextWidth(const FontFace& face, std::u16string_view text, const INT* dx = nullptr);
// The extra pixels SetTextJustification gives the run's breaks, in all.
int JustificationExtra(const DcAttributes& dc, std::u16string_view text);
// Advances with that extra on each break, for a run drawn without its own;
// empty when the DC adds nothing.
std::vector<INT> JustifiedAdvances(const DcAttributes& dc, const FontFace& face, std::u16string_view text);

// Draws a run with its cell's top-left corner at a bitmap point: background
// (when `opaque`), glyphs in the text colour, underline and strike-out of the
// font; `clip` (bitmap coordinates) further limits it. `underline_index`
// underlines one character (DrawText's prefix), -1 none.
void DrawRun(Painter& painter, const FontFace& face, int x, int top, std::u16string_view text, const INT* dx,
             bool opaque, const RECT* clip, int underline_index = -1);

}  // namespace lumaro::gdi
