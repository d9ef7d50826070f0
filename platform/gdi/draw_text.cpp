// DrawText: prefix characters, tabs, line breaks, word wrapping, alignment
// in a rectangle, end ellipsis, and measuring with DT_CALCRECT.
#include <algorithm>
#include <cstring>

#include "platform/gdi/code_page.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/text_layout.h"

using namespace lumaro::gdi;

namespace {

struct Line {
  std::u16string text;
  // -1 when there is none. A line has room for one mark, so of several prefixed characters the
  // last one is underlined.
  int underline = -1;  // index of the prefixed character in `text`
};

// Removes '&' prefixes: "&x" underlines x, "&&" is one '&'.
std::pair<std::u16string, std::vector<bool>> StripPrefixes(std::u16string_view in) {
  std::u16string out;
  // Has one entry for each character of `out`, and later steps index the two together. "S&ave"
  // gives "Save" with index 1 marked.
  std::vector<bool> marks;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == u'&' && i + 1 < in.size()) {
      ++i;
      out.push_back(in[i]);
      marks.push_back(in[i] != u'&');
      continue;
    }
    // Only an '&' at the very end gets here; it has nothing to mark and is dropped.
    if (in[i] == u'&') continue;
    out.push_back(in[i]);
    marks.push_back(false);
  }
  return {out, marks};
}

// Splits text into lines for one face, format and width. It keeps a reference to the face, which
// has to outlive it; DrawTextImpl holds the face for the whole call.
class Layout {
 public:
  Layout(const FontFace& face, UINT format, int width) : face_(face), format_(format), width_(width) {}

  std::vector<Line> Run(const std::u16string& text, const std::vector<bool>& marks) {
    std::vector<Line> lines;
    if (format_ & DT_SINGLELINE) {
      Line line;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') continue;
        if (marks[i]) line.underline = static_cast<int>(line.text.size());
        line.text.push_back(text[i]);
      }
      lines.push_back(std::move(line));
      return lines;
    }
    size_t start = 0;
    while (true) {
      size_t end = start;
      while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
      // Called for empty ranges too, so a blank line still yields a Line and takes up height.
      Paragraph(text, marks, start, end, &lines);
      if (end >= text.size()) break;
      // A carriage return followed by a line feed is one break and skips 2 characters; either one
      // alone skips 1.
      start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
    }
    return lines;
  }

  int Width(const std::u16string& s) const { return TextWidth(face_, s); }

 private:
  void Emit(const std::u16string& text, const std::vector<bool>& marks, size_t a, size_t b, std::vector<Line>* out) {
    Line line;
    for (size_t i = a; i < b; ++i) {
      if (marks[i]) line.underline = static_cast<int>(line.text.size());
      line.text.push_back(text[i]);
    }
    out->push_back(std::move(line));
  }

  // Greedy word wrap: a line breaks before the word that would cross the
  // right edge; the blanks at the break are dropped; a word wider than the
  // whole line is broken between characters.
  void Paragraph(const std::u16string& text, const std::vector<bool>& marks, size_t a, size_t b,
                 std::vector<Line>* out) {
    if (!(format_ & DT_WORDBREAK)) {
      Emit(text, marks, a, b, out);
      return;
    }
    // With a width of 50 and 10 per character, "aaa bbbb" overflows at index 5. The last blank was
    // at 3, so "aaa" is emitted and the next line starts at 4.
    size_t line_start = a;
    while (true) {
      int width = 0;
      size_t i = line_start, last_break = std::u16string::npos;
      while (i < b) {
        int w = face_.Advance(text[i]);
        if (text[i] == u' ') last_break = i;
        // Blanks may run past the edge, since they are trimmed at a break. The test on line_start
        // puts at least one character on each line, so the loop advances even when the width is 0.
        if (width + w > width_ && text[i] != u' ' && i > line_start) break;
        width += w;
        ++i;
      }
      if (i >= b) {
        Emit(text, marks, line_start, b, out);
        return;
      }
      // Without a blank after the line's start the word itself is too wide and is cut at the
      // character that did not fit.
      size_t end = last_break != std::u16string::npos && last_break > line_start ? last_break : i;
      size_t trimmed = end;
      while (trimmed > line_start && text[trimmed - 1] == u' ') --trimmed;
      Emit(text, marks, line_start, trimmed, out);
      line_start = end;
      while (line_start < b && text[line_start] == u' ') ++line_start;
      // Only blanks were left after the break, so no further empty line is made for them.
      if (line_start >= b) return;
    }
  }

  const FontFace& face_;
  UINT format_;
  int width_;
};

// Replaces tabs with blanks up to the next stop, stops being 8 average characters apart. `marks`
// is rebuilt alongside, because the inserted blanks shift later indexes.
std::u16string ExpandTabs(std::u16string_view in, std::vector<bool>* marks, const FontFace& face, UINT format) {
  int tab = 8 * face.Metrics().tmAveCharWidth;
  (void)format;
  std::u16string out;
  std::vector<bool> out_marks;
  int x = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == u'\t' && tab > 0) {
      // The next stop strictly after x. With stops 56 apart, x = 60 gives (1 + 1) * 56 = 112;
      // blanks 7 wide then take 8 steps and end at 116, as only whole blanks are added.
      int next = (x / tab + 1) * tab;
      // At least 1, or a face with a zero-width blank would keep the loop below from ending.
      int space = std::max(1, face.Advance(u' '));
      while (x < next) {
        out.push_back(u' ');
        out_marks.push_back(false);
        x += space;
      }
      continue;
    }
    // Tab stops are measured from the start of each line.
    if (in[i] == u'\n' || in[i] == u'\r') x = 0;
    else x += face.Advance(in[i]);
    out.push_back(in[i]);
    out_marks.push_back((*marks)[i]);
  }
  *marks = std::move(out_marks);
  return out;
}

// Shortens the line until it fits with the dots added. If the dots alone are wider than `width`,
// the text is emptied and the dots remain.
void AddEllipsis(Line& line, const FontFace& face, int width) {
  if (TextWidth(face, line.text) <= width) return;
  const std::u16string dots = u"...";
  int dots_width = TextWidth(face, dots);
  while (!line.text.empty() && TextWidth(face, line.text) + dots_width > width) line.text.pop_back();
  // The underlined character may have been cut off; its index would now point into the dots.
  if (line.underline >= static_cast<int>(line.text.size())) line.underline = -1;
  line.text += dots;
}

int DrawTextImpl(HDC hdc, std::u16string_view in, LPRECT rect, UINT format) {
  auto dc = FindDc(hdc);
  if (!dc || !rect) return 0;
  auto face = FaceOf(*dc);
  if (!face) return 0;
  const TEXTMETRICW& tm = face->Metrics();
  std::u16string text;
  std::vector<bool> marks;
  if (format & DT_NOPREFIX) {
    text.assign(in);
    marks.assign(text.size(), false);
  } else {
    std::tie(text, marks) = StripPrefixes(in);
  }
  // Runs after the prefixes are gone, so a removed '&' does not count towards a tab position, and
  // before layout, which measures the blanks.
  if (format & DT_EXPANDTABS) text = ExpandTabs(text, &marks, *face, format);
  int width = rect->right - rect->left;
  Layout layout(*face, format, width);
  std::vector<Line> lines = layout.Run(text, marks);
  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
    for (Line& line : lines) AddEllipsis(line, *face, width);
  int line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  int height = line_height * static_cast<int>(lines.size());
  // Measuring changes only the rectangle's right and bottom and returns before a Painter is made.
  // Wrapping has already used the original width.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, layout.Width(line.text));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  Painter painter(*dc);
  // A printer DC may go on without a usable painter surface, because its text goes through
  // PrintTextRun.
  if (!painter.Ok() && !dc->printer) return 0;
  if (dc->printer && DrawingRefused(*dc)) return 0;
  int top = rect->top;
  if (format & DT_SINGLELINE) {
    // For a rectangle 40 high and text 16 high, the top moves down by (40 - 16) / 2 = 12.
    if (format & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - tm.tmHeight) / 2;
    else if (format & DT_BOTTOM) top = rect->bottom - tm.tmHeight;
  }
  // The runs are placed in surface coordinates, so the clip rectangle has to be converted to them
  // as well.
  POINT a = painter.ToSurface(rect->left, rect->top), b = painter.ToSurface(rect->right, rect->bottom);
  RECT clip{a.x, a.y, b.x, b.y};
  for (const Line& line : lines) {
    int w = layout.Width(line.text);
    int x = rect->left;
    // A line wider than the rectangle makes this offset negative, so it sticks out on both sides.
    if (format & DT_CENTER) x = rect->left + (width - w) / 2;
    else if (format & DT_RIGHT) x = rect->right - w;
    POINT p = painter.ToSurface(x, top);
    const RECT* run_clip = (format & DT_NOCLIP) ? nullptr : &clip;
    if (dc->printer) PrintTextRun(*dc, face, p.x, p.y, line.text, nullptr, dc->bk_mode == OPAQUE, run_clip, line.underline);
    else DrawRun(painter, *face, p.x, p.y, line.text, nullptr, dc->bk_mode == OPAQUE, run_clip, line.underline);
    top += line_height;
  }
  return height;
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  if (!text) return 0;
  // A negative count means the text ends at its terminator; otherwise exactly `count` characters
  // are taken and no terminator is needed.
  size_t n = count < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(count);
  return DrawTextImpl(hdc, std::u16string_view(text, n), rect, format);
}

int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!text) return 0;
  // Here `count` is in bytes of the ANSI text, so it is applied before the conversion, which may
  // give a different number of characters.
  size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
  return DrawTextImpl(hdc, AnsiToUtf16(std::string_view(text, n)), rect, format);
}
