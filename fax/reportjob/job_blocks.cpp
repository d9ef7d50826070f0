// A job's blocks: lines kept together, broken across pages with their
// continuation text, frame and header; fonts, titles and list headers.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fax/reportjob/job_text.h"
#include "fax/reportjob/report_job.h"
#include "fax/reportjob/tab_text.h"
#include "fax/reportjob/text_log.h"

using namespace reportjob;

HFONT SelectJobFont(ReportJob* job, HFONT font) {
  if (!job || !font) return HFONT{};
  if (job->recording) SelectObject(job->recording, font);
  HFONT old = static_cast<HFONT>(SelectObject(job->info, font));
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(job->info, &metrics)) {
    job->cur_char_width = static_cast<int16_t>(metrics.tmAveCharWidth);
    job->cur_char_height = static_cast<int16_t>(metrics.tmHeight);
    job->cur_leading = static_cast<int16_t>(metrics.tmExternalLeading);
  }
  return old;
}

DWORD BeginJobBlock(ReportJob* job, int lines, WORD flags, JobHeaderCallback callback, void* data) {
  if (!job) return 0;
  if (job->line + (lines + 1) * job->line_height > job->page_height - job->margin_bottom) NewJobPage(job);
  job->block_flags = flags;
  job->callback = callback;
  job->callback_data = data;
  ResetJobBlock(job);
  DWORD result = 0;
  if (callback) {
    result = callback(job, &job->block, data);
    job->block_used = static_cast<int16_t>(job->block_used + HIWORD(result));
  }
  job->block_flags |= kBlockHeaderDrawn;
  return result;
}

int EndJobBlock(ReportJob* job) {
  if (!job) return 0;
  job->block.bottom = job->block.top + job->block_used;
  if (job->block_flags & kBlockFrame) {
    job->block.bottom += job->line_height / 2;
    DrawBlockFrame(job, job->block);
  }
  job->line = static_cast<int16_t>(job->block.bottom + job->spacing * job->line_height / 100);
  job->block_flags = 0;
  job->callback = nullptr;
  job->callback_data = nullptr;
  ResetJobBlock(job);
  return 0;
}

void BreakJobPage(ReportJob* job) {
  int line = CurrentLineHeight(job);
  if (job->block_flags & kBlockContinuedNextPage) {
    int height = DrawRightAligned(job, job->block.right - job->cur_char_width, job->block.top + job->block_used,
                                  ReportLibraryString(kContinuedNextPage));
    job->block_used = static_cast<int16_t>(job->block_used + std::max(height, line));
  }
  job->block.bottom = job->block.top + job->block_used;
  if (job->block_flags & kBlockFrame) {
    job->block.bottom += job->line_height / 2;
    DrawBlockFrame(job, job->block);
  }
  NewJobPage(job);
  if ((job->block_flags & kBlockRepeatHeader) && job->callback) {
    DWORD result = job->callback(job, &job->block, job->callback_data);
    job->block_used = static_cast<int16_t>(job->block_used + HIWORD(result));
  }
}

int AllocJobSpace(ReportJob* job, int height) {
  if (!job) return 0;
  int size = std::abs(height);
  int needed = size;
  if ((job->block_flags & kBlockContinuedNextPage) && height >= 0) needed += CurrentLineHeight(job);
  if (job->block_flags & kBlockFrame) needed += job->line_height / 2;
  if (GetJobSpaceLeft(job) < needed) BreakJobPage(job);
  int y = job->block.top + job->block_used;
  job->block_used = static_cast<int16_t>(job->block_used + size);
  return y;
}

int AllocJobLines(ReportJob* job, int lines) {
  if (!job) return 0;
  int height = CurrentLineHeight(job) * std::abs(lines);
  return AllocJobSpace(job, lines < 0 ? -height : height);
}

int GetJobSpaceLeft(ReportJob* job) {
  if (!job) return 0;
  return job->block.bottom - job->block.top - job->block_used;
}

int GetJobLinesLeft(ReportJob* job) {
  if (!job) return 0;
  int line = job->cur_char_height + job->cur_leading;
  return line > 0 ? GetJobSpaceLeft(job) / line : 0;
}

DWORD DrawJobTitle(ReportJob* job, const RECT* rect, LPCSTR text, int percent) {
  if (!job || !rect) return 0;
  std::string title;
  if (reinterpret_cast<ULONG_PTR>(text) < 0x10000) title = ReportString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
  else title = text;
  HFONT font = CreateFontA(-(percent * job->char_height / 100), 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET,
                           0, 0, 0, FF_SWISS, "Helv");
  HFONT old = SelectJobFont(job, font);
  SIZE size{};
  GetTextExtentPoint32A(job->info, title.c_str(), static_cast<int>(title.size()), &size);
  int x = rect->left + job->char_width, y = rect->top + job->line_height / 4;
  if (job->recording) reportjob::JobTextOut(job->recording, x, y, 0, nullptr, title.c_str(), title.size());
  int width = job->char_width + size.cx;
  if ((job->block_flags & kBlockContinuedTitle) && (job->block_flags & kBlockHeaderDrawn)) {
    SelectJobFont(job, job->default_font);
    std::string more = ReportLibraryString(kContinued);
    SIZE more_size{};
    GetTextExtentPoint32A(job->info, more.c_str(), static_cast<int>(more.size()), &more_size);
    int more_x = x + size.cx + 2 * job->char_width;
    if (job->recording)
      reportjob::JobTextOut(job->recording, more_x, y + size.cy - more_size.cy, 0, nullptr, more.c_str(), more.size());
    width = more_x + more_size.cx - rect->left;
  }
  SelectJobFont(job, old);
  DeleteObject(font);
  return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(y + size.cy - rect->top));
}

DWORD DrawTitleBlockHeader(ReportJob* job, RECT* rect, void* title) {
  return DrawJobTitle(job, rect, static_cast<LPCSTR>(title), 125);
}

namespace {

int ListColumnWidth(ReportJob* job, const JobListDescription* list) {
  int usable = job->block.right - job->block.left - 2 * job->cur_char_width;
  return usable / std::max(list->columns, 1);
}

}  // namespace

DWORD DrawListBlockHeader(ReportJob* job, RECT* rect, void* data) {
  auto* list = static_cast<JobListDescription*>(data);
  if (!job || !rect || !list) return 0;
  int title_height = list->title[0] ? HIWORD(DrawJobTitle(job, rect, list->title, 125)) : 0;
  int column_width = ListColumnWidth(job, list);
  SelectJobFont(job, list->heading_font);
  int heading_height = job->cur_char_height + job->cur_leading;
  int y = rect->top + title_height + job->line_height / 2;
  int length = static_cast<int>(strnlen(list->heading, sizeof list->heading));
  for (int k = 0; k < std::max(list->columns, 1) && job->recording; ++k)
    DrawTabText(list->tabs, job->recording, rect->left + job->cur_char_width + k * column_width, y, list->heading,
                length);
  SelectJobFont(job, list->body_font);
  // One pending message, so that a cancel reaches the report between lists.
  MSG message{};
  if (PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return MAKELONG(static_cast<WORD>(rect->right - rect->left),
                  static_cast<WORD>(job->line_height / 2 + heading_height + title_height));
}

int SetupJobColumnsText(ReportJob* job, JobListDescription* list, const std::string& text) {
  if (!job || !list) return 0;
  std::size_t tab = text.find('\t');
  int count = std::atoi(text.substr(0, tab).c_str());
  std::string heading = tab == std::string::npos ? std::string() : text.substr(tab + 1);
  std::snprintf(list->heading, sizeof list->heading, "%s", heading.c_str());
  int usable = job->block.right - job->block.left - 2 * job->cur_char_width;
  int per_column = count * job->cur_char_width;
  list->columns = std::max(per_column > 0 ? usable / per_column : 1, 1);
  return usable / list->columns;
}

int SetupJobColumns(ReportJob* job, JobListDescription* list, UINT id) {
  return SetupJobColumnsText(job, list, ReportString(id));
}
