// The cover-sheet seam over markup's CCSheetDlg and CreateCoverPage.
#include "fax/addressbook/cover_sheet.h"

#include <new>

#include "annotate/markup/csheet_dlg.h"

namespace dialcard {
namespace {

// markup's getters write `count` bytes and then a zero after them, so a
// buffer of n bytes is handed over as n - 1: a name exactly the buffer's
// size is cut, never written past its end.
int MarkupCount(int size) { return size - 1; }

class MarkupCoverSheet : public CoverSheet {
 public:
  explicit MarkupCoverSheet(HWND owner) : sheet_(owner) {}
  int DoModal() override { return sheet_.DoModal(); }
  BOOL SetFileName(LPCSTR text) override { return sheet_.SetCSFileName(text); }
  BOOL SetSubject(LPCSTR text) override { return sheet_.SetCSSubject(text); }
  BOOL SetNote(LPCSTR text) override { return sheet_.SetCSNote(text); }
  void GetFileName(LPSTR buffer, int size) const override {
    if (buffer && size > 0) sheet_.GetCSFileName(buffer, MarkupCount(size));
  }
  void GetSubject(LPSTR buffer, int size) const override {
    if (buffer && size > 0) sheet_.GetCSSubject(buffer, MarkupCount(size));
  }
  void GetNote(LPSTR buffer, int size) const override {
    if (buffer && size > 0) sheet_.GetCSNote(buffer, MarkupCount(size));
  }
  WORD FileNameLen() const override { return sheet_.GetCSFileNameLen(); }
  WORD SubjectLen() const override { return sheet_.GetCSSubjectLen(); }
  WORD NoteLen() const override { return sheet_.GetCSNoteLen(); }

 private:
  CCSheetDlg sheet_;
};

}  // namespace

CoverSheetCalls& CoverSheets() {
  static CoverSheetCalls calls{
      [](HWND owner) -> std::unique_ptr<CoverSheet> {
        return std::unique_ptr<CoverSheet>(new (std::nothrow) MarkupCoverSheet(owner));
      },
      [](HWND owner, LPCSTR output, coverFields* fields, CVFILETYPE type, int colour) -> DWORD {
        return CreateCoverPage(owner, output, fields, type, colour);
      }};
  return calls;
}

}  // namespace dialcard
