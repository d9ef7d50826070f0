#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/printcore/tbox_inst_table.h"

namespace {

class TboxInstTableTest : public lumaro::test::RootedTest {
 protected:
  std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool WaitFor(const std::string& path, const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Read(path).find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
};

TEST_F(TboxInstTableTest, StartPageGoesToTheModelsRunningToolbox) {
  // Without the toolbox program a start for a model with no toolbox fails.
  std::filesystem::remove(root_.ProgramDirectory() + "/carepanel.exe");
  std::string marker = root_.path() + "/toolbox.txt";
  lumaro::test::ChildProcess child(PRINTCORE_TEST_CHILD, {"toolbox", "22", marker});
  ASSERT_TRUE(WaitFor(marker, "ready"));
  TboxInstTable table;
  ASSERT_TRUE(table.IsValid());
  EXPECT_EQ(table.ShowStartPage(23, 1, u""), -2803);  // none runs for that model, and none is installed
  EXPECT_EQ(table.ShowStartPage(22, 3, u"QX Desk"), 0);
  ASSERT_TRUE(WaitFor(marker, "1040"));
  EXPECT_NE(Read(marker).find("1040 3 3 QX Desk"), std::string::npos);
  auto result = child.Wait(20000);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->exit_code, 0);
  // The ended toolbox's window is gone: a new table clears its slot.
  TboxInstTable after;
  EXPECT_EQ(after.ShowStartPage(22, 1, u""), -2803);
}

TEST_F(TboxInstTableTest, PendingJobsAndSlotsWithoutWindow) {
  TboxInstTable table;
  ASSERT_TRUE(table.IsValid());
  std::uint32_t job = 9;
  EXPECT_EQ(table.TakePendingJob(22, &job), 0);
  EXPECT_EQ(job, 0u);
  EXPECT_EQ(table.Reserve(22, 1234), 0);
  EXPECT_EQ(table.ShowStartPage(22, 2, u""), -3);  // registered, but no window
  EXPECT_EQ(table.TakePendingJob(22, &job), 1);
  EXPECT_EQ(job, 1234u);
  EXPECT_EQ(table.TakePendingJob(22, &job), 0);
  for (std::uint32_t model = 100; model < 100 + kTboxSlots - 1; ++model) EXPECT_GE(table.Reserve(model, 1), 0);
  EXPECT_EQ(table.Reserve(500, 1), -3);  // twenty slots
}

// The toolbox's own calls: its window, every window, a start page's printer
// and a job request; a slot written by another process may hold texts
// without terminator (cut at the field's end) and models outside 1 to 38
// (skipped).
TEST_F(TboxInstTableTest, TheToolboxsCallsReadTheirSlotWithinItsFields) {
  TboxInstTable table;
  ASSERT_TRUE(table.IsValid());
  EXPECT_EQ(table.WindowOf(37), HWND());
  ASSERT_GE(table.Register(37, HWND::FromValue(0x10001), 0), 0);
  ASSERT_GE(table.Register(100, HWND::FromValue(0x10002), 0), 0);
  EXPECT_EQ(table.WindowOf(37), HWND::FromValue(0x10001));
  EXPECT_EQ(table.WindowOf(100), HWND()) << "no toolbox model";
  EXPECT_EQ(table.Windows(), std::vector<HWND>{HWND::FromValue(0x10001)});

  const std::u16string longPort(200, u'P'), longName(300, u'N');
  ASSERT_TRUE(table.StoreJobRequest(37, longPort, longName, 77));
  std::u16string port, name;
  std::uint32_t job = 0;
  ASSERT_TRUE(table.TakeJobRequest(37, &port, &name, &job));
  EXPECT_EQ(port, std::u16string(63, u'P'));
  EXPECT_EQ(name, std::u16string(127, u'N'));
  EXPECT_EQ(job, 77u);
  EXPECT_FALSE(table.TakeJobRequest(37, &port, &name, &job)) << "taken once";

  ASSERT_TRUE(table.StorePendingPrinter(37, u"LPT2"));
  char16_t printer[128] = {};
  std::int32_t page = 0;
  ASSERT_TRUE(table.PendingStart(37, printer, 128, &page));
  EXPECT_EQ(std::u16string(printer), u"LPT2");

  // Another process fills the port field with no terminator at all.
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4 + kTboxSlots * kTboxSlotSize,
                                     "QXLTboxInst05");
  auto* view = static_cast<std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  for (int slot = 0; slot < kTboxSlots; ++slot) {
    std::uint8_t* s = view + 4 + slot * kTboxSlotSize;
    if (s[0] != 37) continue;
    for (std::uint32_t b = 276; b < kTboxSlotSize; b += 2) s[b] = 'Q', s[b + 1] = 0;
  }
  ASSERT_TRUE(table.TakeJobRequest(37, &port, &name, &job));
  EXPECT_EQ(port, std::u16string(64, u'Q')) << "the whole field, nothing past it";
  UnmapViewOfFile(view);
  CloseHandle(mapping);
}

}  // namespace
