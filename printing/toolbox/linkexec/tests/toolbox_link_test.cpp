// Toolbox page links across processes: a "gorsel" link of letter P whose
// target is the toolbox goes to the model's running toolbox through the
// instance table, or starts a toolbox on the page for the printer.
#include <chrono>
#include <filesystem>

#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/linkexec/tests/linkexec_fixture.h"

namespace linkexec_test {
namespace {

constexpr const char* kToolboxLinks =
    "[HeronSmartLinks]\r\nPlinktype=gorsel\r\nPfilename=C:\\Program Files\\Lumaro\\CAREPANEL.exe\r\n";

class ToolboxLinkTest : public LinkexecTest {
 protected:
  void SetUp() override {
    LinkexecTest::SetUp();
    WriteIni(kToolboxLinks);
  }
  // A window of this process standing for model 14's running toolbox.
  HWND ToolboxWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LinkexecTestToolbox";
    RegisterClass(&wc);
    return CreateWindow("LinkexecTestToolbox", "toolbox", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND{}, HMENU{},
                        HINSTANCE{}, nullptr);
  }
  // Waits for a message to `window` from another process.
  static bool Receive(HWND window, UINT message, MSG* got) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (PeekMessage(got, window, 0, 0, PM_REMOVE) && got->message == message) return true;
      Sleep(5);
    }
    return false;
  }
};

TEST_F(ToolboxLinkTest, ARunningToolboxIsAskedForThePage) {
  HWND window = ToolboxWindow();
  ASSERT_TRUE(window);
  TboxInstTable table;
  ASSERT_TRUE(table.IsValid());
  ASSERT_GE(table.Register(14, window, 14), 0);
  Run("P3 14 My Printer");
  MSG msg{};
  ASSERT_TRUE(Receive(window, kTboxStartPageMessage, &msg));
  EXPECT_EQ(msg.wParam, 3u);
  char16_t name[128] = {};
  std::int32_t page = 0;
  ASSERT_TRUE(table.PendingStart(14, name, 128, &page));
  EXPECT_EQ(std::u16string(name), u"MY PRINTER");
  EXPECT_EQ(page, 3);
  EXPECT_TRUE(Launched().empty()) << "no toolbox is started";
  EXPECT_TRUE(Boxes().empty()) << "a toolbox link shows no message";
  DestroyWindow(window);
}

TEST_F(ToolboxLinkTest, WithoutAToolboxOneStartsOnThePageForThePrinter) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\carepanel.exe"));
  struct Case {
    const char* what;
    const char* line;
    std::vector<std::string> argv;
  } cases[] = {
      {"a printer name with a blank", "P3 14 My Printer", {"carepanel.exe", "-s3", "-n14", "-pMY PRINTER"}},
      {"-d inside the printer name", "P3 14 Front-desk", {"carepanel.exe", "-s3", "-n14", "-pFRONT-DESK"}},
      {"the option first", "-d p7 14 LPT1:", {"carepanel.exe", "-s7", "-n14", "-pLPT1:"}},
      {"no printer", "P2 14", {"carepanel.exe", "-s2", "-n14"}},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(c.line);
    const auto runs = lumaro::test::WaitForRecordedRuns(++n);
    ASSERT_EQ(runs.size(), n);
    EXPECT_EQ(runs.back().arguments, c.argv);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ToolboxLinkTest, ASlotWithoutWindowFailsTheLink) {
  TboxInstTable table;
  ASSERT_TRUE(table.IsValid());
  ASSERT_EQ(table.Reserve(14, 55), 0);  // the model's slot, no window in it
  Run("P3 14 My Printer");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kFailureBox}));
}

TEST_F(ToolboxLinkTest, AnInstanceTableThatCannotBeOpenedFailsTheLink) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\carepanel.exe"));
  // A folder where the table's backing file would be: the table cannot be mapped.
  std::filesystem::create_directories(root_.path() + "/kernel/objects/section/QXLTboxInst05");
  Run("P3 14 My Printer");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kFailureBox}));
  EXPECT_TRUE(lumaro::test::RecordedRuns().empty()) << "no toolbox is started past the table";
}

TEST_F(ToolboxLinkTest, WithoutAToolboxProgramTheLinkFails) {
  std::filesystem::remove(root_.ProgramDirectory() + "/carepanel.exe");  // staged with the suite now
  Run("P3 14 My Printer");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kFailureBox}));
}

}  // namespace
}  // namespace linkexec_test
