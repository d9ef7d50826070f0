// The process's jobs: making, finding and deleting them, their printer
// contexts and their settings.
//
// The jobs live in a table of this process: a job holds this process's
// contexts and pointers, which no other process could use. IDs count down
// from 0x7FFF, and deleting the newest job hands its ID out again.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fax/reportjob/job_text.h"
#include "fax/reportjob/report_job.h"

using namespace reportjob;

namespace {

struct JobTable {
  int next_id = 0x7FFF;
  std::vector<std::unique_ptr<ReportJob>> jobs;
};
// Lives as long as the process.
JobTable& Table() {
  static JobTable table;
  return table;
}

// Splits "device,driver,port" (driver and port end at blanks too).
std::vector<std::string> SplitDeviceString(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (int i = 0; i < 3 && at <= text.size(); ++i) {
    std::size_t end = text.find(',', at);
    std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (i > 0) {
      part.erase(0, part.find_first_not_of(' ') == std::string::npos ? part.size() : part.find_first_not_of(' '));
      part = part.substr(0, part.find(' '));
    }
    parts.push_back(part);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return parts;
}

// A device or information context for the job's printer, or none.
HDC GetJobPrinterDC(ReportJob* job, bool information) {
  if (!job->device && !job->driver && !job->port) {
    char text[512] = {};
    GetProfileString("windows", "device", "", text, sizeof text);
    auto parts = SplitDeviceString(text);
    if (parts.size() < 3) return HDC{};
    job->device = AddTextAtom(parts[0].c_str());
    job->driver = AddTextAtom(parts[1].c_str());
    job->port = AddTextAtom(parts[2].c_str());
  }
  std::string device = AtomText(job->device), driver = AtomText(job->driver), port = AtomText(job->port);
  if (device.empty() || driver.empty() || port.empty()) return HDC{};
  const DEVMODEA* devmode = nullptr;
  if (job->devmode) {
    devmode = static_cast<const DEVMODEA*>(GlobalLock(job->devmode));
    // A devmode of another device is dropped; the caller still owns it.
    if (devmode && strncmp(reinterpret_cast<const char*>(devmode->dmDeviceName), device.c_str(),
                           CCHDEVICENAME) != 0) {
      GlobalUnlock(job->devmode);
      job->devmode = nullptr;
      devmode = nullptr;
    }
  }
  HDC dc = information ? CreateICA(driver.c_str(), device.c_str(), port.c_str(), devmode)
                       : CreateDCA(driver.c_str(), device.c_str(), port.c_str(), devmode);
  if (devmode) GlobalUnlock(job->devmode);
  return dc;
}

void MeasureDefaultFont(ReportJob* job) {
  LOGFONTA font{};
  font.lfPitchAndFamily = FIXED_PITCH;
  job->default_font = CreateFontIndirectA(&font);
  job->page_width = static_cast<int16_t>(GetDeviceCaps(job->info, HORZRES));
  job->page_height = static_cast<int16_t>(GetDeviceCaps(job->info, VERTRES));
  TEXTMETRICA metrics{};
  if (!job->default_font) return;
  HGDIOBJ old = SelectObject(job->info, job->default_font);
  bool measured = GetTextMetricsA(job->info, &metrics);
  SelectObject(job->info, old);
  if (!measured) return;
  job->char_height = static_cast<int16_t>(metrics.tmHeight);
  job->char_width = static_cast<int16_t>(metrics.tmAveCharWidth);
  job->line_height = static_cast<int16_t>(metrics.tmHeight + metrics.tmExternalLeading);
  job->columns = static_cast<int16_t>(job->char_width ? job->page_width / job->char_width : 0);
  job->rows = static_cast<int16_t>(job->line_height ? job->page_height / job->line_height : 0);
  job->cur_char_width = job->char_width;
  job->cur_char_height = job->char_height;
  job->cur_leading = static_cast<int16_t>(metrics.tmExternalLeading);
}

ReportJob* JobOf(int id) {
  ReportJob* job = nullptr;
  FindJob(id, &job);
  return job;
}

// Margins from the paper's edges (0.01 mm) to device units inside the
// printable area: never negative, and always room for one line between.
void SetMargins(ReportJob* job, const RECT& paper) {
  int dpi_x = GetDeviceCaps(job->info, LOGPIXELSX), dpi_y = GetDeviceCaps(job->info, LOGPIXELSY);
  int offset_x = GetDeviceCaps(job->info, PHYSICALOFFSETX), offset_y = GetDeviceCaps(job->info, PHYSICALOFFSETY);
  int far_x = GetDeviceCaps(job->info, PHYSICALWIDTH) - offset_x - job->page_width;
  int far_y = GetDeviceCaps(job->info, PHYSICALHEIGHT) - offset_y - job->page_height;
  auto units = [](LONG hundredths, int dpi, int unprintable) {
    long value = static_cast<long>(std::max<LONG>(hundredths, 0)) * dpi / 2540 - std::max(unprintable, 0);
    return static_cast<int32_t>(std::max(value, 0L));
  };
  job->margin_left = units(paper.left, dpi_x, offset_x);
  job->margin_top = units(paper.top, dpi_y, offset_y);
  job->margin_right = units(paper.right, dpi_x, far_x);
  job->margin_bottom = units(paper.bottom, dpi_y, far_y);
  int room_y = job->page_height - job->line_height * 2;
  if (job->margin_top + job->margin_bottom > room_y) {
    job->margin_bottom = std::max(0, room_y - job->margin_top);
    job->margin_top = std::min(job->margin_top, std::max(0, room_y));
  }
  int room_x = job->page_width - job->char_width * 2;
  if (job->margin_left + job->margin_right > room_x) {
    job->margin_right = std::max(0, room_x - job->margin_left);
    job->margin_left = std::min(job->margin_left, std::max(0, room_x));
  }
}

LONG Packed(int high, int low) { return static_cast<LONG>(MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high))); }

}  // namespace

int CreateJob(int id, LPCSTR device, LPCSTR driver, LPCSTR port, LPCSTR title, LPCSTR subtitle, HGLOBAL devmode,
              HDC printer, HGLOBAL logo, UINT logo_resource) {
  JobTable& table = Table();
  if (id != 0 && FindJob(id, nullptr) >= 0) return id;
  auto job = std::make_unique<ReportJob>();
  job->devmode = devmode;
  job->printer = printer;
  job->logo = logo;
  job->logo_resource = logo_resource;
  job->title = AddTextAtom(title);
  job->subtitle = AddTextAtom(subtitle);
  job->device = AddTextAtom(device);
  job->driver = AddTextAtom(driver);
  job->port = AddTextAtom(port);
  job->info = GetJobPrinterDC(job.get(), true);
  if (!job->info) {
    for (ATOM* atom : {&job->title, &job->subtitle, &job->device, &job->driver, &job->port}) DeleteTextAtom(*atom);
    return id;
  }
  MeasureDefaultFont(job.get());
  job->width_mm = static_cast<int16_t>(GetDeviceCaps(job->info, HORZSIZE));
  job->height_mm = static_cast<int16_t>(GetDeviceCaps(job->info, VERTSIZE));
  if (id == 0) id = table.next_id--;
  job->id = id;
  table.jobs.push_back(std::move(job));
  return id;
}

int FindJob(int id, ReportJob** job) {
  auto& jobs = Table().jobs;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i]->id != id) continue;
    if (job) *job = jobs[i].get();
    return static_cast<int>(i);
  }
  if (job) *job = nullptr;
  return -1;
}

int DeleteJob(int id) {
  JobTable& table = Table();
  ReportJob* job = nullptr;
  int index = FindJob(id, &job);
  if (index < 0) return -1;
  if (job->recording) DeleteEnhMetaFile(CloseEnhMetaFile(job->recording));
  RemoveJobPageFile(job);
  for (ATOM* atom : {&job->device, &job->driver, &job->port, &job->title, &job->subtitle, &job->date_time,
                     &job->caller_text})
    DeleteTextAtom(*atom);
  if (job->kept) DeleteEnhMetaFile(job->kept);
  if (job->info) DeleteDC(job->info);
  if (job->default_font) DeleteObject(job->default_font);
  if (id == table.next_id + 1) table.next_id = id;
  table.jobs.erase(table.jobs.begin() + index);
  return index;
}

LONG GetSetJobInfo(int id, int code, BOOL set, LONG value, LPVOID data) {
  ReportJob* job = JobOf(id);
  if (!job) return 0;
  switch (code) {
    case kInfoRecordingDC: return static_cast<LONG>(job->recording.Value());
    case kInfoInformationDC: return static_cast<LONG>(job->info.Value());
    case kInfoLineHeightCharWidth: return Packed(job->line_height, job->char_width);
    case kInfoRowsColumns: return Packed(job->rows, job->columns);
    case kInfoMargins: {
      auto* rect = static_cast<RECT*>(data);
      if (!rect) return 0;
      if (set) SetMargins(job, *rect);
      else *rect = RECT{job->margin_left, job->margin_top, job->margin_right, job->margin_bottom};
      return 0;
    }
    case kInfoPageSizePixels: return Packed(job->page_height, job->page_width);
    case kInfoKeptMetafile: return static_cast<LONG>(job->kept.Value());
    case kInfoPageSizeMm: return Packed(job->height_mm, job->width_mm);
    case kInfoSpacing: {
      LONG old = job->spacing;
      if (set) job->spacing = static_cast<int16_t>(value);
      return old;
    }
    case kInfoJobFlags: job->flags = static_cast<WORD>(value); return 0;
    case kInfoCallerText:
      if (set) {
        DeleteTextAtom(job->caller_text);
        job->caller_text = AddTextAtom(static_cast<LPCSTR>(data));
      }
      return job->caller_text;
  }
  return 0;
}

LONG SetJobDataPtr(int id, RECT* margins) { return GetSetJobInfo(id, kInfoMargins, TRUE, 0, margins); }
LONG SetJobFlagWord(int id, WORD flags) { return GetSetJobInfo(id, kInfoJobFlags, TRUE, flags, nullptr); }
