// Document windows in the MDI frame: titles, activation, the window menu,
// and closing the active one.
#include <gtest/gtest.h>

#include "platform/framework/tests/doc_program_fixture.h"

namespace docprog {
namespace {

using lumaro::dialog::ChooseMenuCommand;

class MdiWindowsTest : public DocProgramTest {};

TEST_F(MdiWindowsTest, FileNewMakesMaximisedChildrenTitledUntitledInTurn) {
  ASSERT_TRUE(Start());
  // No file on the command line: File New ran once.
  BOOL maximized = FALSE;
  CMDIChildWnd* first = Frame()->MDIGetActive(&maximized);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(Title(Main()), "App - [Untitled1]");
  EXPECT_EQ(Title(first->m_hWnd), "Untitled1");

  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_NEW));
  CMDIChildWnd* second = Frame()->MDIGetActive(&maximized);
  ASSERT_NE(second, first);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(Title(Main()), "App - [Untitled2]");
  EXPECT_FALSE(first->GetStyle() & WS_MAXIMIZE) << "the one left behind is restored";

  // The maximised child fills the client.
  RECT client{}, view{};
  GetClientRect(Frame()->m_hWndMDIClient, &client);
  GetClientRect(second->m_hWnd, &view);
  EXPECT_EQ(view.right, client.right);
  EXPECT_EQ(view.bottom, client.bottom);

  // The window menu (last pop-up of the document menu) lists both, the active one checked.
  HMENU window_menu = GetSubMenu(GetMenu(Main()), 2);
  int n = GetMenuItemCount(window_menu);
  ASSERT_GE(n, 5);
  char text[64] = {};
  GetMenuString(window_menu, static_cast<UINT>(n - 2), text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&1 Untitled1");
  GetMenuString(window_menu, static_cast<UINT>(n - 1), text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&2 Untitled2");
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  GetMenuItemInfo(window_menu, static_cast<UINT>(n - 1), TRUE, &info);
  EXPECT_TRUE(info.fState & MFS_CHECKED);

  // A choice from the window menu activates that child.
  ASSERT_TRUE(ChooseMenuCommand(Main(), AFX_IDM_FIRST_MDICHILD));
  EXPECT_EQ(Frame()->MDIGetActive(), first);
  EXPECT_EQ(Title(Main()), "App - [Untitled1]");

  Frame()->MDINext();
  EXPECT_EQ(Frame()->MDIGetActive(), second);

  // Closing the active child activates the next; the last one gone brings the frame's own menu back.
  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_CLOSE));
  EXPECT_EQ(Frame()->MDIGetActive(), first);
  EXPECT_EQ(Title(Main()), "App - [Untitled1]");
  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_CLOSE));
  EXPECT_EQ(Frame()->MDIGetActive(), nullptr);
  EXPECT_EQ(Title(Main()), "App");
  EXPECT_EQ(GetMenuItemCount(GetMenu(Main())), 2) << "the main frame's menu has File and Window";
  EXPECT_FALSE(ChooseMenuCommand(Main(), ID_FILE_CLOSE)) << "no Close without a document";
}

TEST_F(MdiWindowsTest, RestoredChildrenPutTheDocumentInTheFrameTitle) {
  CChildFrame::maximized = false;
  ASSERT_TRUE(Start());
  BOOL maximized = TRUE;
  CMDIChildWnd* first = Frame()->MDIGetActive(&maximized);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(maximized);
  EXPECT_EQ(Title(Main()), "App - Untitled1");
  first->MDIMaximize();
  EXPECT_EQ(Title(Main()), "App - [Untitled1]");
  first->MDIRestore();
  EXPECT_EQ(Title(Main()), "App - Untitled1");
}

}  // namespace
}  // namespace docprog
