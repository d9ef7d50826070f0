// The system's printers change under a running toolbox: the spooler tells
// every window ("devices"), and the sheet reads its model's printers again.
// A list that grew closes the toolbox; one that shrank keeps it, and an
// empty one closes it. While a status server's monitoring step runs, the
// re-read waits for the step's end.
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

class DevicesChangeTest : public ToolboxWindowTest {
 public:
  using ToolboxWindowTest::Printer;
  static void Delete(const std::u16string& name) {
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr));
    EXPECT_TRUE(DeletePrinter(printer));
    ClosePrinter(printer);
  }

 protected:
  void TearDown() override {
    lumaro::SetMessageBoxResponder(nullptr);
    ToolboxWindowTest::TearDown();
  }
};

TEST_F(DevicesChangeTest, TheToolboxReadsItsPrintersAgainWhenTheSystemsChange) {
  struct Case {
    const char* what;
    std::vector<std::u16string> before;
    void (*change)(DevicesChangeTest&);
    bool closes;
    std::size_t count;  // the printers the open toolbox lists
  } cases[] = {
      {"a printer of the model added", {u"QX Desk"},
       [](DevicesChangeTest& t) { t.Printer(u"QX Hall", u"LPT2:"); }, true, 0},
      {"a printer of another model added", {u"QX Desk"},
       [](DevicesChangeTest&) { DefineModelPrinter(u"Other", u"LPT3:", "Lumaro QX 1380 Series"); }, false, 1},
      {"one of two printers deleted", {u"QX Desk", u"QX Hall"}, [](DevicesChangeTest&) { Delete(u"QX Hall"); },
       false, 1},
      {"the last printer deleted", {u"QX Desk"}, [](DevicesChangeTest&) { Delete(u"QX Desk"); }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int port = 1;
    for (const auto& name : c.before) Printer(name, u"LPT" + std::u16string(1, u'0' + port++) + u":");
    ASSERT_TRUE(Start(u"-n37 -s201 -v"));
    Pump();
    HWND window = Window();
    c.change(*this);
    Pump(200);
    EXPECT_EQ(IsWindow(window) == FALSE, c.closes);
    if (!c.closes) {
      EXPECT_EQ(carepanel::Toolbox().printers->Count(), c.count);
    }
    TearDown();
    for (const char16_t* name : {u"QX Desk", u"QX Hall", u"Other"}) {
      HANDLE printer = nullptr;
      if (OpenPrinterW(const_cast<LPWSTR>(name), &printer, nullptr)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
      }
    }
    Pump();  // the deletions' own news reach no toolbox
  }
}

TEST_F(DevicesChangeTest, TheReReadWaitsForARunningMonitoringStep) {
  Printer(u"QX Desk", u"LPT1:");
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  Pump();
  HWND window = Window();
  bool duringStep = false;
  // Monitoring again, the printer without a device warns that its ink cannot
  // be read: the warning's box pumps messages inside the monitoring step.
  lumaro::SetMessageBoxResponder([&](const std::string& caption, const std::string&, UINT) {
    if (caption == "Ink Levels" && !duringStep) {
      duringStep = true;
      Printer(u"QX Hall", u"LPT2:");
      MSG msg;
      while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      EXPECT_TRUE(IsWindow(window)) << "the list is not read while the step runs";
    }
    return IDOK;
  });
  // Leaving the status page stops monitoring; coming back starts it.
  ClickTab(1);
  ClickTab(0);
  Pump(200);
  EXPECT_TRUE(duringStep);
  EXPECT_FALSE(IsWindow(window)) << "read at the step's end: one printer more closes the toolbox";
}

}  // namespace
}  // namespace carepanel_test
