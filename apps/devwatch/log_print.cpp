#include "apps/devwatch/log_print.h"

#include <algorithm>
#include <cstring>

#include "apps/devwatch/log_window.h"
#include "platform/kernel/priority.h"

namespace devwatch {
namespace {

// One print runs at a time: the abort procedure has no context of its own.
struct PrintState {
  HWND dialog = nullptr;
  bool cancelled = false;
  bool running = false;
};
PrintState& State() {
  static PrintState state;
  return state;
}
PrintPageHook& PageHook() {
  static PrintPageHook hook;
  return hook;
}

INT_PTR CALLBACK CancelProc(HWND, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wparam) == IDCANCEL) {
    State().cancelled = true;
    return TRUE;
  }
  return FALSE;
}

// Serves the program's messages (and the cancel dialog's keys) between
// pages; FALSE once the user cancelled.
BOOL CALLBACK AbortProc(HDC, int) {
  PrintState& state = State();
  MSG m;
  while (!state.cancelled && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (state.dialog && IsDialogMessage(state.dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return !state.cancelled;
}

// The default printer's DC from "name,driver,port"; null when there is none.
HDC DefaultPrinterDC() {
  char device[1024] = "";
  GetProfileString("windows", "device", "", device, sizeof device);
  std::string entry = device;
  std::size_t comma = entry.find(',');
  if (comma == std::string::npos || comma == 0) return nullptr;
  return CreateDC("WINSPOOL", entry.substr(0, comma).c_str(), nullptr, nullptr);
}

enum class Outcome { kPrinted, kCancelled, kFailed };

// The screen font made again for the printer DC; null when it cannot be.
HFONT PrinterFont(HDC dc, HFONT screen_font) {
  LOGFONT font{};
  if (!screen_font || !GetObject(screen_font, sizeof font, &font))
    GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font);
  HDC screen = GetDC(nullptr);
  int screen_dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  font.lfHeight = ScaledFontHeight(font.lfHeight, screen_dpi, GetDeviceCaps(dc, LOGPIXELSY));
  font.lfWidth = 0;
  return CreateFontIndirect(&font);
}

Outcome PrintPages(HDC dc, const std::vector<std::string>& lines, const std::string& title) {
  TEXTMETRIC tm{};
  if (!GetTextMetrics(dc, &tm)) return Outcome::kFailed;
  const int line_height = static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
  const int per_page = LinesPerPage(GetDeviceCaps(dc, VERTRES), line_height);
  const int width = GetDeviceCaps(dc, HORZRES);
  PrintState& state = State();
  DOCINFOA doc{sizeof(DOCINFOA), title.c_str(), nullptr, nullptr, 0};
  if (StartDocA(dc, &doc) <= 0) return Outcome::kFailed;
  std::size_t next = 0;
  int pages = 0;
  Outcome outcome = Outcome::kPrinted;
  // An empty log still gives one (empty) page.
  do {
    if (state.cancelled) {
      outcome = Outcome::kCancelled;
      break;
    }
    if (StartPage(dc) <= 0) {
      outcome = Outcome::kFailed;
      break;
    }
    for (int row = 0; row < per_page && next < lines.size(); ++row, ++next) {
      const std::string& line = lines[next];
      std::size_t count = FittingLength(line, width, [&](std::size_t n) {
        SIZE size{};
        GetTextExtentPoint32(dc, line.c_str(), static_cast<int>(n), &size);
        return static_cast<int>(size.cx);
      });
      TextOut(dc, 0, row * line_height, line.c_str(), static_cast<int>(count));
    }
    if (EndPage(dc) <= 0) {
      outcome = state.cancelled ? Outcome::kCancelled : Outcome::kFailed;
      break;
    }
    ++pages;
    if (PageHook()) PageHook()(state.dialog, pages);
  } while (next < lines.size());
  if (outcome == Outcome::kPrinted && state.cancelled) outcome = Outcome::kCancelled;
  if (outcome != Outcome::kPrinted) {
    AbortDoc(dc);
  } else if (EndDoc(dc) <= 0) {
    outcome = Outcome::kFailed;
  }
  return outcome;
}

}  // namespace

std::vector<std::string> SplitLogLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::size_t stop = end == std::string::npos ? text.size() : end;
    std::size_t cut = stop > at && text[stop - 1] == '\r' ? stop - 1 : stop;
    lines.push_back(text.substr(at, cut - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

int ScaledFontHeight(int screen_height, int screen_dpi, int device_dpi) {
  if (screen_height == 0 || screen_dpi <= 0) return -MulDiv(10, device_dpi, 72);
  return MulDiv(screen_height, device_dpi, screen_dpi);
}

int LinesPerPage(int page_height, int line_height) {
  if (line_height <= 0) return 1;
  return std::max(1, page_height / line_height);
}

std::size_t FittingLength(const std::string& line, int width, const std::function<int(std::size_t)>& measure) {
  if (measure(line.size()) <= width) return line.size();
  // The widest prefix that fits: widths grow with the prefix.
  std::size_t low = 0, high = line.size();
  while (low < high) {
    std::size_t mid = (low + high + 1) / 2;
    if (measure(mid) <= width) low = mid;
    else high = mid - 1;
  }
  return low;
}

bool PrintLogText(HWND owner, HINSTANCE instance, const std::string& text, const std::string& title,
                  HFONT screen_font) {
  PrintState& state = State();
  if (state.running) return false;
  state = PrintState{nullptr, false, true};
  Outcome outcome = Outcome::kFailed;
  if (HDC dc = DefaultPrinterDC()) {
    EnableWindow(owner, FALSE);
    state.dialog = CreateDialogParam(instance, MAKEINTRESOURCE(kPrintCancelDialogId), owner, CancelProc, 0);
    if (state.dialog) SetDlgItemText(state.dialog, kPrintCancelTitleId, title.c_str());
    SetAbortProc(dc, AbortProc);
    HFONT font = PrinterFont(dc, screen_font);
    HGDIOBJ old_font = font ? SelectObject(dc, font) : HGDIOBJ{};
    outcome = PrintPages(dc, SplitLogLines(text), title);
    if (font) {
      SelectObject(dc, old_font);
      DeleteObject(font);
    }
    EnableWindow(owner, TRUE);
    if (state.dialog) DestroyWindow(state.dialog);
    DeleteDC(dc);
  }
  state = PrintState{};
  if (outcome == Outcome::kFailed) {
    std::string message = "Could not print file " + title;
    MessageBox(owner, message.c_str(), kProgramName, MB_OK | MB_ICONEXCLAMATION);
  }
  return outcome == Outcome::kPrinted;
}

void SetPrintPageHook(PrintPageHook hook) { PageHook() = std::move(hook); }

}  // namespace devwatch
