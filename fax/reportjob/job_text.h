// Small drawing and atom helpers the job library's files share.
#pragma once

#include <string>

#include "fax/reportjob/report_job.h"

namespace reportjob {

// The atom of `text` after its leading blanks, cut to the atom limit of 255
// characters; 0 for an empty text.
ATOM AddTextAtom(LPCSTR text);
std::string AtomText(ATOM atom);
void DeleteTextAtom(ATOM& atom);
// Removes the job's page file, whether or not its pages played, and drops
// its atom.
void RemoveJobPageFile(ReportJob* job);
// The current font's line height (height plus external leading).
int CurrentLineHeight(const ReportJob* job);
// Draws `text` on the recording with its right end at `right`; its height.
int DrawRightAligned(ReportJob* job, int right, int y, const std::string& text);
// A frame of a 3-pixel solid pen around `rect`, nothing filled.
void DrawBlockFrame(ReportJob* job, const RECT& rect);
// Sets the block rectangle from the margins and the current line.
void ResetJobBlock(ReportJob* job);

}  // namespace reportjob
