// The job library's shared helpers: atoms, right-aligned text, frames.
#include "fax/reportjob/job_text.h"
#include "fax/reportjob/text_log.h"

#include <cstring>

namespace reportjob {

ATOM AddTextAtom(LPCSTR text) {
  if (!text) return 0;
  while (*text == ' ') ++text;
  if (!*text) return 0;
  // Held to the atom limit rather than dropped.
  std::string cut(text, strnlen(text, 255));
  return GlobalAddAtom(cut.c_str());
}

std::string AtomText(ATOM atom) {
  char text[256] = {};
  if (!atom || !GlobalGetAtomName(atom, text, sizeof text)) return {};
  return text;
}

void DeleteTextAtom(ATOM& atom) {
  if (atom) GlobalDeleteAtom(atom);
  atom = 0;
}

void RemoveJobPageFile(ReportJob* job) {
  std::string file = AtomText(job->page_file);
  if (!file.empty()) DeleteFile(file.c_str());
  DeleteTextAtom(job->page_file);
}

int CurrentLineHeight(const ReportJob* job) {
  int height = job->cur_char_height + job->cur_leading;
  return height > 0 ? height : job->line_height;
}

int DrawRightAligned(ReportJob* job, int right, int y, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(job->info, text.c_str(), static_cast<int>(text.size()), &size);
  if (job->recording) JobTextOut(job->recording, right - size.cx, y, 0, nullptr, text.c_str(), text.size());
  return size.cy;
}

void DrawBlockFrame(ReportJob* job, const RECT& rect) {
  if (!job->recording) return;
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  HGDIOBJ old_pen = SelectObject(job->recording, pen);
  HGDIOBJ old_brush = SelectObject(job->recording, GetStockObject(HOLLOW_BRUSH));
  Rectangle(job->recording, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(job->recording, old_brush);
  SelectObject(job->recording, old_pen);
  DeleteObject(pen);
}

void ResetJobBlock(ReportJob* job) {
  job->block = RECT{job->margin_left, job->line, job->page_width - job->margin_right,
                    job->page_height - job->margin_bottom};
  job->block_used = 0;
}

}  // namespace reportjob
