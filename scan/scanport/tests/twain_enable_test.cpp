// MSG_ENABLEDS: the scan settings the session's client gets without dialog
// (negotiated, or fixed when another program asked through "CreateSession"),
// the modal and modeless dialogs, and a hidden window that is gone.
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "scan/scanport/tests/twain_fixture.h"

namespace scanport::test {
namespace {

using lumaro::twain::Fix32Bits;

class TwainEnableTest : public TwainTest {
 protected:
  // The session's scan client, as its scan window knows it.
  static ScanClientHandle SessionClient() {
    HWND window = FindWindow("ScanAPIWnd", nullptr);
    return window ? static_cast<ScanClientHandle>(GetWindowLong(window, 0)) : 0;
  }
  static ScanParameters ParametersOfSession() {
    ScanParameters p{};
    EXPECT_EQ(ScnGetParameter(SessionClient(), &p), kScnOk);
    return p;
  }
  // The dialog the enable showed, null when none shows.
  HWND TwainDialog() { return app_->ShownDialog(); }
  std::string DeviceIni(const std::string& key) {
    char ini[MAX_PATH] = "";
    EXPECT_EQ(ScnGetDevIniFileName(SessionClient(), ini, sizeof ini), kScnOk);
    return lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(ini) + "' SCAN " + key + " 2>/dev/null");
  }
};

TEST_F(TwainEnableTest, WithoutDialogTheNegotiatedSettingsAreTheScans) {
  struct Case {
    const char* what;
    TW_UINT16 pixel_type;
    TW_INT16 dpi, step;
    ScanParameters expected;
  } cases[] = {
      {"bi-level 150, darker", TWPT_BW, 150, -38, {150, 150, 1, 5, 0, 12, 100, 0, 2, 0}},
      {"bi-level 300, lighter", TWPT_BW, 300, 38, {300, 300, 1, 5, 0, 88, 100, 0, 2, 0}},
      {"grey 150, lighter", TWPT_GRAY, 150, 38, {150, 150, 8, 6, 4, 88, 100, 0, 2, 0}},
      {"grey 300, darker", TWPT_GRAY, 300, -38, {300, 300, 8, 6, 4, 12, 100, 0, 2, 0}},
      {"colour 150, darker", TWPT_RGB, 150, -38, {150, 150, 24, 6, 4, 12, 100, 0, 2, 0}},
      {"colour 300, lighter", TWPT_RGB, 300, 38, {300, 300, 24, 6, 4, 88, 100, 0, 2, 0}},
  };
  SetApplicationKey("AllowDisable", "TRUE");
  for (const Case& c : cases) {
    ASSERT_EQ(app_->OpenSource(kSourceName), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, c.pixel_type), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(c.dpi, 0)), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->SetOneValue(ICAP_BRIGHTNESS, TWTY_FIX32, Fix32Bits(c.step, 0)), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS) << c.what;
    ScanParameters p = ParametersOfSession();
    EXPECT_EQ(std::memcmp(&p, &c.expected, sizeof p), 0)
        << c.what << ": " << p.xResolution << " " << p.bitsPerPixel << " " << p.imageClass << " " << p.compression
        << " " << p.brightness << " " << p.cropMode << " " << p.documentType;
    EXPECT_EQ(app_->Query(CAP_INDICATORS, MSG_GET).items, std::vector<TW_UINT32>{0}) << c.what;
    ASSERT_TRUE(app_->Pump(kPumpMs)) << c.what;
    app_->requests.clear();
    EXPECT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    EXPECT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

// Another program sets "CreateSession" to 1: the next enable scans at once
// with fixed settings, even when the application asked for the dialog.
TEST_F(TwainEnableTest, CreateSessionScansAtOnceWithFixedSettings) {
  OpenSource();
  ObjRegistration create = ObjRegisterObject("CreateSession", static_cast<DWORD>(ScnGetDeviceID(SessionClient())));
  ASSERT_NE(create, 0u);
  ObjSetValueInt(create, 1, HWND());
  ASSERT_EQ(app_->SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_BW), TWRC_SUCCESS);
  ASSERT_EQ(app_->Enable(true, false), TWRC_SUCCESS);
  EXPECT_FALSE(TwainDialog());
  ScanParameters expected{150, 150, 24, 6, 1, 50, 100, 0, 0, 2};
  ScanParameters p = ParametersOfSession();
  EXPECT_EQ(std::memcmp(&p, &expected, sizeof p), 0);
  WORD type = 0;
  LONG value = -1;
  ASSERT_GE(ObjGetValue(create, &type, &value, sizeof value), 0);
  EXPECT_EQ(value, 0) << "the request is used up";
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
  ObjUnregisterObject(create);
}

// A hidden window that is gone: the enable still returns, the session enabled.
TEST_F(TwainEnableTest, AHiddenWindowGoneDoesNotHoldTheEnable) {
  OpenSource();
  ASSERT_TRUE(DestroyWindow(FindWindow("TwainAPIWnd", nullptr)));
  EXPECT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  EXPECT_FALSE(app_->Pump(kQuietPumpMs));
  EXPECT_EQ(app_->Disable(), TWRC_SUCCESS);
  EXPECT_EQ(app_->CloseSource(), TWRC_SUCCESS);
}

TEST_F(TwainEnableTest, ThePixelTypeSetSeedsTheDialog) {
  OpenSource();
  struct Case {
    const char* what;
    TW_UINT16 pixel_type;
    TW_INT16 dpi;
    const char* res;
    const char* depth;
  } cases[] = {
      {"bi-level at 75", TWPT_BW, 75, "0", "0"},
      {"grey at 200", TWPT_GRAY, 200, "3", "1"},
      {"colour at 600", TWPT_RGB, 600, "4", "2"},
  };
  lumaro::dialog::SetModalResponder([](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, IDCANCEL); });
  SetApplicationKey("ModalUI", "TRUE");
  ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS);
  for (const Case& c : cases) {
    OpenSource();
    ASSERT_EQ(app_->SetOneValue(ICAP_PIXELTYPE, TWTY_UINT16, c.pixel_type), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->SetOneValue(ICAP_XRESOLUTION, TWTY_FIX32, Fix32Bits(c.dpi, 0)), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->Enable(true, false), TWRC_SUCCESS) << c.what;
    EXPECT_EQ(DeviceIni("ScanDocType"), "ScanDocTypeCustom\n") << c.what;
    EXPECT_EQ(DeviceIni("CustomRes"), std::string(c.res) + "\n") << c.what;
    EXPECT_EQ(DeviceIni("CustomBitdepth"), std::string(c.depth) + "\n") << c.what;
    ASSERT_TRUE(app_->Pump(kPumpMs)) << c.what;
    EXPECT_EQ(app_->requests.back(), MSG_CLOSEDSREQ) << c.what;
    ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

// "ModalUI" for the application: the dialog runs inside the enable, which
// answers ModalUI TRUE although the application asked for a modeless one;
// the start reaches the application at its next loop turn.
TEST_F(TwainEnableTest, TheModalDialogRunsInsideTheEnable) {
  SetApplicationKey("ModalUI", "TRUE");
  OpenSource();
  bool shown = false;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    shown = true;
    lumaro::dialog::WriteWindowImage(dialog, root_.path() + "/twain_modal.png");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  TW_BOOL modal = FALSE;
  ASSERT_EQ(app_->Enable(true, false, &modal), TWRC_SUCCESS);
  EXPECT_TRUE(shown);
  EXPECT_EQ(modal, TRUE);
  EXPECT_TRUE(app_->requests.empty());
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_XFERREADY});
  EXPECT_EQ(app_->Disable(), TWRC_FAILURE) << "state 6";
}

TEST_F(TwainEnableTest, TheModelessDialogTakesItsMessagesThroughTheLoop) {
  OpenSource();
  TW_BOOL modal = TRUE;
  ASSERT_EQ(app_->Enable(true, false, &modal), TWRC_SUCCESS);
  EXPECT_EQ(modal, FALSE);
  HWND dialog = TwainDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(IsWindowVisible(dialog));
  // Tab goes to the dialog: the source takes it.
  MSG tab{GetFocus() ? GetFocus() : dialog, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  TW_UINT16 message = 0x4242;
  EXPECT_EQ(app_->ProcessEvent(tab, &message), TWRC_DSEVENT);
  EXPECT_EQ(message, MSG_NULL);
  // A message of the application's own window is not the source's.
  MSG own{app_->window(), WM_USER + 5, 0, 0, 0, {}};
  EXPECT_EQ(app_->ProcessEvent(own, &message), TWRC_NOTDSEVENT);
  // Cancel asks the application to close; disabling closes the dialog.
  lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests, std::vector<TW_UINT16>{MSG_CLOSEDSREQ});
  ASSERT_EQ(app_->Disable(), TWRC_SUCCESS);
  EXPECT_FALSE(IsWindow(dialog));
  // Enabled again, Start makes the source transfer-ready.
  ASSERT_EQ(app_->Enable(true, false), TWRC_SUCCESS);
  dialog = TwainDialog();
  ASSERT_TRUE(dialog);
  lumaro::dialog::ClickDlgItem(dialog, IDOK);
  ASSERT_TRUE(app_->Pump(kPumpMs));
  EXPECT_EQ(app_->requests.back(), MSG_XFERREADY);
  EXPECT_FALSE(IsWindowVisible(dialog)) << "hidden once the scan starts";
  EXPECT_EQ(app_->Disable(), TWRC_FAILURE);
  EXPECT_EQ(app_->Condition(), TWCC_SEQERROR) << "state 6";
}

}  // namespace
}  // namespace scanport::test
