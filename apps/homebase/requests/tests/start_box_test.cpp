// The main program's boxes as a person sees them: headline, text with the
// product's name, the buttons answered, the code under Details; and the
// status error box, shown only for the statuses it is meant for. Each box
// is written as a PNG to look at.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/homebase/requests/start_box.h"
#include "apps/homebase/requests/tests/box_buttons.h"
#include "devgate/devgate.h"
#include "devgate/tests/devgate_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/message_box.h"

namespace {

using homebase::StartBoxContext;

// Opens the boxes for real, answers them by script and compares what they showed with the expected
// texts, codes and buttons. A test calls AnswerBoxes first, which leaves a responder in place;
// showing a box runs it, and it opens the details, copies the texts to seen_ and clicks a button,
// after which the show call returns. The details come by a second responder, set in SetUp, which
// puts them in details_ for the first one to read. Tests that show several boxes empty seen_
// between them.
constexpr int kHeadlineControl = 1501;
constexpr int kMessageControl = 1503;
constexpr DWORD kDevice = 12345;

struct Seen {
  std::string headline, text, details;
};

std::string Item(HWND dialog, int id) {
  // A text longer than 1023 characters would be cut here; a status box's text is built in 256
  // bytes, so it fits.
  char text[1024] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

class StartBoxTest : public devgate::test::DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    // The details box is a system message box, answered here.
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      // Only the box captioned "Details" is recorded; another system message box would be answered
      // OK and leave details_ as it was.
      if (caption == "Details") details_ = text;
      return IDOK;
    });
  }
  void TearDown() override {
    // Both responders hold a pointer to this fixture, so they are removed before it goes.
    lumaro::dialog::ClearModalResponder();
    lumaro::SetMessageBoxResponder(nullptr);
  }
  // Answers each box with `answer`, after opening its details (Ctrl and a
  // double click on the picture) and writing it to `png` when given.
  void AnswerBoxes(int answer, const std::string& png = "") {
    // The answer and file name are captured by value because the responder runs later, after
    // AnswerBoxes has returned.
    lumaro::dialog::SetModalResponder([this, answer, png](HWND box) {
      // Cleared for each box, so details that fail to open are not mistaken for those of the box
      // before.
      details_.clear();
      RECT picture{};
      for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgCtrlID(c) == 0xFFFF && (GetWindowLong(c, GWL_STYLE) & WS_BORDER)) {
          GetWindowRect(c, &picture);
          // The rectangle is in screen coordinates and is moved to the box's client area with its
          // size kept. With the client origin at 100, a picture from 120 to 152 becomes 20 to 52,
          // and the click lands at 36.
          POINT corner{picture.left, picture.top};
          ScreenToClient(box, &corner);
          picture = RECT{corner.x, corner.y, corner.x + (picture.right - picture.left),
                         corner.y + (picture.bottom - picture.top)};
        }
      lumaro::dialog::DoubleClick(box, POINT{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2},
                                  {VK_CONTROL});
      if (!png.empty()) {
        lumaro::dialog::RenderWindow(box);
        EXPECT_TRUE(lumaro::dialog::WriteWindowImage(box, ::testing::TempDir() + "/" + png));
      }
      // The texts are copied while the box is still open; the click below ends it.
      seen_.push_back({Item(box, kHeadlineControl), Item(box, kMessageControl), details_});
      homebase::test::ClickBoxButton(box, answer);
    });
  }
  // The texts are loaded from the running test program itself, so it must carry the string IDs the
  // cases use.
  StartBoxContext Context() const { return StartBoxContext{HWND(), kDevice, GetModuleHandle(nullptr)}; }

  std::vector<Seen> seen_;
  std::string details_;
};

TEST_F(StartBoxTest, TheCodeIsTheClassAboveTheBoxNumber) {
  struct Case {
    const char* what;
    int box_class, number;
    DWORD code;
  } cases[] = {
      {"an error box", 3, 200, 0xB00400C8},
      {"a warning box", 2, 202, 0xA00400CA},
      {"the fax box", 3, 100, 0xB0040064},
      {"a class of more than three bits keeps to its bits", 11, 1, 0xB0040001},
  };
  // Class 11 is 1011 in binary; its low three bits give 3, so the code starts 0xB004 as for an
  // error box. Number 200 is 0xC8 in the low half.
  for (const Case& c : cases) EXPECT_EQ(homebase::StartBoxCode(c.box_class, c.number), c.code) << c.what;
}

TEST_F(StartBoxTest, TheFaxAndCopyBoxesShowTheirTextsAndAnswerTheButtonPressed) {
  struct Case {
    const char* what;
    int number, box_class;
    UINT text, caption, buttons;
    int answer;
    const char* shown;
    const char* code;
  } cases[] = {
      {"100, a fax already runs", 100, 3, 10761, 10762, homebase::kButtonsOk, IDOK,
       "There is another fax job already in progress.  Please wait until the current fax job is completed.",
       "Code:  0xB0040064"},
      {"200, a copy already runs", 200, 3, 10751, 10752, homebase::kButtonsOk, IDOK,
       "There is another copy job already in progress.  Please wait until the current copy job is completed.",
       "Code:  0xB00400C8"},
      {"201, the device is busy, Retry", 201, 3, 10753, 10752, homebase::kButtonsRetryCancel, IDRETRY,
       "The QX Lumaro Series 5300 is busy with another task.", "Code:  0xB00400C9"},
      {"202, the feeder is empty, Cancel", 202, 2, 10754, 10755, homebase::kButtonsOkCancel, IDCANCEL,
       "Please load your document into the document tray and click OK to start copying.", "Code:  0xA00400CA"},
      {"203, a transfer failed", 203, 3, 10756, 10757, homebase::kButtonsOk, IDOK,
       "Check the connection to your QX Lumaro Series 5300.  Also, you may try restarting Windows.",
       "Code:  0xB00400CB"},
      {"204, the device is off", 204, 3, 10760, 10752, homebase::kButtonsRetryCancel, IDCANCEL,
       "QX Lumaro Series 5300 is disconnected or powered off.", "Code:  0xB00400CC"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a size of one below means this case opened exactly one box.
    seen_.clear();
    AnswerBoxes(c.answer, "HOMEBASE_BOX" + std::to_string(c.number) + ".PNG");
    EXPECT_EQ(homebase::ShowStartBox(Context(), c.number, c.box_class, homebase::kBoxKindCopyFax, c.text, c.caption,
                                     c.buttons),
              c.answer)
        << c.what;
    ASSERT_EQ(seen_.size(), 1u) << c.what;
    EXPECT_EQ(seen_[0].text, c.shown) << c.what;
    // The details go on after the code with the place of the call, so only their first line is
    // compared.
    EXPECT_EQ(seen_[0].details.substr(0, seen_[0].details.find('\n')), c.code) << c.what;
  }
}

TEST_F(StartBoxTest, TheStatusErrorBoxTellsTheStatusTextAndCodeOnlyForItsStatuses) {
  char device_text[256] = "";
  // Asked from the library rather than written out, so the expected message follows the library's
  // own wording.
  vdiGetErrorString(-1920, device_text, sizeof device_text);
  // With an empty text the message check below would prove nothing about the library's part.
  ASSERT_NE(device_text[0], '\0');
  // The refused statuses sit at the edges of the ranges: -1916 and -1912 fall in the gaps between
  // them, -1925 is one below the lowest.
  struct Case {
    const char* what;
    LONG status;
    UINT text;
    bool shown;
    std::string message;
  } cases[] = {
      {"-1916 is not told", -1916, 10756, false, ""},
      {"-1912 is not told", -1912, 10756, false, ""},
      {"-1925 is below the first range", -1925, 10756, false, ""},
      {"-780 is no fax path status", -780, 10756, false, ""},
      {"-267 with the temporary-file text", -267, 10838, true, ""},
      {"-1920 with the connection text, the library's text and the code", -1920, 10756, true,
       std::string("Check the connection to your QX Lumaro Series 5300.  Also, you may try restarting Windows.\n\n") +
           device_text + " (0xF880)"},
  };
  for (const Case& c : cases) {
    seen_.clear();
    AnswerBoxes(IDOK, c.status == -1920 ? "HOMEBASE_STATUS_ERROR_BOX.PNG" : "");
    homebase::ShowStatusErrorBox(Context(), 203, c.text, 10757, c.status);
    // For a refused status the call returns before opening a box, so the responder never runs and
    // the list stays empty.
    ASSERT_EQ(seen_.size(), c.shown ? 1u : 0u) << c.what;
    EXPECT_EQ(homebase::IsShownErrorStatus(c.status), c.shown) << c.what;
    if (!c.shown) continue;
    if (!c.message.empty()) {
      EXPECT_EQ(seen_[0].text, c.message) << c.what;
    }
    // The line number is taken from the shown details themselves, so moving the call in its source
    // does not break the check, while the code and file name must match exactly.
    EXPECT_EQ(seen_[0].details,
              "Code:  0xB00400CB\nFile:  status_error_box.cpp\nLine:  " + seen_[0].details.substr(seen_[0].details.rfind(' ') + 1))
        << c.what << ": the code, and the place for diagnostics";
  }
  // The temporary-file text keeps its own line break, then the code.
  ASSERT_EQ(seen_.size(), 1u);
  seen_.clear();
  AnswerBoxes(IDOK, "HOMEBASE_FAX_ERROR_BOX.PNG");
  homebase::ShowStatusErrorBox(Context(), 101, 10838, 10839, -267);
  ASSERT_EQ(seen_.size(), 1u);
  const std::string& text = seen_[0].text;
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // and leaves the library's text after it unchecked.
  EXPECT_EQ(text.rfind("An error occurred creating a temporary file on your system.  The hard disk on your system\nmay be full.\n\n", 0), 0u)
      << text;
  // The low 16 bits of -267 are 65536 - 267 = 65269, which is 0xFEF5; with the space and brackets
  // that makes nine characters.
  EXPECT_EQ(text.substr(text.size() - 9), " (0xFEF5)") << text;
}

TEST_F(StartBoxTest, ALongBoxTextCutsTheDeviceTextSoTheCodeStillShows) {
  // 10900 holds 240 characters: four of the library's text are left room.
  char device_text[256] = "";
  vdiGetErrorString(-1920, device_text, sizeof device_text);
  AnswerBoxes(IDOK);
  homebase::ShowStatusErrorBox(Context(), 203, 10900, 10757, -1920);
  ASSERT_EQ(seen_.size(), 1u);
  // The 240 characters and two line breaks take 242 of the 256 bytes and the code keeps nine,
  // which leaves five: four characters and the terminating zero. The whole text is then 255
  // characters, the most the buffer can hold.
  EXPECT_EQ(seen_[0].text, std::string(240, 'x') + "\n\n" + std::string(device_text).substr(0, 4) + " (0xF880)");
}

}  // namespace
