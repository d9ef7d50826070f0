// The bridge as a suite program uses it: the scan dialog opened for a
// client on the device's saved settings, its start turned into the client's
// scan parameters and a scan, its Cancel, closing it, and the dialog
// messages offered to it.
#include "scan/scanport/tests/scanport_fixture.h"

#include <filesystem>

#include "platform/testing/shell_output.h"

namespace scanport::test {
namespace {

// Opens the scan dialog for a registered client, clicks its controls and checks what reaches the
// client: notices at the sink window, the ten scan parameters, the device INI and the shared UI
// bit. The dialog's answers arrive as posted messages, so a test pumps until the notice is counted
// before it reads any result. Closing after a start keeps the UI bit for the scan that follows,
// while closing after Cancel clears it.
constexpr int kTextRadio = 8252, kCustomRadio = 8258, kOcrBox = 8260;
constexpr LONG kUiBit = 0x08;

class DialogBridgeTest : public ScanPortTest {
 protected:
  // Gives the path as the library reports it, in the root's own form; Host turns it into a path
  // that outside tools and streams can open.
  std::string DeviceIni(ScanClientHandle client) {
    char ini[MAX_PATH] = "";
    EXPECT_EQ(ScnGetDevIniFileName(client, ini, sizeof ini), kScnOk);
    return ini;
  }
  std::string ScanKey(ScanClientHandle client, const std::string& key) {
    std::string out = lumaro::test::ShellOutput("crudini --get '" + Host(DeviceIni(client)) + "' SCAN " + key +
                                                " 2>/dev/null || echo '<none>'");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string Section(ScanClientHandle client) {
    return lumaro::test::ShellOutput("crudini --get --format=lines '" + Host(DeviceIni(client)) + "' SCAN 2>&1");
  }
};

// Joins the ten LONGs that start at xResolution with single spaces, so one string comparison
// covers them all. It relies on the fields lying in a row in the same order as the Parameters
// lists.
std::string ParametersOf(const ScanParameters& p) {
  const LONG* f = &p.xResolution;
  std::string s;
  for (int i = 0; i < 10; ++i) s += (i ? " " : "") + std::to_string(f[i]);
  return s;
}

TEST_F(DialogBridgeTest, StartOnTextGivesTheTextParametersAndAScan) {
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  HWND dialog = ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(GetObject("ActiveUI") & kUiBit, kUiBit) << "the client's UI bit while the dialog is open";
  lumaro::dialog::ClickDlgItem(dialog, kTextRadio);
  lumaro::dialog::ClickDlgItem(dialog, IDOK);
  // The start is handled from the message queue, so the parameters are not ready when the click
  // returns; the wait ends at the first notice or after 10 seconds.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return sink_.Count(kScanDialogStarted) > 0; }, 10000));
  ScanParameters p{};
  ASSERT_EQ(ScnGetParameter(client, &p), kScnOk);
  // The eighth number is the OCR switch, 0 here, which agrees with the ScanOcrOff saved in the
  // INI.
  EXPECT_EQ(ParametersOf(p), "300 300 1 5 0 50 100 0 2 1");
  EXPECT_EQ(ScanKey(client, "ScanDocType"), "ScanDocTypeText");
  EXPECT_EQ(ScanKey(client, "ScanOcr"), "ScanOcrOff");
  EXPECT_EQ(ScanKey(client, "CustomNoEnlgDYK"), "0");
  EXPECT_EQ(ScanKey(client, "CustomRes"), "<none>") << "the custom keys only for custom";
  EXPECT_EQ(ScnCloseUserInfc(client), kScnOk);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(GetObject("ActiveUI") & kUiBit, kUiBit) << "kept for the scan that follows";

  Script("scan page " + MakeTextPage("page"));
  ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
  ASSERT_TRUE(RunUntilEnd());
  EXPECT_EQ(sink_.Count(kScanAcquired), 1);
  // One bi-level page comes back in memory as a bitmap file's bytes: ImageMagick reads them.
  auto* image = reinterpret_cast<const BYTE*>(sink_.Last(kScanAcquired));
  // The notice value is either a pointer or the failure code, so both null and that code are ruled
  // out before the bytes are read.
  ASSERT_TRUE(image != nullptr && reinterpret_cast<LPARAM>(image) != kScanAcquireFailed);
  ASSERT_EQ(image[0], 'B');
  ASSERT_EQ(image[1], 'M');
  // Bytes 2 to 5 of a bitmap file hold its size, low byte first. The top byte is widened to DWORD
  // before the shift, because a byte of 0x80 or more moved up 24 bits does not fit a signed int.
  DWORD size = image[2] | image[3] << 8 | image[4] << 16 | static_cast<DWORD>(image[5]) << 24;
  std::string bmp = Host("C:\\scan\\scanned.bmp");
  std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(image), size);
  EXPECT_EQ(lumaro::test::ShellOutput("identify -format '%w %h %z' bmp:" + bmp + " 2>/dev/null"), "2400 400 1");
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(DialogBridgeTest, TheDialogOpensOnTheSavedChoiceAndACustomStartWritesIt) {
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  std::string ini = Host(DeviceIni(client));
  // An output stream creates a file but not its directories, so the INI's directory has to exist
  // first.
  std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
  // The saved choice mixes usable values with ones out of range. CompressHi shows the 16-bit cut:
  // 70001 - 65536 = 4465, the fifth parameter below.
  std::ofstream(ini) << "[SCAN]\nScanDocType=ScanDocTypeCustom\nCustomRes=99\nCustomBitdepth=1\nCustomContrast=4\n"
                        "CustomCompress=0\nCompressHi=70001\nCustomCropStraight=9\n";
  HWND dialog = ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kCustomRadio), static_cast<UINT>(BST_CHECKED));
  // Nothing is selected before OK, so the parameters and the keys written come from what the
  // dialog loaded.
  lumaro::dialog::ClickDlgItem(dialog, IDOK);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return sink_.Count(kScanDialogStarted) > 0; }, 10000));
  ScanParameters p{};
  ASSERT_EQ(ScnGetParameter(client, &p), kScnOk);
  EXPECT_EQ(ParametersOf(p), "150 150 8 6 4465 100 100 0 2 0")
      << "resolution 99 and crop 9 opened as their defaults; CompressHi cut to 16 bits";
  // The start writes back what the dialog showed, not what it read: the saved 99 and the crop
  // value 9 are both replaced by 2.
  EXPECT_EQ(ScanKey(client, "CustomRes"), "2");
  EXPECT_EQ(ScanKey(client, "CustomCropStraight"), "2");
  EXPECT_EQ(ScanKey(client, "CustomBitdepth"), "1");
  EXPECT_EQ(ScanKey(client, "CustomNo600DYK"), "0");
  EXPECT_EQ(ScnCloseUserInfc(client), kScnOk);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(DialogBridgeTest, CloseAnswersAndClearsTheUiBitOnlyAfterCancel) {
  EXPECT_EQ(ScnCloseUserInfc(0), kScnBadHandle);
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  EXPECT_EQ(ScnCloseUserInfc(client), kScnNoDialog) << "no dialog yet";
  HWND dialog = ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage);
  ASSERT_TRUE(dialog);
  // Cancel just sends a notice. The window and the UI bit stay until the client calls
  // ScnCloseUserInfc, which is why both are checked on either side of that call.
  lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return sink_.Count(kScanDialogCancelled) > 0; }, 10000));
  EXPECT_TRUE(IsWindow(dialog)) << "Cancel leaves the dialog to its owner";
  EXPECT_EQ(GetObject("ActiveUI") & kUiBit, kUiBit);
  EXPECT_EQ(ScnCloseUserInfc(client), kScnOk);
  EXPECT_EQ(GetObject("ActiveUI") & kUiBit, 0);
  EXPECT_EQ(ScnCloseUserInfc(client), kScnNoDialog) << "closed already";
  // A cancelled dialog saves nothing, so the key is still absent.
  EXPECT_EQ(ScanKey(client, "ScanDocType"), "<none>");
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(DialogBridgeTest, TheDialogTakesItsKeysThroughTheClientsLoop) {
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  EXPECT_EQ(ScnIsDialogMessage(0, nullptr), 0);
  HWND dialog = ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage);
  ASSERT_TRUE(dialog);
  // Tab moves on from the focused control, so the focus is placed on a known one first.
  SetFocus(GetDlgItem(dialog, 8254));
  MSG tab{GetDlgItem(dialog, 8254), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_EQ(ScnIsDialogMessage(client, &tab), 1);
  EXPECT_NE(GetFocus(), GetDlgItem(dialog, 8254)) << "the Tab moved the focus";
  // The same key press, addressed to the sink window, must be left for the client's own loop to
  // dispatch.
  MSG other{sink_.hwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_EQ(ScnIsDialogMessage(client, &other), 0) << "a message for another window";
  EXPECT_EQ(ScnCloseUserInfc(client), kScnOk);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(DialogBridgeTest, AStartStillQueuedWhenTheDialogWentReadsNothing) {
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  // These values differ from what the Text choice gives (300 300 1 5 and so on), so a start that
  // was still read would show in the parameters.
  Parameters(client, {75, 75, 8, 6, 0, 0, 100, 0, 2, 2});
  HWND dialog = ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage);
  ASSERT_TRUE(dialog);
  lumaro::dialog::ClickDlgItem(dialog, kTextRadio);
  // The start is posted; the dialog is destroyed before the hidden window takes it.
  SendMessage(dialog, WM_COMMAND, IDOK, 0);
  DestroyWindow(dialog);
  Pump();
  ScanParameters p{};
  ASSERT_EQ(ScnGetParameter(client, &p), kScnOk);
  EXPECT_EQ(ParametersOf(p), "75 75 8 6 0 0 100 0 2 2") << "nothing read through the gone dialog";
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

// ScnCloseUserInfc is not called here, so unregistering alone has to destroy the window. The
// handle is dead afterwards and opens no new dialog.
TEST_F(DialogBridgeTest, UnregisteringCloseTheDialogTheClientLeftOpen) {
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  HWND dialog = ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(ScnDisplayUserInfc(client, sink_.hwnd(), HWND(), kClientMessage)) << "a bad handle";
}

}  // namespace
}  // namespace scanport::test
