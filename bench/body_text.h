// Pages of body text for the benchmarks, drawn by ImageMagick: the words of
// a letter at 10 pt and 200 dpi.
#pragma once

#include <string>

namespace bench_pages {

// Lines of words wrapped at `columns` characters, a paragraph break now and
// then; letters and blanks only, so that the text passes through the shell
// as it stands.
std::string BodyText(int columns, int lines);

// An ImageMagick command line (without its output file) drawing a page of
// width x height pixels of body text, antialiased, black on white.
std::string DrawTextCommand(int width, int height);

}  // namespace bench_pages
