// The device access class with the device off line and on line, for each
// carrier's policy: the one box, nothing sent off line, the print pages'
// parameters, and the client let go in every case.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/shell_output.h"
#include "platform/user/modal_loop.h"
#include "props/deviceio/device_io.h"
#include "props/deviceio/service_id.h"

namespace {

using devgate::test::Oid;

constexpr int kBoxHeadline = 1501, kBoxText = 1503, kBoxButton1 = 1506;

struct SeenBox {
  std::string title, text;
};

class DeviceIOTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5151;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni("[Model 3]\nMaxCfgParms=320\n");
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    Script("status");
    PutDeviceOnLineForTest();
    lumaro::dialog::SetModalResponder([this](HWND box) {
      char text[1024] = "", title[256] = "";
      GetWindowText(GetDlgItem(box, kBoxText), text, sizeof text);
      GetWindowText(GetDlgItem(box, kBoxHeadline), title, sizeof title);
      boxes_.push_back({title, text});
      lumaro::dialog::ClickDlgItem(box, kBoxButton1);
    });
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  std::string Script(const std::string& command) { return DeviceScript(command); }
  std::vector<std::string> Transcript(const std::string& part) { return DeviceTranscript(part); }
  // The position of the first transcript line holding `part`, -1 for none.
  int LineOf(const std::string& part, int after = -1, const std::string& also = "") {
    std::ifstream in(root_.path() + "/device/transcript.log");
    int n = 0;
    for (std::string line; std::getline(in, line); ++n)
      if (n > after && line.find(part) != std::string::npos && line.find(also) != std::string::npos) return n;
    return -1;
  }
  DWORD ClientCount() { return devgate::test::GlobalBlockView()->Word(devgate::test::kClientCountAt); }
  static DeviceIOPolicy Policy(bool service) {
    HMODULE module = GetModuleHandle(nullptr);
    return service ? DeviceIOPolicy::Service(module, 0) : DeviceIOPolicy::Library(module);
  }

  std::unique_ptr<devgate::test::FakeManager> manager_;
  std::vector<SeenBox> boxes_;
};

struct CarrierCase {
  const char* what;
  bool service;
  const char* offline_title;
  const char* offline_text;
};
const CarrierCase kCarriers[] = {
    {"settings library", false, "Communication Error",
     "A communication problem has been detected with your $ProdFullName$."},  // the carrier's loader expands
    {"service program", true, "Device Offline", "Your device may be disconnected or turned off"},
};

TEST_F(DeviceIOTest, OffLineOneBoxThenNothingIsSentAndTheClientIsLetGo) {
  Script("unplug");
  TakeDeviceOffLineForTest();
  {
    // A client still bound to the device answers 0 to its connection until
    // the library has noticed the device is gone; one call lets it notice.
    VdiClient probe = vdiRegisterClient("Probe", 0);
    WORD cell = 0;
    vdiParmGetInt(probe, 2, &cell);
    vdiUnregisterClient(probe);
  }
  for (const CarrierCase& c : kCarriers) {
    boxes_.clear();
    DWORD clients = ClientCount();
    {
      CDeviceIO io(Policy(c.service));
      EXPECT_FALSE(io.IsConnected()) << c.what;
      ASSERT_EQ(boxes_.size(), 1u) << c.what;
      EXPECT_EQ(boxes_[0].title, c.offline_title) << c.what;
      EXPECT_EQ(boxes_[0].text, c.offline_text) << c.what;
      EXPECT_EQ(io.ParmGetInt(2), 0u) << c.what;
      EXPECT_EQ(io.ReadParm2(), 0) << c.what;
      EXPECT_FALSE(io.PrintSelfTest(TRUE)) << c.what;
      EXPECT_FALSE(io.PrintReport3()) << c.what;
      EXPECT_FALSE(io.PrintFaxTraceReport()) << c.what;
      EXPECT_FALSE(io.PrintCountersReport()) << c.what;
      EXPECT_FALSE(io.PrintFaxLogReport(TRUE)) << c.what;
      char revision[20] = "untouched";
      io.GetFirmwareRevision(revision);
      EXPECT_STREQ(revision, "untouched") << c.what;
    }
    EXPECT_EQ(boxes_.size(), 1u) << c.what << ": later calls say nothing";
    EXPECT_EQ(ClientCount(), clients) << c.what << ": the failed client is unregistered too";
  }
  EXPECT_TRUE(Transcript("set ").empty());
  EXPECT_TRUE(Transcript("parameter 18").empty());
}

TEST_F(DeviceIOTest, OnLineThePrintPagesSetTheirParameterFirstAndDestructionClearsBoth) {
  for (const CarrierCase& c : kCarriers) {
    boxes_.clear();
    int start = LineOf("@@never@@");
    {
      CDeviceIO io(Policy(c.service));
      ASSERT_TRUE(io.IsConnected()) << c.what;
      EXPECT_TRUE(boxes_.empty()) << c.what;
      int before = static_cast<int>(Transcript("").size()) - 1;
      EXPECT_TRUE(io.PrintSelfTest(TRUE)) << c.what;
      int parm = LineOf("parameter 183=1", before);
      int page = LineOf("set ", before, " oid=" + Oid(10) + " ");
      EXPECT_GE(parm, 0) << c.what;
      EXPECT_GT(page, parm) << c.what << ": 183 before the page is ordered";
      EXPECT_TRUE(io.PrintFaxLogReport(TRUE)) << c.what;
      EXPECT_GE(LineOf("parameter 184=1", before), 0) << c.what;
      EXPECT_GE(LineOf("set ", before, " oid=" + Oid(62) + " "), 0) << c.what;
      start = static_cast<int>(Transcript("").size()) - 1;
    }
    EXPECT_GE(LineOf("parameter 184=0", start), 0) << c.what;
    EXPECT_GT(LineOf("parameter 183=0", start), LineOf("parameter 184=0", start)) << c.what;
  }
}

TEST_F(DeviceIOTest, TheServiceProgramsReadingCarriesTheCallsHighHalf) {
  Script("param 2 4660");
  CDeviceIO library(Policy(false));
  CDeviceIO service(Policy(true));
  EXPECT_EQ(library.ParmGetInt(2), 4660u);
  EXPECT_EQ(service.ParmGetInt(2) & 0xFFFF, 4660u);
  EXPECT_EQ(library.ReadParm2(), 4660);
  // devgate refuses 320 with -1541: the high half of that, the value's low half 0.
  EXPECT_EQ(service.ParmGetInt(320), 0xFFFF0000u);
  EXPECT_EQ(library.ParmGetInt(320), 0u);
}

}  // namespace

namespace {

TEST(ServiceIdTest, DatesAndFiveDigitsBothWays) {
  struct Case {
    const char* what;
    const char* stored;
    const char* shown;
  };
  const Case shown[] = {
      {"10 April 1991", "199104101230", "01100"},
      {"9 April 1992, a leap year", "199204091200", "02100"},
      {"31 December 1992", "199212312359", "02366"},
      {"1 January 1990", "199001010000", "00001"},
      {"before 1990", "198912310000", "00000"},
      {"month 13", "199113010000", "00000"},
      {"30 February", "199202300000", "00000"},
      {"not a date", "hello", "00000"},
      {"empty", "", "00000"},
  };
  for (const Case& c : shown) EXPECT_EQ(ServiceIdOfDate(c.stored), c.shown) << c.what;

  struct Typed {
    const char* what;
    const char* typed;
    const char* stored;  // null: nothing is written
  };
  const Typed typed[] = {
      {"day 100 of 1991", "01100", "1991041000000"},
      {"day 100 of 1992 is 9 April", "02100", "1992040900000"},
      {"day 366 of 1992", "02366", "1992123100000"},
      {"day 366 of 1991 does not exist", "01366", nullptr},
      {"day 400", "01400", nullptr},
      {"day 0", "01000", nullptr},
      {"four digits", "0110", nullptr},
      {"not digits", "01a00", nullptr},
      {"the reset code", "00000", nullptr},
  };
  for (const Typed& c : typed) {
    std::optional<std::string> date = DateOfServiceId(c.typed);
    if (c.stored) {
      ASSERT_TRUE(date.has_value()) << c.what;
      EXPECT_EQ(*date, c.stored) << c.what;
      EXPECT_EQ(ServiceIdOfDate(*date), c.typed) << c.what << ": round trip";
    } else {
      EXPECT_FALSE(date.has_value()) << c.what;
    }
  }
}

TEST_F(DeviceIOTest, TheBoardRevisionSkipsTheBlankAndStopsAtTheEnd) {
  struct Case {
    const char* what;
    const char* board;
    const char* shown;
  };
  const Case cases[] = {
      {"a number", "12", "12"},
      {"letters and digits up to the first other character", "B7c.2", "B7c"},
      {"no letter or digit", "--", ""},
  };
  CDeviceIO service(Policy(true));
  for (const Case& c : cases) {
    Script(std::string("board ") + c.board);
    EXPECT_EQ(service.GetBoardRevision(), c.shown) << c.what;
  }
  EXPECT_FALSE(Transcript("udw.get_board_rev;").empty());
}

TEST_F(DeviceIOTest, TheServiceIdReachesTheDeviceAndTheResetClearsIt) {
  CDeviceIO service(Policy(true));
  ASSERT_TRUE(service.IsConnected());
  EXPECT_TRUE(service.SetServiceId("01100"));
  std::vector<std::string> sets = Transcript(" oid=" + Oid(154) + " ");
  ASSERT_FALSE(sets.empty());
  EXPECT_NE(sets.back().find("31393931303431303030303030"), std::string::npos) << sets.back();
  EXPECT_EQ(service.GetServiceId(), "01100");
  EXPECT_FALSE(service.SetServiceId("01400"));
  EXPECT_EQ(service.GetServiceId(), "01100") << "nothing written";
  EXPECT_TRUE(service.SetServiceId("00000"));
  EXPECT_EQ(std::string(GetPMLString(service.Client(), 154)), "");
  EXPECT_EQ(service.GetServiceId(), "00000");
}

}  // namespace
