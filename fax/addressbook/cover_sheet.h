// The cover-sheet seam: what the send-fax dialogs use of markup's cover
// sheet (the sheet object made for an owner, its dialog, its three texts)
// and of its cover page renderer. The library goes to markup
// (cover_sheet.cpp); the tests put a recording sheet in its place.
#pragma once

#include <functional>
#include <memory>

#include "annotate/markup/cover_page.h"
#include "platform/windows.h"

namespace dialcard {

class CoverSheet {
 public:
  virtual ~CoverSheet() = default;
  // IDOK when the user confirmed (the texts are then the chosen ones), -1
  // when the dialog cannot be made, the dialog's other results otherwise.
  virtual int DoModal() = 0;
  virtual BOOL SetFileName(LPCSTR text) = 0;
  virtual BOOL SetSubject(LPCSTR text) = 0;
  virtual BOOL SetNote(LPCSTR text) = 0;
  // Into a buffer of `size` bytes: the text cut so that its zero byte lies
  // inside; nothing for a null buffer or a size below 1.
  virtual void GetFileName(LPSTR buffer, int size) const = 0;
  virtual void GetSubject(LPSTR buffer, int size) const = 0;
  virtual void GetNote(LPSTR buffer, int size) const = 0;
  // Buffer sizes with the zero byte; 0 while nothing is stored.
  virtual WORD FileNameLen() const = 0;
  virtual WORD SubjectLen() const = 0;
  virtual WORD NoteLen() const = 0;
};

struct CoverSheetCalls {
  std::function<std::unique_ptr<CoverSheet>(HWND owner)> make;
  // markup's CreateCoverPage: 0 written, else its failure code.
  std::function<DWORD(HWND owner, LPCSTR output, coverFields* fields, CVFILETYPE type, int colour)> create_page;
};

CoverSheetCalls& CoverSheets();

}  // namespace dialcard
