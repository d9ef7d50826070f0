// The log window's text: appending keeps the user's selection, trimming
// keeps it on the text it was on, the status line, and saving.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/devwatch/log_text_buffer.h"
#include "apps/devwatch/log_window.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"

namespace {

using devwatch::LogWindow;

// A plain host window stands where the manager's window would be. It passes its paint messages to
// the log, which draws the status line on the host's surface.
class LogWindowTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "LogHost";
    RegisterClass(&wc);
    host_ = CreateWindow("LogHost", "log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                         nullptr, nullptr);
    // The pointer is set only after CreateWindow, so messages sent during creation find none and
    // take the default path in Proc. It must stay valid until the host is destroyed.
    SetWindowLongPtr(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log_));
    log_.Create(host_, nullptr);
    RECT client{};
    GetClientRect(host_, &client);
    log_.Layout(client.right, client.bottom);
  }
  void TearDown() override {
    log_.Destroy();
    DestroyWindow(host_);
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* log = reinterpret_cast<LogWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (log && msg == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      log->PaintStatusLine(dc, client);
      EndPaint(hwnd, &ps);
      return 0;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  std::string Text() {
    int n = GetWindowTextLength(log_.edit());
    // GetWindowText also writes a closing zero, so the buffer has one character more than the text
    // and is cut back afterwards.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowText(log_.edit(), s.data(), n + 1);
    s.resize(static_cast<std::size_t>(n));
    return s;
  }
  std::pair<DWORD, DWORD> Selection() {
    DWORD start = 0, end = 0;
    // The positions are fetched through the two pointers because the message's return value has
    // only 16 bits for each.
    SendMessage(log_.edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  HWND host_;
  LogWindow log_;
};

// Positions 6 to 10 are the word "line" in the first line. Appending has to move the selection to
// the end to insert there, then put it back.
TEST_F(LogWindowTest, AppendedTextLeavesTheSelectionWhereItWas) {
  log_.AppendText("first line\r\nsecond line\r\n");
  SendMessage(log_.edit(), EM_SETSEL, 6, 10);
  log_.AppendText("third line\r\n");
  EXPECT_EQ(Text(), "first line\r\nsecond line\r\nthird line\r\n");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{6}, DWORD{10}));
  EXPECT_TRUE(log_.IsModified());
}

TEST_F(LogWindowTest, TrimmingRemovesTheFirstHalfOfTheLinesAndKeepsTheSelection) {
  log_.AppendText("one\r\ntwo\r\nthree\r\nfour\r\n");  // five lines, the last empty
  SendMessage(log_.edit(), EM_SETSEL, 17, 21);  // "four"
  // Five lines lose two, which are ten characters, so "four" moves from 17..21 to 7..11.
  log_.TrimFirstHalf();
  EXPECT_EQ(Text(), "three\r\nfour\r\n");
  auto [start, end] = Selection();
  EXPECT_EQ(Text().substr(start, end - start), "four");
  SendMessage(log_.edit(), EM_SETSEL, 0, 2);  // inside the text that goes
  // Now three lines lose one, and the selection lay inside that line, so it collapses to the start
  // of the text.
  log_.TrimFirstHalf();
  EXPECT_EQ(Text(), "four\r\n");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
}

// Each line takes 101 characters with its break. Half of the 310 lines is about 15,700 characters,
// so the bound of 20,000 below holds only if the log was trimmed.
TEST_F(LogWindowTest, AFullLogLosesItsFirstHalfBeforeNewText) {
  std::string line(99, 'x');
  std::string block;
  for (int i = 0; i < 310; ++i) block += line + "\r\n";  // 31,620 characters
  log_.AppendText(block.substr(0, 20000));
  log_.AppendText(block.substr(20000));
  // The length is checked when text is about to be added, so a log may stand above the limit until
  // the next text comes.
  ASSERT_GT(GetWindowTextLength(log_.edit()), LogWindow::kTrimAbove);
  log_.AppendText("new\r\n");
  EXPECT_LT(GetWindowTextLength(log_.edit()), 20000);
  EXPECT_EQ(Text().substr(Text().size() - 5), "new\r\n");
}

TEST_F(LogWindowTest, StatusTextsAppendUntilOneAsksForReplacement) {
  log_.AddStatusText("Connecting", false);
  log_.AddStatusText("...", true);
  EXPECT_EQ(log_.status_line(), "Connecting...");
  log_.AddStatusText("Connected", false);
  EXPECT_EQ(log_.status_line(), "Connected");
  log_.AddStatusText(std::string(300, 's'), false);
  // A text longer than the limit is cut to it, not refused.
  EXPECT_EQ(log_.status_line().size(), LogWindow::kStatusLimit);
  log_.ClearStatusLine();
  EXPECT_EQ(log_.status_line(), "");
  log_.AddStatusText("Ready", false);
  log_.AppendText("line one\r\nline two\r\n");
  // The picture is for looking at; nothing is asserted about it.
  lumaro::dialog::WriteWindowImage(host_, std::string(::testing::TempDir()) + "/devwatch_log.png");
}

// The dialog's answer is C:\log, yet the file read back is log.txt: saving adds the extension. The
// files are opened in binary mode so the line breaks are compared as written.
TEST_F(LogWindowTest, SavingWritesTheTextAndNamesTheWindow) {
  log_.AppendText("saved text\r\n");
  lumaro::dialog::SetFileDialogResponder(
      [](const OPENFILENAME&, bool save) -> std::optional<std::string> { return save ? "C:\\log" : ""; });
  ASSERT_TRUE(log_.Save(host_)) << "no file yet: Save asks for one";
  lumaro::dialog::SetFileDialogResponder(nullptr);
  std::ifstream in(root_.HostPath("C:\\log.txt"), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "saved text\r\n");
  EXPECT_EQ(log_.Title(), "devwatch - log.txt");
  EXPECT_FALSE(log_.IsModified());
  log_.AppendText("more\r\n");
  // The file dialog's responder is gone by now, so this save has to use the name it already has.
  EXPECT_TRUE(log_.AskToSave(host_)) << "the box's default answer, Yes, saves to the same file";
  std::ifstream again(root_.HostPath("C:\\log.txt"), std::ios::binary);
  std::stringstream second;
  second << again.rdbuf();
  EXPECT_EQ(second.str(), "saved text\r\nmore\r\n");

  lumaro::SetMessageBoxResponder([](const std::string&, const std::string&, UINT) { return IDCANCEL; });
  log_.AppendText("unsaved\r\n");
  // Cancel makes AskToSave return false, which tells the caller to drop what it was about to do;
  // the text stays unsaved.
  EXPECT_FALSE(log_.AskToSave(host_));
  lumaro::SetMessageBoxResponder(nullptr);
  auto boxes = lumaro::MessageBoxRecord();
  ASSERT_FALSE(boxes.empty());
  // The record also holds the boxes shown earlier, so only the last one is compared.
  EXPECT_EQ(boxes.back(), std::make_pair(std::string("devwatch"), std::string("log.txt: Save contents before edit?")));
}

// Append returns true when the buffer was empty, so one flush is asked for however many texts
// gather before Take. The flag adds a line break after the text, and Take hands over everything
// and leaves the buffer empty.
TEST(LogTextBufferTest, TextsWaitInOnePieceCutToTheBuffer) {
  devwatch::LogTextBuffer buffer;
  EXPECT_TRUE(buffer.Append("first", true)) << "the first text asks for the flush";
  EXPECT_FALSE(buffer.Append("second", false));
  EXPECT_EQ(buffer.Take(), "first\r\nsecond");
  EXPECT_TRUE(buffer.Append(std::string(20000, 'z'), false));
  // What does not fit is dropped, not kept for later, as the empty second Take shows.
  EXPECT_EQ(buffer.Take().size(), devwatch::LogTextBuffer::kCapacity - 1);
  EXPECT_EQ(buffer.Take(), "");
}

}  // namespace
