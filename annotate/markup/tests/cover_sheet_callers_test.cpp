// CCSheetDlg and DisplayCSheetDlg as their callers use them: the default
// template, the sizes and copies of the stored texts, the caller's buffers.
#include <cstring>

#include "annotate/markup/tests/cover_sheet_fixture.h"

namespace cover_sheet_test {
namespace {

// The file name is read before the dialog opens, so it shows the stored default even when no such
// template exists. Only the opened dialog turns that into a selection, which is why the last case
// expects gone.cvr as the file name but "fax" in the list.
TEST_F(CoverSheetTest, TheDefaultTemplateComesFromTheIniOrTheStrings) {
  struct Case {
    const char* what;
    const char* ini;
    const char* file_name;
    const char* selected;
  } cases[] = {
      {"the user's default", "[Fax Cover Pages]\nUserDefault=memo\nSystemDefault=fax\n", "C:\\COVERS\\memo.cvr", "memo"},
      {"the system's default", "[Fax Cover Pages]\nSystemDefault=fax\n", "C:\\COVERS\\fax.cvr", "fax"},
      {"string 6508", "[Fax Cover Pages]\n", "C:\\COVERS\\profess.cvr", "profess"},
      {"a default not listed: the first", "[Fax Cover Pages]\nUserDefault=gone\n", "C:\\COVERS\\gone.cvr", "fax"},
  };
  // The templates are not written in list order: memo comes first here, yet the fallback case must
  // select fax.
  for (const char* name : {"memo.cvr", "fax.cvr", "profess.cvr"}) WriteTemplate(name, {200, 0, 0});
  for (const Case& c : cases) {
    lumaro::test::WriteRootFile(root_, kIni, c.ini);
    // The INI has just been rewritten on disk. Without this the next object could still see the
    // previous case's default.
    ClearIniCache(nullptr);
    CCSheetDlg sheet{HWND()};
    char file_name[300] = "";
    // The count leaves out the closing zero, so a buffer of 300 is passed as 299.
    sheet.GetCSFileName(file_name, sizeof file_name - 1);
    EXPECT_STREQ(file_name, c.file_name) << c.what;
    EXPECT_EQ(sheet.GetCSSubjectLen(), 0) << c.what;
    EXPECT_EQ(sheet.GetCSNoteLen(), 0) << c.what;
    std::string selected;
    RunSheet(sheet, [&](HWND dialog) {
      selected = SelectedName(dialog);
      lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
    });
    EXPECT_EQ(selected, c.selected) << c.what;
  }
}

// The buffer follows the INI's name, however long; its size never drops
// below the folder's length + 200.
TEST_F(CoverSheetTest, ALongDefaultNameFitsTheFileNameBuffer) {
  const std::string long_name(300, 'n');
  lumaro::test::WriteRootFile(root_, kIni, "[Fax Cover Pages]\nUserDefault=" + long_name + "\n");
  ClearIniCache(nullptr);
  CCSheetDlg sheet{HWND()};
  const std::string expected = std::string(kFolder) + "\\" + long_name + ".cvr";
  // The folder takes 9 characters, the backslash 1, the name 300 and the extension 4. That makes
  // 314, and 315 with the zero.
  EXPECT_EQ(sheet.GetCSFileNameLen(), expected.size() + 1);
  std::vector<char> out(sheet.GetCSFileNameLen(), '\0');
  sheet.GetCSFileName(out.data(), static_cast<int>(out.size()) - 1);
  EXPECT_EQ(std::string(out.data()), expected);

  lumaro::test::WriteRootFile(root_, kIni, "[Fax Cover Pages]\nUserDefault=m\n");
  ClearIniCache(nullptr);
  CCSheetDlg short_name{HWND()};
  // "C:\COVERS\m.cvr" needs only 16 bytes with its zero, so the lower bound decides: 9 + 200 =
  // 209.
  EXPECT_EQ(short_name.GetCSFileNameLen(), std::strlen(kFolder) + 200);
}

TEST_F(CoverSheetTest, GettersWriteCountBytesAndThenAZero) {
  CCSheetDlg sheet{HWND()};
  const std::string subject = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  ASSERT_TRUE(sheet.SetCSSubject(subject.c_str()));
  // A stored text's length includes its zero, so 30 characters give 31. A length of 0 therefore
  // means nothing is stored, not an empty text.
  EXPECT_EQ(sheet.GetCSSubjectLen(), 31);
  struct Case {
    const char* what;
    int count;
    std::string written;  // then the zero, then the canary untouched
  } cases[] = {
      {"cut at count", 10, "abcdefghij"},
      {"all of it", 40, subject},
      {"count 0: the zero only", 0, ""},
  };
  for (const Case& c : cases) {
    // The canary fill shows how far the getter writes. With count 40 and 30 characters stored, the
    // zero lands at index 30 and index 31 must still be '#', so the rest of the count is not
    // padded.
    std::vector<char> out(64, '#');
    sheet.GetCSSubject(out.data(), c.count);
    EXPECT_EQ(std::string(out.data(), c.written.size()), c.written) << c.what;
    EXPECT_EQ(out[c.written.size()], '\0') << c.what;
    EXPECT_EQ(out[c.written.size() + 1], '#') << c.what;
  }
  sheet.GetCSNote(nullptr, 10);  // nothing to write to: nothing happens
  char none[4] = "###";
  sheet.GetCSNote(none, 3);
  EXPECT_STREQ(none, "");  // nothing stored: the zero alone
}

TEST_F(CoverSheetTest, SettersRefuseTextsTheirSizeCannotCarry) {
  CCSheetDlg sheet{HWND()};
  ASSERT_TRUE(sheet.SetCSNote("kept"));
  // 65535 characters and their zero make 65536, one more than 16 bits can hold. The text of 65534
  // accepted below is the longest that fits.
  EXPECT_FALSE(sheet.SetCSNote(std::string(65535, 'x').c_str()));
  EXPECT_FALSE(sheet.SetCSNote(nullptr));
  // Both refused calls left the earlier text alone: "kept" and its zero are 5.
  EXPECT_EQ(sheet.GetCSNoteLen(), 5);
  EXPECT_TRUE(sheet.SetCSNote(std::string(65534, 'x').c_str()));
  EXPECT_EQ(sheet.GetCSNoteLen(), 65535);
}

TEST_F(CoverSheetTest, DisplayCSheetDlgSelectsTheFirstAndFillsTheCallersBuffers) {
  // The fixture's INI names no default, so the first template listed is selected, whatever order
  // the files were written in.
  for (const char* name : {"zeta.cvr", "Alpha.cvr"}) WriteTemplate(name, {300, 200, 60});
  struct Case {
    const char* what;
    int subject_size;  // the caller's buffer; 0 none
    bool replaced;
  } cases[] = {{"no buffer", 0, true}, {"too small", 5, true}, {"just too small", 6, true}, {"large enough", 7, false}};
  for (const Case& c : cases) {
    coverSheetInfo info{};
    // The buffer comes from new[] because the loop ends with delete[] on info.subject, which is
    // this same buffer when it was large enough.
    char* given = c.subject_size ? new char[static_cast<std::size_t>(c.subject_size)]() : nullptr;
    info.subject = given;
    info.subject_size = static_cast<std::uint16_t>(c.subject_size);
    std::string selected;
    const int result = Run([&] { return DisplayCSheetDlg(HWND(), &info); },
                           [&](HWND dialog) {
                             selected = SelectedName(dialog);
                             // Typing goes to whichever control has the focus. No click is needed
                             // because the dialog opens with the subject edit focused when the
                             // template has that field.
                             lumaro::dialog::TypeText("Hello!");
                             lumaro::dialog::ClickDlgItem(dialog, IDOK);
                           });
    EXPECT_EQ(result, IDOK) << c.what;
    EXPECT_EQ(selected, "Alpha") << c.what;
    ASSERT_NE(info.file_name, nullptr) << c.what;
    EXPECT_STREQ(info.file_name, "C:\\COVERS\\Alpha.cvr") << c.what;
    EXPECT_EQ(info.file_name_size, std::strlen("C:\\COVERS\\Alpha.cvr") + 1) << c.what;
    EXPECT_STREQ(info.subject, "Hello!") << c.what;
    EXPECT_EQ(info.subject != given, c.replaced) << c.what;
    // "Hello!" needs 7 bytes with its zero. Sizes 5 and 6 are replaced by a buffer of exactly 7,
    // while a given 7 keeps both its pointer and its size.
    EXPECT_EQ(info.subject_size, c.replaced ? 7 : c.subject_size) << c.what;
    EXPECT_STREQ(info.note, "") << c.what;
    // No note was typed and none was given, yet the caller gets a buffer holding just the zero,
    // not a null pointer.
    EXPECT_EQ(info.note_size, 1) << c.what;
    // All three texts belong to the caller after the call and are released with delete[].
    delete[] info.file_name;
    delete[] info.subject;
    delete[] info.note;
  }
  // A null info is answered with -1 directly. No responder is set at this point to close a dialog.
  EXPECT_EQ(DisplayCSheetDlg(HWND(), nullptr), -1);
}

}  // namespace
}  // namespace cover_sheet_test
