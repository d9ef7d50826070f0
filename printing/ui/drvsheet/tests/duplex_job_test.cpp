// A two-sided job on printer 37 from end to end: the sheet set to book
// duplex, a two-page document printed through a printer device context
// with the devmode it handed back; the graphics driver's job stops between
// its passes with the prompt, and goes on or cancels by the answer. With
// LUMARO_SHEET_IMAGES set the prompt and the two printed sides are written
// there ("DUPLEX_PASS1.PNG", "DUPLEX_PASS2.PNG").
#include <fstream>
#include <regex>

#include "printing/ui/drvsheet/tests/features_fixture.h"
#include "printing/ui/drvsheet/tests/printed_page.h"

namespace drvsheet_test {
namespace {

constexpr const char* kPromptCaption = "Two-Sided Printing";

class DuplexJobTest : public FeaturesTest {
 protected:
  // Printer 37 with the simulated printer's capabilities, its letter paper
  // and plain paper printable on both sides; its port is a file.
  HANDLE DuplexPrinter() {
    HANDLE printer = AddPrinter(u"Fixture 37", u"LPT1:", 37);
    std::ifstream in(SIM_QXT);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text = std::regex_replace(text, std::regex("printerIndex = 22"), "printerIndex = 37");
    text = std::regex_replace(text, std::regex("(\\[paper 1\\][^\\n]*\\n([^\\[\\n][^\\n]*\\n)*?)uiFlags = 0x0031"), "$1uiFlags = 0x0070");
    text = std::regex_replace(text, std::regex("(\\[media 0\\][^\\n]*\\n)uiFlags = 0x07"), "$1uiFlags = 0x0F");
    WriteCapabilityFile("C:\\CAPS\\IDX37.QXC", text);
    SetText(printer, u"Port Output", "File");
    return printer;
  }
  // Two pages, a bar near the top of the first and near the bottom of the
  // second; false when the document did not end as printed.
  static bool PrintTwoPages(const DEVMODEW* devmode) {
    HDC dc = CreateDCW(u"WINSPOOL", u"Fixture 37", nullptr, devmode);
    if (!dc) return false;
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    DOCINFOW info{sizeof(DOCINFOW), u"Two sides", nullptr, nullptr, 0};
    bool ok = StartDocW(dc, &info) > 0;
    for (int page = 0; ok && page < 2; ++page) {
      ok = StartPage(dc) > 0;
      PatBlt(dc, width / 4, page == 0 ? height / 8 : height * 5 / 8, width / 2, height / 4, BLACKNESS);
      ok = ok && EndPage(dc) > 0;
    }
    ok = EndDoc(dc) > 0 && ok;
    DeleteDC(dc);
    return ok;
  }
  std::string PortBytes() {
    std::ifstream in(root_.HostPath(lumaro::PortOutputPath("LPT1:")), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static int Pages(const std::string& port) {
    int n = 0;
    for (std::size_t at = port.find("\033*g"); at != std::string::npos; at = port.find("\033*g", at + 1)) ++n;
    return n;
  }
  // The mean brightness of the upper or lower half of a PNG, by ImageMagick.
  static double HalfMean(const std::string& png, bool upper) {
    const std::string command = "convert '" + png + "' -gravity " + (upper ? "north" : "south") +
                                " -crop 100%x50%+0+0 +repage -format '%[fx:mean]' info:";
    FILE* pipe = popen(command.c_str(), "r");
    char text[64] = {};
    if (pipe && !std::fgets(text, sizeof text, pipe)) text[0] = 0;
    if (pipe) pclose(pipe);
    return std::atof(text);
  }
  NTDEVMODE BookDuplex(HANDLE printer) {
    return Run(printer, 37, [](HWND sheet) { lumaro::dialog::ClickDlgItem(ShowTab(sheet, kFeaturesTab), kBook); });
  }
};

TEST_F(DuplexJobTest, ContinuingPrintsTheSecondPass) {
  HANDLE printer = DuplexPrinter();
  const NTDEVMODE devmode = BookDuplex(printer);
  ASSERT_EQ(Decode(&devmode)["dmDuplex"], "3");
  std::size_t bytesBeforePrompt = 0;
  acts_[kPromptCaption] = [&](HWND dialog) {
    bytesBeforePrompt = PortBytes().size();
    Snap(dialog, "DUPLEX_PROMPT.PNG");
    lumaro::dialog::ClickDlgItem(dialog, 955);
  };
  ASSERT_TRUE(PrintTwoPages(&devmode.dmPublic));
  EXPECT_EQ(std::count(shown_.begin(), shown_.end(), std::string(kPromptCaption)), 1);
  const std::string port = PortBytes();
  EXPECT_EQ(Pages(port), 2) << "both sides";
  EXPECT_EQ(bytesBeforePrompt, 0u) << "the job reaches its port whole, after the prompt";
  // The two sides in the order printed, decoded as the sheets come out.
  const int rasterWidth = 2400;
  std::filesystem::create_directories(root_.HostPath("C:\\DEMO"));
  const std::size_t first = DecodeRasterPage(root_, port, 0, rasterWidth, "C:\\DEMO\\DUPLEX_PASS1.PNG");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(DecodeRasterPage(root_, port, first, rasterWidth, "C:\\DEMO\\DUPLEX_PASS2.PNG"), std::string::npos);
  // ImageMagick judges where each side's bar lies: the first page's in its
  // upper half, the second's in its lower half.
  const struct {
    const char* name;
    bool barAbove;
  } sides[] = {{"DUPLEX_PASS1.PNG", true}, {"DUPLEX_PASS2.PNG", false}};
  for (const auto& side : sides) {
    const std::string png = root_.HostPath(std::string("C:\\DEMO\\") + side.name);
    EXPECT_EQ(HalfMean(png, true) < HalfMean(png, false), side.barAbove) << side.name;
    std::filesystem::copy_file(png, ImagePath(side.name), std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(DuplexJobTest, CancellingEndsTheJobAfterTheFirstPass) {
  HANDLE printer = DuplexPrinter();
  const NTDEVMODE devmode = BookDuplex(printer);
  acts_[kPromptCaption] = [](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, 919); };
  EXPECT_FALSE(PrintTwoPages(&devmode.dmPublic)) << "the cancelled document does not end as printed";
  EXPECT_EQ(std::count(shown_.begin(), shown_.end(), std::string(kPromptCaption)), 1);
  EXPECT_EQ(Pages(PortBytes()), 1) << "the first pass only";
}

}  // namespace
}  // namespace drvsheet_test
