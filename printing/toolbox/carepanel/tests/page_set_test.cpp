// The page-set record (capability record 12) as another writer lays it out:
// Python's struct packs it, qxcbuild's raw record section puts it into a
// capability file; and the link buttons of a page.
#include <array>

#include "platform/kernel/launch_log.h"
#include "platform/testing/recorder.h"
#include "printing/toolbox/carepanel/pages/button_page.h"
#include "printing/toolbox/carepanel/pages/page_set.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

// Builds page-set records, wraps them in capability files and checks which ones a ToolboxPageSet
// accepts, how its pages are made and what their link buttons do. PackedRecord lets Python pack
// the bytes and Run hands back the printed hex without its line end, so that it fits on one line
// of the description. PrinterWithRecord turns that description into a capability file, defines a
// printer on it and puts the printer list into the shared toolbox state. That has to come before a
// page set is constructed, since the set is given only the model number. The sheet's own part is
// played by Start in one test and by a recording window in another.
std::string Run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  if (pipe != nullptr) pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The record's hex from Python: `entries` is a Python list of
// (type, template, [(letter, link), ...]); `count` is written as given.
std::string PackedRecord(int start, int second, int count, const std::string& entries) {
  // The header takes 6 bytes and each entry 27: 6 for its own head and 3 for each of up to seven
  // buttons. Six entries therefore fill the record exactly, 6 + 6 * 27 = 168. The script is passed
  // inside double quotes to the shell, so `entries` may use single quotes only.
  const std::string script =
      "import struct\n"
      "entries = " + entries + "\n"
      "out = struct.pack('<HHH', " + std::to_string(start) + ", " + std::to_string(second) + ", " +
      std::to_string(count) + ")\n"
      "for t, tmpl, buttons in entries:\n"
      "    e = struct.pack('<HHH', t, tmpl, len(buttons))\n"
      "    for letter, link in buttons: e += struct.pack('<cH', letter.encode(), link)\n"
      "    out += e.ljust(27, b'\\0')\n"
      "print(out.ljust(168, b'\\0')[:168].hex())\n";
  return Run("python3 -c \"" + script + "\"");
}

// The toolbox state is reset before the base fixture is torn down, so the printer list goes while
// the fixture's root still exists.
class PageSetTest : public ToolboxWindowTest {
 protected:
  // A model-37 printer whose capability file holds only this record 12.
  void PrinterWithRecord(const std::string& hex) {
    const std::string description = root_.path() + "/pages.qxt";
    std::ofstream(description) << "[record 12]\nhex = " << hex << "\n";
    ASSERT_EQ(std::system((std::string(QXCBUILD) + " " + description + " " + root_.HostPath("C:\\PAGES.QXC") +
                           " >/dev/null").c_str()),
              0);
    Printer(u"QX Pages", u"LPT1:", "~C:\\PAGES.QXC");
    carepanel::Toolbox().printers = std::make_unique<carepanel::PrinterList>(37);
    std::int32_t error = 0;
    ASSERT_EQ(carepanel::Toolbox().printers->Enumerate(&error), 1);
  }
  void TearDown() override {
    carepanel::ResetToolbox();
    ToolboxWindowTest::TearDown();
  }
};

// The count is judged apart from the space: six entries fill the 168 bytes, yet 6 is refused.
// Eight buttons need 6 + 8 * 3 = 30 bytes and overrun an entry's 27. In the last row the count is
// 1, so the Q in the second entry is never judged.
TEST_F(PageSetTest, MalformedRecordsMakeTheSetInvalid) {
  struct Case {
    const char* what;
    int start, second, count;
    std::string entries;
    bool valid;
  } cases[] = {
      {"a good record", 3, 4, 2, "[(3, 1600, [('D', 1)]), (4, 1601, [])]", true},
      {"a count of 6, although six entries fit", 3, 4, 6, "[(3, 1600, [])] * 6", false},
      {"a button letter Q", 3, 4, 1, "[(3, 1600, [('D', 1), ('Q', 2)])]", false},
      {"8 buttons", 3, 4, 1, "[(3, 1600, [('D', 1)] * 8)]", false},
      {"a page type above 5", 3, 4, 1, "[(6, 1600, [])]", false},
      {"a start type above 5", 6, 4, 1, "[(3, 1600, [])]", false},
      {"an unused entry's letter does not count", 3, 4, 1, "[(3, 1600, []), (3, 1600, [('Q', 1)])]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrinterWithRecord(PackedRecord(c.start, c.second, c.count, c.entries));
    // Starting at -1 shows that the constructor writes 0 on success and does not just leave the
    // variable alone.
    std::int32_t error = -1;
    carepanel::ToolboxPageSet set(37, &error);
    EXPECT_EQ(set.Valid(), c.valid);
    EXPECT_EQ(error, c.valid ? 0 : carepanel::kPageSetInvalid);
    // Every case defines the same printer name, so the list is dropped and the printer deleted
    // before the next round.
    carepanel::ResetToolbox();
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"QX Pages"), &printer, nullptr));
    DeletePrinter(printer);
    ClosePrinter(printer);
  }
}

TEST_F(PageSetTest, IndexesAndPagesFollowTheEntries) {
  // The second template is not in jobres: creation stops there, the first page kept.
  PrinterWithRecord(PackedRecord(5, 4, 3, "[(4, 1601, []), (0, 4242, []), (3, 1600, [])]"));
  // With start type 5 and second type 4, only the second is found, at index 0. A missing start
  // type gives kNoPageIndex but leaves the set valid.
  carepanel::ToolboxPageSet set(37);
  ASSERT_TRUE(set.Valid());
  EXPECT_EQ(set.StartPageIndex(), carepanel::kNoPageIndex) << "no entry has the start type";
  EXPECT_EQ(set.SecondPageIndex(), 0);
  carepanel::CToolboxButtonPage* page = nullptr;
  EXPECT_EQ(set.CreateNextPage(&page), 0);
  EXPECT_NE(page, nullptr);
  // A failed creation also clears the caller's pointer, which still held the first page.
  EXPECT_EQ(set.CreateNextPage(&page), carepanel::kPageSetInvalid);
  EXPECT_EQ(page, nullptr);
  EXPECT_NE(set.Page(0), nullptr) << "the pages made so far stay";
}

TEST_F(PageSetTest, AnInvalidSetRaisesTheSheetsAlert) {
  PrinterWithRecord(PackedRecord(3, 4, 6, "[]"));
  // Only the printer and its capability file are needed from the helper, so its list is dropped
  // before Start.
  carepanel::ResetToolbox();
  ASSERT_FALSE(Start(u"-n37 -s201 -v"));
  EXPECT_FALSE(alertmon_test::FakeAlertboxCalls().empty()) << "the sheet's alert reached the status monitor";
  EXPECT_EQ(FindWindow(nullptr, "Lumaro QX 2040 Toolbox"), HWND());
}

// A window that records the messages of the sheet.
std::vector<std::pair<WPARAM, LPARAM>> g_startPages;
// A window procedure cannot capture test variables, so the messages go into a global that the test
// clears before use.
LRESULT CALLBACK RecordingSheet(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == 1040) {
    g_startPages.emplace_back(wparam, lparam);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

TEST_F(PageSetTest, LinkButtonsSwitchTheSheetOrStartTheLinkLauncher) {
  PrinterWithRecord(PackedRecord(1, 4, 1, "[(1, 1602, [('P', 3), ('D', 12), ('H', 7)])]"));
  carepanel::ToolboxPageSet set(37);
  carepanel::CToolboxButtonPage* page = nullptr;
  ASSERT_EQ(set.CreateNextPage(&page), 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingSheet;
  wc.lpszClassName = "RecordingSheet";
  RegisterClass(&wc);
  HWND sheet = CreateWindowEx(0, "RecordingSheet", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  // The sheet's window must be known before a P link is launched, as that link is answered by a
  // message to it.
  set.HandOverWindow(sheet);
  g_startPages.clear();
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\linkexec.EXE"));

  page->LaunchLink(0);
  // No messages are pumped before this check, so the sheet must have received the message within
  // LaunchLink.
  EXPECT_EQ(g_startPages, (std::vector<std::pair<WPARAM, LPARAM>>{{3, 12}}));
  EXPECT_TRUE(lumaro::test::RecordedRuns().empty()) << "a P link starts nothing";

  page->LaunchLink(1);
  // The launcher runs as a process of its own, so its record can arrive after LaunchLink returns.
  // Its arguments join letter and link, D and 12 giving "D12", followed by the model.
  auto runs = lumaro::test::WaitForRecordedRuns(1, 30000);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"linkexec.EXE", "D12", "37"}));

  // Without the link launcher the start fails and string 1042 says so.
  std::filesystem::remove(root_.HostPath("C:\\Program Files\\Lumaro\\linkexec.EXE"));
  // Files in the program directory whose names begin with linkexec go too, so that no copy there
  // can be started instead.
  for (const auto& entry : std::filesystem::directory_iterator(root_.ProgramDirectory()))
    if (entry.path().filename().string().rfind("linkexec", 0) == 0) std::filesystem::remove(entry.path());
  page->LaunchLink(2);
  const auto boxes = lumaro::MessageBoxRecord();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().second.rfind("The link could not be started.", 0), 0u);
  EXPECT_EQ(boxes.back().first, "");
  DestroyWindow(sheet);
}

}  // namespace
}  // namespace carepanel_test
