// The three pop-up menus as a person uses them: the menu responder chooses
// a command, a recording window stands for the main program, the caller's
// window records its replies, and the launch log the programs started.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/property_sheet.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/recorder.h"
#include "platform/paint/menu_picture.h"
#include "platform/user/menus.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/file_pickers.h"
#include "props/propdeck/tests/recording_windows.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

// The message number handed to each entry point. A reply comes back to the caller under this
// number, with the outcome in wParam and lParam.
constexpr UINT kReply = 0x8123;
// Ends in a backslash, so file names are appended to it directly.
constexpr char kProgramDir[] = "C:\\Program Files\\Lumaro\\";


// The ids of a shown menu's items, submenus' items included, in order.
void CollectIds(const std::vector<lumaro::user::ShownMenuItem>& items, std::vector<UINT>* ids,
                std::vector<std::string>* texts) {
  // Walks depth first, so a submenu's items stand where the submenu itself is. Headings of
  // submenus and separators are left out, and ids and texts grow together, so equal indexes
  // describe the same item.
  for (const auto& item : items) {
    if (item.popup) {
      CollectIds(item.items, ids, texts);
      continue;
    }
    if (item.separator) continue;
    ids->push_back(item.id);
    texts->push_back(item.text);
  }
}

class PopupMenusTest : public SheetTest {
 protected:
  // Opens its own section at once, so it does not matter in which section the base text ends. Each
  // key names a program by the full path at which SetUp stages a recorder.
  std::string ProductSections() override {
    return SheetTest::ProductSections() + "[Winexec]\nfaxjournal=" + kProgramDir + "faxjournal.exe\ndocscope=" +
           kProgramDir + "docscope.exe\nfaxprimer=" + kProgramDir + "faxprimer.exe\n";
  }
  void SetUp() override {
    SheetTest::SetUp();
    for (const char* program : {"faxjournal.exe", "docscope.exe", "faxprimer.exe"})
      ASSERT_TRUE(lumaro::test::StageRecorder(root_, std::string(kProgramDir) + program));
    // Set before any recording window exists, so every post they receive goes into this fixture's
    // list.
    RecordedPosts() = &posts_;
    caller_ = MakeRecordingWindow("MenuCaller", "Caller");
  }
  // main_ exists only in tests that called StartMainProgram. The windows go before the pointer to
  // posts_ is cleared, and the base, which holds the root, goes last.
  void TearDown() override {
    lumaro::user::SetMenuResponder(nullptr);
    if (main_) DestroyWindow(main_);
    DestroyWindow(caller_);
    RecordedPosts() = nullptr;
    SheetTest::TearDown();
  }
  // Stands in for the running main program, recognised by this window class and title. Without it,
  // quick note and about have nobody to post to and return FALSE.
  void StartMainProgram() { main_ = MakeRecordingWindow("QXLStartClass05", "QXLStartWindow"); }
  // Chooses `command` from the next menu, keeping what it showed.
  void Choose(UINT command) {
    // The command is captured by value because the responder runs after Choose has returned.
    // Returning 0 means that nothing was chosen.
    lumaro::user::SetMenuResponder([this, command](const lumaro::user::ShownMenu& menu) {
      // Cleared first, so the lists describe the latest menu only.
      ids_.clear();
      texts_.clear();
      CollectIds(menu.items, &ids_, &texts_);
      owner_ = menu.owner;
      return command;
    });
  }
  // Sheets end with `button`; other dialogs (the phone book) are closed.
  void AnswerSheets(int button) {
    lumaro::dialog::SetModalResponder([this, button](HWND hwnd) {
      // Tells a property sheet from other dialogs. A window without a permanent framework object
      // gives null here and falls through to the second branch.
      if (dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd))) {
        ++sheets_;
        lumaro::dialog::ClickDlgItem(hwnd, button);
        return;
      }
      ++dialogs_;
      // Posted, so the dialog handles its cancel from its own message loop after this responder
      // has returned.
      PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
  }
  std::vector<Post> posts_;
  std::vector<UINT> ids_;
  std::vector<std::string> texts_;
  // caller_ receives the replies, main_ plays the main program, and owner_ is the owner window
  // named by the last shown menu.
  HWND caller_, main_, owner_;
  int sheets_ = 0, dialogs_ = 0;
};

using Display = BOOL (*)(HWND, UINT);

TEST_F(PopupMenusTest, EachCommandDoesItsWorkAndTellsTheCallerAsItsMenuSays) {
  StartMainProgram();
  struct Case {
    const char* what;
    Display display;
    UINT command;
    BOOL result;
    std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> caller_gets;  // message, (wParam, lParam)
    UINT main_gets;           // 0: nothing posted to the main program
    const char* started;      // program key's file started, null: none
    // Read only when `started` is set. An empty string means that no argument is expected after
    // the program.
    const char* arguments;    // its argv after the program
    int sheet_button;         // 0: no sheet
  };
  // The same command can answer differently by menu: starting a program replies (1, 1) from the
  // settings menu but (1, 0) from the more-fax menu. A cancelled sheet returns FALSE and posts
  // nothing. Quick note and about return TRUE without a reply from here, because the request goes
  // on to the main program.
  const Case cases[] = {
      {"settings: fax log", PROP_DisplaySettings, 34575, TRUE, {{kReply, {1, 1}}}, 0, "faxjournal.exe", "", 0},
      {"more fax: fax log", PROP_DisplayMoreFax, 34575, TRUE, {{kReply, {1, 0}}}, 0, "faxjournal.exe", "", 0},
      {"settings: cover pages", PROP_DisplaySettings, 34576, TRUE, {{kReply, {1, 1}}}, 0, "docscope.exe", "-C", 0},
      {"more fax: cover pages", PROP_DisplayMoreFax, 34576, TRUE, {{kReply, {1, 0}}}, 0, "docscope.exe", "-C", 0},
      {"settings: wizard", PROP_DisplaySettings, 34577, TRUE, {{kReply, {1, 1}}}, 0, "faxprimer.exe", "", 0},
      {"more fax: wizard", PROP_DisplayMoreFax, 34577, TRUE, {{kReply, {1, 0}}}, 0, "faxprimer.exe", "", 0},
      {"more fax: quick note", PROP_DisplayMoreFax, 34573, TRUE, {}, 3025, nullptr, nullptr, 0},
      {"help: about", PROP_DisplayHelp, 34582, TRUE, {}, 3030, nullptr, nullptr, 0},
      {"help: help centre", PROP_DisplayHelp, 34580, TRUE, {{kReply, {0, 0}}}, 0, nullptr, nullptr, 0},
      {"settings: send settings, OK", PROP_DisplaySettings, 34578, TRUE, {{kReply, {1, 0}}}, 0, nullptr, nullptr, IDOK},
      {"more fax: receive settings, OK", PROP_DisplayMoreFax, 34579, TRUE, {{kReply, {1, 0}}}, 0, nullptr, nullptr, IDOK},
      {"settings: send settings, cancelled", PROP_DisplaySettings, 34578, FALSE, {}, 0, nullptr, nullptr, IDCANCEL},
      {"settings: device settings, cancelled", PROP_DisplaySettings, 34569, FALSE, {}, 0, nullptr, nullptr, IDCANCEL},
      {"settings: scan to e-mail, OK", PROP_DisplaySettings, 34571, TRUE, {{kReply, {1, 0}}}, 0, nullptr, nullptr, IDOK},
      {"settings: phone book", PROP_DisplaySettings, 34574, TRUE, {{kReply, {1, 0}}}, 0, nullptr, nullptr, 0},
      {"nothing chosen", PROP_DisplaySettings, 0, FALSE, {}, 0, nullptr, nullptr, 0},
      {"a command of no menu", PROP_DisplayHelp, 40000, FALSE, {}, 0, nullptr, nullptr, 0},
      {"help: product tour reports nothing", PROP_DisplayHelp, 34586, FALSE, {}, 0, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    // Posts and the sheet count are started afresh for each row; the launch log keeps growing, so
    // its size is noted further down instead.
    posts_.clear();
    sheets_ = 0;
    Choose(c.command);
    // Rows that expect no sheet still get an answer ready: a sheet that opens unexpectedly is
    // cancelled and counted, and shows up as a failed count at the end of the row.
    AnswerSheets(c.sheet_button ? c.sheet_button : IDCANCEL);
    std::size_t from = lumaro::LaunchLog().size();
    EXPECT_EQ(c.display(caller_, kReply), c.result) << c.what;
    PumpPosts();
    EXPECT_EQ(owner_, caller_) << c.what << ": the menu is the caller's";
    std::vector<Post> to_caller, to_main;
    // Only two recording windows exist, so a post that is not for the caller is for the main
    // program.
    for (const Post& p : posts_) (p.to == caller_ ? to_caller : to_main).push_back(p);
    ASSERT_EQ(to_caller.size(), c.caller_gets.size()) << c.what;
    for (std::size_t i = 0; i < to_caller.size(); ++i)
      EXPECT_EQ(to_caller[i], (Post{caller_, c.caller_gets[i].first, c.caller_gets[i].second.first,
                                    c.caller_gets[i].second.second}))
          << c.what;
    if (c.main_gets) {
      ASSERT_EQ(to_main.size(), 1u) << c.what;
      // wParam carries the caller's window and lParam its reply number, which is what the main
      // program needs to answer the caller itself.
      EXPECT_EQ(to_main[0], (Post{main_, c.main_gets, caller_.Value(), static_cast<LPARAM>(kReply)})) << c.what;
    } else {
      EXPECT_TRUE(to_main.empty()) << c.what;
    }
    std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog();
    std::vector<lumaro::LaunchRecord> starts;
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i].call == "WinExec") starts.push_back(log[i]);
    if (c.started) {
      ASSERT_EQ(starts.size(), 1u) << c.what;
      EXPECT_EQ(starts[0].program, std::string(kProgramDir) + c.started) << c.what;
      // The first argument is the program's own path, so even a start without arguments has one
      // entry.
      std::vector<std::string> expected_args = {std::string(kProgramDir) + c.started};
      if (*c.arguments) expected_args.push_back(c.arguments);
      EXPECT_EQ(starts[0].arguments, expected_args) << c.what;
    } else {
      EXPECT_TRUE(starts.empty()) << c.what;
    }
    EXPECT_EQ(sheets_, c.sheet_button ? 1 : 0) << c.what;
  }
}

TEST_F(PopupMenusTest, EachMenuShowsItsCommandsTheHelpMenuWithTheProductsNames) {
  struct Case {
    const char* what;
    Display display;
    WORD system_language;
    std::vector<UINT> ids;
  };
  // The order of the ids is checked as well as their presence. In the help menu 34584 is missing
  // under system languages 0x0412 and 0x0804, while 0x0407 shows the same five items as 0x0409.
  const Case cases[] = {
      {"settings", PROP_DisplaySettings, 0x0409, {34569, 34570, 34571, 34576, 34577, 34578, 34579, 34574, 34575}},
      {"more fax", PROP_DisplayMoreFax, 0x0409, {34573, 34574, 34575, 34576, 34577, 34578, 34579}},
      {"help", PROP_DisplayHelp, 0x0409, {34580, 34586, 34584, 34585, 34582}},
      {"help, Korean", PROP_DisplayHelp, 0x0412, {34580, 34586, 34585, 34582}},
      {"help, simplified Chinese", PROP_DisplayHelp, 0x0804, {34580, 34586, 34585, 34582}},
      {"help, German", PROP_DisplayHelp, 0x0407, {34580, 34586, 34584, 34585, 34582}},
  };
  for (const Case& c : cases) {
    lumaro::SetRootSystemLanguage(c.system_language);
    // Choosing nothing still fills ids_, because the responder records the menu before it answers.
    // That allows the checks for FALSE and for no posts in the same pass.
    Choose(0);
    posts_.clear();
    EXPECT_EQ(c.display(caller_, kReply), FALSE) << c.what;
    PumpPosts();
    EXPECT_EQ(ids_, c.ids) << c.what;
    EXPECT_TRUE(posts_.empty()) << c.what;
  }
  // The loop ends on 0x0407, so the language is put back before the English texts are compared.
  lumaro::SetRootSystemLanguage(0x0409);
  Choose(0);
  PROP_DisplayHelp(caller_, kReply);
  ASSERT_FALSE(texts_.empty());
  // The "&" marks the access key and is part of the item's text. Both names carry the full product
  // name.
  EXPECT_EQ(texts_[0], "QX Lumaro Series 5300 &Help Center");
  EXPECT_EQ(texts_.back(), "&About QX Lumaro Series 5300 Software");
}

// The same two commands return TRUE in the first test, where the main program's window exists;
// here StartMainProgram is not called.
TEST_F(PopupMenusTest, WithoutTheMainProgramQuickNoteAndAboutDoNothing) {
  const std::pair<Display, UINT> cases[] = {{PROP_DisplayMoreFax, 34573u}, {PROP_DisplayHelp, 34582u}};
  for (auto [display, command] : cases) {
    posts_.clear();
    Choose(command);
    EXPECT_EQ(display(caller_, kReply), FALSE) << command;
    PumpPosts();
    EXPECT_TRUE(posts_.empty()) << command;
  }
}

TEST_F(PopupMenusTest, TheHelpCentreIsLinkTenHundredAndFourThenTheCallerIsAnswered) {
  posts_.clear();
  // Called directly, with no menu in between. It gives the same (0, 0) reply as the help centre
  // command of the help menu.
  EXPECT_NE(PROP_StartHelp(caller_, kReply), FALSE);
  PumpPosts();
  ASSERT_EQ(posts_.size(), 1u);
  EXPECT_EQ(posts_[0], (Post{caller_, kReply, 0, 0}));
}

TEST_F(PopupMenusTest, TheThreeMenusArePicturedAsTheyPopUp) {
  struct Case {
    const char* what;
    Display display;
    const char* file;
    int open_item;  // the settings menu with "&Fax Setup" open
  };
  // 3 is the item to draw opened, and -1 draws the menu with no submenu open.
  const Case cases[] = {{"settings", PROP_DisplaySettings, "PROP_MENU_SETTINGS.PNG", 3},
                        {"more fax", PROP_DisplayMoreFax, "PROP_MENU_MOREFAX.PNG", -1},
                        {"help", PROP_DisplayHelp, "PROP_MENU_HELP.PNG", -1}};
  const char* out = std::getenv("PROPDECK_MENU_PNG_DIR");
  // An unset or empty variable sends the pictures to the test's root; setting it to a folder puts
  // them there instead.
  std::string directory = out && *out ? out : root_.path();
  for (const Case& c : cases) {
    bool written = false;
    // The picture must be written inside the responder, while the menu's description is at hand.
    // Returning 0 then chooses nothing, so no command runs. The references to locals hold because
    // display is called in the same pass.
    lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) {
      written = lumaro::user::WriteMenuPng(menu, directory + "/" + c.file, c.open_item);
      return 0u;
    });
    c.display(caller_, kReply);
    EXPECT_TRUE(written) << c.what;
    // identify prints a width and height only for a picture it can read, so empty output means
    // that the file is missing or damaged.
    std::string size = lumaro::test::ShellOutput("identify -format '%w %h' '" + directory + "/" + c.file + "'");
    EXPECT_FALSE(size.empty()) << c.what << ": ImageMagick reads the picture";
  }
}

TEST_F(PopupMenusTest, ARefusedClientShowsNoMenuAndAnswersZero) {
  // With the main program present, a FALSE below can't be put down to its absence.
  StartMainProgram();
  // Every client record of the device library taken: the next registration is refused.
  std::vector<VdiClient> taken;
  // The limit only keeps the loop finite; it normally ends at the first refusal, when registration
  // returns 0.
  for (int i = 0; i < 100000; ++i) {
    VdiClient c = vdiRegisterClient("filler", 0);
    if (!c) break;
    taken.push_back(c);
  }
  // Confirms that the table is full. If the loop had run to its limit without a refusal, the
  // checks below would not be testing a refused client.
  ASSERT_EQ(vdiRegisterClient("one more", 0), 0u) << "the client table never filled";
  int shown = 0;
  lumaro::user::SetMenuResponder([&shown](const lumaro::user::ShownMenu&) {
    ++shown;
    // A real command, the fax log: if a menu did appear, it would start a program and post a reply
    // instead of passing unnoticed.
    return 34575u;
  });
  for (auto display : {PROP_DisplaySettings, PROP_DisplayMoreFax, PROP_DisplayHelp})
    EXPECT_EQ(display(caller_, kReply), FALSE);
  EXPECT_EQ(PROP_StartHelp(caller_, kReply), FALSE);
  EXPECT_EQ(PROP_DisplayOpenScanDir(caller_, kReply), FALSE);
  PumpPosts();
  // The refusal comes before any menu is built, and the caller gets no reply message: the FALSE
  // result is its only answer.
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(posts_.empty());
  // Gives the records back, so that what runs next in this process can register again.
  for (VdiClient c : taken) vdiUnregisterClient(c);
}

}  // namespace
}  // namespace propdeck::test
