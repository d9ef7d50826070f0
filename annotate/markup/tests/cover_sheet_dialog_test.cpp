// The Cover Page Data dialog driven as a person would: templates listed from
// the cover page folder, subject and message kept to the template's fields
// while typed and checked at OK, the default saved, the preview centred and
// help reaching the link service.
#include "annotate/markup/tests/cover_sheet_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace cover_sheet_test {
namespace {

// A PNG read back through netpbm: width, height and RGB rows.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // Points outside the picture count as not red, so callers may probe next to an edge. The limits
  // leave room for small colour changes: RGB(200, 0, 0) passes, greys and white do not. In a
  // picture 10 wide, (2, 1) starts at byte 3 * (1 * 10 + 2) = 36.
  bool Red(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const std::uint8_t* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    return p[0] > 150 && p[1] < 60 && p[2] < 60;
  }
};
// Converts through the shell and parses the binary PPM that comes back. When the pipe cannot be
// opened or the pixel data is short, the width is 0, which the caller asserts against.
Picture ReadPng(const std::string& png) {
  Picture picture;
  FILE* p = popen(("pngtopnm '" + png + "' 2>/dev/null").c_str(), "r");
  if (p == nullptr) return picture;
  int max = 0;
  // A maximum of 255 means one byte per sample, which the size computed below relies on.
  if (std::fscanf(p, "P6 %d %d %d", &picture.width, &picture.height, &max) == 3 && max == 255) {
    // Exactly one whitespace byte separates the header from the pixels. A trailing space in the
    // format above would skip further bytes too whenever the first pixels happened to look like
    // whitespace.
    std::fgetc(p);
    picture.rgb.resize(3 * static_cast<std::size_t>(picture.width) * picture.height);
    // With width 0, Red rejects every x, so a partly filled buffer is never taken for a picture.
    if (std::fread(picture.rgb.data(), 1, picture.rgb.size(), p) != picture.rgb.size()) picture.width = 0;
  }
  pclose(p);
  return picture;
}

TEST_F(CoverSheetTest, ListsTheTemplatesButNeverTheBlankOne) {
  // "B.CVR" checks that the extension matches in either case and that the name keeps its own. The
  // blank template and the text file must both be missing from the list.
  for (const char* name : {"a.cvr", "template.cvr", "B.CVR"}) WriteTemplate(name, {200, 0, 0});
  lumaro::test::WriteRootFile(root_, Path("notes.txt"), "not a template");
  // Taken before the dialog object exists, so the comparison after the run covers construction as
  // well as DoModal.
  const HINSTANCE callers = AfxGetResourceHandle();
  CCSheetDlg sheet{HWND()};
  std::vector<std::string> listed;
  EXPECT_EQ(RunSheet(sheet,
                     [&](HWND dialog) {
                       listed = Listed(dialog);
                       lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
                     }),
            IDCANCEL);
  EXPECT_EQ(AfxGetResourceHandle(), callers);  // markup's own only while it runs
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(caption_, "Cover Page Data");
  EXPECT_EQ(listed, (std::vector<std::string>{"a", "B"}));
}

// The same template file is rewritten for each case, with texts too long for any field. Which
// edits are enabled, where the focus starts and what the message box names must all follow from
// the fields alone.
TEST_F(CoverSheetTest, AFieldTheTemplateLacksDisablesItsEdit) {
  struct Case {
    const char* what;
    Fields fields;
    bool subject_enabled, message_enabled;
    int focus;
  } cases[] = {
      {"both fields", {200, 200, 60}, true, true, kSubjectEdit},
      {"no note", {200, 0, 0}, true, false, kSubjectEdit},
      {"no subject", {0, 200, 60}, false, true, kMessageEdit},
  };
  for (const Case& c : cases) {
    WriteTemplate("t.cvr", c.fields);
    CCSheetDlg sheet{HWND()};
    // Presetting the file name makes the dialog open on this template rather than on the INI's
    // default.
    sheet.SetCSFileName(Path("t.cvr").c_str());
    // Far more than either field holds: only an enabled field checks it.
    sheet.SetCSNote(std::string(2000, 'm').c_str());
    sheet.SetCSSubject(std::string(200, 's').c_str());
    bool subject_enabled = false, message_enabled = false;
    int focus = 0;
    // The second function answers the overflow box with Continue, which lets OK go through.
    // Without it the fixture would press Escape.
    const int result = RunSheet(sheet, [&](HWND dialog) {
      subject_enabled = IsWindowEnabled(GetDlgItem(dialog, kSubjectEdit));
      message_enabled = IsWindowEnabled(GetDlgItem(dialog, kMessageEdit));
      focus = GetDlgCtrlID(GetFocus());
      lumaro::dialog::ClickDlgItem(dialog, IDOK);
    }, [](HWND box, const std::string&) { lumaro::dialog::ClickDlgItem(box, GetDlgCtrlID(ButtonLabelled(box, "Continue"))); });
    EXPECT_EQ(result, IDOK) << c.what;
    EXPECT_EQ(subject_enabled, c.subject_enabled) << c.what;
    EXPECT_EQ(message_enabled, c.message_enabled) << c.what;
    EXPECT_EQ(focus, c.focus) << c.what;
    // Only the fields there are were checked: one box naming what overflowed.
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    // When both fields overflow, one box names both. The last branch is the case without a
    // subject, where only the message is left to name.
    const char* named = c.subject_enabled && c.message_enabled ? "The subject and message text"
                        : c.subject_enabled                    ? "The subject text"
                                                               : "The message text";
    // Searching backwards from position 0 can only match at the start, so this compares the prefix
    // and leaves the rest of the wording open.
    EXPECT_EQ(boxes_[0].rfind(named, 0), 0u) << c.what << ": " << boxes_[0];
  }
}

// Unlike the "no note" case above, no subject is set here, so nothing at all is left to check and
// OK must close without a box.
TEST_F(CoverSheetTest, ATemplateWithoutANoteNeedsNoMessageCheck) {
  WriteTemplate("t.cvr", {200, 0, 0});
  CCSheetDlg sheet{HWND()};
  sheet.SetCSFileName(Path("t.cvr").c_str());
  sheet.SetCSNote(std::string(2000, 'm').c_str());
  EXPECT_EQ(RunSheet(sheet, [](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, IDOK); }), IDOK);
  EXPECT_TRUE(boxes_.empty());
  // The note is kept whole although the template cannot show it: 2000 characters and the zero.
  EXPECT_EQ(sheet.GetCSNoteLen(), 2001);
}

TEST_F(CoverSheetTest, TypingIntoTheSubjectStopsOneCharacterBeforeTheFieldIsFull) {
  // Fixed pitch: the widest character is as wide as any, so the last one
  // typed that fits leaves room for one more.
  const int one = FieldFont().Width("W");
  // At 5 pixels or more a character, the half character added below is at least 2 pixels, so
  // rounding cannot move the limit by a whole character.
  ASSERT_GT(one, 4);
  // Ten characters and a half: the tenth leaves no room for an eleventh.
  const int usable = 10 * one + one / 2;
  WriteTemplate("t.cvr", {usable, 0, 0});
  // At the same pitch this field is 252 wide and holds 21 characters, well above the 12 that the
  // text ends with.
  WriteTemplate("wide.cvr", {2 * usable, 0, 0});
  CCSheetDlg sheet{HWND()};
  sheet.SetCSFileName(Path("t.cvr").c_str());
  std::string typed;
  RunSheet(sheet, [&](HWND dialog) {
    lumaro::dialog::TypeText("ABCDEFGHIJKLMNOP");
    typed = Text(dialog, kSubjectEdit);
    // Removing the J leaves nine characters. The x becomes the tenth again, and y and z are
    // refused.
    lumaro::dialog::PressKey(VK_BACK);
    lumaro::dialog::TypeText("xyz");  // the limit follows the text: one back, one in
    typed += "|" + Text(dialog, kSubjectEdit);
    // A wider template takes the limit away.
    lumaro::dialog::Click(GetDlgItem(dialog, kCombo));
    // The list is open, so Down moves from "t" to "wide", the next name, and Return accepts it.
    lumaro::dialog::PressKey(VK_DOWN);
    lumaro::dialog::PressKey(VK_RETURN);
    // Choosing a template hands the focus back to the subject, so the typing below reaches it
    // without a click.
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kSubjectEdit);
    // Moves the caret behind the text. Were the text still selected, the next key would replace it
    // instead of adding to it.
    lumaro::dialog::PressKey(VK_END);
    lumaro::dialog::TypeText("yz");
    typed += "|" + Text(dialog, kSubjectEdit);
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  // The three snapshots in order: stopped at the limit, one character exchanged, and two more
  // accepted after the wider template was chosen.
  EXPECT_EQ(typed, "ABCDEFGHIJ|ABCDEFGHIx|ABCDEFGHIxyz");
  EXPECT_TRUE(boxes_.empty());
  char subject[16] = "";
  sheet.GetCSSubject(subject, sizeof subject - 1);
  EXPECT_STREQ(subject, "ABCDEFGHIxyz");
  char file_name[64] = "";
  sheet.GetCSFileName(file_name, sizeof file_name - 1);
  EXPECT_STREQ(file_name, "C:\\COVERS\\wide.cvr");
}

// A paste arrives as a single change, so taking back one character leaves the text far too long.
// That is why OK has to measure again.
TEST_F(CoverSheetTest, ALongPasteLosesOneCharacterAndOKReportsTheOverflow) {
  // A note of 150 x 80: a handful of words a line, a few lines.
  WriteTemplate("t.cvr", {300, 150, 80});
  std::string words;
  // Ten words of 6 characters and thirty of 7, each counted with its space, make 270. With "end"
  // the text is 273 long, and 272 after the paste.
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
  words += "end";
  CCSheetDlg sheet{HWND()};
  sheet.SetCSFileName(Path("t.cvr").c_str());
  sheet.SetCSSubject("Figures");
  std::string after_paste, after_typing;
  std::pair<int, int> overflow{};
  int focus_after_edit = 0;
  // Counts the message boxes across both OK clicks: the first is answered with Edit, the second
  // with Continue.
  int round = 0;
  const int result = RunSheet(
      sheet,
      [&](HWND dialog) {
        lumaro::dialog::Click(GetDlgItem(dialog, kMessageEdit));
        lumaro::user::SetClipboardText(words);
        lumaro::dialog::PressKey('V', {VK_CONTROL});
        after_paste = Text(dialog, kMessageEdit);
        lumaro::dialog::TypeText("Z");  // each change that does not fit is taken back
        after_typing = Text(dialog, kMessageEdit);
        // From here on the edit returns its text with extra characters at each wrapped line, so
        // both plain copies are taken before this. The stored note must still come out without
        // them.
        SendDlgItemMessage(dialog, kMessageEdit, EM_FMTLINES, TRUE, 0);  // soft breaks in its text
        // The box is shown and answered inside this call. Edit keeps the dialog open, so the focus
        // and the selection can be read right after it.
        lumaro::dialog::ClickDlgItem(dialog, IDOK);                 // Edit
        focus_after_edit = GetDlgCtrlID(GetFocus());
        overflow = Selection(dialog, kMessageEdit);
        lumaro::dialog::ClickDlgItem(dialog, IDOK);  // Continue
      },
      [&](HWND box, const std::string&) {
        const char* label = round++ == 0 ? "Edit" : "Continue";
        HWND button = ButtonLabelled(box, label);
        ASSERT_TRUE(button) << label;
        lumaro::dialog::Click(button);
      });
  EXPECT_EQ(after_paste, words.substr(0, words.size() - 1));
  EXPECT_EQ(after_typing, after_paste);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0],
            "The message text exceeds the template field size.\nSelect Edit to shorten the message or switch to a "
            "different template.\nSelect Continue to continue with the message truncated.");
  EXPECT_EQ(focus_after_edit, kMessageEdit);
  // The overflow runs from the first character that takes the text past
  // the note's height to the end.
  EXPECT_EQ(overflow.second, static_cast<int>(after_paste.size()));
  EXPECT_GT(overflow.first, 0);
  // Together with the next check this fixes the boundary from both sides. If a line is 20 high,
  // four lines fill the 80 exactly, and the selection starts at the character that forces a fifth.
  // That may be in the middle of a word, since wrapping moves the whole word down.
  EXPECT_LE(NoteHeight(after_paste.substr(0, static_cast<std::size_t>(overflow.first)), 150), 80);
  EXPECT_GT(NoteHeight(after_paste.substr(0, static_cast<std::size_t>(overflow.first) + 1), 150), 80);
  EXPECT_EQ(result, IDOK);
  std::vector<char> note(sheet.GetCSNoteLen() + 1u, '\0');
  sheet.GetCSNote(note.data(), static_cast<int>(note.size()) - 1);
  // Despite the wording of the box, Continue does not shorten the stored note. The sheet returns
  // all that the edit held.
  EXPECT_EQ(std::string(note.data()), after_paste);  // no soft line breaks
}

// A preset text is not cut by the typing limit. The dialog opens with its overflow already
// selected.
TEST_F(CoverSheetTest, AnOverlongPresetSubjectIsSelectedFromItsFirstCharacterThatDoesNotFit) {
  WriteTemplate("t.cvr", {150, 0, 0});
  CCSheetDlg sheet{HWND()};
  sheet.SetCSFileName(Path("t.cvr").c_str());
  const std::string subject = "Quarterly figures for the whole region";
  sheet.SetCSSubject(subject.c_str());
  std::pair<int, int> selected{};
  RunSheet(sheet, [&](HWND dialog) {
    // Read before any action, so this is the selection the dialog made itself.
    selected = Selection(dialog, kSubjectEdit);
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  const FieldFont font;
  const int upto = font.Width(subject.substr(0, static_cast<std::size_t>(selected.first)));
  const int one_more = font.Width(subject.substr(0, static_cast<std::size_t>(selected.first) + 1));
  EXPECT_LE(upto, 150);
  // With a pitch of 12, for example, twelve characters take 144 and fit in 150, while thirteen
  // take 156. The selection would then run from 12 to 38, the end of the text.
  EXPECT_GT(one_more, 150);
  EXPECT_EQ(selected.second, static_cast<int>(subject.size()));
  char kept[64] = "";
  sheet.GetCSSubject(kept, sizeof kept - 1);
  EXPECT_EQ(std::string(kept), subject);  // Cancel keeps what was stored
}

// The INI starts without a default, so "fax" is selected first and one step down reaches "memo".
TEST_F(CoverSheetTest, SaveAsDefaultWritesTheUserDefault) {
  for (const char* name : {"fax.cvr", "memo.cvr"}) WriteTemplate(name, {200, 0, 0});
  CCSheetDlg sheet{HWND()};
  const int result = RunSheet(sheet, [](HWND dialog) {
    lumaro::dialog::Click(GetDlgItem(dialog, kCombo));  // the list drops down
    lumaro::dialog::PressKey(VK_DOWN);
    lumaro::dialog::PressKey(VK_RETURN);
    // The default is written by this click. The Cancel that follows does not undo it.
    lumaro::dialog::ClickDlgItem(dialog, kSaveDefault);
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  // Makes the next read come from the file, so the check covers what was saved and not just what
  // was cached.
  ClearIniCache(nullptr);
  // The stored value is the bare name. The folder and the extension are added when it is read
  // back, as the new object shows.
  EXPECT_EQ(Stored("UserDefault"), "memo");
  CCSheetDlg next{HWND()};
  char file_name[300] = "";
  next.GetCSFileName(file_name, sizeof file_name - 1);
  EXPECT_STREQ(file_name, "C:\\COVERS\\memo.cvr");
}

TEST_F(CoverSheetTest, NothingListedKeepsThePresetFileName) {
  struct Case {
    const char* what;
    // The long folder is 10 + 260 = 270 characters.
    std::string folder;
  } cases[] = {
      {"a folder that does not exist", "C:\\NOWHERE"},
      {"a folder longer than 259 characters", "C:\\COVERS\\" + std::string(260, 'd')},
      {"an empty folder", "C:\\EMPTY"},
  };
  std::filesystem::create_directories(root_.HostPath("C:\\EMPTY"));
  // This template lies in the usual folder, so a dialog that fell back to it would list "a" and
  // fail the test.
  WriteTemplate("a.cvr", {200, 0, 0});
  for (const Case& c : cases) {
    SetRegString(kRegModelEnv, 0, "CoverPgsDir", c.folder.c_str());
    CCSheetDlg sheet{HWND()};
    sheet.SetCSFileName("C:\\ELSEWHERE\\mine.cvr");
    // Starts with an entry so that an empty list at the end proves the dialog was really asked.
    std::vector<std::string> listed{"?"};
    bool subject_enabled = false;
    EXPECT_EQ(RunSheet(sheet,
                       [&](HWND dialog) {
                         listed = Listed(dialog);
                         subject_enabled = IsWindowEnabled(GetDlgItem(dialog, kSubjectEdit));
                         lumaro::dialog::TypeText("Hello");
                         lumaro::dialog::ClickDlgItem(dialog, IDOK);
                       }),
              IDOK)
        << c.what;
    EXPECT_TRUE(listed.empty()) << c.what;
    // With no template chosen there is no field to rule the subject out, so its edit stays usable,
    // unlike with an unreadable template.
    EXPECT_TRUE(subject_enabled) << c.what;
    char file_name[300] = "";
    sheet.GetCSFileName(file_name, sizeof file_name - 1);
    EXPECT_STREQ(file_name, "C:\\ELSEWHERE\\mine.cvr") << c.what;
  }
}

// The list goes by file name alone, so a damaged template is still listed and selected. Its fields
// cannot be found, so both edits are disabled and OK has nothing to measure.
TEST_F(CoverSheetTest, ATemplateThatCannotBeReadHasNeitherField) {
  lumaro::test::WriteRootFile(root_, Path("broken.cvr"), "CoverPage Template, but nothing after it");
  CCSheetDlg sheet{HWND()};
  bool subject_enabled = true, message_enabled = true;
  std::string selected;
  EXPECT_EQ(RunSheet(sheet,
                     [&](HWND dialog) {
                       selected = SelectedName(dialog);
                       subject_enabled = IsWindowEnabled(GetDlgItem(dialog, kSubjectEdit));
                       message_enabled = IsWindowEnabled(GetDlgItem(dialog, kMessageEdit));
                       lumaro::dialog::ClickDlgItem(dialog, IDOK);
                     }),
            IDOK);
  EXPECT_EQ(selected, "broken");
  EXPECT_FALSE(subject_enabled);
  EXPECT_FALSE(message_enabled);
  EXPECT_TRUE(boxes_.empty());
}

// The preview is drawn centred in its control; one that is not a BMP, or
// is damaged, leaves the control empty.
TEST_F(CoverSheetTest, ThePreviewIsCentredInItsControl) {
  struct Case {
    const char* what;
    // Run in order at the start of each case. Each one replaces the t.bmp left by the case before,
    // and the last removes it.
    std::function<void()> make;
    bool shown;
  } cases[] = {
      {"a BMP", [] { WritePreview("t.bmp", 40, 30, RGB(200, 0, 0)); }, true},
      {"not a BMP", [this] { lumaro::test::WriteRootFile(root_, Path("t.bmp"), "P5\n2 2\n255\n\x01\x02\x03\x04"); },
       false},
      {"a damaged BMP", [this] { lumaro::test::WriteRootFile(root_, Path("t.bmp"), "BM\x40\x00\x00\x00 cut short"); },
       false},
      {"none", [this] { std::filesystem::remove(root_.HostPath(Path("t.bmp"))); }, false},
  };
  // The preview is found through the template's base name: t.bmp belongs to t.cvr.
  WriteTemplate("t.cvr", {200, 200, 60});
  for (const Case& c : cases) {
    c.make();
    CCSheetDlg sheet{HWND()};
    const std::string png = root_.HostPath("C:\\PREVIEW.PNG");
    RECT control{}, window{};
    RunSheet(sheet, [&](HWND dialog) {
      ASSERT_TRUE(lumaro::dialog::WriteWindowImage(dialog, png));
      GetWindowRect(GetDlgItem(dialog, kPreview), &control);
      GetWindowRect(dialog, &window);
      lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
    });
    const Picture shot = ReadPng(png);
    ASSERT_GT(shot.width, 0) << c.what;
    // The control's rectangle is in screen coordinates, while the image starts at the dialog's own
    // corner, so the window's origin is taken off.
    auto red = [&](int x, int y) { return shot.Red(x - window.left, y - window.top); };
    const int cx = (control.left + control.right) / 2, cy = (control.top + control.bottom) / 2;
    // The picture is 40 x 30. An odd remainder is rounded down: a control 101 wide leaves 30
    // pixels on the left and 31 on the right.
    const int left = control.left + (control.right - control.left - 40) / 2;
    const int top = control.top + (control.bottom - control.top - 30) / 2;
    EXPECT_EQ(red(cx, cy), c.shown) << c.what;
    EXPECT_EQ(red(left, top), c.shown) << c.what;
    // The last pixel inside is at offset 39, 29. The three checks below look one pixel beyond the
    // left, right and bottom edges, so a stretched or shifted picture fails.
    EXPECT_EQ(red(left + 39, top + 29), c.shown) << c.what;
    EXPECT_FALSE(red(left - 1, top)) << c.what;
    EXPECT_FALSE(red(left + 40, top + 29)) << c.what;
    EXPECT_FALSE(red(left, top + 30)) << c.what;
  }
}

// The Help button and the controls' context help reach the link service
// (widgetlib's stand-in, which logs each call) with the dialog's links.
TEST_F(CoverSheetTest, HelpGoesToTheLinkServiceWithTheDialogsLinks) {
  lumaro::test::WriteRootFile(root_, kIni, "[Module File Names]\nNebro=wlnebro.dll,,C:\\Program Files\\Lumaro\n");
  lumaro::test::WriteRootFile(root_, "C:\\nebro_pretest.txt", "1");
  ClearIniCache(nullptr);
  WriteTemplate("t.cvr", {200, 200, 60});
  CCSheetDlg sheet{HWND()};
  std::string windows;
  RunSheet(sheet, [&](HWND dialog) {
    // The order matters: the links in the log are compared in the same sequence. Context help
    // passes the control's window, while the Help button, number 9, passes the dialog's.
    for (int id : {kCombo, kSaveDefault, kPreview, kSubjectEdit, kMessageEdit}) {
      lumaro::dialog::ContextHelp(GetDlgItem(dialog, id));
      windows += std::to_string(GetDlgItem(dialog, id).Value()) + " ";
    }
    lumaro::dialog::ClickDlgItem(dialog, 9);
    windows += std::to_string(dialog.Value());
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  std::ifstream in(root_.HostPath("C:\\nebro.log"));
  std::string line, links, shown;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, link, device_word, device, window_word, window;
    words >> kind >> link >> device_word >> device >> window_word >> window;
    // Other kinds of log line are skipped, so only link calls count.
    if (kind != "link") continue;
    links += link + " ";
    shown += window + " ";
  }
  EXPECT_EQ(links, "6100 6102 6104 6106 6108 6008 ");
  // Each window read from the log is followed by a space, but the dialog's was added above without
  // one.
  EXPECT_EQ(shown, windows + " ");
}

}  // namespace
}  // namespace cover_sheet_test
