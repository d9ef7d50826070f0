// Text laid out line by line in a rectangle.
#include "annotate/markup/cp_justify.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

bool EndsWord(char c) { return c == '\0' || c == kCr || c == kLf || c == ' '; }
bool IsBreak(char c) { return c == kCr || c == kLf; }

SIZE Measure(HDC dc, const char* text, std::size_t count) {
  // No extra space between words: every measurement starts unjustified.
  SetTextJustification(dc, 0, 0);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text, static_cast<int>(count), &size);
  return size;
}

// The end of the words of one line from `p` (steps 1 to 3): where the line
// ends and where the scan stopped.
struct LineScan {
  const char* end;
  const char* stop;
};

LineScan ScanLine(HDC dc, const char* p, int box) {
  const char* q = p;
  int words = 0;
  const char* end = p;
  for (;;) {
    const char* word = q;
    while (!EndsWord(*q)) q = CharNextA(q);
    ++words;
    if (*q == ' ') {
      const int width = Measure(dc, p, static_cast<std::size_t>(q - p)).cx;
      const char* after = q + 1;  // the one space after the word
      if (width < box) {
        end = after;
        q = after;
        continue;
      }
      if (words == 1) {
        end = after;
      } else {
        end = word;
        --words;
      }
      q = after;
      break;
    }
    const int width = Measure(dc, p, static_cast<std::size_t>(q - p)).cx;
    if (width < box || words == 1) {
      end = q;
    } else {
      end = word;
      --words;
    }
    break;
  }
  // Trailing spaces are no part of the line.
  const char* trimmed = end;
  while (trimmed > p && trimmed[-1] == ' ') {
    if (words - 1 < 0) {
      trimmed = q;
      break;
    }
    --trimmed;
    --words;
  }
  return {trimmed, q};
}

}  // namespace

void CpJustify(HDC dc, LPCSTR text, RECT* rect, WORD mode, WORD measure_only, WORD* rest) {
  if (rest != nullptr) *rest = 0;
  if (text == nullptr || rect == nullptr) return;
  const int box = rect->right - rect->left;
  short y = static_cast<short>(rect->top);
  const char* p = text;
  for (;;) {
    if (*p == '\0') {
      if (rest != nullptr) *rest = 0;
      return;
    }
    const LineScan scan = ScanLine(dc, p, box);
    // Step 4: cut the line byte by byte until it fits; cut bytes are lost.
    const char* first = p;
    const char* last = scan.end;  // one past
    SIZE size = Measure(dc, first, static_cast<std::size_t>(last - first));
    bool take_last = true;
    while (size.cx > box + 1 && last > first) {
      if (mode == kJustifyRight) {
        ++first;
      } else if (mode == kJustifyCentre) {
        if (take_last) --last;
        else ++first;
        take_last = !take_last;
      } else {
        --last;
      }
      size = Measure(dc, first, static_cast<std::size_t>(last - first));
    }
    while (last > first && IsBreak(last[-1])) --last;
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (length != 0) size = Measure(dc, first, length);
    const int height = length != 0 ? size.cy : Measure(dc, " ", 1).cy;
    const int width = length != 0 ? size.cx : 0;
    int x = rect->left;
    if (mode == kJustifyRight) x = rect->right - width;
    else if (mode == kJustifyCentre) x = (rect->left + rect->right - width) / 2;
    if (length != 0 && measure_only == 0) TextOutA(dc, x, y, first, static_cast<int>(length));

    // Step 9: on to the next line.
    const char* before = p;
    p = scan.end;
    while (*p == ' ') ++p;
    if (*p == kCr) {
      ++p;
      if (*p == kLf) ++p;
    } else if (*p == kLf) {
      ++p;
      if (*p == kCr) ++p;
    }
    y = static_cast<short>(y + height);
    if (p == text || !IsBreak(p[-1])) {
      while (*p == ' ') ++p;
    }
    // Every line consumes at least one character, so the loop ends.
    if (p == before) p = CharNextA(p);
    if (*p == '\0') {
      if (rest != nullptr) *rest = 0;
      return;
    }
    if (y + height >= rect->bottom) {
      if (rest != nullptr) *rest = static_cast<WORD>(std::min<std::size_t>(std::strlen(p), 0xFFFF));
      return;
    }
  }
}
