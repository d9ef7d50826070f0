// The start window's requests from requester processes: the probe, the
// about box and the fax requests that refuse a second one while the first
// runs, the fax error box, and requesters that went away. The boxes and
// dialogs run in homebase's process and are operated there as a person
// would.
#include <gtest/gtest.h>

#include "apps/homebase/tests/requester_fixture.h"
#include "apps/homebase/tests/remote_dialogs.h"
#include "devgate/devgate.h"
#include "platform/dialog/scripted_input.h"

namespace homebase::test {
namespace {

namespace dlg = lumaro::dialog;

// Milliseconds allowed for a box that has to come. Cases that expect no box use 5000 instead,
// because they sit out their whole wait.
constexpr DWORD kWindowWait = 60000;
constexpr char kSendFaxTitle[] = "QX Lumaro Series 5300 Send Fax";

// Fixture for requests sent to a homebase that is already up: the base set-up runs before
// StartInitialised, so a test body can begin with its first Request.
class RequestsTest : public RequesterTest {
 protected:
  void SetUp() override {
    RequesterTest::SetUp();
    StartInitialised();
  }
  static std::string Texts(HWND box) { return DialogTexts(box); }
  // Waits with the default limit of 60000 ms and answers null when nothing came, so callers assert
  // the handle before they use it.
  static HWND WaitOwnedBy(HWND owner) { return WaitDialogOwnedBy(owner); }
};

TEST_F(RequestsTest, TheProbeAnswersOne) {
  Request("probe", {"3027", "--send"});
  // The probe's answer is read from a "returned" line in the requester's log, not from the "got
  // 4000" lines that Replies collects.
  ASSERT_TRUE(Until([] { return HasLine("probe", "returned 1"); }));
  // A reply that came late would be missed by looking at once, so some time passes before the list
  // is expected to be empty.
  Pass(2);
  EXPECT_TRUE(Replies("probe").empty()) << "no reply is posted";
}

TEST_F(RequestsTest, ASecondAboutBoxIsRefusedWhileTheFirstIsOpen) {
  Request("first", {"3030"});
  // RequesterWindow waits for the "posted" line, so the request is already on its way when the
  // search for the box starts.
  HWND first = RequesterWindow("first");
  HWND about = WaitOwnedBy(first);
  ASSERT_TRUE(about) << "the about box is owned by the requester's window";
  EXPECT_NE(ProcessOf(about), ProcessOf(first));
  EXPECT_FALSE(IsWindowEnabled(first)) << "and disables it while it runs";
  Request("second", {"3030"});
  // This reply comes without a button being pressed anywhere, while the first box is still open.
  ASSERT_TRUE(Until([] { return Replied("second"); }));
  // Replies cuts the nine characters "got 4000 " off each line, so a logged "got 4000 0 0" is
  // compared as "0 0".
  EXPECT_EQ(Replies("second"), std::vector<std::string>{"0 0"}) << "already open";
  // The first requester is answered only after its box closes; a reply here would mean that the
  // request did not wait for the user.
  EXPECT_FALSE(Replied("first"));
  EXPECT_TRUE(dlg::RemoteWriteImage(about, ::testing::TempDir() + "/HOMEBASE_ABOUT_TEST.PNG"));
  ASSERT_TRUE(Press(about, "OK"));
  ASSERT_TRUE(Until([] { return Replied("first"); }));
  EXPECT_EQ(Replies("first"), std::vector<std::string>{"1 0"}) << "shown";
  EXPECT_TRUE(IsWindowEnabled(first)) << "enabled again after the box";
}

// Each status is sent by a requester of its own and the resulting box, if any, is closed before
// the next case. A null text marks a status for which no box may appear.
TEST_F(RequestsTest, TheFaxErrorBoxShowsOnlyTheFaxPathsStatuses) {
  struct Case {
    const char* what;
    const char* status;
    const char* text;  // null: no box
    const char* png;
  } cases[] = {
      {"-1916 shows nothing", "-1916", nullptr, nullptr},
      {"-1912 shows nothing", "-1912", nullptr, nullptr},
      {"-267 the temporary-file text", "-267", "An error occurred creating a temporary file", nullptr},
      {"-1920 the connection text, the device's text and the code", "-1920",
       "Check the connection to your QX Lumaro Series 5300.", "HOMEBASE_FAX_ERROR_BOX.PNG"},
  };
  for (const Case& c : cases) {
    // The status is part of the name, as in "status-1916", which gives each case its own log.
    std::string name = std::string("status") + c.status;
    Request(name, {"3040", "--lparam", c.status});
    // The search goes by the dialog class alone, with neither title nor owner, so it would also
    // find a box left over from an earlier case.
    HWND box = dlg::WaitForTopLevelWindow("#32770", nullptr, c.text ? kWindowWait : 5000);
    if (!c.text) {
      EXPECT_FALSE(box) << c.what;
      continue;
    }
    // DialogTexts skips children that are not visible, so reading before the box is shown would
    // give an empty or partial text.
    ASSERT_TRUE(Until([&] { return IsWindowVisible(box); })) << c.what;
    ASSERT_TRUE(box) << c.what;
    std::string texts = Texts(box);
    EXPECT_NE(texts.find(c.text), std::string::npos) << c.what << ": " << texts;
    EXPECT_NE(texts.find("An error has occurred while faxing."), std::string::npos) << c.what << ": " << texts;
    if (std::string(c.status) == "-1920") {
      // The device library's text of the code sits between the two; which
      // text it is, is that library's.
      EXPECT_NE(texts.find("Windows.\n\n"), std::string::npos) << texts;
      // The code is the status as 16 bits: 65536 - 1920 = 63616, which is 0xF880.
      EXPECT_NE(texts.find(" (0xF880)\n"), std::string::npos) << texts;
    }
    if (c.png) {
      EXPECT_TRUE(dlg::RemoteWriteImage(box, ::testing::TempDir() + "/" + c.png));
    }
    ASSERT_TRUE(Press(box, "OK")) << c.what;
    // The next case takes whatever dialog it finds first, so this one has to be gone before the
    // loop goes on.
    ASSERT_TRUE(Until([&] { return !IsWindow(box); })) << c.what;
  }
}

// The first requester's dialog stays open through the whole refusal and is cancelled last, which
// shows that refusing the second leaves the first untouched.
TEST_F(RequestsTest, ASecondFaxRequestGetsBox100WhileTheFirstDialogIsOpen) {
  Request("first", {"3024"});
  HWND first = RequesterWindow("first");
  HWND dialog = WaitOwnedBy(first);
  ASSERT_TRUE(dialog) << "the send-fax dialog, owned by the requester's window";
  char title[128] = "";
  GetWindowText(dialog, title, sizeof title);
  EXPECT_STREQ(title, kSendFaxTitle);
  EXPECT_FALSE(IsWindowEnabled(first)) << "the requester is disabled while it runs";

  // The second request is 3025 where the first was 3024, so the refusal holds across the two fax
  // requests and not just for a repeated one.
  Request("second", {"3025"});
  HWND second = RequesterWindow("second");
  // Both windows are dialogs of homebase; the owner tells this box from the send-fax dialog, which
  // belongs to the first requester.
  HWND box = WaitOwnedBy(second);
  ASSERT_TRUE(box) << "box 100, owned by the second requester";
  std::string texts = Texts(box);
  EXPECT_NE(texts.find("There is another fax job already in progress."), std::string::npos) << texts;
  EXPECT_NE(texts.find("Cannot fax at this time."), std::string::npos) << texts;
  EXPECT_TRUE(dlg::RemoteWriteImage(box, ::testing::TempDir() + "/HOMEBASE_BOX100.PNG"));
  ASSERT_TRUE(Press(box, "OK"));
  ASSERT_TRUE(Until([] { return Replied("second"); }));
  EXPECT_EQ(Replies("second"), std::vector<std::string>{"0 0"});
  EXPECT_FALSE(Replied("first")) << "the first dialog is still open";

  ASSERT_TRUE(dlg::RemoteClickDlgItem(dialog, IDCANCEL));
  ASSERT_TRUE(Until([] { return Replied("first"); }));
  // A refusal and a cancelled dialog give the same "0 0", so the two are told apart by the
  // requester's name and by when the reply comes.
  EXPECT_EQ(Replies("first"), std::vector<std::string>{"0 0"}) << "cancelled: not scheduled";
  EXPECT_TRUE(IsWindowEnabled(first)) << "enabled again after a Cancel";
}

// Follows the fax test's pattern with request 3026 sent twice: the second is refused in a box of
// its own, then the first is cancelled.
TEST_F(RequestsTest, ACopyCancelledInItsDialogAnswersZero) {
  Request("copy", {"3026"});
  HWND requester = RequesterWindow("copy");
  HWND dialog = WaitOwnedBy(requester);
  ASSERT_TRUE(dialog) << "the copy dialog, owned by the requester's window";
  EXPECT_FALSE(IsWindowEnabled(requester));
  Request("again", {"3026"});
  HWND again = RequesterWindow("again");
  HWND box = WaitOwnedBy(again);
  ASSERT_TRUE(box) << "box 200 for a second copy";
  EXPECT_NE(Texts(box).find("There is another copy job already in progress."), std::string::npos) << Texts(box);
  ASSERT_TRUE(Press(box, "OK"));
  ASSERT_TRUE(Until([] { return Replied("again"); }));
  EXPECT_EQ(Replies("again"), std::vector<std::string>{"0 0"});
  // The button is found by its label with any "&" left out, so a mnemonic in the caption does not
  // matter.
  ASSERT_TRUE(Press(dialog, "Cancel"));
  ASSERT_TRUE(Until([] { return Replied("copy"); }));
  EXPECT_EQ(Replies("copy"), std::vector<std::string>{"0 0"});
  EXPECT_TRUE(IsWindowEnabled(requester)) << "enabled again after a Cancel";
}

// Each requester closes at once after its request, so homebase has to answer a window that may
// already be gone.
TEST_F(RequestsTest, ARequesterThatWentAwayGetsNothingAndHomebaseGoesOn) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"a scan request answered at once", {"3028", "--close-at-once"}},
      {"a scan to e-mail answered at once", {"3036", "--close-at-once"}},
  };
  for (const Case& c : cases) {
    std::string name = std::string("gone") + c.args[0];
    // The log is read only after the requester's process has ended, when it can add no more lines.
    auto ended = Request(name, c.args).Wait(60000);
    ASSERT_TRUE(ended) << c.what;
    EXPECT_TRUE(Replies(name).empty()) << c.what;
  }
  // A fresh requester probes homebase last, since the empty logs above would look the same if
  // homebase had stopped.
  Request("probe", {"3027", "--send"});
  EXPECT_TRUE(Until([] { return HasLine("probe", "returned 1"); })) << "homebase still answers";
}

}  // namespace
}  // namespace homebase::test
