// Commands go to the active view, its document, the child frame, the main
// frame and the application, the first that has a handler taking it; update
// handlers grey and check menu items as their menu opens.
#include <gtest/gtest.h>

#include "platform/framework/tests/doc_program_fixture.h"
#include "platform/dialog/bars.h"
#include "platform/user/input.h"

namespace docprog {
namespace {

using lumaro::dialog::ChooseMenuCommand;
using lumaro::dialog::OpenMenuPopup;

// Starts the document program, sends it commands by menu, accelerator key or posted message, and
// reads which handler took them. Handlers leave their name and the command's number in the list
// that Handled returns, so tests clear it before counting anew. Update handlers are seen through
// their effect, in the state of menu items once the popup opens and of a toolbar button once the
// loop is idle.
class RoutingTest : public DocProgramTest {};

TEST_F(RoutingTest, EachCommandReachesTheFirstTargetThatHandlesIt) {
  ASSERT_TRUE(Start());
  struct Case {
    const char* what;
    UINT id;
    std::string handler;
  } cases[] = {
      {"all handle it: the view first", kRouteView, "view 40001"},
      {"not the view: the document", kRouteDocument, "document 40002"},
      {"neither: the child frame", kRouteChild, "child 40003"},
      {"none of the document's: the main frame", kRouteMain, "main 40004"},
      {"only the application", kRouteApp, "app 40005"},
  };
  for (const Case& c : cases) {
    Handled().clear();
    EXPECT_TRUE(ChooseMenuCommand(Main(), c.id)) << c.what;
    // Exactly one entry shows that the route stops at the first handler and no later target gets
    // the command too.
    ASSERT_EQ(Handled().size(), 1u) << c.what;
    EXPECT_EQ(Handled()[0], c.handler) << c.what;
  }
}

TEST_F(RoutingTest, AcceleratorsOfTheActiveDocumentsTemplateReachTheRoute) {
  ASSERT_TRUE(Start());
  // The view is the first child window of the active child frame, and the key message is addressed
  // to it.
  HWND view = GetWindow(Frame()->MDIGetActive()->m_hWnd, GW_CHILD);
  SetFocus(view);
  // Ctrl+R is the child frame's command in the document's accelerators.
  MSG msg{view, WM_KEYDOWN, 'R', 0, 0, {}};
  // The accelerator needs Ctrl to read as down while the message is translated; it is let go at
  // once so that later input is not affected.
  lumaro::user::SetKeyDown(VK_CONTROL, true);
  EXPECT_TRUE(app_->PreTranslateMessage(&msg));
  lumaro::user::SetKeyDown(VK_CONTROL, false);
  // Lets waiting input run before the handled commands are read.
  lumaro::dialog::PumpInput();
  ASSERT_EQ(Handled().size(), 1u);
  EXPECT_EQ(Handled()[0], "child 40003");
}

TEST_F(RoutingTest, UpdateHandlersGreyAndCheckItemsAsTheMenuOpens) {
  ASSERT_TRUE(Start());
  // Opening the popup is what runs the update handlers, so the states are read only afterwards.
  HMENU route = OpenMenuPopup(Main(), 1);
  ASSERT_TRUE(route);
  auto state = [&](UINT id) {
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // FALSE looks the item up by its command number and not by its position.
    GetMenuItemInfo(route, id, FALSE, &info);
    return info.fState;
  };
  EXPECT_TRUE(state(kGreyedByView) & MFS_GRAYED);
  EXPECT_FALSE(state(kGreyedByView) & MFS_CHECKED);
  EXPECT_TRUE(state(kCheckedByDocument) & MFS_CHECKED);
  EXPECT_FALSE(state(kCheckedByDocument) & MFS_GRAYED);
  EXPECT_TRUE(state(kHandledByNobody) & MFS_GRAYED) << "no handler: greyed";
  EXPECT_FALSE(state(kRouteApp) & MFS_GRAYED) << "the application's handler enables it";
  Handled().clear();
  // A greyed item cannot be chosen, so no handler may run.
  EXPECT_FALSE(ChooseMenuCommand(Main(), kGreyedByView));
  EXPECT_TRUE(Handled().empty());
}

TEST_F(RoutingTest, TheLoopRunsIdleUpdatesOnceTheQueueIsEmpty) {
  ASSERT_TRUE(Start());
  HWND bar = Frame()->m_wndToolBar.m_hWnd;
  // The button must still be enabled here, or finding it greyed at the end would prove nothing
  // about idle time.
  ASSERT_TRUE(SendMessage(bar, TB_GETSTATE, kGreyedByView, 0) & TBSTATE_ENABLED);
  std::vector<std::string> order;
  app_->on_idle = [&](LONG count) {
    order.push_back("idle " + std::to_string(count) + " after " + std::to_string(Handled().size()) + " commands");
    // Quitting at the first idle call ends the loop, and Run returns the 7 posted here.
    if (count == 0) PostQuitMessage(7);
  };
  // Both commands are posted, not sent, so they are still in the queue when the loop starts.
  PostMessage(Main(), WM_COMMAND, kRouteApp, 0);
  PostMessage(Main(), WM_COMMAND, kRouteMain, 0);
  EXPECT_EQ(app_->Run(), 7);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order[0], "idle 0 after 2 commands") << "both queued commands before the first idle call";
  EXPECT_EQ(Handled(), (std::vector<std::string>{"app 40005", "main 40004"}));
  EXPECT_FALSE(SendMessage(bar, TB_GETSTATE, kGreyedByView, 0) & TBSTATE_ENABLED) << "greyed at idle";
  // The callback refers to this test's own list and must not outlive it.
  app_->on_idle = nullptr;
}

}  // namespace
}  // namespace docprog
