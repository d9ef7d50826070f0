// The lines of a multi-line edit, and the common dialogs' answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// Checks a multi-line edit through the messages a program would send it: counting, reading and
// wrapping lines, moving the caret and scrolling. SetUp makes a host window with the edit as its
// child, and destroying the host takes the edit with it. The derived fixture measures a
// fixed-pitch font so that tests can give the width in characters and work out positions by hand.
// The last test needs no window: it answers the file and font dialogs through responders and
// checks what comes back in the caller's records.
class EditLinesTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "EditLinesHost";
    RegisterClass(&wc);
    host_ = CreateWindow("EditLinesHost", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 160, nullptr,
                         nullptr, nullptr, nullptr);
    edit_ = CreateWindow("Edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, 0, 0, 300,
                         120, host_, HMENU::FromValue(100), nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(host_); }
  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(edit_, msg, w, l); }
  // EM_GETLINE reads the buffer's capacity from its first word and writes no terminator, so the
  // string is built from the returned count. With room for 10, the 11 characters of "second line"
  // come back as "second lin".
  std::string Line(WPARAM line) {
    char buffer[64] = {};
    WORD room = 10;
    std::memcpy(buffer, &room, sizeof room);
    auto n = static_cast<std::size_t>(Send(EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer)));
    return std::string(buffer, n);
  }
  HWND host_, edit_;
};

// A multi-line edit in a fixed-pitch font, sized in whole characters and
// lines of that font (its text area lies 4 pixels in from each side, 3 from
// the top and 2 from the bottom).
class WrappedEditTest : public EditLinesTest {
 protected:
  void SetUp() override {
    EditLinesTest::SetUp();
    HDC dc = GetDC(host_);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SIZE size{};
    GetTextExtentPoint32(dc, "x", 1, &size);
    TEXTMETRICA tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(host_, dc);
    char_width_ = size.cx;
    line_height_ = tm.tmHeight;
    // Takes away the scroll bars the base fixture asked for, so that they use none of the space
    // SizeInCharacters works out.
    SetWindowLong(edit_, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | ES_MULTILINE));
    SendMessage(edit_, WM_SETFONT, GetStockObject(ANSI_FIXED_FONT).Value(), FALSE);
  }
  // Adds the margins to the text: 8 is 4 on each side, 5 is 3 above and 2 below. Nine columns of a
  // font 8 pixels wide would give a width of 80.
  void SizeInCharacters(int columns, int rows = 6) {
    MoveWindow(edit_, 0, 0, 8 + columns * char_width_, 5 + rows * line_height_, FALSE);
  }
  // Reads the lines as the control breaks them, with trailing spaces kept. The capacity word has
  // to be written afresh for each line because the text overwrites it.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (WPARAM i = 0; i < static_cast<WPARAM>(Send(EM_GETLINECOUNT)); ++i) {
      char buffer[256] = {};
      WORD room = sizeof buffer;
      std::memcpy(buffer, &room, sizeof room);
      auto n = static_cast<std::size_t>(Send(EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer)));
      lines.emplace_back(buffer, n);
    }
    return lines;
  }
  // WM_GETTEXT counts the terminator in its size but not in its result, hence n + 1 going in and
  // the resize to what was copied.
  std::string Text() {
    auto n = static_cast<std::size_t>(Send(WM_GETTEXTLENGTH));
    std::string text(n + 1, '\0');
    text.resize(static_cast<std::size_t>(Send(WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }
  int char_width_ = 0, line_height_ = 0;
};

TEST_F(EditLinesTest, LinesAreCountedAndReadAtEachLineBreak) {
  SetWindowText(edit_, "first\r\nsecond line\r\n\r\nlast");
  EXPECT_EQ(Send(EM_GETLINECOUNT), 4);
  struct Case {
    WPARAM line;
    LRESULT index;
  } starts[] = {{0, 0}, {1, 7}, {2, 20}, {3, 22}, {4, -1}};
  for (const auto& c : starts) EXPECT_EQ(Send(EM_LINEINDEX, c.line), c.index) << "line " << c.line;
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 8), 1);
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 21), 2) << "inside a line break: the line it ends";
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 999), 3);
  // EM_LINELENGTH takes a character index, not a line number: 7 is in the second line, 20 is the
  // empty one.
  EXPECT_EQ(Send(EM_LINELENGTH, 7), 11);
  EXPECT_EQ(Send(EM_LINELENGTH, 20), 0);
  EXPECT_EQ(Line(1), "second lin") << "cut to the size in the buffer's first word";
  EXPECT_EQ(Line(3), "last");
  EXPECT_EQ(Line(9), "");
  Send(EM_SETSEL, 8, 8);
  EXPECT_EQ(Send(EM_LINEINDEX, static_cast<WPARAM>(-1)), 7) << "-1: the caret's line";
  EXPECT_FALSE(Send(EM_CANUNDO));
  SetWindowText(edit_, "");
  EXPECT_EQ(Send(EM_GETLINECOUNT), 1) << "an empty edit has one line";
}

TEST_F(EditLinesTest, AppendingAtTheEndKeepsTheSelectionAndShowsTheLines) {
  SetWindowText(edit_, "one\r\ntwo");
  Send(EM_SETSEL, 0, 3);
  DWORD start = 0, end = 0;
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Appending as a log window does: select the end, replace, put the selection back.
  auto length = static_cast<WPARAM>(GetWindowTextLength(edit_));
  Send(EM_SETSEL, length, static_cast<LPARAM>(length));
  Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("\r\nthree\r\nfour"));
  Send(EM_SETSEL, start, end);
  EXPECT_EQ(Send(EM_GETLINECOUNT), 4);
  for (int i = 0; i < 12; ++i) {
    length = static_cast<WPARAM>(GetWindowTextLength(edit_));
    Send(EM_SETSEL, length, static_cast<LPARAM>(length));
    std::string more = "\r\nline " + std::to_string(i + 5);
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(more.c_str()));
  }
  Send(EM_SCROLLCARET);
  SetFocus(edit_);
  lumaro::dialog::RenderWindow(host_);
  EXPECT_GT(Send(EM_GETFIRSTVISIBLELINE), 0) << "the caret's line at the end is brought into view";
  lumaro::dialog::WriteWindowImage(host_, std::string(::testing::TempDir()) + "/edit_lines.png");
  EXPECT_EQ(Send(EM_LINESCROLL, 0, -100), TRUE);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(WrappedEditTest, WordsWrapAtTheWidthOfTheTextArea) {
  using Texts = std::vector<std::string>;
  // A break goes after the spaces that follow a word, even where they run past the width: "ab
  // cd" at 4 columns keeps all three spaces on the first line. A word longer than the width moves
  // to a new line first and is then cut, so "ab cdefghij" gives "ab ", "cdef", "ghij". At 0
  // columns each line still takes one character.
  struct Case {
    const char* what;
    const char* text;
    int columns;
    Texts lines;
  } cases[] = {
      {"fits", "one two", 7, {"one two"}},
      {"after the last space that fits", "one two three", 9, {"one two ", "three"}},
      {"a run of spaces stays with its line", "ab   cd", 4, {"ab   ", "cd"}},
      {"trailing spaces overhang", "abc      ", 3, {"abc      "}},
      {"a long word is broken at the width", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a long word after a short one", "ab cdefghij", 4, {"ab ", "cdef", "ghij"}},
      {"hard breaks stay", "ab cd\r\nef\r\n\r\ngh", 3, {"ab ", "cd", "ef", "", "gh"}},
      {"narrower than a character", "abc", 0, {"a", "b", "c"}},
      {"empty", "", 5, {""}},
  };
  for (const Case& c : cases) {
    SizeInCharacters(c.columns);
    SetWindowText(edit_, c.text);
    EXPECT_EQ(Lines(), c.lines) << c.what;
  }
  SizeInCharacters(9);
  SetWindowText(edit_, "one two three");
  SetWindowLong(edit_, GWL_STYLE, GetWindowLong(edit_, GWL_STYLE) | static_cast<LONG>(ES_AUTOHSCROLL));
  EXPECT_EQ(Lines(), Texts{"one two three"}) << "ES_AUTOHSCROLL: breaks at line breaks only";
}

TEST_F(WrappedEditTest, LineMessagesCountWrappedLines) {
  SizeInCharacters(9);
  SetWindowText(edit_, "one two three four");  // "one two " "three " "four"
  EXPECT_EQ(Send(EM_GETLINECOUNT), 3);
  struct Case {
    WPARAM line;
    LRESULT index;
  } starts[] = {{0, 0}, {1, 8}, {2, 14}, {3, -1}};
  // Wrapping adds no characters, unlike a hard break with its two, so the lines start at 8, after
  // "one two ", and at 14, after "three ".
  for (const auto& c : starts) EXPECT_EQ(Send(EM_LINEINDEX, c.line), c.index) << "line " << c.line;
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 7), 0);
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 8), 1) << "where a line wraps: the next line";
  EXPECT_EQ(Send(EM_LINELENGTH, 9), 6);

  // With EM_FMTLINES on, the text read back marks each wrap with two returns and a line feed;
  // turning it off gives the plain text again.
  EXPECT_EQ(Send(EM_FMTLINES, TRUE), TRUE);
  EXPECT_EQ(Text(), "one two \r\r\nthree \r\r\nfour");
  Send(EM_FMTLINES, FALSE);
  EXPECT_EQ(Text(), "one two three four");

  SizeInCharacters(20);
  EXPECT_EQ(Send(EM_GETLINECOUNT), 1) << "a wider control wraps again";
}

TEST_F(WrappedEditTest, CaretAndClicksMoveByWrappedLines) {
  SizeInCharacters(9);
  SetWindowText(edit_, "one two three four");
  SetFocus(edit_);
  Send(EM_SETSEL, 3, 3);
  lumaro::dialog::PressKey(VK_DOWN);
  // EM_GETSEL's low word is the start and its high word the end. Column 3 of the second row is 8 +
  // 3 = 11.
  EXPECT_EQ(Send(EM_GETSEL) & 0xFFFF, 11) << "down: the same column of the next line";
  lumaro::dialog::PressKey(VK_HOME);
  EXPECT_EQ(Send(EM_GETSEL) & 0xFFFF, 8);
  lumaro::dialog::PressKey(VK_END, {VK_SHIFT});
  // Index 14 would already be the start of the next row, so End stops at 13, before the trailing
  // space.
  EXPECT_EQ(Send(EM_GETSEL), MAKELONG(8, 13)) << "end stays on the wrapped line";
  lumaro::dialog::PressKey(VK_UP);
  EXPECT_EQ(Send(EM_GETSEL) & 0xFFFF, 5);
  // The point is two characters in and one pixel into the third row, which starts at 14: 14 + 2 =
  // 16.
  lumaro::dialog::Click(edit_, POINT{4 + 2 * char_width_, 3 + 2 * line_height_ + 1});
  EXPECT_EQ(Send(EM_GETSEL) & 0xFFFF, 16) << "a click on the third row";
}

TEST_F(WrappedEditTest, ScrollingCountsWrappedLines) {
  SetWindowLong(edit_, GWL_STYLE, GetWindowLong(edit_, GWL_STYLE) | static_cast<LONG>(WS_VSCROLL));
  // The scroll bar takes its width from the text area.
  MoveWindow(edit_, 0, 0, 8 + 6 * char_width_ + GetSystemMetrics(SM_CXVSCROLL) - 2, 5 + 4 * line_height_, FALSE);
  SetWindowText(edit_, "aa bb cc dd ee ff gg hh ii jj");  // "aa bb " "cc dd " ... "ii jj": 5 lines
  EXPECT_EQ(Send(EM_GETLINECOUNT), 5);
  // Five lines in a view of four leave 1 as the highest first line, so a page down moves by one
  // only.
  Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 1) << "no further than the last full page";
  Send(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
  Send(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA)));
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 1);
  Send(WM_VSCROLL, SB_TOP);
  Send(EM_SETSEL, 29, 29);
  Send(EM_SCROLLCARET);
  SetFocus(edit_);
  SetWindowText(host_, "Wrapped");
  lumaro::dialog::RenderWindow(host_);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 1) << "the caret's wrapped line brought into view";
  lumaro::dialog::WriteWindowImage(host_, std::string(::testing::TempDir()) + "/edit_wrapped.png");
}

TEST(CommonDialogsTest, AnswersComeFromTheResponderElseCancel) {
  char file[32] = "log";
  char title[16] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = "Text files (*.txt)\0*.txt\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrDefExt = "txt";
  EXPECT_FALSE(GetSaveFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u) << "no responder: the user cancelled";

  bool asked_save = false;
  lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME& asked, bool save) -> std::optional<std::string> {
    asked_save = save;
    EXPECT_STREQ(asked.lpstrFile, "log");
    return "C:\\Logs\\today";
  });
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_TRUE(asked_save);
  EXPECT_STREQ(file, "C:\\Logs\\today.txt") << "the default extension is added";
  // "C:\Logs\" is 8 characters, so the name starts at 8; "today." after it puts the extension at
  // 14.
  EXPECT_EQ(ofn.nFileOffset, 8);
  EXPECT_EQ(ofn.nFileExtension, 14);
  EXPECT_STREQ(title, "today.txt");

  lumaro::dialog::SetFileDialogResponder([](const OPENFILENAME&, bool) -> std::optional<std::string> {
    return std::string(40, 'x');
  });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  lumaro::dialog::SetFileDialogResponder(nullptr);

  LOGFONT font{};
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &font;
  EXPECT_FALSE(ChooseFont(&cf));
  lumaro::dialog::SetFontDialogResponder([](const CHOOSEFONT&) -> std::optional<lumaro::dialog::ChosenFont> {
    lumaro::dialog::ChosenFont chosen{};
    chosen.font.lfHeight = -13;
    std::strcpy(chosen.font.lfFaceName, "Courier New");
    chosen.point_size_tenths = 100;
    return chosen;
  });
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(font.lfFaceName, "Courier New");
  EXPECT_EQ(cf.iPointSize, 100);
  lumaro::dialog::SetFontDialogResponder(nullptr);
  cf.lStructSize = 3;
  // No responder is set now, which alone would be a cancel with error 0, so the size has to be
  // checked first.
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

}  // namespace
