// The chain of pages as a person walks it: each row a script of clicks and
// typing for the dialogs in the order they open, and the pages it must meet.
#include <gtest/gtest.h>

#include "fax/control/faxprimer/tests/wizard_fixture.h"
#include "foundation/modelbase/modelbase.h"

namespace faxprimer::test {

namespace {

class PagePathTest : public WizardTest {
 protected:
  void BeforeStart() override {
    WizardTest::BeforeStart();
    SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
  }
};

const Action kNo = Click(5539);

TEST_F(PagePathTest, PathsThroughThePages) {
  struct Case {
    const char* what;
    int outside_line;  // parameter 47: item 17
    std::deque<Action> script;
    std::vector<UINT> pages;
    bool saved;
    std::vector<std::string> boxes = {};  // captions of the plain message boxes
  } cases[] = {
      {"a shared line",
       0,
       {Next(), Then({Type(5506, "Ann Smith"), Next()}), Then({Click(5539), Next()}),
        Then({Type(5516, "555-1234"), Next()}), Next(), Next(), Next(), Next()},
       {2805, 2808, 2810, 2813, 2814, 2815, 2817, 2809},
       true},
      {"a shared line with the outside-line question",
       1,
       {Next(), Next(), Then({Click(5549), Next()}), Then({Click(5539), Next()}), Then({Type(5516, "555-1234"), Next()}),
        Next(), Next(), Next(), Next()},
       {2805, 2808, 2821, 2810, 2813, 2814, 2815, 2817, 2809},
       true},
      {"separate lines",
       0,
       {Next(), Next(), Then({Click(5519), Next()}), Then({Type(5521, "555-1234"), Next()}),
        Then({Type(5522, "555-9876"), Next()}), Next(), Next(), Next()},
       {2805, 2808, 2810, 2811, 2812, 2815, 2817, 2809},
       true},
      {"numbers that differ only in punctuation, answered yes",
       0,
       {Next(), Next(), Then({Click(5519), Next()}), Then({Type(5521, "555-1234"), Next()}),
        Then({Type(5522, "(555) 1234"), Next()}), Then({Click(5530), Next()}), Next(),
        Then({Type(5522, "555-9876"), Next()}), Next(), Next(), Next()},
       {2805, 2808, 2810, 2811, 2812, 2818, 2811, 2812, 2815, 2817, 2809},
       true},
      {"numbers that match, answered no",
       0,
       {Next(), Next(), Then({Click(5519), Next()}), Then({Type(5521, "555-1234"), Next()}),
        Then({Type(5522, "(555) 1234"), Next()}), Then({Click(5532), Next()}), Next(), Next(), Next(), Next(), Next()},
       {2805, 2808, 2810, 2811, 2812, 2818, 2813, 2814, 2815, 2817, 2809},
       true},
      {"back from the fax number page to the line page",
       0,
       {Next(), Next(), Then({Click(5519), Next()}), Back(), Then({Click(5539), Next()}),
        Then({Type(5516, "555"), Next()}), Next(), Next(), Next(), Next()},
       {2805, 2808, 2810, 2811, 2810, 2813, 2814, 2815, 2817, 2809},
       true},
      {"back from the fax number page to the match page when the numbers match",
       0,
       {Next(), Next(), Then({Click(5519), Next()}), Then({Type(5521, "555-1234"), Next()}),
        Then({Type(5522, "5551234"), Next()}), Then({Click(5530), Next()}), Back(), Then({Click(5530), Next()}), Next(),
        Then({Type(5522, "555-0000"), Next()}), Next(), Next(), Next()},
       {2805, 2808, 2810, 2811, 2812, 2818, 2811, 2818, 2811, 2812, 2815, 2817, 2809},
       true},
      {"back from the modem page: the phone number page on separate lines",
       0,
       {Next(), Next(), Then({Click(5519), Next()}), Then({Type(5521, "1"), Next()}), Then({Type(5522, "2"), Next()}),
        Back(), Next(), Next(), Next(), Next()},
       {2805, 2808, 2810, 2811, 2812, 2815, 2812, 2815, 2817, 2809},
       true},
      {"back from the modem page: the answering page on a shared line",
       0,
       {Next(), Next(), Then({Click(5539), Next()}), Then({Type(5516, "1"), Next()}), Next(), Back(), Next(), Next(),
        Next(), Next()},
       {2805, 2808, 2810, 2813, 2814, 2815, 2814, 2815, 2817, 2809},
       true},
      {"back on the first pages never ends the wizard",
       0,
       {Next(), Back(), Next(), Next(), Back(), Next(), Then({Click(5539), Next()}), Then({Type(5516, "1"), Next()}),
        Next(), Next(), Next(), Next()},
       {2805, 2808, 2805, 2808, 2810, 2808, 2810, 2813, 2814, 2815, 2817, 2809},
       true},
      {"a blank fax number keeps the page",
       0,
       {Next(), Next(), Then({Click(5519), Next()}), Then({Type(5521, "   "), Next(), Type(5521, "555"), Next()}),
        Then({Type(5522, "777"), Next()}), Next(), Next(), Next()},
       {2805, 2808, 2810, 2811, 2812, 2815, 2817, 2809},
       true,
       {"Blank Fax Number"}},
      {"a blank shared number keeps the page",
       0,
       {Next(), Next(), Then({Click(5539), Next()}), Then({Type(5516, ""), Next(), Type(5516, "555"), Next()}), Next(), Next(), Next(), Next()},
       {2805, 2808, 2810, 2813, 2814, 2815, 2817, 2809},
       true,
       {"Blank Shared Fax/Voice Number"}},
      {"cancel answered no keeps the page",
       0,
       {Next(), Then({Cancel(), Next()}), No(), Then({Click(5539), Next()}), Then({Type(5516, "1"), Next()}), Next(), Next(),
        Next(), Next()},
       {2805, 2808, 2810, 2813, 2814, 2815, 2817, 2809},
       true},
      {"cancel answered yes ends without saving",
       0,
       {Next(), Then({Type(5506, "Nobody"), Next()}), Cancel(), Yes()},
       {2805, 2808, 2810},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script("param 47 " + std::to_string(c.outside_line));
    Script("put " + Oid(31) + " ''");
    WritePrivateProfileString("Setup", nullptr, nullptr, kProdIni);
    WritePrivateProfileString("Setup", "TTIName", "Before", kProdIni);
    DeleteRegEntry(kRegModelEnv, 0, "SendFaxDataToDevice");
    EXPECT_EQ(RunWizard(c.script), 0);
    EXPECT_EQ(Pages(), c.pages);
    EXPECT_EQ(actions_left_, 0);
    std::vector<std::string> boxes;
    for (const Box& b : boxes_) boxes.push_back(b.caption);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(Registry(kRegModelEnv, "SendFaxDataToDevice"), c.saved ? "FALSE" : "<missing>");
    if (!c.saved) {
      EXPECT_EQ(Setup("TTIName"), "Before");
    }
    EXPECT_EQ(Setup("SetupRun"), "0");
  }
}

}  // namespace
}  // namespace faxprimer::test
