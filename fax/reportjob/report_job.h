// The report print-job library: a job draws a text report page by page into
// a recording of each page (the job's "PTJ" temporary file), played onto
// the printer when the next page starts or the job ends, so that an aborted
// report stops at a page boundary. Blocks keep their lines together or
// continue on the next page with a continuation text and their header again.
#pragma once

#include <cstdint>
#include <string>

#include "fax/reportjob/report_settings.h"
#include "fax/reportjob/tab_table.h"
#include "platform/windows.h"

struct ReportJob;
// Draws a block's header into its rectangle; the height drawn in the high
// 16 bits of the answer.
using JobHeaderCallback = DWORD (*)(ReportJob* job, RECT* rect, void* data);

// Block flags.
inline constexpr WORD kBlockFrame = 0x0001;
inline constexpr WORD kBlockContinuedNextPage = 0x0002;
inline constexpr WORD kBlockContinuedTitle = 0x0004;
inline constexpr WORD kBlockRepeatHeader = 0x0008;
inline constexpr WORD kBlockHeaderDrawn = 0x1000;
// Job flags.
inline constexpr WORD kJobPageHeader = 0x0001;

// GetSetJobInfo codes.
inline constexpr int kInfoRecordingDC = 1;
inline constexpr int kInfoInformationDC = 2;
inline constexpr int kInfoLineHeightCharWidth = 3;
inline constexpr int kInfoRowsColumns = 4;
inline constexpr int kInfoMargins = 6;
inline constexpr int kInfoPageSizePixels = 8;
inline constexpr int kInfoKeptMetafile = 9;
inline constexpr int kInfoPageSizeMm = 10;
inline constexpr int kInfoSpacing = 11;
inline constexpr int kInfoJobFlags = 12;
inline constexpr int kInfoCallerText = 13;

// The job record: native, one per job, zeroed when made.
struct ReportJob {
  int32_t id;
  WORD flags;
  HDC recording;
  HENHMETAFILE kept;
  HDC info;
  HGLOBAL devmode;
  HDC printer;
  HGLOBAL logo;
  HFONT default_font;
  UINT logo_resource;
  int16_t columns, rows;
  int16_t page_width, page_height;
  int16_t char_width, char_height, line_height;  // of the default font
  int32_t margin_left, margin_top, margin_right, margin_bottom;
  int16_t page;
  int16_t line;  // the current line's y
  int16_t width_mm, height_mm;
  int16_t cur_char_width, cur_char_height, cur_leading;  // of the current font
  ATOM device, driver, port, title, subtitle, page_file, date_time, caller_text;
  JobHeaderCallback callback;
  void* callback_data;
  RECT block;
  int16_t block_used;
  int16_t spacing;
  WORD block_flags;
};

// The list a list block draws: the caller's native record.
struct JobListDescription {
  char title[256];
  char heading[256];
  HLOCAL tabs;          // the heading's tab table
  HFONT body_font;
  HFONT heading_font;
  int columns;          // list columns across the block
};

int CreateJob(int id, LPCSTR device, LPCSTR driver, LPCSTR port, LPCSTR title, LPCSTR subtitle, HGLOBAL devmode,
              HDC printer, HGLOBAL logo, UINT logo_resource);
// The table index, or -1.
int FindJob(int id, ReportJob** job);
int DeleteJob(int id);
int NewJobPage(ReportJob* job);
int EndJobPage(ReportJob* job);
HENHMETAFILE EndJob(int id);
int OutputJobHeader(ReportJob* job);
HFONT SelectJobFont(ReportJob* job, HFONT font);
DWORD BeginJobBlock(ReportJob* job, int lines, WORD flags, JobHeaderCallback callback, void* data);
int EndJobBlock(ReportJob* job);
int AllocJobSpace(ReportJob* job, int height);
int AllocJobLines(ReportJob* job, int lines);
// Closes the block's part on this page and goes on at the top of the next.
void BreakJobPage(ReportJob* job);
int GetJobSpaceLeft(ReportJob* job);
int GetJobLinesLeft(ReportJob* job);
LONG GetSetJobInfo(int id, int code, BOOL set, LONG value, LPVOID data);
LONG SetJobDataPtr(int id, RECT* margins);
LONG SetJobFlagWord(int id, WORD flags);
// `text` below 0x10000 is a string ID of the resource module.
DWORD DrawJobTitle(ReportJob* job, const RECT* rect, LPCSTR text, int percent);
DWORD DrawTitleBlockHeader(ReportJob* job, RECT* rect, void* title);
DWORD DrawListBlockHeader(ReportJob* job, RECT* rect, void* list);
// The string "count\theading": count average characters a list column; the
// heading goes into the list. The width of one list column.
int SetupJobColumns(ReportJob* job, JobListDescription* list, UINT id);
int SetupJobColumnsText(ReportJob* job, JobListDescription* list, const std::string& text);
DWORD DrawLogoFitted(ReportJob* job, const RECT* rect);
