// The hand-over of a picture file to another program for the Copy To
// dialog: by a paste pressed inside the program from the clipboard, by a
// dropped file, or by starting the program again with the file; and the
// start of a program that is not running yet.
#pragma once

#include <string>

#include "platform/windows.h"

namespace docscope {

class CCopyToDataSource;

class CCopyToPaster {
 public:
  // The hand-over methods, as "COPYTO.Method" numbers them.
  static constexpr LONG kMethodNone = -1;
  static constexpr LONG kMethodPaste = 1;
  static constexpr LONG kMethodDrop = 2;
  static constexpr LONG kMethodCommandLine = 3;

  // Probe flags: what looking at the target window found.
  static constexpr DWORD kProbeMenuPaste = 0x01;     // an enabled menu item with Ctrl+V
  static constexpr DWORD kProbeAcceptsFiles = 0x02;  // a window with WS_EX_ACCEPTFILES
  static constexpr DWORD kProbeOleTarget = 0x04;     // a window with "OleEndPointID"
  static constexpr DWORD kProbeHasMenu = 0x10;       // the target has a menu
  static constexpr DWORD kProbeFromSettings = 0x20;  // the method came from "COPYTO.Method"

  // `ini_path` is the viewer's product INI, read for the "COPYTO." sections.
  explicit CCopyToPaster(std::string ini_path);
  // Empties the clipboard when this paster put data on it; closes the
  // paste event.
  ~CCopyToPaster();
  CCopyToPaster(const CCopyToPaster&) = delete;
  CCopyToPaster& operator=(const CCopyToPaster&) = delete;

  // Hands `picture_path` (a Windows bitmap file) to `target` by the
  // program's method; non-zero when delivered (for a paste: when the
  // program took the picture within "PasteWaitTime" seconds).
  BOOL HandOver(HWND target, const std::string& picture_path);
  // Starts `program_path` and answers its main window, or nullptr.
  HWND StartProgram(const std::string& program_path);

  // What the last hand-over chose and found.
  LONG method() const { return m_nMethod; }
  DWORD probe_flags() const { return m_dwProbeFlags; }
  BOOL pasted() const { return m_bPasted; }

 private:
  // The program behind the target window (its short path), or "".
  static std::string ProgramOfTarget(HWND target);
  // The window, else the first window below it (depth first), with the
  // extended style that accepts dropped files; nullptr when none.
  static HWND FirstAcceptingFiles(HWND window);
  LONG ChooseMethod(HWND target, const std::string& program_key);
  BOOL Paste(HWND target);
  BOOL Drop(HWND target, const std::string& picture_path);
  BOOL StartWithFile(HWND target, const std::string& picture_path);
  BOOL WaitForPaste();

  std::string m_sIniPath;
  CCopyToDataSource* m_pDataSource = nullptr;  // owned by the clipboard once set
  BOOL m_bFilledClipboard = FALSE;
  LONG m_nMethod = kMethodNone;
  DWORD m_dwProbeFlags = 0;
  HANDLE m_hPasteEvent = nullptr;
  BOOL m_bPasted = FALSE;
  HWND m_hDropWindow = nullptr;
};

}  // namespace docscope
