// The fax log's reschedule dialog through the address book's date and time
// dialog, stood in for by its script: the client it registers, the
// arguments it hands on, and the answer it makes of the dialog's end.
#include <fstream>

#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/tests/schedule_fixture.h"

namespace faxflow::test {
namespace {

using RescheduleDialogTest = ScheduleTest;

TEST_F(RescheduleDialogTest, TheDialogsEndBecomesTheAnswer) {
  constexpr DWORD kInitial = 983361600;  // noon, 28 February 2001
  const HWND parent = HWND::FromValue(0x4242);
  struct Case {
    const char* what;
    std::string answer;  // the date and time dialog's
    LONG expected;
    DWORD chosen;
  } cases[] = {
      {"OK with a time", "0", 0, kInitial + 86400},
      {"cancelled", "-3", kFCLogNoDialog, 0},
      {"not created", "-1", kFCLogNoDialog, 0},
      {"a bad argument", "-2", kFCLogNoDialog, 0},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(AbpCallLogPath());
    WriteAbpScript({{"datetime", c.answer}, {"chosen", std::to_string(kInitial + 86400)}});
    DWORD chosen = 77;
    EXPECT_EQ(FCLogDisplayRescheduleDialog(0, parent, kInitial, &chosen), c.expected) << c.what;
    EXPECT_EQ(chosen, c.chosen) << c.what;
    auto shown = AbpCallsNamed("abpDateTimeDisplayDialog");
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0], (std::vector<std::string>{"abpDateTimeDisplayDialog", "4660", "0", std::to_string(kInitial),
                                                   std::to_string(parent.Value())}))
        << c.what << ": the client, device 0, the initial time, the parent";
    EXPECT_EQ(AbpCallsNamed("abpUnregisterClient").size(), 1u) << c.what;
  }
  std::ifstream in(root_.path() + "/abp-client-name");
  std::string name;
  std::getline(in, name);
  EXPECT_EQ(name, "Fax History Log");
  EXPECT_EQ(FCLogDisplayRescheduleDialog(0, parent, kInitial, nullptr), kFCLogBadArgument);
}

}  // namespace
}  // namespace faxflow::test
