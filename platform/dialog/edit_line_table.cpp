// A multi-line edit's line table: hard breaks at each "\r\n" and, when a
// width is given, word wrap inside each hard line.
#include <algorithm>

#include "platform/dialog/edit_lines.h"

namespace lumaro::dialog {
namespace {

// Where each hard line's text ends (before its "\r\n"), the last at the end.
std::vector<std::size_t> HardLineEnds(const std::string& text) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n') ends.push_back(i++);
  }
  ends.push_back(text.size());
  return ends;
}

// The most characters from `from` (at least one) that fit in `width`.
std::size_t FittingPrefix(std::size_t from, std::size_t most, int width, const TextWidth& width_of) {
  std::size_t low = 1, high = most;
  while (low < high) {
    std::size_t mid = low + (high - low + 1) / 2;
    if (width_of(from, mid) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

}  // namespace

EditLineTable::EditLineTable(const std::string& text) {
  std::size_t start = 0;
  for (std::size_t end : HardLineEnds(text)) {
    lines_.push_back(Line{start, end - start, false});
    start = end + 2;
  }
}

EditLineTable::EditLineTable(const std::string& text, int width, const TextWidth& width_of) {
  std::size_t start = 0;
  for (std::size_t end : HardLineEnds(text)) {
    AddWrapped(text, start, end, width, width_of);
    start = end + 2;
  }
}

void EditLineTable::AddWrapped(const std::string& text, std::size_t begin, std::size_t end, int width,
                               const TextWidth& width_of) {
  auto fits = [&](std::size_t from, std::size_t to) { return width_of(from, to - from) <= width; };
  std::size_t pos = begin;
  for (;;) {
    // Trailing spaces hang past the edge rather than start a line of their own.
    std::size_t visible = end;
    while (visible > pos && text[visible - 1] == ' ') --visible;
    if (visible == pos || fits(pos, visible)) {
      lines_.push_back(Line{pos, end - pos, false});
      return;
    }
    // The line ends after the last run of spaces whose words before it fit.
    std::size_t cut = pos;
    for (std::size_t space = text.find(' ', pos); space < visible; space = text.find(' ', space)) {
      if (space > pos && !fits(pos, space)) break;
      while (space < end && text[space] == ' ') ++space;
      cut = space;
    }
    if (cut == pos) cut = pos + FittingPrefix(pos, visible - pos, width, width_of);
    // A last character wider than the line ends it rather than leave an empty line after it.
    if (cut >= visible) {
      lines_.push_back(Line{pos, end - pos, false});
      return;
    }
    lines_.push_back(Line{pos, cut - pos, true});
    pos = cut;
  }
}

std::size_t EditLineTable::LineOf(std::size_t index) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), index,
                             [](std::size_t at, const Line& line) { return at < line.start; });
  return static_cast<std::size_t>(it - lines_.begin()) - 1;
}

std::string WithSoftBreaks(const std::string& text, const EditLineTable& lines) {
  std::string out;
  out.reserve(text.size() + 3 * lines.Count());
  for (std::size_t line = 0; line < lines.Count(); ++line) {
    out.append(text, lines.Start(line), lines.Length(line));
    if (lines.Wrapped(line)) {
      out += "\r\r\n";
    } else if (line + 1 < lines.Count()) {
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace lumaro::dialog
