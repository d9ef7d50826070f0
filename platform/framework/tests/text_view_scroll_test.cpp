// The document program's text view scrolls: a document of more lines than
// its window shows a vertical bar whose clicks move the lines, and
// ResizeParentToFit sizes a restored document window to the lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/tests/doc_program_fixture.h"

namespace docprog {
namespace {

class TextViewScrollTest : public DocProgramTest {
 protected:
  CTextView* ActiveView() const {
    return static_cast<CTextView*>(Frame()->GetActiveFrame()->GetActiveView());
  }
};

TEST_F(TextViewScrollTest, ALongDocumentScrollsByLines) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  WriteFile("C:\\DOCS\\long.txt", text);
  ASSERT_TRUE(Start("C:\\DOCS\\long.txt"));
  CTextView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTotalSize().cy, 1600) << "a hundred lines 16 pixels apart";
  EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
  EXPECT_FALSE(view->GetStyle() & WS_HSCROLL) << "the lines are narrower than the window";
  RECT bar = lumaro::user::ScrollBarRect(view->m_hWnd, SB_VERT);
  ASSERT_TRUE(lumaro::dialog::ClickScrollBar(view->m_hWnd, SB_VERT, POINT{8, bar.bottom - bar.top - 4}));
  EXPECT_EQ(view->GetScrollPosition().y, 16) << "a line down";
}

TEST_F(TextViewScrollTest, ResizeParentToFitSizesTheWindowToTheLines) {
  WriteFile("C:\\DOCS\\short.txt", "one\r\ntwo\r\nthree\r\n");
  CChildFrame::maximized = false;
  ASSERT_TRUE(Start("C:\\DOCS\\short.txt"));
  CTextView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  CSize total = view->GetTotalSize();
  ASSERT_EQ(total.cy, 48);
  view->ResizeParentToFit(FALSE);
  RECT client{};
  GetClientRect(view->m_hWnd, &client);
  EXPECT_EQ(client.right, total.cx);
  EXPECT_EQ(client.bottom, total.cy);
}

}  // namespace
}  // namespace docprog
