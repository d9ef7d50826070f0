// Start pages (message 1040) as one table over the printer's port, pooling,
// service state, readiness and the printer count: each row gives the
// message box (caption and text, from the message-box record), the dialog
// shown, or the mode the maintenance action was run for. And the start
// action's timer on the root clock.
#include "platform/kernel/clock.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

using carepanel::ActionResult;
using carepanel::PrinterStatusRecord;

struct Seen {
  std::vector<std::string> boxes;    // "caption | text"
  std::vector<std::string> dialogs;  // "caption | text of control 100"
  std::vector<std::string> actions;  // "mode for printer"
};

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

class StartPageTest : public ToolboxWindowTest {
 protected:
  void Watch(ActionResult result = ActionResult::kDone) {
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      // A newly monitored printer without a device warns once that its ink cannot be read.
      if (caption != "Ink Levels") seen_.boxes.push_back(caption + " | " + text);
      return IDOK;
    });
    lumaro::dialog::SetModalResponder(
        [this](HWND dialog) {
          char caption[128] = {}, text[256] = {};
          GetWindowText(dialog, caption, sizeof caption);
          GetDlgItemText(dialog, 100, text, sizeof text);
          seen_.dialogs.push_back(std::string(caption) + " | " + text);
          lumaro::dialog::ClickDlgItem(dialog, IDOK);
        },
        60000);
    carepanel::SetStartActionRunner([this, result](std::int32_t mode, PrinterStatusRecord& record) {
      seen_.actions.push_back(std::to_string(mode) + " for " + Narrow(record.friendlyName));
      record_ = &record;
      return result;
    });
  }
  void TearDown() override {
    carepanel::SetStartActionRunner(nullptr);
    lumaro::SetMessageBoxResponder(nullptr);
    ToolboxWindowTest::TearDown();
  }
  carepanel::PrinterEntry* Named(const std::u16string& name) {
    return carepanel::Toolbox().printers->FindByKey(carepanel::EntryKey::kFriendlyName, name, true);
  }
  Seen seen_;
  PrinterStatusRecord* record_ = nullptr;
};

TEST_F(StartPageTest, GuardsAndActionsByPrinter) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::u16string, std::u16string>> printers;  // the first is current
    std::u16string waiting;  // the printer left in the instance table slot
    std::int32_t mode;
    std::uint32_t state;      // the current printer's service state
    std::uint32_t alertCode;
    std::uint32_t level;      // management status level
    Seen expected;
  } cases[] = {
      {"a printer printing to a file", {{u"QX File", u"FILE:"}}, u"", 1, 0, 0, 2,
       {{"Print a Test Page | This does not work for a printer that prints to a file or through a USB port."}, {}, {}}},
      {"mode 52 on usb001", {{u"QX Usb", u"usb001"}}, u"", 52, 0, 0, 2,
       {{"Test the Cable | This does not work for a printer that prints to a file or through a USB port."}, {}, {}}},
      {"a pooled printer", {{u"QX Pool", u"LPT1:,LPT2:"}}, u"", 51, 0, 0, 2,
       {{}, {"Pooled Printer | This printer prints to several ports at once, so the toolbox cannot tell which printer "
             "would do this. Choose a printer with one port."}, {}}},
      {"a printer busy with a service", {{u"QX Desk", u"LPT1:"}}, u"", 51, 2, 0, 2,
       {{"Clean the Print Cartridges | The print cartridges cannot be cleaned while the printer is busy. Try again "
         "when it has finished."}, {}, {}}},
      {"a printer that cannot be reached", {{u"QX Desk", u"LPT1:"}}, u"", 1, 0, 0x21, 2,
       {{"Printer Not Ready | The printer does not answer. Check that it is on, has paper and its cable is "
         "connected."}, {}, {}}},
      {"mode 52 on the network at level 2", {{u"QX Net", u"NET1:"}}, u"", 52, 0, 0, 2,
       {{}, {"Test the Cable | The printer is on the network and answers it. Its network cable works."}, {}}},
      {"mode 52 on the network at level 1", {{u"QX Net", u"NET1:"}}, u"", 52, 0, 0, 1,
       {{}, {"Test the Cable | The printer is on the network, but tells only part of its status. Its network cable "
             "works."}, {}}},
      {"mode 52 on the network at level 0", {{u"QX Net", u"NET1:"}}, u"", 52, 0, 0, 0,
       {{}, {"Test the Cable | The printer does not answer on the network. Check its network cable and that it is "
             "on."}, {}}},
      {"an idle printer runs the action", {{u"QX Desk", u"LPT1:"}}, u"", 51, 0, 0, 2, {{}, {}, {"51 for QX Desk"}}},
      {"the slot names a printer, not a port", {{u"QX Desk", u"LPT1:"}, {u"QX Hall", u"LPT2:"}}, u"QX HALL", 1, 0, 0,
       2, {{}, {}, {"1 for QX Hall"}}},
      {"the slot names a port", {{u"QX Desk", u"LPT1:"}, {u"QX Hall", u"LPT2:"}}, u"LPT2", 50, 0, 0, 2,
       {{}, {}, {"50 for QX Hall"}}},
      {"another printer in service", {{u"QX Desk", u"LPT1:"}, {u"QX Hall", u"LPT2:"}}, u"QX HALL", 1, 4, 0, 2,
       {{"Print a Test Page | The test page cannot be printed while the printer is busy. Try again when it has "
         "finished."}, {}, {}}},
  };
  // The status servers of printers without a device report their
  // communication failure, and each re-creation waits up to 7 s.
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, port] : c.printers) Printer(name, port);
    ASSERT_TRUE(Start(u"-n37 -s201 -v -p\"" + c.printers[0].first + u"\""));
    Pump();
    carepanel::PrinterEntry* current = carepanel::Toolbox().printers->Current();
    ASSERT_EQ(current->FriendlyName(), c.printers[0].first);
    current->Record().serviceState = c.state;
    current->Record().deviceState.alertCode = c.alertCode;
    for (std::size_t i = 0; i < carepanel::Toolbox().printers->Count(); ++i)
      carepanel::Toolbox().printers->At(i)->Record().deviceState.statusLevel = c.level;
    if (!c.waiting.empty()) carepanel::Toolbox().instances->StorePendingPrinter(37, c.waiting);
    seen_ = Seen{};
    Watch();
    SendMessage(Window(), 1040, static_cast<WPARAM>(c.mode), 0);
    EXPECT_EQ(seen_.boxes, c.expected.boxes);
    EXPECT_EQ(seen_.dialogs, c.expected.dialogs);
    EXPECT_EQ(seen_.actions, c.expected.actions);
    current->Record().serviceState = 0;
    TearDown();
    for (const auto& [name, port] : c.printers) {
      HANDLE printer = nullptr;
      if (OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
      }
    }
  }
}

TEST_F(StartPageTest, TheActionTimerEndsWithResetAfterTenTicksOrAtTheEvents) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(lumaro::SetRootClockScale(200));
  for (bool eventsArrive : {false, true}) {
    SCOPED_TRACE(eventsArrive ? "the events arrive" : "no events arrive");
    ASSERT_TRUE(Start(u"-n37 -s201 -v"));
    Pump();
    carepanel::Toolbox().printers->Current()->Record().deviceState.alertCode = 0;
    Watch(ActionResult::kDone);
    carepanel::SetStartActionRunner([this](std::int32_t, PrinterStatusRecord& record) {
      record.serviceState = carepanel::kServiceCleaning;
      record.eventsPending = 1;  // waits for the printer's completion
      record_ = &record;
      return ActionResult::kDone;
    });
    SendMessage(Window(), 1040, 51, 0);
    ASSERT_NE(record_, nullptr);
    EXPECT_TRUE(Sheet().Busy());
    if (eventsArrive) record_->eventsPending = 0;
    for (int i = 0; i < 400 && Sheet().Busy(); ++i) Pump(20);
    EXPECT_FALSE(Sheet().Busy()) << "the action ended";
    // A reset clears the service state the action left; the events' end keeps it.
    EXPECT_EQ(record_->serviceState, eventsArrive ? carepanel::kServiceCleaning : carepanel::kServiceIdle);
    record_->serviceState = carepanel::kServiceIdle;
    record_ = nullptr;
    TearDown();
  }
}

}  // namespace
}  // namespace carepanel_test
