// The device settings sheet against the simulated device: the volume
// levels, the software page's pop-up boxes and OCR output through a
// recording stand-in of the scanning library, the maintenance buttons on
// line and off line, and the cartridge alignment dialog.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "foundation/objbus/objbus.h"
#include "platform/kernel/launch_log.h"
#include "props/propdeck/alignment_dialog.h"
#include "props/propdeck/lm_settings_prop.h"
#include "props/propdeck/ocr_calls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

// The ids of the sounds page.
constexpr int kOff = 3172, kSoft = 3173, kMedium = 3174, kRingsBox = 3176, kBeepBox = 3177;
constexpr int kPromptBox = 3135, kStatusBox = 3136, kErrorBox = 3137, kFormatList = 3080, kLanguageList = 3082;
// kSelfTest has the same number as kLanguageList. That works because each is looked up in its own
// page's window, maintenance or software.
constexpr int kClean = 3078, kAlign = 3079, kVertical = 3274, kCommTest = 3083, kSelfTest = 3082;
// The alignment dialog's choices are numbered on from here: kFirstRadio + 3 is the fourth.
constexpr int kFirstRadio = 3281;
// Rows of the language list, not language codes: code "2" opens the list on row 22.
constexpr int kKoreanRow = 31, kGermanRow = 22;

// What the software page asked of the scanning library.
struct OcrRecord {
  // The defaults describe a working engine. A test changes them before it builds the sheet,
  // because the page takes its first selections from them.
  BOOL available = TRUE;
  int format = 2;
  std::string language = "2";
  // Holds the two set calls in the order they came; the reads leave no entry.
  std::vector<std::string> calls;
};
// The functions in the table below capture nothing, so they reach the running test's record
// through this pointer. It is null outside a test.
OcrRecord* ocr = nullptr;
// The order is fixed by position: engine present, read format, set format, read language, set
// language. The language is copied with snprintf, which cuts it to the caller's buffer and ends it
// with a null.
const OcrCalls kRecordingOcr = {
    [] { return ocr->available; },
    [](VdiClient) { return ocr->format; },
    [](VdiClient, int value) { ocr->calls.push_back("set format " + std::to_string(value)); },
    [](VdiClient, LPSTR buffer, int size) { std::snprintf(buffer, static_cast<std::size_t>(size), "%s", ocr->language.c_str()); },
    [](VdiClient, int code) { ocr->calls.push_back("set language " + std::to_string(code)); },
};

class DeviceSettingsTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // Set before the table is installed, so that no call through the table meets a null pointer.
    ocr = &ocr_;
    SetOcrCalls(&kRecordingOcr);
  }
  void TearDown() override {
    // Taken out before the pointer is cleared, the reverse of SetUp. The port test replacement is
    // reset here too, so a test that installs one need not undo it.
    SetOcrCalls(nullptr);
    SetPortTestCall(nullptr);
    ocr = nullptr;
    SheetTest::TearDown();
  }
  // Adds the toolbox's command to the base sections; the maintenance tests look for that program
  // in the launch log.
  std::string ProductSections() override {
    return SheetTest::ProductSections() + "[Winexec]\ncarepanel=C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe\n";
  }
  // Asks the library for the device's ini path and maps it to the host, so tests can prepare the
  // file and read it back directly.
  std::string DevIni() {
    char path[MAX_PATH] = "";
    EXPECT_GE(vdiGetDevIniFileName(client_, path, sizeof path), 0);
    return root_.HostPath(path);
  }
  // Reads a key with an outside tool, so the file is checked by a parser other than the sheet's
  // own. Error output is dropped, and a key that is not there gives an empty string.
  std::string Crudini(const std::string& key) {
    std::string out =
        lumaro::test::ShellOutput("crudini --get '" + DevIni() + "' 'Software Settings' " + key + " 2>/dev/null");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Searches the whole launch log by substring, without a starting point, so a count covers
  // everything logged up to then.
  std::vector<std::string> Launches(const std::string& part) {
    std::vector<std::string> found;
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
      if (r.command_line.find(part) != std::string::npos) found.push_back(r.command_line);
    return found;
  }
  // Index of the first transcript line holding both parts, or -1 if there is none. An empty `also`
  // matches each line. Two results can be compared to show which came first.
  std::ptrdiff_t Line(const std::string& part, const std::string& also = "") {
    std::vector<std::string> all = TranscriptLines("");
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].find(part) != std::string::npos && all[i].find(also) != std::string::npos)
        return static_cast<std::ptrdiff_t>(i);
    return -1;
  }

  // The record behind `ocr`. GoogleTest builds a new fixture for each test, so it starts from the
  // defaults.
  OcrRecord ocr_;
};

// Levels without a button of their own still select one: 50 and 101 both land on medium. With 0
// the off button is set and the two boxes are greyed.
TEST_F(DeviceSettingsTest, TheVolumeLevelsAndTheBeepsGreyedWhileOff) {
  struct Case {
    const char* what;
    const char* level;
    int radio;
    bool boxes;
  };
  const Case cases[] = {
      {"between soft and medium", "50", kMedium, true},
      {"above the loudest", "101", kMedium, true},
      {"off", "0", kOff, false},
  };
  for (const Case& c : cases) {
    Put(kObjSoundVolume, c.level);
    CLMSettingsProp sheet(client_, "Settings", nullptr, 2);
    INT_PTR run = Run(sheet, [&](HWND hwnd) {
      HWND page = sheet.m_SoundsPage.m_hWnd;
      EXPECT_TRUE(Checked(page, c.radio)) << c.what;
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kRingsBox)) != FALSE, c.boxes) << c.what;
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(page, kBeepBox)) != FALSE, c.boxes) << c.what;
      // The off case goes on to click soft and ends with OK; the other two cancel. The result of
      // Run then tells which rounds have a write to check.
      if (c.radio == kOff) {
        Picture(hwnd, "DEVICE-VOLUME.PNG");
        lumaro::dialog::ClickDlgItem(page, kSoft);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kRingsBox))) << "a click enables them again";
        lumaro::dialog::ClickDlgItem(hwnd, IDOK);
      } else {
        lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
      }
    });
    if (run == IDOK) {
      sheet.WriteAllPages();
      EXPECT_EQ(LastNumber(kObjSoundVolume), 33) << "soft";
    }
  }
}

// Code 2 opens the list on German with three formats. Korean removes the HTML row and the
// selection moves to Rich Text; German brings the row back as the third.
TEST_F(DeviceSettingsTest, KoreanTakesHtmlAwayAndGermanGivesItBack) {
  ocr_.language = "2";
  ocr_.format = 2;
  CLMSettingsProp sheet(client_, "Settings", nullptr, 0);
  INT_PTR run = Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_SoftwarePage.m_hWnd;
    ASSERT_EQ(ComboCount(page, kFormatList), 3);
    EXPECT_EQ(ComboIndex(page, kFormatList), 2);
    EXPECT_EQ(ComboIndex(page, kLanguageList), kGermanRow);
    Picture(hwnd, "DEVICE-SOFTWARE.PNG");
    ChooseRow(page, kLanguageList, kKoreanRow);
    EXPECT_EQ(ComboCount(page, kFormatList), 2);
    EXPECT_EQ(ComboText(page, kFormatList, ComboIndex(page, kFormatList)), "Rich Text Format (*.rtf)");
    ChooseRow(page, kLanguageList, kGermanRow);
    ASSERT_EQ(ComboCount(page, kFormatList), 3);
    EXPECT_EQ(ComboText(page, kFormatList, 2), "HTML (*.htm)") << "back at the end";
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  EXPECT_EQ(run, IDOK);
  sheet.WriteAllPages();
  // The format written is 0, not the 2 the sheet opened with: giving HTML back does not select it
  // again.
  EXPECT_EQ(ocr_.calls, (std::vector<std::string>{"set format 0", "set language 2"}));
}

// Code 56 fits two rows and the later one, 47, is selected. A code that is not a number leaves the
// list without a selection (-1), and OK then writes 1.
TEST_F(DeviceSettingsTest, TheLanguageCodeSelectsTheLastMatchingRow) {
  struct Case {
    const char* what;
    const char* code;
    int row;
    int formats;
    const char* written;
  };
  const Case cases[] = {
      {"Simplified Chinese stands twice: the second row", "56", 47, 2, "set language 56"},
      {"English", "1", 17, 3, "set language 1"},
      {"not a number selects nothing, and OK writes 1", "x7", -1, 3, "set language 1"},
  };
  for (const Case& c : cases) {
    // A fresh record for each round, since calls left from the round before would otherwise still
    // be in the list.
    ocr_ = OcrRecord{};
    ocr_.language = c.code;
    ocr_.format = 1;
    CLMSettingsProp sheet(client_, "Settings", nullptr, 0);
    Run(sheet, [&](HWND hwnd) {
      HWND page = sheet.m_SoftwarePage.m_hWnd;
      EXPECT_EQ(ComboIndex(page, kLanguageList), c.row) << c.what;
      EXPECT_EQ(ComboCount(page, kFormatList), c.formats) << c.what;
      lumaro::dialog::ClickDlgItem(hwnd, IDOK);
    });
    sheet.WriteAllPages();
    // Guards back(), which is undefined on an empty vector. The language is set after the format,
    // so it is the last entry.
    ASSERT_FALSE(ocr_.calls.empty()) << c.what;
    EXPECT_EQ(ocr_.calls.back(), c.written) << c.what;
  }
}

TEST_F(DeviceSettingsTest, ThePopUpBoxesGoToTheIniAndIntoSoftwareEnableKeepingItsOtherBits) {
  ObjRegistration enable = ObjRegisterObject("SoftwareEnable", 12345);
  ASSERT_NE(enable, 0u);
  // The high four bits stand for what other users of the object keep there; the sheet must leave
  // them as they are.
  ObjSetValueInt(enable, 0xF0, nullptr);
  ocr_.available = FALSE;
  // Appended before the sheet is built so the page finds it. The temporary stream closes at the
  // end of the statement, which puts the text on disk in time. PopupErrorEnable is left out to
  // exercise its default.
  std::ofstream(DevIni(), std::ios::app) << "[Software Settings]\nPromptEnable=No\nPopupStatusEnable=True\n";
  CLMSettingsProp sheet(client_, "Settings", nullptr, 0);
  Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_SoftwarePage.m_hWnd;
    EXPECT_FALSE(Checked(page, kPromptBox)) << "N is false";
    EXPECT_TRUE(Checked(page, kStatusBox)) << "T is true";
    EXPECT_TRUE(Checked(page, kErrorBox)) << "the default";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kFormatList))) << "no OCR engine";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kLanguageList)));
    // The status and error boxes are already ticked, so this click makes it all three.
    lumaro::dialog::ClickDlgItem(page, kPromptBox);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  sheet.WriteAllPages();
  EXPECT_EQ(Crudini("PromptEnable"), "1");
  EXPECT_EQ(Crudini("PopupStatusEnable"), "1");
  EXPECT_EQ(Crudini("PopupErrorEnable"), "1");
  WORD type = 0;
  DWORD bits = 0;
  ASSERT_GE(ObjGetValue(enable, &type, &bits, sizeof bits), 0);
  // The three ticked boxes give 0x07, and 0xF0 | 0x07 is 0xF7. Writing the boxes alone would leave
  // 0x07.
  EXPECT_EQ(bits, 0xF7u);
  EXPECT_EQ(ocr_.calls, (std::vector<std::string>{"set language 2"})) << "no format without an engine";
  ObjUnregisterObject(enable);
}

// Three buttons, three traces: Clean is found in the launch log, the self test in the device
// transcript and the communication test in the recorded boxes.
TEST_F(DeviceSettingsTest, OnLineCleanStartsTheToolboxAndSelfTestPrintsTheNormalPage) {
  CLMSettingsProp sheet(client_, "Settings", nullptr, 1);
  Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_MaintenancePage.m_hWnd;
    EXPECT_FALSE(Visible(page, kVertical)) << "hidden";
    Picture(hwnd, "DEVICE-MAINTENANCE.PNG");
    lumaro::dialog::ClickDlgItem(page, kClean);
    lumaro::dialog::ClickDlgItem(page, kSelfTest);
    lumaro::dialog::ClickDlgItem(page, kCommTest);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  // Exactly one start, so neither of the two tests launches the toolbox.
  EXPECT_EQ(Launches("carepanel.exe").size(), 1u);
  EXPECT_FALSE(Launches("carepanel.exe\"  -s51").empty()) << "model 3 is not in the table: the bare choice";
  std::ptrdiff_t parm = Line("parameter 183=0");
  // The blanks around the oid keep a longer number that starts with the same digits from matching.
  std::ptrdiff_t page = Line("set ", " oid=" + Oid(kObjPrintPage) + " ");
  EXPECT_GE(parm, 0);
  // Line gives -1 for a line that is not there, so this also fails when the page was not printed:
  // parm is already known to be 0 or more.
  EXPECT_GT(page, parm) << "183 first";
  EXPECT_NE(LastWrite(kObjPrintPage).find("0004"), std::string::npos) << LastWrite(kObjPrintPage);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "Communication Test Passed");
}

// The port counts from 0 and the argument from 1: port 1 becomes -pLPT2, and -1 becomes -pLPT0.
// The model picks the -n number, and an unknown model drops both -n and -p. The last parameter
// picks -s50 for alignment or -s51 for cleaning.
TEST_F(DeviceSettingsTest, TheToolboxArgumentsByModel) {
  struct Case {
    const char* what;
    DWORD model;
    LONG port;
    const char* clean;
    const char* align;
  };
  const Case cases[] = {
      {"7508", 7508, 0, "-s51 -n37 -pLPT1", "-s50 -n37 -pLPT1"},
      {"25168", 25168, 0, "-s51 -n30 -pLPT1", "-s50 -n30 -pLPT1"},
      {"25424 on the second port", 25424, 1, "-s51 -n32 -pLPT2", "-s50 -n32 -pLPT2"},
      {"25680 without a port", 25680, -1, "-s51 -n35 -pLPT0", "-s50 -n35 -pLPT0"},
      {"unknown", 3, 0, "-s51", "-s50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CMaintenancePage::ToolboxArguments(c.model, c.port, false), c.clean) << c.what;
    EXPECT_EQ(CMaintenancePage::ToolboxArguments(c.model, c.port, true), c.align) << c.what;
  }
}

TEST_F(DeviceSettingsTest, OffLineTheButtonsSayCommunicationErrorButTheTestReportsItself) {
  Script("unplug");
  TakeDeviceOffLineForTest();
  // Must come before the sheet is built, because the constructor already raises a box that needs
  // an answer.
  AnswerBoxesOnly();
  CLMSettingsProp sheet(client_, "Settings", nullptr, 1);
  ASSERT_EQ(boxes_.size(), 1u) << "the page's connection says so once";
  EXPECT_EQ(boxes_[0].text, "A communication problem has been detected with your QX Lumaro Series 5300.");
  // Emptied so that the boxes of the button clicks count from 0.
  boxes_.clear();
  Run(sheet, [&](HWND hwnd) {
    HWND page = sheet.m_MaintenancePage.m_hWnd;
    // This button is hidden on the page; it is shown here so that it can be clicked like the
    // others.
    ShowWindow(GetDlgItem(page, kVertical), SW_SHOW);
    for (int id : {kClean, kAlign, kSelfTest, kVertical}) lumaro::dialog::ClickDlgItem(page, id);
    // Clicked last, so its box is number 4, after the four Communication Error boxes.
    lumaro::dialog::ClickDlgItem(page, kCommTest);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  ASSERT_EQ(boxes_.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes_[static_cast<std::size_t>(i)].title, "Communication Error") << i;
  EXPECT_EQ(boxes_[4].title, "Communication Test Failed");
  EXPECT_EQ(boxes_[4].text, "A problem has been detected with the connection to your QX Lumaro Series 5300.");
  EXPECT_TRUE(Launches("carepanel.exe").empty());
}

TEST_F(DeviceSettingsTest, APortInUseHasItsOwnText) {
  // The replacement returns the error at once and leaves the callback uncalled, so the page has to
  // choose its text from the returned -278.
  SetPortTestCall([](VdiClient, WORD, int, VdiPortTestCallback, DWORD) -> VdiError { return -278; });
  CLMSettingsProp sheet(client_, "Settings", nullptr, 1);
  Run(sheet, [&](HWND hwnd) {
    // Installed from inside the run, to take a picture of the box before it is answered. The
    // sheet's own window is passed over, as it is not a box to answer.
    lumaro::dialog::SetModalResponder([&](HWND box) {
      if (box == sheet.m_hWnd) return;
      Picture(box, "COMMTEST.PNG");
      AnswerBox(box);
    });
    lumaro::dialog::ClickDlgItem(sheet.m_MaintenancePage.m_hWnd, kCommTest);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "Communication Test Failed");
  EXPECT_EQ(boxes_[0].text, "The LPT port is being used by another application.");
}

// The alignment dialog, run as the maintenance page runs it; `act` picks.
class AlignmentTest : public DeviceSettingsTest {
 protected:
  // SaveParameters has to come before WriteDefaultRow: Cancel restores what was saved, and in the
  // other order that would be the default row instead of the device's values.
  INT_PTR RunAlignment(const std::function<void(HWND)>& act) {
    CAlignmentDialog dialog;
    dialog.SaveParameters();
    dialog.WriteDefaultRow();
    dialog.LaunchPatternLink();
    lumaro::dialog::SetModalResponder([&](HWND hwnd) {
      if (hwnd == dialog.m_hWnd) act(hwnd);
      else AnswerBox(hwnd);
    });
    return dialog.DoModal();
  }
  // The last 18 values written to 270-287.
  std::vector<int> Written() {
    std::vector<int> values;
    for (int p = 270; p <= 287; ++p) {
      std::vector<std::string> lines = TranscriptLines("parameter " + std::to_string(p) + "=");
      values.push_back(lines.empty() ? -1 : std::atoi(lines.back().substr(lines.back().find('=') + 1).c_str()));
    }
    return values;
  }
  // Copied into a vector so that it compares directly with Written().
  static std::vector<int> RowValues(int index) {
    const auto& row = CAlignmentDialog::Row(index);
    return std::vector<int>(row.begin(), row.end());
  }
};

TEST_F(AlignmentTest, OkCancelAndAChoiceBetweenTwoPatterns) {
  // Gives each parameter its own value, 70 for 270 up to 87 for 287, so a swapped pair would show.
  for (int p = 270; p <= 287; ++p) Script("param " + std::to_string(p) + " " + std::to_string(p - 200));
  std::vector<int> before;
  for (int p = 270; p <= 287; ++p) before.push_back(p - 200);

  EXPECT_EQ(RunAlignment([&](HWND hwnd) {
              Picture(hwnd, "ALIGNMENT.PNG");
              lumaro::dialog::ClickDlgItem(hwnd, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Written(), RowValues(6)) << "no choice: row 6 after row 6";

  EXPECT_EQ(RunAlignment([&](HWND hwnd) {
              lumaro::dialog::ClickDlgItem(hwnd, kFirstRadio + 3);
              lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(Written(), RowValues(6)) << "Cancel puts back what was read: row 6 from the run before";

  // The device still holds row 6 from the runs above. Without new values, a restore could not be
  // told from the default row.
  for (int p = 270; p <= 287; ++p) Script("param " + std::to_string(p) + " " + std::to_string(p - 200));
  RunAlignment([&](HWND hwnd) {
    lumaro::dialog::ClickDlgItem(hwnd, kFirstRadio + 1);
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  EXPECT_EQ(Written(), before) << "Cancel after a choice";

  RunAlignment([&](HWND hwnd) {
    lumaro::dialog::ClickDlgItem(hwnd, kFirstRadio + 9);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  // The tenth button stands between two patterns, so its values are spelled out and not taken from
  // a row. The second and third groups of six are equal.
  EXPECT_EQ(Written(), (std::vector<int>{34, 37, 40, 55, 60, 71, 53, 58, 64, 89, 98, 118, 53, 58, 64, 89, 98, 118}));

  std::ifstream in(root_.HostPath("C:\\nebro.log"));
  std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t links = 0;
  // Each search starts one past the last hit, so the loop moves on and ends. Four runs were made,
  // hence four links.
  for (std::size_t at = log.find("link 9995"); at != std::string::npos; at = log.find("link 9995", at + 1)) ++links;
  EXPECT_EQ(links, 4u) << "once a run: " << log;
  EXPECT_EQ(AlignmentDeviceIO(), nullptr) << "the connection goes with the dialog";
}

}  // namespace
}  // namespace propdeck::test
