// The stand-in cable test against the simulated device: port names, the
// steps it reports, and the ways a cable fails.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/device/sim_control.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/cs_per_printer.h"
#include "printing/toolbox/linetest/linetest.h"

namespace {

// Runs the cable test through its exported entry against a simulated device and checks the result
// code and the progress it reports. Run builds a printer on a given port and hands it to Call,
// which loads the library and passes Record as the callback. The callback type carries no context
// pointer, so Record can only reach its results through the global g_steps, which has to be
// emptied before each measured run. Script sends text commands to the simulated device and must
// come before the run it is meant to affect.
std::vector<std::pair<std::int32_t, std::int32_t>> g_steps;
void Record(std::int32_t step, std::int32_t total) { g_steps.emplace_back(step, total); }

class LineTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { g_steps.clear(); }
  static void Script(const std::string& command) {
    lumaro::device::ControlReply reply = lumaro::device::SimControl(command);
    ASSERT_TRUE(reply.ok) << command << ": " << reply.text;
  }
  // Through the library's entry, loaded by name as the toolbox loads it.
  static std::int32_t Call(CSPerPrinter* printer) {
    HMODULE library = LoadLibrary("linetest.DLL");
    EXPECT_NE(library, nullptr);
    using Entry = std::int32_t (*)(CSPerPrinter*, std::int32_t, linetest::Progress, std::int32_t);
    auto entry = reinterpret_cast<Entry>(GetProcAddress(library, "CableTest2"));
    EXPECT_NE(entry, nullptr);
    // Without an entry the result is -1, which is none of the library's codes 0 to 5, so the
    // caller's comparison fails too.
    const std::int32_t result = entry != nullptr ? entry(printer, 0, &Record, 0) : -1;
    FreeLibrary(library);
    return result;
  }
  static std::int32_t Run(const char16_t* port) {
    // Starts non-zero, so the check below passes only if the constructor stores 0.
    std::int32_t error = 1;
    CSPerPrinter printer(&error, port, u"Desk");
    EXPECT_EQ(error, 0);
    return Call(&printer);
  }
};

TEST_F(LineTest, OnlyParallelPortsNameAChannel) {
  Script("port 1");  // the device answers on LPT2 only
  // The port byte counts from 0, so "LPT2" gives 1, the scripted port. "LPT9" is a valid name
  // (byte 8) and fails only at the open, while "LPT12:" still has five characters without its
  // colon and is refused before that.
  struct Case {
    const char16_t* port;
    std::int32_t result;
  } cases[] = {{u"LPT2:", linetest::kPassed},       {u"lpt2", linetest::kPassed},
               {u"LPT1:", linetest::kOpenFailed},   {u"LPT9", linetest::kOpenFailed},
               {u"LPT0", linetest::kNoChannel},     {u"LPT12:", linetest::kNoChannel},
               {u"FILE", linetest::kNoChannel},     {u"FILE:", linetest::kNoChannel},
               {u"NET1:", linetest::kNoChannel},    {u"\\\\server\\desk", linetest::kNoChannel}};
  for (const Case& c : cases) {
    std::string what(c.port, c.port + std::char_traits<char16_t>::length(c.port));
    EXPECT_EQ(Run(c.port), c.result) << what;
  }
}

TEST_F(LineTest, AGoodCablePassesInSixteenSteps) {
  EXPECT_EQ(Run(u"LPT1:"), linetest::kPassed);
  ASSERT_EQ(g_steps.size(), 16u);
  for (std::size_t i = 0; i < g_steps.size(); ++i) {
    EXPECT_EQ(g_steps[i].first, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(g_steps[i].second, 16);
  }
}

TEST_F(LineTest, FailuresHaveTheirOwnCodes) {
  // The mismatch comes after 6 steps because cycles 0, 1 and 2 each report a write and a read
  // before their comparison. A failing first write returns before any report, hence 0.
  struct Case {
    const char* what;
    const char* script;  // null: none
    const char16_t* port;
    std::int32_t result;
    std::size_t steps;
  } cases[] = {
      {"a differing byte in cycle 2", "fault corrupt 6 2 17", u"LPT1:", linetest::kMismatch, 6},
      {"a failing write", "fault write 6 -5", u"LPT1:", linetest::kTransferFailed, 0},
      {"a file port", nullptr, u"FILE:", linetest::kNoChannel, 0},
      {"a network port", nullptr, u"NET1:", linetest::kNoChannel, 0},
      {"a port without a device", nullptr, u"LPT3:", linetest::kOpenFailed, 0},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, not once per case.
    g_steps.clear();
    if (c.script != nullptr) Script(c.script);
    EXPECT_EQ(Run(c.port), c.result) << c.what;
    EXPECT_EQ(g_steps.size(), c.steps) << c.what;
    Script("clear");
  }
  EXPECT_EQ(Call(nullptr), linetest::kNoPrinter);
}

}  // namespace
