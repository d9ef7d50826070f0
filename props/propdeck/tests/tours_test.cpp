// The tours: the product tour from a disc folder the test makes and takes
// away (the recording program standing for the disc's player), the wait for
// the disc in the suite's box, the language folder by the system's user.exe,
// and the media tour from a program directory with blanks.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/recorder.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/tour_language.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

// The closing backslash is needed because StageTour appends to this folder directly. The blank in
// the name is what puts the quoting of the command line to the test.
constexpr char kDiscFolder[] = "D:\\Lumaro Disc\\";
constexpr char kSetup[] = "D:\\Lumaro Disc\\setup.exe";

class ToursTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // This path is how the tour finds the disc. RunPlumo starts as "TRUE" so that a test can see
    // the change to "FALSE" when a tour starts.
    SetRegString(kRegInstall, 0, "AutorunPath", kSetup);
    SetRegString(kRegInstall, 0, "RunPlumo", "TRUE");
  }
  // The disc counts as present when its setup.exe exists. The folder is made in both cases, so a
  // tour staged on the disc stays there while the disc is "missing"; removing a file that is not
  // there does no harm.
  void InsertDisc(bool there) {
    std::filesystem::path setup = root_.HostPath(kSetup);
    std::filesystem::create_directories(setup.parent_path());
    if (there)
      std::ofstream(setup) << "MZ";
    else
      std::filesystem::remove(setup);
  }
  void StageTour(const std::string& folder) {
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, std::string(kDiscFolder) + "Install\\Tour\\" + folder + "\\tourplay.exe"));
  }
  // The programs started since `from`.
  static std::vector<lumaro::LaunchRecord> StartsSince(std::size_t from) {
    // The log keeps growing during a test, so callers take its size before the call they examine
    // and pass it as `from`. Entries of other kinds than CreateProcess are left out.
    std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog(), starts;
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i].call == "CreateProcess") starts.push_back(log[i]);
    return starts;
  }
  std::string RunPlumo() {
    char value[32] = "";
    GetRegString(kRegInstall, 0, "RunPlumo", value, sizeof value);
    return value;
  }
  // Answers each insert-disc box in turn: 1 OK, 2 Cancel; `before_answer`
  // runs first with the box's number (from 1).
  void AnswerDiscBoxes(std::vector<int> buttons, std::function<void(int)> before_answer = {}) {
    // The list and the callback are captured by value because the responder runs after this
    // function has returned.
    lumaro::dialog::SetModalResponder([this, buttons, before_answer](HWND box) {
      char title[256] = "";
      GetWindowText(GetDlgItem(box, kBoxHeadline), title, sizeof title);
      titles_.push_back(title);
      // The box's number is the count of titles so far, so titles_ has to be cleared before a
      // second script in the same test.
      int n = static_cast<int>(titles_.size());
      if (before_answer) before_answer(n);
      // A box beyond the list gets Cancel, which ends the wait: with {1, 1} a third box would be
      // cancelled and the test would fail on the count instead of asking on and on.
      int button = n <= static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(n - 1)] : 2;
      lumaro::dialog::ClickDlgItem(box, button == 1 ? kBoxButton1 : kBoxButton2);
    });
  }
  std::vector<std::string> titles_;
};

TEST_F(ToursTest, TheTourStartsFromTheDiscsLanguageFolderAsOneQuotedPath) {
  InsertDisc(true);
  StageTour("enu");
  std::size_t from = lumaro::LaunchLog().size();
  EXPECT_EQ(PROP_ProductTour(0, 0), 1);
  std::vector<lumaro::LaunchRecord> starts = StartsSince(from);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command_line, "\"D:\\Lumaro Disc\\Install\\Tour\\enu\\tourplay.exe\"");
  // Without the quotes the blank in "Lumaro Disc" would split the path into two arguments.
  ASSERT_EQ(starts[0].arguments.size(), 1u) << "one path, blanks and all";
  EXPECT_EQ(starts[0].arguments[0], "D:\\Lumaro Disc\\Install\\Tour\\enu\\tourplay.exe");
  EXPECT_EQ(StartsSince(from).size(), 1u);
}

TEST_F(ToursTest, ARunningPlayerIsLeftAlone) {
  struct Case {
    const char* what;
    const char* title;
    int (*call)(WPARAM, LPARAM);
  };
  const Case cases[] = {{"product tour", "tourplay", PROP_ProductTour}, {"media tour", "mediaplay", PROP_StartMediaTour}};
  InsertDisc(true);
  for (const Case& c : cases) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "PlayerStandIn";
    RegisterClass(&wc);
    // Just the window's title matches a player; the class is the test's own. No player program is
    // staged, so the 1 returned below comes from finding this window.
    HWND player = CreateWindow("PlayerStandIn", c.title, WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    std::size_t from = lumaro::LaunchLog().size();
    EXPECT_EQ(c.call(0, 0), 1) << c.what;
    EXPECT_TRUE(StartsSince(from).empty()) << c.what;
    // The window must go before the next pass, which is to find its own title alone.
    DestroyWindow(player);
  }
}

TEST_F(ToursTest, AMissingDiscIsAskedForUntilItIsThereOrTheUserCancels) {
  StageTour("enu");
  InsertDisc(false);
  // Cancel: 1, nothing started, nothing recorded.
  std::size_t from = lumaro::LaunchLog().size();
  // Cancel returns 1 just as a started tour does, so the launch log and RunPlumo have to tell the
  // two apart.
  AnswerDiscBoxes({2});
  EXPECT_EQ(PROP_ProductTour(0, 0), 1);
  ASSERT_EQ(titles_.size(), 1u);
  EXPECT_EQ(titles_[0], "Insert the QX Lumaro Series 5300 CD");
  EXPECT_TRUE(StartsSince(from).empty());
  EXPECT_EQ(RunPlumo(), "TRUE");
  // OK twice, the disc put in before the second OK: asked twice, then started.
  titles_.clear();
  // The first OK finds no disc and leads to a second box. The disc appears while that box is open,
  // so its OK ends the wait.
  AnswerDiscBoxes({1, 1}, [this](int n) {
    if (n == 2) InsertDisc(true);
  });
  EXPECT_EQ(PROP_ProductTour(0, 0), 1);
  EXPECT_EQ(titles_.size(), 2u);
  EXPECT_EQ(RunPlumo(), "FALSE");
  // `from` dates from before the cancelled call, so the single start covers both calls.
  EXPECT_EQ(StartsSince(from).size(), 1u);
}

TEST_F(ToursTest, ABoxThatCannotBeShownEndsTheWaitWithZero) {
  InsertDisc(false);
  titles_.clear();
  // The box is left open: its modal loop ends without an answer.
  lumaro::dialog::SetModalResponder([this](HWND) { titles_.push_back("seen"); }, 300);
  std::size_t from = lumaro::LaunchLog().size();
  // An unanswered box gives 0, where Cancel gives 1.
  EXPECT_EQ(PROP_ProductTour(0, 0), 0);
  EXPECT_EQ(titles_.size(), 1u) << "asked once, not for ever";
  EXPECT_TRUE(StartsSince(from).empty());
}

TEST_F(ToursTest, AnAutorunPathThatNamesNoDiscStartsNothing) {
  struct Case {
    const char* what;
    const char* path;
  };
  // "D:\a.exe" has 8 characters against the 9 of "setup.exe", so cutting that name off the end
  // would run past the start. "setupxx.exe" is long enough but has no backslash, so no folder is
  // left.
  const Case cases[] = {{"empty", ""}, {"shorter than the setup's name", "D:\\a.exe"}, {"no folder", "setupxx.exe"}};
  for (const Case& c : cases) {
    SetRegString(kRegInstall, 0, "AutorunPath", c.path);
    int boxes = 0;
    lumaro::dialog::SetModalResponder([&](HWND box) {
      ++boxes;
      // No box is expected; the click keeps a wrong one from holding up the test.
      lumaro::dialog::ClickDlgItem(box, kBoxButton2);
    });
    std::size_t from = lumaro::LaunchLog().size();
    EXPECT_EQ(PROP_ProductTour(0, 0), 0) << c.what;
    EXPECT_EQ(boxes, 0) << c.what;
    EXPECT_TRUE(StartsSince(from).empty()) << c.what;
  }
}

TEST_F(ToursTest, TheLanguageFolderFollowsTheSystemsUserExe) {
  struct Case {
    const char* what;
    WORD language;  // 0: user.exe without a version block
    const char* abbreviation;
    const char* folder;
  };
  // The "enu" folder needs both 0x0409 and ENU: the same language with ENG gives "eni", and so
  // does ENU without a version block. "eni" is also the answer for a language without a folder of
  // its own, such as Japanese.
  const Case cases[] = {
      {"U.S. English", 0x0409, "ENU", "enu"},
      {"U.S. English with another locale", 0x0409, "ENG", "eni"},
      {"British English", 0x0809, "ENG", "eni"},
      {"simplified Chinese", 0x0804, "CHS", "chs"},
      {"traditional Chinese", 0x0404, "CHT", "cht"},
      {"Hong Kong Chinese", 0x0C04, "ZHH", "cht"},
      {"German", 0x0407, "DEU", "deu"},
      {"Spanish", 0x0C0A, "ESN", "esn"},
      {"French", 0x040C, "FRA", "fra"},
      {"Italian", 0x0410, "ITA", "ita"},
      {"Korean", 0x0412, "KOR", "kor"},
      {"Dutch", 0x0413, "NLD", "nld"},
      {"Portuguese", 0x0816, "PTG", "ptg"},
      {"Japanese", 0x0411, "JPN", "eni"},
      {"no version block", 0, "ENU", "eni"},
  };
  for (const Case& c : cases) {
    // Both settings outlast a pass, so each row sets both; a failure stops the test, as the row
    // would otherwise be checked against the values of the one before.
    ASSERT_TRUE(lumaro::SetRootSystemLanguage(c.language)) << c.what;
    ASSERT_TRUE(lumaro::SetRootLanguage(c.abbreviation)) << c.what;
    EXPECT_EQ(TourLanguageFolder(), c.folder) << c.what;
  }
  // The tour starts from the Korean folder.
  lumaro::SetRootSystemLanguage(0x0412);
  InsertDisc(true);
  StageTour("kor");
  std::size_t from = lumaro::LaunchLog().size();
  // The last row left the abbreviation at ENU, yet the Korean folder is used: here the system's
  // language alone decides.
  EXPECT_EQ(PROP_ProductTour(0, 0), 1);
  ASSERT_EQ(StartsSince(from).size(), 1u);
  EXPECT_EQ(StartsSince(from)[0].arguments[0], "D:\\Lumaro Disc\\Install\\Tour\\kor\\tourplay.exe");
}

TEST_F(ToursTest, TheMediaTourStartsFromTheProgramDirectoryAsOneQuotedPath) {
  SetRegString(kRegEnv, 0, "ProgramDir", "C:\\Program Files\\Lumaro Media");
  // Taken before the call that finds no player, so the checks below look at the last start in the
  // log, which belongs to the second call.
  std::size_t from = lumaro::LaunchLog().size();
  EXPECT_EQ(PROP_StartMediaTour(0, 0), 0) << "no player there";
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro Media\\mediaplay.exe"));
  EXPECT_EQ(PROP_StartMediaTour(0, 0), 1);
  std::vector<lumaro::LaunchRecord> starts = StartsSince(from);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.back().command_line, "\"C:\\Program Files\\Lumaro Media\\mediaplay.exe\"");
  ASSERT_EQ(starts.back().arguments.size(), 1u);
  EXPECT_EQ(starts.back().arguments[0], "C:\\Program Files\\Lumaro Media\\mediaplay.exe");
}

}  // namespace
}  // namespace propdeck::test
