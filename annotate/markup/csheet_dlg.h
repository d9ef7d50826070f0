// The Cover Page Data dialog for callers: CCSheetDlg keeps the chosen
// template, subject and note between runs; DisplayCSheetDlg hands them to a
// caller's record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "annotate/markup/markup_export.h"
#include "platform/base/wintypes.h"

// Filled by DisplayCSheetDlg. The buffers are the caller's, made with
// new char[]: one too small for a text (a size not larger than its length)
// is deleted with delete[] and replaced by one of length + 1, and its size
// follows. Sizes count the terminator.
struct coverSheetInfo {
  char* file_name;
  std::uint16_t file_name_size;
  char* subject;
  std::uint16_t subject_size;
  char* note;
  std::uint16_t note_size;
};

// The longest text a 16-bit size carries with its terminator: the setters
// refuse longer ones and the dialog's edits take no more.
inline constexpr std::size_t kLongestCoverText = 65534;

// The dialog's result: 1 OK, 2 Cancel, -1 when it cannot be made (or no
// record is given).
extern "C" MARKUP_API int DisplayCSheetDlg(HWND owner, coverSheetInfo* info);

class MARKUP_API CCSheetDlg {
 public:
  // The file name starts as the cover page folder + "\" + the default
  // template + ".cvr"; subject and note start as none (size 0).
  explicit CCSheetDlg(HWND owner);
  ~CCSheetDlg();
  CCSheetDlg(const CCSheetDlg&) = delete;
  CCSheetDlg& operator=(const CCSheetDlg&) = delete;

  // Store a copy; its size becomes the length + 1. A text longer than
  // 65534 bytes (or null) is refused: FALSE, nothing stored.
  BOOL SetCSFileName(LPCSTR text);
  BOOL SetCSSubject(LPCSTR text);
  BOOL SetCSNote(LPCSTR text);

  // Runs the dialog on what is stored; on OK takes its choice back. 1 OK,
  // 2 Cancel, -1 when the dialog cannot be made.
  int DoModal();

  // Copy at most `count` bytes of the text, never more than its size, and
  // then a terminating zero: the destination must hold count + 1 bytes, so
  // a caller with a buffer of n bytes passes n - 1. Nothing for a null
  // destination or a negative count.
  void GetCSFileName(LPSTR destination, int count) const;
  void GetCSSubject(LPSTR destination, int count) const;
  void GetCSNote(LPSTR destination, int count) const;
  // The buffers' sizes, terminator included; 0 while nothing is stored. The
  // file name's is at least the folder's length + 200.
  WORD GetCSFileNameLen() const { return m_wFileNameSize; }
  WORD GetCSSubjectLen() const { return m_wSubjectSize; }
  WORD GetCSNoteLen() const { return m_wNoteSize; }

 private:
  HWND m_hWndOwner;
  std::unique_ptr<char[]> m_lpszFileName;
  WORD m_wFileNameSize = 0;
  std::unique_ptr<char[]> m_lpszSubject;
  WORD m_wSubjectSize = 0;
  std::unique_ptr<char[]> m_lpszNote;
  WORD m_wNoteSize = 0;
};
