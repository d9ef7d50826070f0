// A job's pages: each recorded into the job's "PTJ" temporary file and
// played onto the printer when the next starts or the job ends; the page
// header.
#include <cstdio>
#include <string>

#include "fax/reportjob/dib_draw.h"
#include "fax/reportjob/job_text.h"
#include "fax/reportjob/report_job.h"

using namespace reportjob;

namespace {

std::string DateTimeText(ReportJob* job) {
  if (!job->date_time) {
    char date[128] = {}, time[128] = {};
    FormatCurrentDate(date, 0);
    FormatCurrentTime(time, 0);
    job->date_time = AddTextAtom((std::string(date) + " " + time).c_str());
  }
  return AtomText(job->date_time);
}

}  // namespace

// The page is played from the metafile its recording closed into, which
// holds the same records as its file.
int EndJobPage(ReportJob* job) {
  if (!job || !job->recording) return 0;
  SelectObject(job->recording, GetStockObject(DEVICE_DEFAULT_FONT));
  HENHMETAFILE page = CloseEnhMetaFile(job->recording);
  job->recording = HDC{};
  int result = 1;
  if (page && job->printer && !ReportAborted()) {
    RECT all{0, 0, GetDeviceCaps(job->printer, HORZRES), GetDeviceCaps(job->printer, VERTRES)};
    if (StartPage(job->printer) > 0) {
      PlayEnhMetaFile(job->printer, page, &all);
      result = EndPage(job->printer) > 0 ? 0 : 1;
    }
  }
  if (page) DeleteEnhMetaFile(page);
  if (job->kept) DeleteEnhMetaFile(job->kept);
  job->kept = HENHMETAFILE{};
  return result;
}

// Every page of a job is recorded into one temporary file, named on the
// first page and removed with the job: a file made and removed per page
// cost more than the page's drawing.
int NewJobPage(ReportJob* job) {
  if (!job) return 0;
  EndJobPage(job);
  std::string file = AtomText(job->page_file);
  if (file.empty()) {
    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    if (!GetTempFileNameA(folder, "PTJ", 0, name)) return 1;
    job->page_file = GlobalAddAtom(name);
    file = name;
  }
  job->recording = CreateEnhMetaFileA(job->info, file.c_str(), nullptr, "Lumaro\0Report\0");
  if (!job->recording) {
    RemoveJobPageFile(job);
    return 1;
  }
  SelectJobFont(job, job->default_font);
  ++job->page;
  job->line = static_cast<int16_t>(job->margin_top);
  ResetJobBlock(job);
  if (job->flags & kJobPageHeader) {
    WORD flags = job->block_flags;
    job->block_flags = 0;
    OutputJobHeader(job);
    job->block_flags = flags;
    ResetJobBlock(job);
  }
  return 0;
}

HENHMETAFILE EndJob(int id) {
  ReportJob* job = nullptr;
  if (FindJob(id, &job) < 0) return HENHMETAFILE{};
  EndJobPage(job);
  RemoveJobPageFile(job);
  return job->kept;
}

int OutputJobHeader(ReportJob* job) {
  if (!job) return 0;
  RECT title_area = job->block;
  if (job->page == 1) {
    RECT logo{job->block.left, job->block.top, job->block.left + 20 * job->char_width,
              job->block.top + 2 * job->line_height};
    DrawLogoFitted(job, &logo);
    title_area.left = logo.right;
  }
  if (job->title) {
    RECT rect = title_area;
    rect.top -= job->line_height / 4;
    std::string title = AtomText(job->title);
    DrawJobTitle(job, &rect, title.c_str(), 150);
  }
  SelectJobFont(job, job->default_font);
  char page[64];
  std::snprintf(page, sizeof page, ReportLibraryString(kPageNumber).c_str(), job->page);
  DrawRightAligned(job, job->block.right, job->line, page);
  job->line = static_cast<int16_t>(job->line + CurrentLineHeight(job));
  if (job->subtitle) {
    DrawRightAligned(job, job->block.right, job->line, AtomText(job->subtitle));
    job->line = static_cast<int16_t>(job->line + job->line_height);
  }
  DrawRightAligned(job, job->block.right, job->line, DateTimeText(job));
  job->line = static_cast<int16_t>(job->line + job->line_height + job->line_height / 2);
  return 0;
}

DWORD DrawLogoFitted(ReportJob* job, const RECT* rect) {
  if (!job || !rect || !job->recording) return 0;
  if (job->logo) return DrawDIBFitted(job->recording, job->logo, rect);
  if (!job->logo_resource) return 0;
  HBITMAP bitmap = LoadBitmap(ReportResourceModule(), MAKEINTRESOURCE(job->logo_resource));
  if (!bitmap) return 0;
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  SIZE fitted = FitDIBSize(info.bmWidth, info.bmHeight, *rect);
  DWORD result = 0;
  if (fitted.cx > 0) {
    HDC memory = CreateCompatibleDC(job->recording);
    SetMapMode(memory, GetMapMode(job->recording));
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (StretchBlt(job->recording, rect->left, rect->top, fitted.cx, fitted.cy, memory, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY))
      result = MAKELONG(static_cast<WORD>(fitted.cx), static_cast<WORD>(fitted.cy));
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  DeleteObject(bitmap);
  return result;
}
