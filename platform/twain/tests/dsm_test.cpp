// The source manager with a recording source of its own: where it looks for
// sources, the Ids it gives, the requests it keeps and hands over in order,
// its own status, and its log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/test_root.h"
#include "platform/twain/app/twain_app.h"

namespace {

using lumaro::twain::TwainApp;

class DsmTest : public lumaro::test::RootedTest {
 protected:
  void Place(const std::string& relative) {
    std::filesystem::path link = root_.HostPath(std::string("C:\\WINDOWS\\TWAIN_32\\") + relative);
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_symlink(TWAIN_TEST_SOURCE, link);
  }
};

TEST_F(DsmTest, ListsTheSourcesOfItsFolderAndOneLevelBelow) {
  Place("top.ds");
  Place("Vendor\\inner.DS");
  Place("Vendor\\Deeper\\deep.ds");  // two levels down: not looked at
  Place("Vendor\\notes.txt");
  std::ofstream(root_.HostPath("C:\\WINDOWS\\TWAIN_32\\empty.ds")) << "no module";
  TwainApp app;
  ASSERT_TRUE(app.OpenManager());
  EXPECT_EQ(+app.identity().Id, 1u);
  EXPECT_EQ(app.Sources().size(), 2u);
  TwainApp second("Second Application");
  ASSERT_TRUE(second.OpenManager());
  EXPECT_EQ(+second.identity().Id, 2u) << "applications and sources share the numbering";
}

TEST_F(DsmTest, RequestsReachTheApplicationInOrderAtItsLoop) {
  Place("recsrc.ds");
  TwainApp app;
  ASSERT_TRUE(app.OpenManager());
  ASSERT_EQ(app.OpenSource("Recording Source"), TWRC_SUCCESS);
  EXPECT_EQ(+app.source().Id, 2u);
  // Closing the manager with a source open is refused.
  HWND window = app.window();
  EXPECT_EQ(app.SendManager(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &window), TWRC_FAILURE);
  TW_STATUS status{};
  ASSERT_EQ(app.SendManager(DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
  EXPECT_EQ(status.ConditionCode, TWCC_SEQERROR);
  ASSERT_EQ(app.SendManager(DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
  EXPECT_EQ(status.ConditionCode, TWCC_SUCCESS);

  ASSERT_EQ(app.Enable(false, false), TWRC_SUCCESS);
  ASSERT_TRUE(app.Pump(60000));  // one request a turn of the loop
  ASSERT_TRUE(app.Pump(60000));
  EXPECT_EQ(app.requests, (std::vector<TW_UINT16>{MSG_XFERREADY, MSG_CLOSEDSREQ}));
  ASSERT_EQ(app.Disable(), TWRC_SUCCESS);
  EXPECT_EQ(app.CloseSource(), TWRC_SUCCESS);
  // An unknown source is no destination.
  TW_UINT16 rc = app.Send(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, nullptr);
  EXPECT_EQ(rc, TWRC_FAILURE);

  std::vector<std::string> log = lumaro::twain::DsmLog();
  auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(has("1 -> 0 DG_CONTROL DAT_PARENT MSG_OPENDSM TWRC_SUCCESS state 3"));
  EXPECT_TRUE(has("1 -> 0 DG_CONTROL DAT_IDENTITY MSG_OPENDS TWRC_SUCCESS state 4"));
  EXPECT_TRUE(has("2 -> 1 DG_CONTROL DAT_NULL MSG_XFERREADY TWRC_SUCCESS state 4"));
  EXPECT_TRUE(has("1 -> 2 DG_CONTROL DAT_USERINTERFACE MSG_ENABLEDS TWRC_SUCCESS state 5"));
  EXPECT_TRUE(has("1 -> 2 DG_CONTROL DAT_EVENT MSG_PROCESSEVENT TWRC_DSEVENT state 6"));
  EXPECT_TRUE(has("1 -> 0 DG_CONTROL DAT_IDENTITY MSG_CLOSEDS TWRC_SUCCESS state 3"));
  EXPECT_TRUE(has("1 -> 2 DG_CONTROL DAT_USERINTERFACE MSG_ENABLEDS TWRC_FAILURE state 3"));
}

}  // namespace
