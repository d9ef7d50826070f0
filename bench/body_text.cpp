/*
 * Composes the text of a letter and the ImageMagick command that draws it. DrawTextCommand
 * converts the pixel size to columns and lines, and BodyText fills them from a constant seed, so
 * equal sizes give equal pages.
 */
#include "bench/body_text.h"

#include <cstdint>

namespace bench_pages {

// The words of a letter, drawn by a fixed generator.
std::string BodyText(int columns, int lines) {
  static const char* const kWords[] = {
      "the",      "of",     "and",      "to",       "in",       "fax",     "page",    "line",   "copy",
      "scanner",  "device", "printer",  "quality",  "document", "message", "number",  "station", "receive",
      "transmit", "memory", "report",   "delivery", "schedule", "invoice", "payment", "order",   "customer",
      "office",   "a",      "is",       "for",      "with",     "please",  "signed",  "attached", "regards"};
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps by definition, which keeps the sequence the same everywhere.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  std::string text, line;
  for (int l = 0; l < lines;) {
    const std::string word = kWords[next() % (sizeof kWords / sizeof *kWords)];
    // The 1 stands for the joining blank.
    if (static_cast<int>(line.size() + word.size()) + 1 > columns) {
      text += line + "\n";
      line.clear();
      if (++l % 9 == 0) {
        text += "\n";
        ++l;
      }
      // The word that did not fit is dropped and a new one drawn.
      continue;
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return text;
}

std::string DrawTextCommand(int width, int height) {
  // About 100 characters to a 1728-pixel line, 62 lines to 2200 rows.
  const std::string body = BodyText(width * 100 / 1728, height * 62 / 2200);
  return "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
         " xc:white -density 200 -font DejaVu-Sans -pointsize 10 -fill black -annotate +90+120 \"" + body + "\"";
}

}  // namespace bench_pages
