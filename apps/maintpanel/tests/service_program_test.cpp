// The service program against the simulated device, as service staff use
// it: the code typed into the password dialog, the pages of the sheet it
// opens, the parameters fetched and set, the Service ID, the tests and
// reports, and the vertical and top-of-form dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_codes.h"
#include "apps/maintpanel/service_run.h"
#include "devgate/tests/devgate_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/recorder.h"
#include "platform/testing/shell_output.h"
#include "platform/user/modal_loop.h"

namespace maintpanel::test {
namespace {

using devgate::test::Oid;

constexpr int kBoxHeadline = 1501, kBoxText = 1503, kBoxButton1 = 1506;
constexpr const char* kTarsk = "C:\\Program Files\\Lumaro\\Tarsk\\qxltrk.exe";

struct SeenBox {
  std::string title, text;
};

class ServiceProgramTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5152;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(ProductSections());
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    DeviceScript("status");
    PutDeviceOnLineForTest();
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  virtual std::string ProductSections() {
    return "[Model 3]\nMaxCfgParms=320\nFunctions=print fax scan\n"
           "[Product Customizations]\nReadAssert=1\n"
           "[Winexec]\ncarepanel=C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\nQXLTRK=" +
           std::string(kTarsk) + " -d\n" + extra_sections_;
  }
  std::vector<std::string> Launches(const std::string& part) {
    std::vector<std::string> found;
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
      if (r.command_line.find(part) != std::string::npos) found.push_back(r.command_line);
    return found;
  }

  // Runs the program: `code` typed into the password dialog (OK when it is
  // enabled, else Cancel), `act` on the sheet, then Close. Boxes are
  // recorded and answered with their first button; dialog 133 goes to
  // `on_align`.
  unsigned Run(const std::string& code, const std::function<void(HWND, CPropertySheet&)>& act,
               const std::function<void(HWND)>& on_align = nullptr) {
    ok_enabled_ = false;
    lumaro::dialog::SetModalResponder([&](HWND hwnd) {
      if (HWND edit = GetDlgItem(hwnd, kPasswordEdit)) {
        lumaro::dialog::Click(edit);
        lumaro::dialog::TypeText(code);
        typed_ = Text(hwnd, kPasswordEdit);
        ok_enabled_ = IsWindowEnabled(GetDlgItem(hwnd, kPasswordOk)) != FALSE;
        if (!picture_.empty()) Picture(hwnd, picture_);
        lumaro::dialog::ClickDlgItem(hwnd, ok_enabled_ ? kPasswordOk : IDCANCEL);
      } else if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd))) {
        act(hwnd, *sheet);
        lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
      } else if (GetDlgItem(hwnd, kFirstVerticalChoice)) {
        if (on_align) on_align(hwnd);
        lumaro::dialog::ClickDlgItem(hwnd, IDOK);
      } else {
        boxes_.push_back({Text(hwnd, kBoxHeadline), Text(hwnd, kBoxText)});
        lumaro::dialog::ClickDlgItem(hwnd, kBoxButton1);
      }
    });
    return RunServiceProgram(GetModuleHandle(nullptr));
  }
  static HWND Page(CPropertySheet& sheet, int index) {
    sheet.SetActivePage(index);
    return sheet.GetPage(index)->m_hWnd;
  }
  static std::string Text(HWND dialog, int id) {
    char text[512] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
  static void Retype(HWND dialog, int id, const std::string& text) {
    HWND edit = GetDlgItem(dialog, id);
    lumaro::dialog::Click(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    lumaro::dialog::PressKey(VK_DELETE);
    lumaro::dialog::TypeText(text);
  }
  static void Picture(HWND hwnd, const std::string& name) {
    lumaro::dialog::RenderWindow(hwnd);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(hwnd, ::testing::TempDir() + "/" + name));
  }
  // Page titles of a sheet, in order.
  static std::vector<std::string> Titles(CPropertySheet& sheet) {
    std::vector<std::string> titles;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      char text[64] = "";
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessage(sheet.GetTabControlWindow(), TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      titles.push_back(text);
    }
    return titles;
  }
  // The parameters page: parameter `number` fetched as a person does.
  static void Fetch(HWND page, const std::string& number) {
    Retype(page, kParameterNumber, number);
    lumaro::dialog::ClickDlgItem(page, kGetButton);
  }

  std::unique_ptr<devgate::test::FakeManager> manager_;
  std::vector<SeenBox> boxes_;
  std::string extra_sections_, typed_, picture_;
  bool ok_enabled_ = false;
};

TEST_F(ServiceProgramTest, TheCodeOpensTheFullOrTheLimitedSheet) {
  struct Case {
    const char* what;
    const char* typed;
    const char* extra;
    unsigned access;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"the limited code in lower case", "kurvo", "", kLimitedAccess, {"General", "Tests/Reports"}},
      {"a full code", "Grimp", "", kFullAccess, {"General", "Parameters", "Resets", "Tests/Reports"}},
      {"a code that is no code", "VORTU", "", 0, {}},
      {"a code the setting replaced", "VORTUX", "[Service Access]\nFullAccess=alpha, Beta\n", 0, {}},
      {"the setting's own code", "beta", "[Service Access]\nFullAccess=alpha, Beta\n", kFullAccess,
       {"General", "Parameters", "Resets", "Tests/Reports"}},
      {"the setting's limited code", "ZETA", "[Service Access]\nLimitedAccess=zeta\n", kLimitedAccess,
       {"General", "Tests/Reports"}},
  };
  for (const Case& c : cases) {
    extra_sections_ = c.extra;
    WriteProductIni(ProductSections());
    std::vector<std::string> pages;
    picture_ = c.access == kLimitedAccess && !*c.extra ? "SERVICE-PASSWORD.PNG" : "";
    unsigned access = Run(c.typed, [&](HWND hwnd, CPropertySheet& sheet) {
      pages = Titles(sheet);
      EXPECT_FALSE(Visible(hwnd, IDOK)) << c.what;
      EXPECT_EQ(Text(hwnd, IDCANCEL), "Close") << c.what;
      EXPECT_FALSE(GetDlgItem(hwnd, ID_APPLY_NOW)) << c.what;
    });
    EXPECT_EQ(access, c.access) << c.what;
    EXPECT_EQ(pages, c.pages) << c.what;
    EXPECT_EQ(ok_enabled_, c.access != 0) << c.what;
  }
  picture_.clear();
  // The field takes 19 characters, upper-cased as they are typed.
  Run("abcdefghijklmnopqrstuvwxyz", [](HWND, CPropertySheet&) {});
  EXPECT_EQ(typed_, "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(ServiceProgramTest, GeneralShowsTheVersionsAndTheServiceId) {
  DeviceScript("board 12");
  DeviceScript("put " + Oid(154) + " 199204091200");
  Run("VORTUX", [&](HWND hwnd, CPropertySheet& sheet) {
    HWND page = Page(sheet, 0);
    EXPECT_EQ(Text(page, kSoftwareVersion), "A.07.16.01");
    EXPECT_EQ(Text(page, kBoardRevision), "12") << "the blank and the ';' cut off";
    EXPECT_EQ(Text(page, kServiceIdField), "02100") << "9 April 1992";
    EXPECT_FALSE(Visible(page, kVerticalTofButton));
    Picture(hwnd, "SERVICE-GENERAL.PNG");
    lumaro::dialog::ClickDlgItem(page, kCleanButton);
    lumaro::dialog::ClickDlgItem(page, kAlignButton);
  });
  std::vector<std::string> toolbox = Launches("carepanel.exe");
  ASSERT_EQ(toolbox.size(), 2u);
  EXPECT_NE(toolbox[0].find(" -s51"), std::string::npos) << toolbox[0];
  EXPECT_NE(toolbox[1].find(" -s50"), std::string::npos) << toolbox[1];
}

TEST_F(ServiceProgramTest, ParametersAreFetchedBeforeTheyAreSet) {
  DeviceScript("param 2 77");
  Run("VELORIA", [&](HWND hwnd, CPropertySheet& sheet) {
    HWND page = Page(sheet, 1);
    struct NumberCase {
      const char* what;
      const char* typed;
      bool get;
    };
    const NumberCase numbers[] = {
        {"empty", "", false}, {"the last", "320", true}, {"past the last", "321", false}, {"the first", "0", true}};
    for (const NumberCase& n : numbers) {
      Retype(page, kParameterNumber, n.typed);
      EXPECT_EQ(Enabled(page, kGetButton), n.get) << n.what;
    }
    Fetch(page, "320");
    EXPECT_EQ(Text(page, kCurrentValue), "0") << "the device refuses 320: its low half";
    Fetch(page, "2");
    EXPECT_EQ(Text(page, kCurrentValue), "77");
    EXPECT_EQ(GetFocus(), GetDlgItem(page, kNewValue));
    Picture(hwnd, "SERVICE-PARAMETERS.PNG");
    struct ValueCase {
      const char* what;
      const char* typed;
      bool set;
    };
    const ValueCase values[] = {
        {"empty", "", false}, {"the current value", "77", false}, {"too large", "65536", false}, {"new", "65535", true}};
    for (const ValueCase& v : values) {
      Retype(page, kNewValue, v.typed);
      EXPECT_EQ(Enabled(page, kSetButton), v.set) << v.what;
    }
    lumaro::dialog::ClickDlgItem(page, kSetButton);
    EXPECT_EQ(Text(page, kParameterNumber), "");
    EXPECT_FALSE(Enabled(page, kNewValue));
    EXPECT_FALSE(Enabled(page, kGetButton));
    EXPECT_EQ(GetFocus(), GetDlgItem(page, kParameterNumber));
    lumaro::dialog::ClickDlgItem(page, kParameterReport);
  });
  EXPECT_EQ(DeviceTranscript("parameter 2=65535").size(), 1u);
  std::vector<std::string> reports = DeviceTranscript("oid=" + Oid(10) + " ");
  ASSERT_FALSE(reports.empty());
  EXPECT_NE(reports.back().find("0003"), std::string::npos) << reports.back();
}

// The device's transcript shows a text's bytes in hex.
std::string Hex(const std::string& text) {
  std::string hex;
  char pair[3];
  for (unsigned char c : text) {
    std::snprintf(pair, sizeof pair, "%02X", c);
    hex += pair;
  }
  return hex;
}

TEST_F(ServiceProgramTest, TheServiceIdThroughParameters300To303) {
  struct Case {
    const char* what;
    const char* typed;
    const char* stored;  // the text written to object 154, "" for none
    const char* after;   // what a new fetch shows: unchanged when nothing was written
  };
  const Case cases[] = {
      {"10 April 1991", "01100", "1991041000000", "01100"},
      {"9 April 1992 round-trips", "02100", "1992040900000", "02100"},
      {"the last day of a leap year", "02366", "1992123100000", "02366"},
      {"no day 400: nothing written", "01400", "", "00002"},
      {"00000 resets it", "00000", "", "00000"},
  };
  for (const Case& c : cases) {
    DeviceScript("put " + Oid(154) + " 199001020000");
    std::string after;
    Run("VORTUX", [&](HWND, CPropertySheet& sheet) {
      HWND page = Page(sheet, 1);
      Fetch(page, "301");
      EXPECT_EQ(Text(page, kCurrentValue), "00002") << c.what;
      Retype(page, kNewValue, c.typed);
      lumaro::dialog::ClickDlgItem(page, kSetButton);
      Fetch(page, "303");
      after = Text(page, kCurrentValue);
    });
    EXPECT_EQ(after, c.after) << c.what;
    if (*c.stored) {
      std::vector<std::string> writes = DeviceTranscript(" oid=" + Oid(154) + " ");
      ASSERT_FALSE(writes.empty()) << c.what;
      EXPECT_NE(writes.back().find(Hex(c.stored)), std::string::npos) << c.what << ": " << writes.back();
    }
  }
}

TEST_F(ServiceProgramTest, TestsAndReports) {
  DeviceScript("assertion FW_ASSERT_1234");
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kTarsk));
  Run("VORTUX", [&](HWND hwnd, CPropertySheet& sheet) {
    HWND page = Page(sheet, 3);
    EXPECT_NE(Text(page, kLastAssert).find("FW_ASSERT_1234"), std::string::npos) << Text(page, kLastAssert);
    EXPECT_TRUE(Visible(page, kFaxTraceReport));
    EXPECT_FALSE(Visible(page, kCableTestButton));
    Picture(hwnd, "SERVICE-TESTS.PNG");
    lumaro::dialog::ClickDlgItem(page, kExtendedBox);
    lumaro::dialog::ClickDlgItem(page, kSelfTest);
    lumaro::dialog::ClickDlgItem(page, kIoTest);
    lumaro::dialog::ClickDlgItem(page, kTarskButton);
    // With the program's folder known, no stub box: the tool starts at once.
    SetRegString(kRegModelEnv, 0, "ProgramDir", "C:\\Program Files\\Lumaro");
    lumaro::dialog::ClickDlgItem(page, kTarskButton);
    ShowWindow(GetDlgItem(page, kCableTestButton), SW_SHOW);
    lumaro::dialog::ClickDlgItem(page, kCableTestButton);
  });
  EXPECT_FALSE(DeviceTranscript("parameter 183=1").empty()) << "the extended self test";
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].title, "Communication Test Passed");
  EXPECT_EQ(boxes_[0].text, "The connection to your QX Lumaro Series 5300 is functioning properly");
  EXPECT_EQ(boxes_[1].title, "Cable Test") << "the cable test of port 0 (\"1\")";
  EXPECT_EQ(boxes_[1].text, "Pass Communication Test !");
  std::vector<std::pair<std::string, std::string>> plain = lumaro::MessageBoxRecord();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].first, "Tarsk Stub") << "no ProgramDir the first time";
  EXPECT_EQ(plain[0].second, "The Service Application was unable to find the REG_KEY__DIR");
  EXPECT_EQ(Launches("qxltrk.exe").size(), 2u) << "started both times";
}

class WithoutFaxOrAssertTest : public ServiceProgramTest {
 protected:
  std::string ProductSections() override {
    return "[Model 3]\nMaxCfgParms=320\nFunctions=print scan\n[Product Customizations]\nReadAssert=0\n";
  }
};

TEST_F(WithoutFaxOrAssertTest, TheFaxReportsAndTheAssertAreHidden) {
  Run("VORTUX", [&](HWND, CPropertySheet& sheet) {
    HWND page = Page(sheet, 3);
    for (int id : {kFaxTraceReport, kFaxLogReport, kFaxTraceLabel, kFaxLogLabel, kLastAssert, kLastAssertLabel})
      EXPECT_FALSE(Visible(page, id)) << id;
    EXPECT_TRUE(Visible(page, kCountersReport));
  });
}

TEST_F(ServiceProgramTest, TheVerticalAndTopOfFormDialog) {
  Run(
      "VORTUX",
      [&](HWND hwnd, CPropertySheet& sheet) {
        HWND page = Page(sheet, 0);
        ShowWindow(GetDlgItem(page, kVerticalTofButton), SW_SHOW);
        lumaro::dialog::ClickDlgItem(page, kVerticalTofButton);
        (void)hwnd;
      },
      [&](HWND dialog) {
        lumaro::dialog::ClickDlgItem(dialog, kFirstTofChoice + 12);
        Picture(dialog, "SERVICE-ALIGN133.PNG");
        lumaro::dialog::ClickDlgItem(dialog, kTofSet);
        lumaro::dialog::ClickDlgItem(dialog, kTofReset);
        lumaro::dialog::ClickDlgItem(dialog, kFirstVerticalChoice + 9);
        lumaro::dialog::ClickDlgItem(dialog, kVerticalSet);
      });
  std::vector<std::string> tof = DeviceTranscript("parameter 245=");
  ASSERT_EQ(tof.size(), 2u);
  EXPECT_NE(tof[0].find("parameter 245=65524"), std::string::npos) << tof[0];
  EXPECT_NE(tof[1].find("parameter 245=6"), std::string::npos) << tof[1];
  const char* row9[] = {"34", "37", "40", "55", "60", "71", "53", "58", "64", "89", "98", "118", "53", "58", "64", "89", "98", "118"};
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(DeviceTranscript("parameter " + std::to_string(270 + i) + "=" + row9[i]).size(), 1u) << 270 + i;
}

TEST_F(ServiceProgramTest, OffLineTheBoxThenThePagesOpenAnyway) {
  DeviceScript("unplug");
  TakeDeviceOffLineForTest();
  {
    VdiClient probe = vdiRegisterClient("Probe", 0);
    WORD cell = 0;
    vdiParmGetInt(probe, 2, &cell);
    vdiUnregisterClient(probe);
  }
  std::size_t sets = DeviceTranscript("parameter ").size();
  std::vector<std::string> pages;
  Run("VORTUX", [&](HWND, CPropertySheet& sheet) {
    pages = Titles(sheet);
    HWND general = Page(sheet, 0);
    EXPECT_EQ(Text(general, kServiceIdField), "00000");
    HWND parameters = Page(sheet, 1);
    Fetch(parameters, "2");
    EXPECT_EQ(Text(parameters, kCurrentValue), "0");
    Retype(parameters, kNewValue, "5");
    lumaro::dialog::ClickDlgItem(parameters, kSetButton);
    HWND resets = Page(sheet, 2);
    lumaro::dialog::ClickDlgItem(resets, kPartialReset);
    HWND tests = Page(sheet, 3);
    lumaro::dialog::ClickDlgItem(tests, kIoTest);
  });
  EXPECT_EQ(pages.size(), 4u);
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].title, "Device Offline");
  EXPECT_EQ(boxes_[2].title, "Communication Test Failed") << "the I/O test runs and reports itself";
  EXPECT_EQ(boxes_[1].title, "Resetting the QX Lumaro");
  EXPECT_EQ(boxes_[1].text.find('$'), std::string::npos) << "expanded: " << boxes_[1].text;
  EXPECT_EQ(DeviceTranscript("parameter ").size(), sets) << "nothing sent";
}

}  // namespace
}  // namespace maintpanel::test
