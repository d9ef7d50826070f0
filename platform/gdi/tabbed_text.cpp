// Text with tab characters: each tab moves on to the next tab stop after the
// text so far (stops in pixels from the origin; with none, every eight
// average characters; with one, every that many pixels).
#include <algorithm>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace {

int NextStop(int at, int count, const int* stops, int every) {
  for (int i = 0; i < count && stops; ++i)
    if (stops[i] > at) return stops[i];
  if (every <= 0) return at;
  return (at / every + 1) * every;
}

}  // namespace

LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR text, int count, int tab_count, const int* tabs, int origin) {
  if (!text) return 0;
  std::string_view rest(text, count < 0 ? std::char_traits<char>::length(text) : static_cast<std::size_t>(count));
  TEXTMETRICA tm{};
  GetTextMetricsA(hdc, &tm);
  int every = tab_count == 1 && tabs ? tabs[0] : (tab_count == 0 || !tabs ? 8 * std::max<LONG>(tm.tmAveCharWidth, 1) : 0);
  int listed = tab_count > 1 ? tab_count : 0;
  int at = x - origin, height = 0;
  while (true) {
    std::size_t tab = rest.find('\t');
    std::string_view piece = rest.substr(0, tab);
    SIZE size{};
    GetTextExtentPoint32A(hdc, piece.data(), static_cast<int>(piece.size()), &size);
    TextOutA(hdc, origin + at, y, piece.data(), static_cast<int>(piece.size()));
    at += size.cx;
    height = std::max<int>(height, size.cy);
    if (tab == std::string_view::npos) break;
    at = NextStop(at, listed, tabs, every);
    rest.remove_prefix(tab + 1);
  }
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(at - (x - origin)), static_cast<WORD>(height)));
}
