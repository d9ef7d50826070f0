// Every page and the cancel question as a person sees them, written as PNG
// beside the test program for a look, each page's picture in its frame
// (judged by ImageMagick: the frame is not the dialog's face colour).
#include <gtest/gtest.h>

#include <filesystem>

#include "fax/control/faxprimer/tests/wizard_fixture.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/testing/shell_output.h"

namespace faxprimer::test {
namespace {

class PicturesTest : public WizardTest {
 protected:
  void BeforeStart() override {
    WizardTest::BeforeStart();
    SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
    std::filesystem::create_directories(kDir);
    snapshot_ = [this](HWND d, const std::string& caption) {
      UINT id = caption == "Fax Setup Wizard - Cancel!" ? kCancelQuestion : CurrentPage();
      std::string path = std::string(kDir) + "/WIZARD-" + std::to_string(id) + ".PNG";
      written_.push_back(path);
      RECT r{};
      GetWindowRect(d, &r);
      if (id != kCancelQuestion) corners_.push_back({r.left, r.top});
      if (id == kPageIntro) intro_size_ = {r.right - r.left, r.bottom - r.top};
      return path;
    };
  }
  static UINT CurrentPage() {
    auto* app = static_cast<CFaxWizardApp*>(AfxGetApp());
    return app && app->Frame() && !app->Frame()->PagesShown().empty() ? app->Frame()->PagesShown().back() : 0;
  }
  static constexpr const char* kDir = FAXPRIMER_PICTURE_DIR;
  std::vector<std::string> written_;
  std::vector<POINT> corners_;
  SIZE intro_size_{};
};

// The mean colour of a region of an image, as ImageMagick measures it.
std::string MeanOf(const std::string& png, const std::string& region) {
  return lumaro::test::ShellOutput("convert '" + png + "' -crop " + region +
                                   " +repage -format '%[fx:int(255*mean)]' info: 2>/dev/null");
}

TEST_F(PicturesTest, EveryPageAndTheCancelQuestion) {
  Script("param 47 1");
  WritePrivateProfileString("Setup", "TTIName", "Ann Smith", kProdIni);
  WritePrivateProfileString("Setup", "Company", "50% Ltd", kProdIni);
  // Separate lines through the match page, then back to the shared path.
  std::deque<Action> script = {
      Next(), Next(), Then({Click(5548), Next()}), Then({Click(5519), Next()}), Then({Type(5521, "555-1234"), Next()}),
      Then({Type(5522, "(555) 1234"), Next()}), Then({Click(5532), Next()}), Next(), Next(),
      Then({Click(5531), Next()}), Next(), Then({Cancel(), Next()}), No()};
  EXPECT_EQ(RunWizard(script), 0);
  EXPECT_EQ(Pages(), (std::vector<UINT>{2805, 2808, 2821, 2810, 2811, 2812, 2818, 2813, 2814, 2815, 2817, 2809}));
  for (UINT id : {2805, 2808, 2821, 2810, 2811, 2812, 2818, 2813, 2814, 2815, 2817, 2809, 2820}) {
    std::string png = std::string(kDir) + "/WIZARD-" + std::to_string(id) + ".PNG";
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    std::string size = lumaro::test::ShellOutput("identify -format '%w %h' '" + png + "' 2>/dev/null");
    EXPECT_FALSE(size.empty()) << png;
  }
  // The first page centred on the screen, every later one where it was.
  ASSERT_FALSE(corners_.empty());
  EXPECT_EQ(corners_[0].x, (GetSystemMetrics(SM_CXSCREEN) - intro_size_.cx) / 2);
  EXPECT_EQ(corners_[0].y, (GetSystemMetrics(SM_CYSCREEN) - intro_size_.cy) / 2);
  for (const POINT& p : corners_) {
    EXPECT_EQ(p.x, corners_[0].x);
    EXPECT_EQ(p.y, corners_[0].y);
  }
  // The picture fills its frame: far from the grey of the dialog's face.
  std::string mean = MeanOf(std::string(kDir) + "/WIZARD-2805.PNG", "60x60+40+80");
  ASSERT_FALSE(mean.empty());
  EXPECT_LT(std::stoi(mean), 150) << "the introduction's picture";
}

}  // namespace
}  // namespace faxprimer::test
