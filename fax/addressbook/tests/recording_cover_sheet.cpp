// The recording cover sheet in place of markup's.
#include "fax/addressbook/tests/recording_cover_sheet.h"

#include <cstring>
#include <memory>

namespace dialcard {
namespace test {

// Replaces the cover sheet functions with ones that record their calls and answer from a script.
// CoverSheets() supplies one function that makes a RecordingSheet and one that notes the fields of
// a cover page. Both work on the single object behind Get(), so a test sets the answers there
// first and reads the counts and lists afterwards.
RecordedCoverSheet& RecordedCoverSheet::Get() {
  static RecordedCoverSheet sheet;
  return sheet;
}

namespace {

// Texts as markup keeps them: a buffer of length + 1, cut into the caller's.
class RecordingSheet : public CoverSheet {
 public:
  int DoModal() override {
    RecordedCoverSheet& r = RecordedCoverSheet::Get();
    ++r.dialogs_run;
    // On IDOK the subject and note count as set even when the scripted texts are empty; any other
    // answer leaves the sheet's texts as they were.
    if (r.answer == IDOK) {
      name_ = r.file_name;
      subject_ = r.subject;
      note_ = r.note;
      has_subject_ = has_note_ = true;
    }
    return r.answer;
  }
  BOOL SetFileName(LPCSTR t) override { return Store(name_, t, nullptr); }
  BOOL SetSubject(LPCSTR t) override { return Store(subject_, t, &has_subject_); }
  BOOL SetNote(LPCSTR t) override { return Store(note_, t, &has_note_); }
  void GetFileName(LPSTR b, int size) const override { Copy(name_, b, size); }
  void GetSubject(LPSTR b, int size) const override { Copy(subject_, b, size); }
  void GetNote(LPSTR b, int size) const override { Copy(note_, b, size); }
  WORD FileNameLen() const override { return static_cast<WORD>(name_.size() + 1); }
  // Lengths include the terminating zero, and 0 means the text was not set: "abc" gives 4, an
  // empty but set subject gives 1.
  WORD SubjectLen() const override { return has_subject_ ? static_cast<WORD>(subject_.size() + 1) : 0; }
  WORD NoteLen() const override { return has_note_ ? static_cast<WORD>(note_.size() + 1) : 0; }

 private:
  static BOOL Store(std::string& s, LPCSTR t, bool* has) {
    // A null text is refused and leaves the old text and its flag as they were.
    if (!t) return FALSE;
    s = t;
    if (has) *has = true;
    return TRUE;
  }
  static void Copy(const std::string& s, LPSTR b, int size) {
    if (!b || size < 1) return;
    // `size` is the whole buffer, so one byte is kept for the zero: "Basic" into 4 bytes gives
    // "Bas".
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(b, s.data(), n);
    b[n] = '\0';
  }
  // Taken when the sheet is made; a file name scripted later reaches this sheet only through an
  // IDOK.
  std::string name_ = RecordedCoverSheet::Get().file_name, subject_, note_;
  bool has_subject_ = false, has_note_ = false;
};

}  // namespace
}  // namespace test

CoverSheetCalls& CoverSheets() {
  static CoverSheetCalls calls{
      [](HWND) -> std::unique_ptr<CoverSheet> {
        ++test::RecordedCoverSheet::Get().sheets_made;
        return std::make_unique<test::RecordingSheet>();
      },
      [](HWND, LPCSTR, coverFields* fields, CVFILETYPE type, int colour) -> DWORD {
        test::RecordedCoverSheet& r = test::RecordedCoverSheet::Get();
        std::vector<std::string> texts;
        // A null field is kept as "(null)", which sets it apart from an empty one; a std::string
        // cannot be built from a null pointer.
        for (char* f : fields->fields) texts.push_back(f ? f : "(null)");
        r.pages.push_back(texts);
        r.page_times.push_back(fields->send_time);
        r.page_types.push_back(type);
        r.page_colours.push_back(colour);
        return r.page_result;
      }};
  return calls;
}

}  // namespace dialcard
