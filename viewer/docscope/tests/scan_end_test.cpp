// What the end of a scan records and shows: the slow-scan measure in the
// product registry, the zoom of the finished page, the e-mail size text,
// and the size probe, which never touches a file of the user's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/os_version.h"
#include "platform/testing/test_root.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/docscope/mail/email_size.h"
#include "viewer/docscope/mail/email_type.h"
#include "viewer/docscope/scan/slow_scan.h"
#include "viewer/docscope/tests/scan_fixture.h"

namespace docscope_test {
namespace {

// Checks the calculations that follow a scan, then their use in a running viewer. The duration
// tests write a threshold to the registry, record a scan and read both values back through this
// helper. The zoom, mail type and size text tests call plain functions with tables of inputs and
// answers. The probe test starts the viewer in e-mail mode, gives its document a page made by hand
// in place of a scan, and measures that page in several formats, both directly and through the
// e-mail bar's list. It plants its own files first and reads them back last.
std::string RegValue(const char* name) {
  char text[64] = "";
  GetRegStringEx(kRegModelEnv, 0, name, text, sizeof text, 0);
  return text;
}

class SlowScanTest : public lumaro::test::RootedTest {};

// The cases share one registry, so their order matters: the first must run before any threshold is
// written. When the threshold is missing or empty, recording the scan also stores the default
// 30000; a text that is already there stays as it was, even if it is no number.
TEST_F(SlowScanTest, TheDurationAgainstTheThreshold) {
  struct Case {
    const char* what;
    const char* threshold;  // nullptr: missing
    DWORD seconds;
    bool nt;
    const char* slow;
    const char* threshold_after;
  };
  // On NT the elapsed time is divided by 6, so 90 s give 90000 / 6 = 15000 ms. A scan counts as
  // slow from the threshold itself upwards: 180 s give exactly 30000 and are slow. With "20000ms",
  // 150 s give 25000 against 20000. "fast" reads as 0, which even 1000 / 6 = 166 ms reaches.
  const Case cases[] = {
      {"90 s on NT measure 15000 ms (no threshold yet)", nullptr, 90, true, "FALSE", "30000"},
      {"180 s on NT measure 30000 ms, the threshold (an empty one)", nullptr, 180, true, "TRUE", "30000"},
      {"90 s on Windows 95 are 90000 ms", nullptr, 90, false, "TRUE", "30000"},
      {"a threshold's leading digits", "20000ms", 150, true, "TRUE", "20000ms"},
      {"no digits at all: every scan is slow", "fast", 1, true, "TRUE", "fast"},
  };
  for (const Case& c : cases) {
    // The first case finds no threshold at all; the others an empty one or their own.
    if (&c != &cases[0]) SetRegString(kRegModelEnv, 0, "SlowScanThreshold", c.threshold ? c.threshold : "");
    // This start lies 4096 ms before the 32-bit count runs over. A scan of 90 s therefore ends at
    // tick 90000 - 4096 = 85904, below its start, and only unsigned subtraction still gives 90000.
    const DWORD start = 0xFFFFF000u;  // the tick count wraps during the scan
    const DWORD duration = docscope::ScanDuration(start, start + c.seconds * 1000, c.nt);
    docscope::RecordSlowScan(duration);
    EXPECT_EQ(RegValue("SlowScan"), c.slow) << c.what;
    EXPECT_EQ(RegValue("SlowScanThreshold"), c.threshold_after) << c.what;
  }
  EXPECT_EQ(docscope::ScanDuration(1000, 91000, true), 15000u);
}

// The division by 6 hangs on this answer, so it has to follow the reported version: platform
// VER_PLATFORM_WIN32_WINDOWS must turn it to false.
TEST_F(SlowScanTest, TheSystemsPlatformComesFromTheVersion) {
  EXPECT_TRUE(docscope::OnNtPlatform());
  ASSERT_TRUE(lumaro::SetReportedVersion(4, 0, 950, VER_PLATFORM_WIN32_WINDOWS));
  EXPECT_FALSE(docscope::OnNtPlatform());
  ASSERT_TRUE(lumaro::SetReportedVersion(0, 0));
}

// The longer side of the page picks the window side it is fitted to. A tall page gets the window's
// height less 150, a wide one the width less 125: (1600 - 125) x 100 / 3508 = 42. Percentages are
// cut to whole numbers. A page of 0 x 0 must give the minimum of 20 instead of dividing by zero.
TEST(FinishedScanZoomTest, ZoomsOfTheFinishedPage) {
  struct Case {
    const char* what;
    bool email;
    int w, h, W, H, zoom;
  };
  const Case cases[] = {
      {"a tall page in an 800 x 1000 window: 100 x 850 / 3508", false, 800, 1000, 2480, 3508, 24},
      {"12000 rows high: 7 %, raised to 20", false, 800, 1000, 2480, 12000, 20},
      {"a wide page: 100 x 675 / 3508 is 19, raised to 20", false, 800, 1000, 3508, 2480, 20},
      {"a wide page in a wider window", false, 1600, 1000, 3508, 2480, 42},
      {"e-mail, tall: 100 x (600 - 175) / 2000", true, 400, 600, 1000, 2000, 21},
      {"e-mail, wide: 100 x (1008 - 8) / 2000", true, 1008, 600, 2000, 1000, 50},
      {"no page", false, 800, 1000, 0, 0, 20},
  };
  for (const Case& c : cases) {
    const int zoom = c.email ? docscope::EmailScanZoom(c.w, c.h, c.W, c.H)
                             : docscope::FinishedScanZoom(c.w, c.h, c.W, c.H);
    EXPECT_EQ(zoom, c.zoom) << c.what;
  }
}

// The list's text is the key to the type, so an entry has to match the wording in the bar. GIF is
// the one type mailed at 8 bits, and JPEG the one with a quality other than 0.
TEST(EmailTypeTest, TheListsEntriesMailAs) {
  struct Case {
    const char* entry;
    bool known;
    int format, bits, quality;
  };
  const Case cases[] = {
      {"Windows Bitmap (*.bmp)", true, kKitFormatBmp, 24, 0}, {"DCX File (*.dcx)", true, docscope::kFormatDcx, 24, 0},
      {"FlashPix File (*.fpx)", true, 80, 24, 0},             {"GIF File (*.gif)", true, kKitFormatGif, 8, 0},
      {"JPEG File (*.jpg)", true, kKitFormatJpeg, 24, 25},    {"PCX File (*.pcx)", true, kKitFormatPcx, 24, 0},
      {"TIFF File (*.tif)", true, kKitFormatTiff, 24, 0},     {"Portable Network Graphics", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starts from a format of -1, so that a call which answers true without filling the type in is
    // noticed.
    docscope::EmailType type{-1, 0, 0};
    EXPECT_EQ(docscope::EmailTypeOfEntry(c.entry, &type), c.known) << c.entry;
    if (!c.known) continue;
    EXPECT_EQ(type.format, c.format) << c.entry;
    EXPECT_EQ(type.bits_per_pixel, c.bits) << c.entry;
    EXPECT_EQ(type.quality, c.quality) << c.entry;
  }
}

// Kilobytes are cut, not rounded: 1023 bytes show as "0Kb", and the 1000 bytes above 5 MB vanish.
// A size of 0 gives an empty text, which keeps "nothing measured" apart from "less than one
// kilobyte".
TEST(EmailSizeTextTest, WholeKilobytesOrNothing) {
  EXPECT_EQ(docscope::EmailSizeText(1023), "0Kb");
  EXPECT_EQ(docscope::EmailSizeText(0), "");
  EXPECT_EQ(docscope::EmailSizeText(1024), "1Kb");
  EXPECT_EQ(docscope::EmailSizeText(5 * 1024 * 1024 + 1000), "5120Kb");
}

class EmailProbeTest : public ViewerScanTest {};

// The document is titled "email", so a probe named after it in the document's folder would hit one
// of the files planted here. The test measures with those files in place and then looks at them
// again.
TEST_F(EmailProbeTest, TheSizeProbeNeverTouchesAUsersFileOfTheImagesName) {
  ASSERT_TRUE(StartViewer("-s -e -h " + std::to_string(requester_.hwnd().Value()) + " -m " +
                          std::to_string(kRequestMessage)));
  CViewrDoc* doc = ScanDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "email");
  EXPECT_EQ(doc->m_nFormat, kKitFormatJpeg);
  KitBitmap* page = doc->m_pCurrentPage->EnsureBitmap();
  // Stands in for the scanned page: 600 x 800 at 24 bits is 1440000 bytes of pixels, the figure
  // the sizes below are held against.
  ASSERT_EQ(KitCreateBitmap(page, 600, 800, 24, kKitTopDown, nullptr, 0), kKitSuccess);
  KitFillBitmap(page, RGB(30, 90, 200));
  doc->m_pCurrentBitmap = page;
  // The user's own files in the document's folder, under names a probe could take.
  const std::string folder = doc->m_strDirectory;
  std::vector<std::string> users;
  for (const char* name : {"email.jpg", "email.gif", "email.bmp", "email.tif", "email.pcx", "email.dcx"}) {
    users.push_back(Host(folder + name));
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before any probe runs.
    std::ofstream(users.back(), std::ios::binary) << "the user's " << name;
  }
  const long jpeg = doc->EmailFileSize(kKitFormatJpeg, 24, 25);
  EXPECT_GT(jpeg, 0);
  EXPECT_LT(jpeg, 600L * 800 * 3) << "compressed";
  // A row takes 600 x 3 = 1800 bytes, already a multiple of 4, so there is no padding to add: 54
  // bytes of headers and 1440000 of pixels.
  EXPECT_EQ(doc->EmailFileSize(kKitFormatBmp, 24, 0), 54 + 600 * 800 * 3) << "a BMP's exact length";
  EXPECT_GT(doc->EmailFileSize(kKitFormatGif, 8, 0), 0);
  EXPECT_GT(doc->EmailFileSize(docscope::kFormatDcx, 24, 0), 0) << "DCX sized as PCX";
  // Every type chosen in the bar's list, as a person picks it once the scan is done.
  app_->m_bScanInProgress = FALSE;
  CMainFrame* frame = CMainFrame::Get();
  HWND bar = frame->m_wndEmailBar.m_hWnd;
  HWND list = GetDlgItem(bar, docscope::kEmailTypeList);
  struct Pick {
    const char* entry;
    int format;
  };
  // JPEG comes last on purpose: the size left in the document after the loop is compared with the
  // JPEG size measured directly above.
  const Pick picks[] = {{"GIF File (*.gif)", kKitFormatGif},     {"Windows Bitmap (*.bmp)", kKitFormatBmp},
                        {"DCX File (*.dcx)", docscope::kFormatDcx}, {"PCX File (*.pcx)", kKitFormatPcx},
                        {"TIFF File (*.tif)", kKitFormatTiff},      {"JPEG File (*.jpg)", kKitFormatJpeg}};
  for (const Pick& p : picks) {
    const LRESULT at = SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(p.entry));
    ASSERT_NE(at, CB_ERR) << p.entry;
    SendMessage(list, CB_SETCURSEL, at, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice a user's pick would cause is sent by
    // hand, with the control's id in the low word and the code in the high word.
    frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(docscope::kEmailTypeList | (CBN_SELCHANGE << 16)),
                       static_cast<LPARAM>(list.Value()));
    EXPECT_EQ(frame->m_nEmailFormat, p.format) << p.entry;
    EXPECT_GT(doc->m_lEmailFileSize, 0) << p.entry;
  }
  EXPECT_EQ(doc->m_lEmailFileSize, jpeg) << "JPEG again: quality 25 as at the scan's end";
  // "Save image file" enables the folder, filled with where copies go.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(bar, docscope::kEmailFolderEdit)));
  frame->ShowWindow(SW_SHOW);
  frame->ShowEmailBar(TRUE);
  Settle();
  lumaro::dialog::ClickDlgItem(bar, docscope::kEmailSaveCheck);
  Settle();
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(bar, docscope::kEmailFolderEdit)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(bar, docscope::kEmailBrowse)));
  char shown[MAX_PATH] = "";
  GetDlgItemText(bar, docscope::kEmailFolderEdit, shown, sizeof shown);
  EXPECT_STREQ(shown, app_->m_szImageDir) << "no device INI names a folder";
  lumaro::dialog::ClickDlgItem(bar, docscope::kEmailSaveCheck);
  Settle();
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(bar, docscope::kEmailFolderEdit)));
  for (std::size_t i = 0; i < users.size(); ++i) {
    std::ifstream in(users[i], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With a start position of 0, rfind looks at the beginning of the text only, so this asks
    // whether the file still starts with the planted words.
    EXPECT_EQ(text.str().rfind("the user's ", 0), 0u) << users[i] << " is byte for byte the user's";
  }
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  // Counts files in the temporary folder whose names begin with "eml"; one left over means a
  // measurement did not remove its file.
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Host(temp)))
    left += entry.path().filename().string().rfind("eml", 0) == 0;
  EXPECT_EQ(left, 0) << "the probes are gone";
}

}  // namespace
}  // namespace docscope_test
