// The lines of a multi-line edit, and the common dialogs' answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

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
  std::string Line(WPARAM line) {
    char buffer[64] = {};
    WORD room = 10;
    std::memcpy(buffer, &room, sizeof room);
    auto n = static_cast<std::size_t>(Send(EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer)));
    return std::string(buffer, n);
  }
  HWND host_, edit_;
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
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

}  // namespace
