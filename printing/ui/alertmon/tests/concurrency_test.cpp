// Two clients raising alerts on two threads at once, as the spooler's jobs
// for two printers do: the first box waits in the stand-in alertbox until
// the second client's box has reached it.
#include <thread>

#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

using ConcurrencyTest = AlertmonTest;

TEST_F(ConcurrencyTest, ABoxOfOneClientHoldsBackNoOtherClientAndKeepsItsTexts) {
  SetFakeAlertbox("WaitForCalls", 2);
  std::int32_t results[2] = {};
  MonHandle* handles[2] = {};
  auto job = [&](int i, const char16_t* client, std::uint32_t code) {
    handles[i] = MonUseMonitor(client);
    results[i] = MonDoError(handles[i], code, static_cast<std::uint16_t>(10 + i), 22, HWND(), u"job.cpp", 0);
  };
  std::thread first(job, 0, u"BRMERROR-LPT1:", 0x10000041);
  std::thread second(job, 1, u"BRMERROR-LPT2:", 0x10000043);
  first.join();
  second.join();
  EXPECT_EQ(results[0], IDOK);
  EXPECT_EQ(results[1], IDOK);
  ASSERT_NE(handles[0], handles[1]);
  auto calls = FakeAlertboxCalls();
  ASSERT_EQ(calls.size(), 2u);
  std::vector<std::string> headlines;
  for (const BoxCall& c : calls) {
    EXPECT_EQ(c.waited, "ok");
    headlines.push_back(c.headline);
  }
  std::sort(headlines.begin(), headlines.end());
  EXPECT_EQ(headlines, (std::vector<std::string>{"Printer Busy", "Spool File Error"}));
  EXPECT_EQ(MonFreeMonitor(handles[0]), 0);
  EXPECT_EQ(MonFreeMonitor(handles[1]), 0);
}

}  // namespace
}  // namespace alertmon_test
