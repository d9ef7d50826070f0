// The features page of printer 37: what each choice enables and forces,
// what it and the setup page refuse against each other, and help on the
// controls of the features and colour pages.
#include <algorithm>
#include <map>

#include "platform/testing/recorder.h"
#include "printing/ui/drvsheet/tests/features_fixture.h"

namespace drvsheet_test {
namespace {

using Act = std::function<void(HWND page)>;

// Clicks in the order given, which matters because one click can change or clear what an earlier
// one set: {kOrdered, kPoster3} expects ordered to end up cleared.
void Clicks(HWND page, std::initializer_list<int> ids) {
  for (int id : ids) lumaro::dialog::ClickDlgItem(page, id);
}

// One way of using the page and the state it must leave. A control in neither list is not checked
// at all: the tablet-then-none row names kPosterNone and kPoster2 and says nothing of the other
// two posters.
struct EnableCase {
  const char* what;
  Act act;
  std::vector<int> enabled, disabled;
  // The expected check mark of kOrdered, kept apart from whether it is enabled: book duplex leaves
  // it checked and disabled at once.
  bool ordered;
};

TEST_F(FeaturesTest, EachChoiceEnablesAndForcesTheOthers) {
  HANDLE printer = Printer(37);
  const std::vector<int> poster = {kPosterNone, kPoster2, kPoster3, kPoster4},
                         duplex = {kDuplexNone, kBook, kTablet};
  // The first list is taken by value, so joining leaves the shared poster and duplex lists as they
  // were for the next rows.
  auto with = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Every row gets a sheet of its own, so the empty act of the first row shows the state the
  // others start from. One step of the spin goes from 1 page per sheet to 2 and a second step to
  // 4, which is why the last row steps twice.
  const EnableCase cases[] = {
      {"nothing chosen", [](HWND) {}, with(with(poster, {kPages, kPagesSpin, kMirror, kOrdered}), {573, 574, 575}),
       {kBorders}, false},
      {"a 2 x 2 poster", [](HWND p) { Clicks(p, {kPoster2}); }, with(poster, {kMirror}),
       with(duplex, {kPages, kPagesSpin, kBorders, kOrdered}), false},
      {"ordered, then a 3 x 3 poster clears it", [](HWND p) { Clicks(p, {kOrdered, kPoster3}); },
       with(poster, {kMirror}), with(duplex, {kPages, kPagesSpin, kBorders, kOrdered}), false},
      {"book duplex forces ordered", [](HWND p) { Clicks(p, {kBook}); },
       with(duplex, {kPages, kPagesSpin, kMirror}), with(poster, {kOrdered, kBorders}), true},
      {"tablet, then none again clears ordered", [](HWND p) { Clicks(p, {kTablet, kDuplexNone}); },
       with(with(duplex, {kPages, kPagesSpin, kMirror, kOrdered}), {kPosterNone, kPoster2}), {kBorders}, false},
      {"2 pages per sheet", [](HWND p) { Step(p, kPagesSpin, true); },
       with(duplex, {kPages, kPagesSpin, kBorders, kOrdered}), with(poster, {kMirror}), false},
      {"mirror", [](HWND p) { Clicks(p, {kMirror}); }, with(with(poster, duplex), {kMirror, kOrdered}),
       {kPages, kPagesSpin, kBorders}, false},
      {"duplex and 4 pages per sheet", [](HWND p) { Clicks(p, {kBook}), Step(p, kPagesSpin, true), Step(p, kPagesSpin, true); },
       with(duplex, {kPages, kPagesSpin, kBorders}), with(poster, {kMirror, kOrdered}), true},
  };
  for (const EnableCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The ids that are wrong are collected, not asserted one by one, so a failure names all the
    // wrong controls of a row together.
    std::vector<int> wronglyDisabled, wronglyEnabled;
    // Starts as the opposite of what is expected. If the callback did not run, both id lists would
    // stay empty and pass, and this value would still fail the row.
    bool ordered = !c.ordered;
    Run(printer, 37, [&](HWND sheet) {
      HWND page = ShowTab(sheet, kFeaturesTab);
      c.act(page);
      for (int id : c.enabled)
        if (!Enabled(page, id)) wronglyDisabled.push_back(id);
      for (int id : c.disabled)
        if (Enabled(page, id)) wronglyEnabled.push_back(id);
      ordered = Checked(page, kOrdered);
    }, IDCANCEL);
    EXPECT_EQ(wronglyDisabled, std::vector<int>{});
    EXPECT_EQ(wronglyEnabled, std::vector<int>{});
    EXPECT_EQ(ordered, c.ordered);
    // Choices that are merely forced or greyed out must not raise a message; boxes belong to the
    // refusals tested below.
    EXPECT_EQ(boxes_, std::vector<std::string>{});
  }
}

// Two choices that exclude each other, made on two pages. The page used second is the one that
// refuses, so order picks the caption: paper "L" and then book duplex gives kFeaturesConflict,
// book duplex and then "L" gives kSetupConflict. The check looks at the page left showing, where
// the refused choice must have gone back.
struct RefusalCase {
  const char* what;
  int printer;
  std::function<void(HWND sheet)> act;
  std::vector<std::string> boxes;  // captions
  std::function<void(HWND sheet)> check;
};

TEST_F(FeaturesTest, ConflictingChoicesAreRefusedWithTheirMessage) {
  // Both printers are made once and shared by the rows. A row with another number needs an entry
  // here, because operator[] would otherwise insert a null handle for it.
  std::map<int, HANDLE> printers = {{37, Printer(37)}, {20, Printer(20)}};
  // These bring their tab to the front before returning the page. In the rows the comma operator
  // runs the left call first, so the tabs are shown in the written order.
  auto features = [](HWND sheet) { return ShowTab(sheet, kFeaturesTab); };
  auto setup = [](HWND sheet) { return ShowTab(sheet, kSetupTab); };
  const RefusalCase cases[] = {
      {"book duplex on one-sided paper", 37,
       [&](HWND s) { Pick(setup(s), kPaperSizeCombo, "L"), Clicks(features(s), {kBook}); },
       {kFeaturesConflict}, [](HWND s) { EXPECT_TRUE(Checked(PageOf(s), kDuplexNone)); }},
      {"tablet duplex on one-sided media", 37,
       [&](HWND s) { ChooseMedia(setup(s), "Photo Paper"), Clicks(features(s), {kTablet}); },
       {kFeaturesConflict}, [](HWND s) { EXPECT_TRUE(Checked(PageOf(s), kDuplexNone)); }},
      {"a poster on a size without posters", 37,
       [&](HWND s) { Pick(setup(s), kPaperSizeCombo, "A"), Clicks(features(s), {kPoster3}); },
       {kFeaturesConflict},
       [](HWND s) {
         EXPECT_TRUE(Checked(PageOf(s), kPosterNone));
         // The picture is checked as well as the button, so a refusal that put back only the
         // button would fail.
         EXPECT_EQ(IconShown(PageOf(s), kPosterIcon), 609);
       }},
      {"pages per sheet stepped on a size without them", 37,
       [&](HWND s) { Pick(setup(s), kPaperSizeCombo, "E"), Step(features(s), kPagesSpin, true); },
       {kFeaturesConflict}, [](HWND s) { EXPECT_EQ(ItemText(PageOf(s), kPages), "1"); }},
      {"pages per sheet typed on a size without them", 37,
       [&](HWND s) { Pick(setup(s), kPaperSizeCombo, "E"), TypeInto(features(s), kPages, "2"); },
       {kFeaturesConflict}, [](HWND s) { EXPECT_EQ(ItemText(PageOf(s), kPages), "1"); }},
      {"mirror off on a mirrored media", 37,
       [&](HWND s) { ChooseMedia(setup(s), "Iron-On Transfer"), Clicks(features(s), {kMirror}); },
       {kFeaturesConflict}, [](HWND s) { EXPECT_TRUE(Checked(PageOf(s), kMirror)); }},
      {"mirror with banner", 20, [&](HWND s) { Clicks(setup(s), {kBannerRadio}), Clicks(features(s), {kMirror}); },
       {kFeaturesConflict}, [](HWND s) { EXPECT_FALSE(Checked(PageOf(s), kMirror)); }},
      {"ordered with banner", 20, [&](HWND s) { Clicks(setup(s), {kBannerRadio}), Clicks(features(s), {kOrdered}); },
       {kFeaturesConflict}, [](HWND s) { EXPECT_FALSE(Checked(PageOf(s), kOrdered)); }},
      // The setup page's refusals, now against the real page.
      {"one-sided paper with duplex", 37,
       [&](HWND s) { Clicks(features(s), {kBook}), Pick(setup(s), kPaperSizeCombo, "L"); }, {kSetupConflict},
       [](HWND s) { EXPECT_EQ(Selected(GetDlgItem(PageOf(s), kPaperSizeCombo)), "Letter 8.5 x 11 in"); }},
      {"one-sided media with duplex", 37,
       [&](HWND s) { Clicks(features(s), {kBook}), ChooseMedia(setup(s), "Photo Paper"); }, {kSetupConflict},
       [](HWND s) { EXPECT_EQ(MediaLine(PageOf(s)), "Plain Paper"); }},
      {"a size without posters under a poster", 37,
       [&](HWND s) { Clicks(features(s), {kPoster2}), Pick(setup(s), kPaperSizeCombo, "A"); }, {kSetupConflict},
       [](HWND s) { EXPECT_EQ(Selected(GetDlgItem(PageOf(s), kPaperSizeCombo)), "Letter 8.5 x 11 in"); }},
      {"a size without pages per sheet under 2 a sheet", 37,
       [&](HWND s) { Step(features(s), kPagesSpin, true), Pick(setup(s), kPaperSizeCombo, "E"); }, {kSetupConflict},
       [](HWND s) { EXPECT_EQ(Selected(GetDlgItem(PageOf(s), kPaperSizeCombo)), "Letter 8.5 x 11 in"); }},
      {"banner with mirror", 20, [&](HWND s) { Clicks(features(s), {kMirror}), Clicks(setup(s), {kBannerRadio}); },
       {kSetupConflict}, [](HWND s) { EXPECT_FALSE(Checked(PageOf(s), kBannerRadio)); }},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The text check below reads the first box, which has to come from this row and not from the
    // one before.
    boxes_.clear();
    Run(printers[c.printer], c.printer, [&](HWND sheet) {
      c.act(sheet);
      c.check(sheet);
      // The comparison goes through std::string because what is a plain pointer, and == on two
      // pointers would compare addresses instead of text.
      if (std::string(c.what) == "book duplex on one-sided paper") Snap(sheet, "features_refused.png");
    }, IDCANCEL);
    // Guards the boxes_[0] below. Being an ASSERT, it ends the whole test, so the remaining rows
    // do not run.
    ASSERT_FALSE(boxes_.empty());
    // A recorded box reads as caption, colon, space, text. With the colon at position 7 the text
    // starts at 9, hence the + 2.
    EXPECT_EQ(boxes_[0].substr(boxes_[0].find(':') + 2),
              c.boxes[0] == std::string(kFeaturesConflict) ? kFeaturesConflictText : kSetupConflictText);
    EXPECT_EQ(TakeBoxCaptions(), c.boxes);
  }
}

TEST_F(FeaturesTest, APosterIsRefusedWhileScalingIsOn) {
  HANDLE printer = Printer(37);
  // Scaling is switched on in the devmode handed to the sheet, so it is already in force when the
  // features page is first shown.
  NTDEVMODE in = StoredOf(printer, 37);
  in.dmPrivate.viewGrow = 1;
  in.dmPrivate.viewGrowPaper = 9;
  bool none = false;
  // Closed with IDOK, unlike the tests above, because the devmode that comes out is examined too:
  // posterTiles must be 1, so the refused 2 x 2 poster did not get past the page.
  const NTDEVMODE out = Run(printer, 37, [&](HWND sheet) {
    HWND page = ShowTab(sheet, kFeaturesTab);
    Clicks(page, {kPoster2});
    none = Checked(page, kPosterNone);
  }, IDOK, &in);
  EXPECT_TRUE(none);
  EXPECT_EQ(TakeBoxCaptions(), std::vector<std::string>{kFeaturesConflict});
  EXPECT_EQ(out.dmPrivate.posterTiles, 1);
}

}  // namespace
}  // namespace drvsheet_test

namespace drvsheet_test {
namespace {

TEST_F(FeaturesTest, HelpOnAControlOfTheFeaturesAndColourPagesStartsItsLink) {
  // The recorder stands in for the help program, so it has to be in place before the sheet sends
  // its first help request.
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\helplaunch.EXE"));
  HANDLE printer = Printer(37);
  Run(printer, 37, [](HWND sheet) {
    HWND page = ShowTab(sheet, kFeaturesTab);
    for (int id : {kBook, kPoster4, kCopies, kDuplexIcon /* none */}) lumaro::dialog::ContextHelp(GetDlgItem(page, id));
    lumaro::dialog::ClickDlgItem(page, 248);
    page = ShowTab(sheet, kColorTab);
    for (int id : {512, 509}) lumaro::dialog::ContextHelp(GetDlgItem(page, id));
    lumaro::dialog::ClickDlgItem(page, 248);
  }, IDCANCEL);
  // Seven runs are due: three of the four controls on the features page, since the duplex icon has
  // no link, then its 248 button, two controls on the colour page and its 248 button. That is 3 +
  // 1 + 2 + 1.
  auto runs = lumaro::test::WaitForRecordedRuns(7);
  std::vector<std::string> links;
  // A run with fewer than three arguments is passed over, so it shows up as a missing link and not
  // as a read past the end.
  for (const auto& r : runs)
    if (r.arguments.size() > 2) links.push_back(r.arguments[2]);
  // The started programs run on their own and may be recorded in any order, so the links are
  // sorted before the comparison.
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"-l2104", "-l2108", "-l2133", "-l2147", "-l2149", "-l2160", "-l2166"}));
}

}  // namespace
}  // namespace drvsheet_test
