// The viewer as a scan client: the scanning library's dialog takes its keys
// through the viewer's message loop, and the viewer releases its own client
// when it ends but leaves a client its caller handed over with -w.
#include "scan/scanport/tests/scanport_fixture.h"

#include <memory>

#include "viewer/docscope/app/viewer_app.h"

namespace scanport::test {
namespace {

class ViewerScanClientTest : public ScanPortTest {};

TEST_F(ViewerScanClientTest, TheScanDialogTakesItsKeysThroughTheViewersLoop) {
  auto app = std::make_unique<CViewrApp>();
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  MSG before{sink_.hwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_FALSE(app->PreTranslateMessage(&before)) << "no client yet: the framework's processing";
  app->m_hScanClient = client;
  HWND dialog = ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage);
  ASSERT_TRUE(dialog);
  SetFocus(GetDlgItem(dialog, 8254));
  MSG tab{GetDlgItem(dialog, 8254), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(app->PreTranslateMessage(&tab));
  EXPECT_NE(GetFocus(), GetDlgItem(dialog, 8254)) << "the Tab moved the focus in the dialog";
  MSG other{sink_.hwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_FALSE(app->PreTranslateMessage(&other)) << "a message for another window";
  app.reset();
  EXPECT_FALSE(IsWindow(dialog)) << "the released client's dialog went with it";
  EXPECT_EQ(ScnUnregisterClient(client), kScnBadHandle) << "released by the viewer";
}

TEST_F(ViewerScanClientTest, AHandedOverClientStaysTheCallers) {
  auto app = std::make_unique<CViewrApp>();
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  app->m_hScanClient = client;
  app->m_bHandedOverScan = TRUE;
  app.reset();
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk) << "still registered for its caller";
}

}  // namespace
}  // namespace scanport::test
