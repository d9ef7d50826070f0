// What the four phone book reports share: their fonts, list descriptions,
// strings and the drawing of one line of a block (internal to dialcard).
#pragma once

#include <string>

#include "fax/reportjob/report_job.h"
#include "fax/reportjob/tab_text.h"
#include "fax/addressbook/pb_reports.h"

namespace dialcard {

// Report strings.
inline constexpr UINT kStrCancelButton = 6134;
inline constexpr UINT kStrDetailTitle = 6221;
inline constexpr UINT kStrSummaryTitle = 6222;
inline constexpr UINT kStrQuickRefTitle = 6223;
inline constexpr UINT kStrSpeedDialTitle = 6224;
inline constexpr UINT kStrSummaryHeading = 6257;
inline constexpr UINT kStrSummaryBodyTabs = 6258;
inline constexpr UINT kStrSummaryHeadTabs = 6259;
inline constexpr UINT kStrIndividualBodyTabs = 6261;
inline constexpr UINT kStrIndividualHeadTabs = 6262;
inline constexpr UINT kStrIndividualHeading = 6263;
inline constexpr UINT kStrIndividualsTitle = 6264;
inline constexpr UINT kStrGroupsTitle = 6265;
inline constexpr UINT kStrGroupBodyTabs = 6266;
inline constexpr UINT kStrGroupHeadTabs = 6267;
inline constexpr UINT kStrGroupHeading = 6268;
inline constexpr UINT kStrQuickRefBodyTabs = 6269;
inline constexpr UINT kStrQuickRefHeadTabs = 6270;
inline constexpr UINT kStrQuickRefHeading = 6271;
inline constexpr UINT kStrDetailBodyTabs = 6272;
inline constexpr UINT kStrDetailHeadTabs = 6273;
inline constexpr UINT kStrDetailHeading = 6274;
inline constexpr UINT kStrPrintingCaption = 6402;
inline constexpr UINT kStrProductName = 12757;
inline constexpr UINT kReportLogo = 3093;
inline constexpr WORD kReportStringBase = 12850;

// Title blocks and list blocks.
inline constexpr WORD kTitleBlockFlags = 15;
inline constexpr WORD kListBlockFlags = 14;

// A list block's description with its fonts and tab tables; frees them.
class ReportList {
 public:
  ReportList(ReportJob* job, const std::string& title, UINT body_tabs, UINT heading_tabs, int points);
  ~ReportList();
  ReportList(const ReportList&) = delete;
  ReportList& operator=(const ReportList&) = delete;
  JobListDescription list{};
  HLOCAL body_tabs{};
};

// One line of the current font in the block; a second one when the block
// moved to a new page. Its y.
int TakeLine(ReportJob* job, int* last_y, int lines = 1);
// "\t%1\t%2..." with the pieces put in.
std::string TabLine(const std::vector<std::string>& pieces, int leading_tabs = 1);
void DrawLine(ReportJob* job, HLOCAL tabs, int y, const std::string& text, const RECT* clip = nullptr);
// Pieces of `text` that fit `width` on the information context, cut at
// blanks, else by halves, never empty and never inside a double-byte
// character.
std::vector<std::string> WrapText(HDC measure, const std::string& text, int width);

void PrintDetailList(ReportJob* job, const std::vector<PhoneBookEntry*>& entries);
void PrintSummaryList(ReportJob* job, const std::vector<PhoneBookEntry*>& entries);
void PrintSpeedDialSummary(ReportJob* job, const SpeedDialTable& speed_dial);
void PrintQuickReference(ReportJob* job, const SpeedDialTable& speed_dial);
// The lines of a group of `members` (its blank line, its name and one a
// member) printed on a page with `lines_left`: all, 0 (it moves whole to the
// next page) or the part before it continues.
int GroupLinesHere(int members, int lines_left);
// The title block of the detail, summary and speed-dial reports.
void PrintTitleBlock(ReportJob* job, const std::string& title);

}  // namespace dialcard
