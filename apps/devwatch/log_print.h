// Printing the log window's text on the default printer (WIN.INI
// [windows] "device"): page after page in the printer's own font and line
// height, with the modeless cancel dialog 4602 and an abort procedure that
// keeps the program's messages flowing while the pages go out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace devwatch {

inline constexpr int kPrintCancelDialogId = 4602;
inline constexpr int kPrintCancelTitleId = 4603;  // the static that shows the document's title

// The text's lines: breaks are "\r\n" or "\n"; a break at the very end
// starts no further line.
std::vector<std::string> SplitLogLines(const std::string& text);
// Lines a page holds: the printable height over the line height, and at
// least one whatever the font and the page.
int LinesPerPage(int page_height, int line_height);
// How many of `line`'s first characters fit `width` pixels when `measure`
// gives a prefix's width; a line wider than the page is cut there.
std::size_t FittingLength(const std::string& line, int width, const std::function<int(std::size_t)>& measure);

// The height of a font of `screen_height` pixels on the screen (at
// `screen_dpi`) on a device of `device_dpi`; a height of 0 (the font's
// default) is taken as 10 points. Negative heights (character heights) stay
// negative.
int ScaledFontHeight(int screen_height, int screen_dpi, int device_dpi);

// Prints `text` as the document `title` in the log window's font
// (`screen_font`, scaled to the printer's resolution, so that the page reads
// as the window does); shows "Could not print file <title>" (box titled
// "devwatch") when it cannot. False on failure or when the user cancelled in
// dialog 4602 (then the document is aborted).
bool PrintLogText(HWND owner, HINSTANCE instance, const std::string& text, const std::string& title,
                  HFONT screen_font);

// Tests: called once each page has gone to the printer, with the cancel
// dialog and the number of pages sent so far (null: none).
using PrintPageHook = std::function<void(HWND cancel_dialog, int pages_sent)>;
void SetPrintPageHook(PrintPageHook hook);

}  // namespace devwatch
