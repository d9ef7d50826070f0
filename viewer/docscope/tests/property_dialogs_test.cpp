// The drawing objects' property dialogs, driven as a person uses them:
// outline and fill, the picture's file, the text's lines, the font and its
// sample, and their help links.
#include <cstring>
#include <optional>
#include <string>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/edit_lines.h"
#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/dialogs/bitmap_dialogs.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/rect_properties.h"
#include "viewer/docscope/dialogs/text_entry_dlg.h"
#include "viewer/docscope/dialogs/text_properties.h"
#include "viewer/docscope/tests/dialogs_fixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace docscope_test {
namespace {

using namespace docscope::dlg;
using lumaro::dialog::ClickDlgItem;

class PropertyDialogsTest : public DialogsTest {};

// Gives one character per button in the order of the ids, "x" for checked and "." for not.
// Comparing the whole string also catches a second button left checked, or none checked at all.
std::string CheckedOf(HWND dlg, std::initializer_list<int> ids) {
  std::string out;
  for (int id : ids) out += DialogsTest::Checked(dlg, id) ? "x" : ".";
  return out;
}

// Asks the sample control for its current font and copies out the description, so the result stays
// readable after the dialog has closed. It has to be called while the dialog is open.
LOGFONTA SampleFont(HWND dlg) {
  LOGFONTA lf{};
  auto font = HFONT::FromValue(static_cast<std::uint32_t>(SendDlgItemMessage(dlg, kSample, WM_GETFONT, 0, 0)));
  GetObject(font, sizeof lf, &lf);
  return lf;
}

// The callback given to Run works the open dialog and ends it with a click. What the controls show
// is saved into locals inside the callback, and the members are compared after Run returns.
TEST_F(PropertyDialogsTest, OutlineAndFillShowAndReturnTheMembers) {
  {
    CBitmapProperties d;
    // The members count the buttons from 0, so outline 2 is the third one, Thick.
    d.m_nOutline = 2;
    std::string checked;
    EXPECT_EQ(Run(d,
                  [&](HWND dlg) {
                    checked = CheckedOf(dlg, {kOutlineNone, kOutlineThin, kOutlineThick});
                    WritePicture(dlg, "BITMAPPROPS.PNG");
                    ClickDlgItem(dlg, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(checked, "..x") << "bitmap properties, outline 2";
    EXPECT_EQ(d.m_nOutline, 2) << "bitmap properties, outline 2";
  }
  {
    CRectProperties d;
    // No fill button stands for 5. The dialog must open with none checked and leave the 5 alone on
    // OK, so that opening it does not change a stored value it cannot show.
    d.m_nFill = 5;
    d.m_nOutline = 1;
    std::string fill;
    Run(d, [&](HWND dlg) {
      fill = CheckedOf(dlg, {kFillNone, kFillWhite, kFillBlack});
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(fill, "...") << "rectangle, fill 5";
    EXPECT_EQ(d.m_nFill, 5) << "rectangle, fill 5 kept";
    EXPECT_EQ(d.m_nOutline, 1) << "rectangle, outline 1";
  }
  {
    CRectProperties d;
    // Opens on White, so the "..x" after the click shows both that Black was checked and that
    // White was cleared.
    d.m_nFill = 1;
    std::string fill, outline;
    Run(d, [&](HWND dlg) {
      WritePicture(dlg, "RECTPROPS.PNG");
      ClickDlgItem(dlg, kFillBlack);
      ClickDlgItem(dlg, kOutlineThick);
      fill = CheckedOf(dlg, {kFillNone, kFillWhite, kFillBlack});
      outline = CheckedOf(dlg, {kOutlineNone, kOutlineThin, kOutlineThick});
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(fill, "..x") << "rectangle, Black clicked";
    EXPECT_EQ(outline, "..x") << "rectangle, Thick clicked";
    EXPECT_EQ(d.m_nFill, 2);
    EXPECT_EQ(d.m_nOutline, 2);
  }
}

TEST_F(PropertyDialogsTest, BrowseRefillsThePathEditWhetherAFileIsChosenOrNot) {
  struct Case {
    const char* what;
    // No value means the file dialog was cancelled.
    std::optional<std::string> answer;
    const char* path;
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, "C:\\PIC\\OLD.BMP"},
      {"a file chosen", std::string("C:\\PIC\\A.TIF"), "C:\\PIC\\A.TIF"},
  };
  for (const Case& c : cases) {
    std::string filter, extension;
    // Answers in place of the file dialog and notes what it was asked for. It is set again for
    // each case because it refers to that pass's locals.
    lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME& ofn, bool) -> std::optional<std::string> {
      // The filter is a run of null-terminated strings closed by an empty one, which ends the
      // loop. Joined with bars, the pair "TIFF File (*.tif)" and "*.tif" reads "TIFF File
      // (*.tif)|*.tif|".
      for (const char* f = ofn.lpstrFilter; f && *f; f += std::strlen(f) + 1) filter += std::string(f) + "|";
      extension = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
      return c.answer;
    });
    CBitmapLocationDlg d;
    d.m_strPath = "C:\\PIC\\OLD.BMP";
    std::string edit;
    Run(d, [&](HWND dlg) {
      WritePicture(dlg, "BITMAPLOC.PNG");
      SetFocus(GetDlgItem(dlg, kPathEdit));
      // Makes the edit differ from m_strPath before Browse is clicked. After a cancel the edit
      // must show OLD.BMP again, so the typed name is dropped rather than kept.
      lumaro::dialog::TypeText("x.bmp");
      ClickDlgItem(dlg, kBrowse);
      // Read before OK, so that the refill by Browse is checked apart from what OK stores.
      edit = ItemText(dlg, kPathEdit);
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(edit, c.path) << c.what;
    EXPECT_EQ(std::string(d.m_strPath), c.path) << c.what;
    EXPECT_EQ(extension, "bmp") << c.what;
    EXPECT_EQ(filter,
              "Image Files |*.tif;*.bmp;*.dcx;*.pcx;*.jpg;*.gif;*.fpx|TIFF File (*.tif)|*.tif|Windows Bitmap "
              "(*.bmp)|*.bmp|DCX File(*.dcx)|*.dcx|PCX File(*.pcx)|*.pcx|JPEG File (*.jpg)|*.jpg|GIF File "
              "(*.gif)|*.gif|FlashPix File (*.fpx)|*.fpx|All Files(*.*)|*.*|")
        << c.what;
  }
}

TEST_F(PropertyDialogsTest, TextEntryOffersAPromptAndCountsTheLinesTyped) {
  {
    CTextEntryDlg d;
    DWORD selection = 0;
    std::string text;
    Run(d, [&](HWND dlg) {
      text = ItemText(dlg, kTextEdit);
      // EM_GETSEL packs the start into the low word and the end into the high word. 0 and 16 cover
      // all 16 characters of the prompt, so the first key typed replaces it; the second block
      // relies on that.
      selection = static_cast<DWORD>(SendDlgItemMessage(dlg, kTextEdit, EM_GETSEL, 0, 0));
      WritePicture(dlg, "TEXTENTRY.PNG");
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(text, "Enter text here!");
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 16);
    EXPECT_EQ(std::string(d.m_strText), "Enter text here!");
    EXPECT_EQ(d.m_nLineCount, 1);
  }
  {
    CTextEntryDlg d;
    Run(d, [&](HWND dlg) {
      // Return follows "one" and "two" but not "three": two breaks, three lines. Each break is
      // stored as a carriage return and a line feed.
      for (const char* line : {"one", "two"}) {
        lumaro::dialog::TypeText(line);
        lumaro::dialog::PressKey(VK_RETURN);
      }
      lumaro::dialog::TypeText("three");
      // Return breaks lines here; the dialog is closed with its OK button.
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(std::string(d.m_strText), "one\r\ntwo\r\nthree");
    EXPECT_EQ(d.m_nLineCount, 3);
  }
}

TEST_F(PropertyDialogsTest, TextPropertiesDrawsTheSampleAsTheFontChanges) {
  CTextProperties d;
  LOGFONTA opening{}, changed{};
  std::string sample, faces, sizes, size_text;
  Run(d, [&](HWND dlg) {
    // The opening state is taken before anything is clicked, to compare with the font after the
    // change.
    opening = SampleFont(dlg);
    sample = ItemText(dlg, kSample);
    faces = ComboItems(dlg, kFaceBox);
    sizes = ComboItems(dlg, kSizeBox);
    ClickDlgItem(dlg, kBold);
    HWND size_box = GetDlgItem(dlg, kSizeBox);
    SetFocus(size_box);
    // Selects the whole size text, from 0 to the end (0xFFFF is -1), so that "13" replaces the old
    // size instead of being added to it.
    SendMessage(size_box, CB_SETEDITSEL, 0, MAKELONG(0, 0xFFFF));
    lumaro::dialog::TypeText("13");
    // Moves the focus out of the size box before the sample is read, so the typed size has been
    // taken by then.
    lumaro::dialog::PressKey(VK_TAB);
    changed = SampleFont(dlg);
    // 1001 is the id of the edit control inside a combo box.
    size_text = ItemText(size_box, 1001);
    ClickDlgItem(dlg, IDOK);
  });
  // 18 x 96 / 72 = 24; a negative height measures the characters rather than the whole cell.
  EXPECT_EQ(opening.lfHeight, -24) << "18 points on the 96-dpi screen";
  EXPECT_EQ(opening.lfWeight, 400);
  EXPECT_EQ(std::string(opening.lfFaceName), "Arial");
  EXPECT_EQ(sample, "AaBb");
  EXPECT_EQ(faces, "Arial|Courier New|Liberation Mono|Liberation Sans|Liberation Serif|System|Times New Roman|");
  EXPECT_EQ(sizes, "8|9|10|11|12|14|16|18|20|22|24|26|28|36|48|72|");
  // 13 is not in the size list, so this covers a size that can be typed but not picked. 13 x 96 /
  // 72 = 17.33, which gives 17.
  EXPECT_EQ(changed.lfHeight, -17) << "13 typed and tabbed away";
  EXPECT_EQ(changed.lfWeight, 700);
  EXPECT_EQ(size_text, "13");
  EXPECT_EQ(std::string(d.m_strSizeText), "13");
  EXPECT_TRUE(d.m_bBold);
  EXPECT_EQ(d.m_nLineCount, 1);
}

TEST_F(PropertyDialogsTest, TextPropertiesTakesFaceSizeAndLinesOnOk) {
  CTextProperties d;
  d.m_strFaceName = "Times New Roman";
  d.m_strSizeText = "24";
  d.m_bBold = TRUE;
  d.m_nOutline = 1;
  LOGFONTA opening{};
  Run(d, [&](HWND dlg) {
    opening = SampleFont(dlg);
    WritePicture(dlg, "TEXTPROPS.PNG");
    HWND face = GetDlgItem(dlg, kFaceBox);
    SendMessage(face, CB_SETCURSEL, 1, 0);  // Courier New, as a pick in the list tells it
    // CB_SETCURSEL does not notify the parent, so the test sends the CBN_SELCHANGE that a pick by
    // hand would cause.
    SendMessage(dlg, WM_COMMAND, MAKELONG(kFaceBox, CBN_SELCHANGE), face.Value());
    SetFocus(GetDlgItem(dlg, kTextEdit));
    lumaro::dialog::TypeText("a");
    lumaro::dialog::PressKey(VK_RETURN);
    lumaro::dialog::TypeText("b");
    ClickDlgItem(dlg, kOutlineThick);
    ClickDlgItem(dlg, IDOK);
  });
  // 24 x 96 / 72 = 32.
  EXPECT_EQ(opening.lfHeight, -32);
  EXPECT_EQ(opening.lfWeight, 700);
  EXPECT_EQ(std::string(opening.lfFaceName), "Times New Roman");
  EXPECT_EQ(std::string(d.m_strFaceName), "Courier New");
  // Holds just the typed lines, so typing replaced whatever text the edit had when it got the
  // focus.
  EXPECT_EQ(std::string(d.m_strText), "a\r\nb");
  EXPECT_EQ(d.m_nLineCount, 2);
  EXPECT_EQ(d.m_nOutline, 2);
}

TEST_F(PropertyDialogsTest, CoverTextPropertiesTakesTheOutlineAndHasNoContents) {
  CCoverTextProp d;
  // Starts as true so that the check below passes only if the callback ran and found no text edit.
  bool has_contents = true;
  Run(d, [&](HWND dlg) {
    has_contents = GetDlgItem(dlg, kTextEdit) != HWND();
    WritePicture(dlg, "COVERTEXT.PNG");
    ClickDlgItem(dlg, kOutlineThin);
    ClickDlgItem(dlg, kUnderline);
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_FALSE(has_contents);
  EXPECT_EQ(d.m_nOutline, 1);
  EXPECT_TRUE(d.m_bUnderline);
}

TEST_F(PropertyDialogsTest, ASizeThatIsNoNumberGivesTheDefaultHeight) {
  CCoverTextProp d;
  d.m_strSizeText = "big";
  LOGFONTA lf{};
  Run(d, [&](HWND dlg) {
    lf = SampleFont(dlg);
    ClickDlgItem(dlg, IDCANCEL);
  });
  EXPECT_EQ(d.m_nPointSize, 0);
  // Windows takes a font height of 0 as a request for its default height. The dialog was
  // cancelled, so neither 0 depends on OK.
  EXPECT_EQ(lf.lfHeight, 0);
}

TEST_F(PropertyDialogsTest, HelpButtonsOpenTheirTopicsAndF1TheControlsLinks) {
  // Clicks Help, then presses F1 with the focus on each control in turn, and cancels. Each of
  // these opens one link.
  auto help = [&](CDialog& d, std::initializer_list<int> f1_controls) {
    Run(d, [&](HWND dlg) {
      ClickDlgItem(dlg, kHelpButton);
      for (int id : f1_controls) {
        SetFocus(GetDlgItem(dlg, id));
        lumaro::dialog::PressKey(VK_F1);
      }
      ClickDlgItem(dlg, IDCANCEL);
    });
  };
  CRectProperties rect;
  help(rect, {kOutlineNone, kFillWhite});
  CBitmapProperties bitmap;
  help(bitmap, {kPathEdit});
  CTextEntryDlg entry;
  help(entry, {});
  CTextProperties text;
  help(text, {kOutlineNone, kFaceBox});
  CBitmapLocationDlg location;
  help(location, {});
  CCoverTextProp cover;
  help(cover, {kBold});
  // The links add up over all six dialogs in the order they ran: rect gives the first three,
  // bitmap two, entry one, text three, location one and cover two. Reordering the calls above
  // changes this string.
  EXPECT_EQ(Links(), "7039 7300 7334 7036 7134 7320 7032 7300 7302 7004 7004 7306");
}

}  // namespace
}  // namespace docscope_test

namespace docscope_test {
namespace {

// A stored or typed size of 99999 points is a font 133,332 pixels high on
// the screen: the sample box draws only what it shows of it and keeps
// nothing of the rest. A child process opens the dialog with its address
// space allowed to grow by 1 GiB at most (past what the sanitizers have
// reserved), so a sample that holds whole glyphs runs out of memory there.
TEST_F(PropertyDialogsTest, AHugePointSizeDrawsTheSampleWithinAGigabyte) {
  // The limit must not reach the other tests, so it is set in a child. The child reports through
  // its exit code: 3 for the size not read, 4 for the limit not set, 5 for a wrong result. _exit
  // skips the exit handlers and buffered output inherited from the parent.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    // The first number in statm is the process's total size in pages.
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1) _exit(3);
    std::fclose(statm);
    rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    // The limit counts what is already mapped, so the gigabyte is added to the present size. With
    // 4096-byte pages, 100,000 pages are 409,600,000 bytes and the limit becomes 1,483,341,824.
    rlimit limit{now + (rlim_t{1} << 30), now + (rlim_t{1} << 30)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
    CTextProperties d;
    d.m_strSizeText = "99999";
    LOGFONTA lf{};
    INT_PTR result = Run(d, [&](HWND dlg) {
      lf = SampleFont(dlg);
      // Draws the dialog before it is closed, so that the huge sample is really painted under the
      // limit.
      lumaro::dialog::RenderWindow(dlg);
      ClickDlgItem(dlg, IDOK);
    });
    // 99999 x 96 / 72 = 133,332.
    _exit(result == IDOK && lf.lfHeight == -133332 ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Checked before the exit code, which means something only if the child exited by itself;
  // running out of memory may end it by a signal instead.
  ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace docscope_test
