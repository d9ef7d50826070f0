// The settings sheet framework on the simulated device: reading with Retry
// or Cancel, change reports, reconnection, shutdown, and the header image,
// through a test page of two settings (objects 48 and 51).
#include "foundation/objbus/objbus.h"
#include "props/propdeck/pml_property_sheet.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

// The second value of each row is the number of the setter that receives the object: 48 goes to
// SetSetting0 and 51 to SetSetting1. WriteSettings asks Forced with the same number.
const SettingDescriptor kTestTable[] = {{kObjRings, 0, TRUE, 3043, TRUE}, {kObjRingPattern, 1, TRUE, 3045, FALSE}};

class CTestPage : public CGraphicsPage {
 public:
  // The last argument is the number of rows in kTestTable and has to change with it.
  CTestPage() : CGraphicsPage(kAnsweringPageTemplate, 0, 5104, kHelpMap, kTestTable, 2) {}
  int SetSetting0(SettingValue value, BOOL failed) override {
    CGraphicsPage::SetSetting0(value, failed);
    // Both copies take the value read, so a reading never looks like an edit. After a device value
    // of 4 they are 4 and 4; typing 3 makes them 3 and 4 once OnOK has run. A failed read gives 1
    // in both.
    rings = rings_read = failed ? 1 : static_cast<int>(value);
    ++calls;
    // A value can arrive before the page's controls exist; OnInitDialog then shows it from rings.
    if (IsInitialised()) SetDlgItemInt(m_hWnd, 3239, static_cast<UINT>(rings), FALSE);
    return 0;
  }
  int SetSetting1(SettingValue value, BOOL failed) override {
    CGraphicsPage::SetSetting1(value, failed);
    pattern = failed ? 7 : static_cast<int>(value);
    ++calls;
    return 0;
  }
  BOOL OnInitDialog() override {
    CGraphicsPage::OnInitDialog();
    SetDlgItemInt(m_hWnd, 3239, static_cast<UINT>(rings), FALSE);
    return TRUE;
  }
  // Just rings follows the edit; rings_read keeps the value read, for the comparison in
  // WriteSettings. An empty edit reads as 0.
  void OnOK() override { rings = static_cast<int>(GetDlgItemInt(m_hWnd, 3239, nullptr, FALSE)); }
  void WriteSettings() override {
    // A cancelled read leaves both copies at 1, so the comparison alone would write nothing;
    // Forced(0) is what sends that default to the device.
    if (Forced(0) || rings != rings_read) vdiUIMSetPMLInteger(Client(), kObjRings, static_cast<DWORD>(rings), "Rings");
  }
  int rings = 0, rings_read = 0, pattern = 0, calls = 0;
  // The zero pair ends the map, since no length is passed to the constructor with it.
  static constexpr tagNEBROLinkMapEntry kHelpMap[] = {{3239, 5134}, {0, 0}};
};

class CTestSheet : public CPmlPropertySheet {
 public:
  explicit CTestSheet(VdiClient client) : CPmlPropertySheet("Test settings", client, nullptr, 0, kFaxHeaderBitmap, kFaxHeaderMask) {
    // The page is a member, built after the base class but before this body runs, so it can be
    // handed over here. AddPages takes no argument, so the page has to be pushed first.
    PushPage(&page);
    AddPages();
  }
  CTestPage page;
};

class SheetFrameworkTest : public SheetTest {
 protected:
  int Gets(WORD object) {
    int n = 0;
    // The second search drops objects that lie below this one: a line with "oid=X.1" also contains
    // "oid=X" and would be counted for X.
    for (const std::string& l : TranscriptLines("get "))
      if (l.find("oid=" + Oid(object)) != std::string::npos && l.find("oid=" + Oid(object) + ".") == std::string::npos) ++n;
    return n;
  }
};

TEST_F(SheetFrameworkTest, PagesShowTheDeviceAndFollowItsReportsOfTheirObjectsOnly) {
  Put(kObjRings, "4");
  Put(kObjRingPattern, "2");
  CTestSheet sheet(client_);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    EXPECT_NE(sheet.Registration(), 0u);
    EXPECT_EQ(Text(sheet.page.m_hWnd, 3239), "4");
    EXPECT_EQ(sheet.page.pattern, 2);
    int calls = sheet.page.calls;
    // A report of an object the page does not show changes nothing.
    ASSERT_GE(vdiPMLEnableNotification(client_, 40, 40), 0);
    Script("set " + Oid(40) + " 3");
    Script("set " + Oid(kObjRings) + " 5");
    // The reports are handled while messages are pumped. The one for object 40 was sent first, so
    // had it reached a setter the count below would be calls + 2.
    EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return sheet.page.rings == 5; }, 30000));
    EXPECT_EQ(Text(sheet.page.m_hWnd, 3239), "5");
    EXPECT_EQ(sheet.page.calls, calls + 1) << "only the report of 48 reached a setter";
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_TRUE(Writes(kObjRingPattern).empty()) << "not forced, not changed";
}

TEST_F(SheetFrameworkTest, AReconnectionReadsEveryPageAgainOverUnsavedChanges) {
  Put(kObjRings, "4");
  CTestSheet sheet(client_);
  // The same name and device number give the test a hold on the object the sheet watches, so the
  // test can play the unplugging (2) and the return (1).
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", 12345);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    int reads = Gets(kObjRings);
    Retype(sheet.page.m_hWnd, 3239, "3");
    ObjSetValueInt(connect, 2, HWND());
    EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return sheet.Registration() == 0; }, 30000)) << "unplugged";
    // The 6 is stored while the sheet has no registration and differs from both the first 4 and
    // the typed 3, so it can show up only through a new read.
    Put(kObjRings, "6");
    ObjSetValueInt(connect, 1, HWND());
    EXPECT_TRUE(lumaro::user::PumpMessagesUntil([&] { return Text(sheet.page.m_hWnd, 3239) == "6"; }, 30000));
    EXPECT_EQ(Gets(kObjRings), reads + 1);
    EXPECT_NE(sheet.Registration(), 0u);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(run, IDCANCEL);
  ObjUnregisterObject(connect);
}

TEST_F(SheetFrameworkTest, AFailedReadAsksRetryOrCancelAndCancelWritesTheDefault) {
  // Empty answers mean that the box is destroyed without a click; an empty written means that
  // WriteAllPages must send nothing for the rings.
  struct Case {
    const char* what;
    std::vector<int> answers;
    int rings_shown;
    const char* written;
  } cases[] = {
      {"Retry reads again", {1}, 4, ""},
      {"Cancel keeps the default and forces it", {2}, 1, "1"},
      {"a box that cannot be shown is Cancel", {}, 1, "1"},
  };
  for (const Case& c : cases) {
    Script("clear");
    Put(kObjRings, "4");
    // Set before the sheet exists, the fault spoils one read of the rings: the read after Retry
    // already gets the 4.
    Script("fault pml get " + Oid(kObjRings) + " -17 1");
    boxes_.clear();
    box_buttons_ = c.answers;
    CTestSheet sheet(client_);
    if (c.answers.empty()) {
      lumaro::dialog::SetModalResponder([&](HWND hwnd) {
        if (hwnd == sheet.m_hWnd) {
          lumaro::dialog::ClickDlgItem(hwnd, IDOK);
        } else {
          // The empty entry keeps the count of boxes at one for the check after the run, as
          // AnswerBox would.
          boxes_.push_back({"", ""});
          DestroyWindow(hwnd);
        }
      });
      EXPECT_EQ(sheet.DoModal(), IDOK) << c.what;
      // The responder refers to this pass's sheet, so it is removed while that sheet still exists.
      lumaro::dialog::ClearModalResponder();
    } else {
      EXPECT_EQ(Run(sheet, [&](HWND hwnd) { lumaro::dialog::ClickDlgItem(hwnd, IDOK); }), IDOK) << c.what;
    }
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    if (!c.answers.empty()) {
      EXPECT_EQ(boxes_[0].title, "Could Not Get Setting from QX Lumaro Series 5300") << c.what;
      // A result of 0 means that the text begins with these words; what follows "Retry" is left
      // open.
      EXPECT_EQ(boxes_[0].text.find("The Number of Rings to Answer setting could not be read from the QX Lumaro Series "
                                    "5300 due to an unknown reason.\n\nSelect \"Retry\""), 0u) << c.what << boxes_[0].text;
    }
    EXPECT_EQ(sheet.page.rings, c.rings_shown) << c.what;
    // Counting here leaves just the writes made by WriteAllPages in the difference.
    int before = static_cast<int>(Writes(kObjRings).size());
    std::size_t boxes_before = boxes_.size();
    sheet.WriteAllPages();
    EXPECT_EQ(boxes_.size(), boxes_before) << c.what << ": " << (boxes_.empty() ? "" : boxes_.back().title);
    EXPECT_EQ(static_cast<int>(Writes(kObjRings).size()) - before, c.written[0] ? 1 : 0) << c.what;
    if (c.written[0]) {
      EXPECT_EQ(LastNumber(kObjRings), std::atol(c.written)) << c.what;
    }
  }
}

// Off line the registration fails: nothing is read, and OK writes the
// initially forced settings, which reach only the device library's cache.
TEST_F(SheetFrameworkTest, OffLineTheForcedDefaultsReachOnlyTheCache) {
  TakeDeviceOffLineForTest();
  CTestSheet sheet(client_);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    EXPECT_EQ(sheet.Registration(), 0u);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  EXPECT_TRUE(Writes(kObjRings).empty()) << "the device's own setting survives";
  EXPECT_EQ(Gets(kObjRings), 0);
}

TEST_F(SheetFrameworkTest, AShutdownAtOpeningLeavesTheDefaultsUnconnected) {
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", 12345);
  // The request stands before the sheet is built, so the sheet meets it while opening and not as a
  // change.
  ObjSetValueInt(shutdown, 1, HWND());
  Put(kObjRings, "4");
  CTestSheet sheet(client_);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    EXPECT_EQ(sheet.Registration(), 0u);
    // 0 is the page's starting value. A failed read would have left 1, so this shows that
    // SetSetting0 did not run at all.
    EXPECT_EQ(sheet.page.rings, 0) << "never read";
    EXPECT_EQ(Gets(kObjRings), 0);
    Picture(hwnd, "sheet_shutdown.png");
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  ObjSetValueInt(shutdown, 0, HWND());
  ObjUnregisterObject(shutdown);
}

TEST_F(SheetFrameworkTest, AShutdownWhileOpenEndsTheRunAsCancelledAndLetsGoOfTheObjects) {
  ObjRegistration shutdown = ObjRegisterObject("ShutdownRequest", 12345);
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", 12345);
  int shutdown_refs = ObjGetRefs(shutdown), connect_refs = ObjGetRefs(connect);
  CTestSheet sheet(client_);
  // The checks on the references sit inside the callback; without this flag the test could pass
  // with the callback never run.
  bool acted = false;
  INT_PTR run = Run(sheet, [&](HWND) {
    EXPECT_EQ(ObjGetRefs(shutdown), shutdown_refs + 1);
    EXPECT_EQ(ObjGetRefs(connect), connect_refs + 1);
    acted = true;
    ObjSetValueInt(shutdown, 1, HWND());
  });
  EXPECT_TRUE(acted);
  EXPECT_NE(run, IDOK);
  // The sheet object is still alive here, so equal counts show that the references are given back
  // when the run ends and not by the destructor.
  EXPECT_EQ(ObjGetRefs(shutdown), shutdown_refs);
  EXPECT_EQ(ObjGetRefs(connect), connect_refs);
  ObjSetValueInt(shutdown, 0, HWND());
  ObjUnregisterObject(shutdown);
  ObjUnregisterObject(connect);
}

}  // namespace
}  // namespace propdeck::test
