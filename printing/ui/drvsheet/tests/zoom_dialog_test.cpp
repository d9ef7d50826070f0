// VIEWGROW scaling through the setup page's Scaling button: paper to paper
// and by a percentage, the preview the person sees, what is refused, help.
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/testing/recorder.h"
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

constexpr int kPaperSize = 436, kViewGrowButton = 2000, kOn = 2016, kPaperMode = 2004, kPercentMode = 2005;
constexpr int kSource = 2002, kTarget = 2003, kPercent = 2008, kPreview = 2011, kHelp = 248;
constexpr const char* kScalingCaption = "Scaling";
constexpr const char* kLinkexec = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\linkexec.EXE";

std::string Paper(int id, int nameId, const char* flags, const char* size) {
  return "[paper " + std::to_string(id) + "]\nnameId = " + std::to_string(nameId) + "\nuiFlags = " + flags +
         "\nsize = " + size + "\nmargins = 75 75 12 150\nangles = 0 90\n";
}

// Group B's printer with VIEWGROW sizes (letter, A4; legal hidden) or with
// letter as its only one.
std::string Description(bool oneSize) {
  std::string d = "[identity]\nprinterIndex = 37\nmodelName = Fixture 37\n[basic]\nnoDuplex = 1\npens = 2\n"
                  "customRange = 900 2550 1500 4200\n";
  d += Paper(1, 1001, "0x0071", "2550 3300");
  d += Paper(9, 1009, oneSize ? "0x0031" : "0x0071", "2480 3508");
  d += Paper(5, 1005, oneSize ? "0x4001" : "0x4041", "2550 4200");
  d += "[media 0]\nuiFlags = 0x0F\ndefaultQuality = 1\nnameId = 2000\nresolutions = 300 300 600 600 600 600\n";
  return d;
}

// The bitmap the preview shows, from the marker colour in its middle
// (200, id / 256, id % 256); 0 for none.
int PreviewShown(HWND dialog) {
  lumaro::dialog::RenderWindow(dialog);
  HWND preview = GetDlgItem(dialog, kPreview);
  RECT r{};
  GetClientRect(preview, &r);
  HDC dc = GetDC(preview);
  const COLORREF c = GetPixel(dc, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
  ReleaseDC(preview, dc);
  return GetRValue(c) == 200 ? GetGValue(c) * 256 + GetBValue(c) : 0;
}

class ZoomDialogTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    printer_ = AddPrinterFrom(u"Fixture 37", 37, Description(false));
  }
  // Opens the sheet, presses Scaling and lets `act` work in the dialog.
  NTDEVMODE Run(const Act& act, std::string* listed = nullptr, bool ok = true, DEVMODEW* in = nullptr) {
    acts_[kScalingCaption] = act;
    acts_["Fixture 37 Properties"] = [&, ok](HWND sheet) {
      HWND page = PageOf(sheet);
      lumaro::dialog::ClickDlgItem(page, kViewGrowButton);
      if (listed) *listed = testing::PrintToString(ComboTexts(GetDlgItem(page, kPaperSize)));
      lumaro::dialog::ClickDlgItem(sheet, ok ? IDOK : IDCANCEL);
    };
    NTDEVMODE out{};
    EXPECT_GT(OpenSheet(printer_, u"Fixture 37", &out.dmPublic, in, in ? DM_PROMPT | DM_COPY | DM_MODIFY : DM_PROMPT | DM_COPY), 0);
    return out;
  }
  HANDLE printer_{};
};

TEST_F(ZoomDialogTest, LetterOnA4ShowsTheReducingPictureAndOneListEntry) {
  std::vector<std::string> targets;
  int preview = -1;
  std::string listed;
  NTDEVMODE out = Run(
      [&](HWND dialog) {
        lumaro::dialog::ClickDlgItem(dialog, kOn);
        lumaro::dialog::ClickDlgItem(dialog, kPaperMode);
        targets = ComboTexts(GetDlgItem(dialog, kTarget));
        EXPECT_EQ(Selected(GetDlgItem(dialog, kSource)), "Letter 8.5 x 11 in");
        preview = PreviewShown(dialog);
        Snap(dialog, "VIEWGROW_PAPER.PNG");
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
      },
      &listed);
  EXPECT_EQ(targets, std::vector<std::string>{"A4 210 x 297 mm"}) << "the source and hidden sizes are left out";
  EXPECT_EQ(preview, 2104);
  EXPECT_EQ(listed, "{ \"Scaled: Letter 8.5 x 11 in -> A4 210 x 297 mm\" }");
  auto fields = Decode(&out);
  EXPECT_EQ(fields["viewGrow"], "1");
  EXPECT_EQ(fields["viewGrowByPercent"], "0");
  EXPECT_EQ(fields["viewGrowPaper"], "9");
  EXPECT_EQ(fields["dmPaperSize"], "1");
}

TEST_F(ZoomDialogTest, APercentageShowsItsPictureOnceTyped) {
  int afterSeven = -1, afterSeventyFive = -1, opened = -1;
  std::string listed;
  NTDEVMODE out = Run(
      [&](HWND dialog) {
        lumaro::dialog::ClickDlgItem(dialog, kOn);
        lumaro::dialog::ClickDlgItem(dialog, kPercentMode);
        opened = PreviewShown(dialog);
        TypeInto(dialog, kPercent, "7");
        afterSeven = PreviewShown(dialog);
        lumaro::dialog::TypeText("5");
        afterSeventyFive = PreviewShown(dialog);
        Snap(dialog, "VIEWGROW_PERCENT.PNG");
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
      },
      &listed);
  EXPECT_EQ(opened, 2200) << "the stored percentage 0 opens as 100";
  EXPECT_EQ(afterSeven, 2200) << "7 on the way leaves the picture";
  EXPECT_EQ(afterSeventyFive, 2170);
  EXPECT_EQ(listed, "{ \"Scaled: 75% on Letter 8.5 x 11 in\" }");
  auto fields = Decode(&out);
  EXPECT_EQ(fields["viewGrowByPercent"], "1");
  EXPECT_EQ(fields["viewGrowPercent"], "75");
}

TEST_F(ZoomDialogTest, APercentageOutsideTheRangeIsRefusedAtOk) {
  for (const char* typed : {"0", "150", "49", ""}) {
    SCOPED_TRACE(typed);
    bool stayed = false, focused = false;
    NTDEVMODE out = Run(
        [&](HWND dialog) {
          lumaro::dialog::ClickDlgItem(dialog, kOn);
          lumaro::dialog::ClickDlgItem(dialog, kPercentMode);
          TypeInto(dialog, kPercent, typed);
          lumaro::dialog::ClickDlgItem(dialog, IDOK);
          stayed = IsWindow(dialog) && IsWindowVisible(dialog);
          focused = GetFocus() == GetDlgItem(dialog, kPercent);
          lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
        });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(Decode(&out)["viewGrow"], "0") << "Cancel leaves the record";
  }
}

TEST_F(ZoomDialogTest, StoredPercentagesOutsideTheRangeOpenAs100) {
  for (int stored : {30, 150, 500}) {
    NTDEVMODE in{};
    ASSERT_EQ(DocumentPropertiesW(HWND{}, printer_, const_cast<LPWSTR>(u"Fixture 37"), &in.dmPublic, nullptr, DM_COPY), 1);
    auto* bytes = reinterpret_cast<std::uint8_t*>(&in);
    bytes[832] = static_cast<std::uint8_t>(stored & 0xFF);
    bytes[833] = static_cast<std::uint8_t>(stored >> 8);
    std::string shown;
    Run(
        [&](HWND dialog) {
          shown = Text(GetDlgItem(dialog, kPercent));
          lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
        },
        nullptr, false, &in.dmPublic);
    EXPECT_EQ(shown, "100") << stored;
  }
}

TEST_F(ZoomDialogTest, HelpStartsTheLinkLauncherWithTheComponentAndThePrinter) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kLinkexec));
  Run([&](HWND dialog) {
    lumaro::dialog::ClickDlgItem(dialog, kHelp);
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  auto runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{kLinkexec, "D50", "37"}));
}

TEST_F(ZoomDialogTest, WithOneViewGrowSizeTheTargetStaysAndNoPaperIsDrawn) {
  WriteCapabilityFile("C:\\CAPS\\IDX37.QXC", Description(true));
  NTDEVMODE before{};
  ASSERT_EQ(DocumentPropertiesW(HWND{}, printer_, const_cast<LPWSTR>(u"Fixture 37"), &before.dmPublic, nullptr, DM_COPY), 1);
  std::vector<std::string> targets;
  int preview = -1;
  NTDEVMODE out = Run([&](HWND dialog) {
    lumaro::dialog::ClickDlgItem(dialog, kOn);
    lumaro::dialog::ClickDlgItem(dialog, kPaperMode);
    targets = ComboTexts(GetDlgItem(dialog, kTarget));
    preview = PreviewShown(dialog);
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  EXPECT_TRUE(targets.empty());
  EXPECT_EQ(preview, 0);
  EXPECT_EQ(Decode(&out)["viewGrowPaper"], Decode(&before)["viewGrowPaper"]) << "the record's old target";
  EXPECT_EQ(Decode(&out)["viewGrow"], "1");
}

}  // namespace
}  // namespace drvsheet_test
