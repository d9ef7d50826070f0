// Glyph places for the PDF page: the engine gives each glyph an origin on
// whole device pixels, while a PDF viewer advances by the face's own widths.
// Where the two agree to within rounding, the glyphs are placed by the
// face's advances, so that a line goes into the file as one string rather
// than a position adjustment between every pair of glyphs.
#pragma once

#include <vector>

namespace pdfprint {

// `x`, `y`: the engine's origins, in device pixels. `along`: each glyph's
// distance from the first by the face's advances (along[0] is 0), or empty
// when they are not known. Answers each glyph's x: runs of glyphs spaced
// exactly by `along`, every glyph within `tolerance` of its own x; a run
// breaks where that cannot hold (different y, spacing or widths of the
// caller's own). With `along` empty or of another size, `x` itself. The
// answer goes to `out` (whose memory is reused from call to call).
void FollowAdvances(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& along,
                    double tolerance, std::vector<double>& out);

}  // namespace pdfprint
