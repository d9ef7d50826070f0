// The device manager program's log window: a multi-line edit (ID 100) that
// collects the library's diagnostic text, a status line drawn below it, a
// disabled radio button (ID 101) that the scheduler's timer toggles as a
// heartbeat, and the commands that save the text and choose its font.
#pragma once

#include <mutex>
#include <string>

#include "platform/windows.h"

namespace devwatch {

inline constexpr int kLogEditId = 100;
inline constexpr int kHeartbeatId = 101;
inline constexpr char kProgramName[] = "devwatch";

class LogWindow {
 public:
  static constexpr int kEditLimit = 32000;
  static constexpr int kTrimAbove = 30000;  // characters before new text is appended
  static constexpr std::size_t kStatusLimit = 256;

  // Makes the controls inside `parent`'s client area.
  void Create(HWND parent, HINSTANCE instance);
  // Fits the edit above the status line and the heartbeat at the bottom right.
  void Layout(int width, int height);
  HWND edit() const { return edit_; }

  // Appends text at the end, keeping the user's selection where it was; a
  // control holding more than kTrimAbove characters, or that said it was
  // full, first loses the first half of its lines.
  void AppendText(const std::string& text);
  // Removes the first half of the lines, the selection kept on the text it was on.
  void TrimFirstHalf();
  // The edit said it is full (EN_MAXTEXT).
  void NoteFull() { full_ = true; }

  // A status text: appended to the status line (cleared first when the
  // previous text asked for it); `replace_next` makes the next text replace it.
  void AddStatusText(const std::string& text, bool replace_next);
  void ClearStatusLine();
  std::string status_line() const;
  void PaintStatusLine(HDC dc, const RECT& client);

  void ToggleHeartbeat();

  // The file commands. Each answers false when the user cancelled.
  bool IsModified() const;
  // Asks "<title>: Save contents before edit?" when modified and saves on
  // Yes; false on Cancel.
  bool AskToSave(HWND owner);
  bool Save(HWND owner);
  bool SaveAs(HWND owner);
  void New(HWND owner);
  void ChooseLogFont(HWND owner);
  // The control's whole text.
  std::string Text() const;
  // "(untitled)" until the text is saved to a file.
  std::string FileTitle() const;
  // The window title: "devwatch - <file title>".
  std::string Title() const;
  void Destroy();

 private:
  bool WriteTo(HWND owner, const std::string& path);

  HWND parent_, edit_, heartbeat_;
  bool full_ = false;
  mutable std::recursive_mutex status_lock_;
  std::string status_;
  bool replace_status_ = false;
  std::string file_;
  HFONT font_;
  LOGFONT log_font_{};
};

}  // namespace devwatch
