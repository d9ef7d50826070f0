// The reports' shared pieces: list fonts, line taking and wrapping.
#include "fax/addressbook/pb_report_layout.h"

#include <algorithm>

namespace dialcard {

namespace {

HFONT ArialFont(HDC info, int points, bool bold) {
  int height = -(GetDeviceCaps(info, LOGPIXELSY) * points / 72);
  return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                     FF_SWISS, "Arial");
}

}  // namespace

ReportList::ReportList(ReportJob* job, const std::string& title, UINT body, UINT heading, int points) {
  std::snprintf(list.title, sizeof list.title, "%s", title.c_str());
  list.body_font = ArialFont(job->info, points, false);
  list.heading_font = ArialFont(job->info, points, true);
  // The tables measure on the information context, in the font the job
  // selects into both it and the recording; so their text draws over
  // nothing (a table measuring on the drawing context fills its gaps).
  SelectJobFont(job, list.heading_font);
  list.tabs = CreateJobTabTable(job->info, heading);
  SelectJobFont(job, list.body_font);
  body_tabs = CreateJobTabTable(job->info, body);
}

ReportList::~ReportList() {
  FreeTabTable(list.tabs);
  FreeTabTable(body_tabs);
  DeleteObject(list.body_font);
  DeleteObject(list.heading_font);
}

int TakeLine(ReportJob* job, int* last_y, int lines) {
  int y = AllocJobLines(job, lines);
  if (last_y && y < *last_y) y = AllocJobLines(job, 1);
  if (last_y) *last_y = y;
  return y;
}

std::string TabLine(const std::vector<std::string>& pieces, int leading_tabs) {
  std::string line(static_cast<std::size_t>(leading_tabs), '\t');
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) line += '\t';
    line += pieces[i];
  }
  return line;
}

void DrawLine(ReportJob* job, HLOCAL tabs, int y, const std::string& text, const RECT* clip) {
  if (!job->recording) return;
  DrawTabTextEx(tabs, job->recording, job->block.left + job->cur_char_width, y, text.c_str(),
                static_cast<int>(text.size()), clip);
}

namespace {

int Width(HDC measure, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(measure, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The length of the first `wanted` bytes held back to a character boundary.
std::size_t CharBoundary(const std::string& text, std::size_t wanted) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
    if (at + step > wanted) break;
    at += step;
  }
  return at;
}

}  // namespace

std::vector<std::string> WrapText(HDC measure, const std::string& text, int width) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    // Words up to and including the next blank while the line is narrower.
    std::size_t end = at;
    while (end < text.size()) {
      std::size_t blank = text.find(' ', end);
      std::size_t next = blank == std::string::npos ? text.size() : blank + 1;
      end = next;
      if (Width(measure, text.substr(at, end - at)) >= width) break;
    }
    std::string piece = text.substr(at, end - at);
    while (piece.size() > 1 && Width(measure, piece) > width) {
      std::size_t blank = piece.find_last_of(' ', piece.size() - 2);
      std::size_t cut = blank != std::string::npos && blank > 0 ? blank + 1 : CharBoundary(piece, piece.size() / 2);
      // Always at least one whole character, or the position would not move.
      if (cut == 0) cut = IsDBCSLeadByte(static_cast<BYTE>(piece[0])) && piece.size() > 1 ? 2 : 1;
      piece.resize(cut);
    }
    at += piece.size();
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    if (!piece.empty() || pieces.empty()) pieces.push_back(piece);
  }
  return pieces;
}

void PrintTitleBlock(ReportJob* job, const std::string& title) {
  BeginJobBlock(job, 10, kTitleBlockFlags, DrawTitleBlockHeader, const_cast<char*>(title.c_str()));
  EndJobBlock(job);
}

}  // namespace dialcard
