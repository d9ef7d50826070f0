// The entry points other programs call: the start commands posted to a
// recording stand-in of the main program's window, and the settings sheets'
// single-instance rules across the root (".PROP05" read as bytes).
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/framework/property_sheet.h"
#include "platform/testing/child_process.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"
#include "props/propdeck/tests/recording_windows.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {


// The shared record as another process of the root sees it.
class Prop05Bytes {
 public:
  // Opens the named section, or creates it filled with zeros if no one has it yet. The 16 bytes
  // are four 32-bit cells: send open at 0, receive open at 4, send owner at 8, receive owner at
  // 12. If mapping fails the view is null, so check ok() before using Cell or Set.
  Prop05Bytes() {
    handle_ = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, "propdeck.PROP05");
    view_ = static_cast<std::uint8_t*>(MapViewOfFile(handle_, FILE_MAP_ALL_ACCESS, 0, 0, 16));
  }
  ~Prop05Bytes() {
    if (view_) UnmapViewOfFile(view_);
    if (handle_) CloseHandle(handle_);
  }
  // Reads the cell as little-endian bytes, without the library's own structure, so a change of
  // layout shows up in the tests.
  DWORD Cell(int offset) const { return lumaro::LoadLE32(view_ + offset); }
  void Set(int offset, DWORD value) { lumaro::StoreLE32(view_ + offset, value); }
  bool ok() const { return view_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
  std::uint8_t* view_ = nullptr;
};

class EntryPointsTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The recording windows add to this vector through a global pointer. TearDown clears it
    // because the vector goes away with the fixture.
    RecordedPosts() = &posts_;
  }
  void TearDown() override {
    RecordedPosts() = nullptr;
    SheetTest::TearDown();
  }
  // Answers the next sheet with `button`, noting its caption and page count.
  void AnswerSheetWith(int button) {
    // The responder stays installed after this method returns, so `button` is captured by value.
    lumaro::dialog::SetModalResponder([this, button](HWND hwnd) {
      // Tells a property sheet from a message box. A window without a permanent CWnd gives null,
      // the cast stays null, and the window is answered as a box.
      if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd))) {
        char caption[256] = "";
        GetWindowText(hwnd, caption, sizeof caption);
        sheets_.push_back(caption);
        pages_ = sheet->GetPageCount();
        // The caption and page count are taken first, since the click can close the sheet.
        lumaro::dialog::ClickDlgItem(hwnd, button);
        return;
      }
      AnswerBox(hwnd);
    });
  }
  std::vector<Post> posts_;
  std::vector<std::string> sheets_;
  int pages_ = 0;
};

// The same table runs twice, first without the main program's window and then with it. The
// callers' values must arrive unchanged; 0x8001 and its like have bit 15 set, so a signed 16-bit
// conversion on the way would alter them.
TEST_F(EntryPointsTest, StartCommandsPostTheirNumberWithTheCallersValuesAndAnswerZeroWithoutTheMainProgram) {
  struct Case {
    const char* what;
    BOOL (*call)();
    struct {
      UINT message;
      WPARAM wparam;
      LPARAM lparam;
    } expected;
  };
  const Case cases[] = {
      {"start fax", [] { return PROP_StartFax(0x1234, 0x8001); }, {3024, 0x1234, 0x8001}},
      {"start copy", [] { return PROP_StartCopy(0x1234, 0x8002); }, {3026, 0x1234, 0x8002}},
      {"start scan", [] { return PROP_StartScan(0x99, 0x8003); }, {3028, 0x99, 0x8003}},
      {"start e-mail scan", [] { return PROP_StartEmailScan(0x77, 0x8004); }, {3036, 0x77, 0x8004}},
      {"close the auto-prompt", [] { return PROP_CloseAutoPrompt(); }, {3031, 0, 0}},
      {"minimise the auto-prompt", [] { return PROP_MinimizeAutoPrompt(); }, {3032, 0, 0}},
  };
  for (const Case& c : cases) {
    posts_.clear();
    EXPECT_EQ(c.call(), FALSE) << c.what << ": no main program";
    // Delivers whatever was posted, so an empty list means nothing was sent and not that it was
    // still waiting.
    PumpPosts();
    EXPECT_TRUE(posts_.empty()) << c.what;
  }
  // A window of the class alone, or of the title alone, is not the main program.
  HWND other = MakeRecordingWindow("QXLStartClass05", "Something Else");
  EXPECT_EQ(PROP_StartFax(1, 2), FALSE);
  DestroyWindow(other);
  // Class and title both match here, which is what the lookup needs.
  HWND main = MakeRecordingWindow("QXLStartClass05", "QXLStartWindow");
  ASSERT_TRUE(main);
  for (const Case& c : cases) {
    posts_.clear();
    EXPECT_NE(c.call(), FALSE) << c.what;
    PumpPosts();
    ASSERT_EQ(posts_.size(), 1u) << c.what;
    EXPECT_EQ(posts_[0], (Post{main, c.expected.message, c.expected.wparam, c.expected.lparam})) << c.what;
  }
  DestroyWindow(main);
}

// The record is filled in as if another program had the sheet open. A second call must open
// nothing, leave the record alone and bring the recorded owner to the front.
TEST_F(EntryPointsTest, AnOpenSendOrReceiveSheetBringsItsOwnerForwardAndAnswersZero) {
  struct Case {
    const char* what;
    int (*call)(HWND, VdiClient);
    UINT caption_id;
    int open_at, owner_at;
  };
  const Case cases[] = {
      {"send", PROP_SendFaxSettings, kSendFaxCaption, 0, 8},
      {"receive", PROP_ReceiveFaxSettings, kReceiveFaxCaption, 4, 12},
  };
  for (const Case& c : cases) {
    Prop05Bytes shared;
    ASSERT_TRUE(shared.ok());
    // Another program's sheet: its owner and the sheet window with the caption.
    HWND owner = MakeRecordingWindow("OwnerOfSheet", "Owner");
    HWND sheet = MakeRecordingWindow("SheetStandIn", LoadText(c.caption_id).c_str());
    shared.Set(c.open_at, 1);
    shared.Set(c.owner_at, owner.Value());
    HWND caller = MakeRecordingWindow("SecondCaller", "Second");
    // Puts the caller in front, so that a change of foreground window can be seen.
    SetForegroundWindow(caller);
    AnswerSheetWith(IDCANCEL);
    EXPECT_EQ(c.call(caller, client_), 0) << c.what;
    // A cancelled sheet also answers 0, so the empty list is what proves that none was opened.
    EXPECT_TRUE(sheets_.empty()) << c.what << ": no second sheet";
    EXPECT_EQ(GetForegroundWindow(), owner) << c.what;
    EXPECT_EQ(shared.Cell(c.open_at), 1u) << c.what << ": the first sheet's record stands";
    EXPECT_EQ(shared.Cell(c.owner_at), owner.Value()) << c.what;
    // The owner gone: the sheet itself comes forward.
    DestroyWindow(owner);
    SetForegroundWindow(caller);
    EXPECT_EQ(c.call(caller, client_), 0) << c.what;
    EXPECT_EQ(GetForegroundWindow(), sheet) << c.what;
    DestroyWindow(sheet);
    DestroyWindow(caller);
    // Cleared by hand, as no real sheet ran that would do it, so later calls do not find this
    // round's owner.
    shared.Set(c.open_at, 0);
    shared.Set(c.owner_at, 0);
  }
}

// The flag counts only while a window with the sheet's caption exists. Here there is none, so the
// call takes over the stale record, opens its sheet and clears both cells at the end.
TEST_F(EntryPointsTest, AFlagLeftByASheetThatIsGoneDoesNotKeepTheSheetRefused) {
  struct Case {
    const char* what;
    int (*call)(HWND, VdiClient);
    int button, result;
    int open_at, owner_at;
  };
  const Case cases[] = {
      {"send, cancelled", PROP_SendFaxSettings, IDCANCEL, 0, 0, 8},
      {"send, OK", PROP_SendFaxSettings, IDOK, 1, 0, 8},
      {"receive, cancelled", PROP_ReceiveFaxSettings, IDCANCEL, 0, 4, 12},
      {"receive, OK", PROP_ReceiveFaxSettings, IDOK, 1, 4, 12},
  };
  for (const Case& c : cases) {
    Prop05Bytes shared;
    ASSERT_TRUE(shared.ok());
    // What a killed process leaves: the flag and an owner id, no sheet window.
    shared.Set(c.open_at, 1);
    shared.Set(c.owner_at, 0x00070003);
    HWND caller = MakeRecordingWindow("Caller", "Caller");
    sheets_.clear();
    DWORD seen_open = 0, seen_owner = 0;
    // A responder of its own, because the two cells must be read while the sheet is open; once the
    // call returns they are 0 again.
    lumaro::dialog::SetModalResponder([&](HWND hwnd) {
      if (dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd))) {
        char caption[256] = "";
        GetWindowText(hwnd, caption, sizeof caption);
        sheets_.push_back(caption);
        seen_open = shared.Cell(c.open_at);
        seen_owner = shared.Cell(c.owner_at);
        lumaro::dialog::ClickDlgItem(hwnd, c.button);
        return;
      }
      AnswerBox(hwnd);
    });
    EXPECT_EQ(c.call(caller, client_), c.result) << c.what;
    ASSERT_EQ(sheets_.size(), 1u) << c.what;
    EXPECT_EQ(seen_open, 1u) << c.what << ": marked open while it runs";
    EXPECT_EQ(seen_owner, caller.Value()) << c.what << ": the caller recorded as owner";
    EXPECT_EQ(shared.Cell(c.open_at), 0u) << c.what << ": cleared at the end";
    EXPECT_EQ(shared.Cell(c.owner_at), 0u) << c.what;
    DestroyWindow(caller);
  }
  EXPECT_EQ(sheets_.back(), LoadText(kReceiveFaxCaption));
}

TEST_F(EntryPointsTest, ASendSheetWhoseProcessWasKilledDoesNotKeepTheNextCallerOut) {
  // The child gets this path, and the file's appearance is the sign that its sheet is open.
  const std::string marker = root_.HostPath("C:\\sheet-open.txt");
  lumaro::test::ChildProcess child(PROPDECK_SHEET_CHILD, {"C:\\sheet-open.txt"});
  // Real time: the other program starts, loads the libraries and opens its sheet.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < give_up) {
    // A child that ends early fails the test at once with its exit code and error output, without
    // waiting out the minute.
    if (auto ended = child.Wait(0)) FAIL() << "the other program ended: " << ended->exit_code << " " << ended->err;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(std::filesystem::exists(marker));
  Prop05Bytes shared;
  ASSERT_TRUE(shared.ok());
  const std::string caption = LoadText(kSendFaxCaption);
  EXPECT_EQ(shared.Cell(0), 1u) << "the other program's sheet is open";
  EXPECT_TRUE(FindWindow(nullptr, caption.c_str()));
  HWND caller = MakeRecordingWindow("Caller", "Caller");
  AnswerSheetWith(IDCANCEL);
  EXPECT_EQ(PROP_SendFaxSettings(caller, client_), 0);
  EXPECT_TRUE(sheets_.empty()) << "refused while the other sheet runs";

  child.Kill();
  // This is what separates a stale flag from a live one: the flag still reads 1, but the window is
  // gone.
  EXPECT_FALSE(FindWindow(nullptr, caption.c_str())) << "a killed program's windows are gone";
  EXPECT_EQ(shared.Cell(0), 1u) << "its flag is left standing";
  // The responder installed above is still in place and cancels the sheet. Both calls answer 0, so
  // the length of sheets_ tells the refusal from the cancel.
  EXPECT_EQ(PROP_SendFaxSettings(caller, client_), 0) << "cancelled";
  ASSERT_EQ(sheets_.size(), 1u) << "the next caller's sheet opens";
  EXPECT_EQ(sheets_[0], caption);
  EXPECT_EQ(shared.Cell(0), 0u);
  DestroyWindow(caller);
}

// A window with the caption is enough here, and the shared record plays no part in the test. An
// open sheet answers 1, where the send and receive calls answer 0.
TEST_F(EntryPointsTest, TheDeviceSettingsSheetOpensOncePerCaption) {
  HWND present = MakeRecordingWindow("SheetStandIn", LoadText(kDeviceSettingsCaption).c_str());
  AnswerSheetWith(IDCANCEL);
  EXPECT_EQ(PROP_LMSettings(nullptr, client_), 1) << "already there";
  EXPECT_TRUE(sheets_.empty());
  DestroyWindow(present);
  EXPECT_EQ(PROP_LMSettings(nullptr, client_), 0) << "cancelled";
  ASSERT_EQ(sheets_.size(), 1u);
  EXPECT_EQ(sheets_[0], LoadText(kDeviceSettingsCaption));
}

class ScanEmailEntryTest : public EntryPointsTest {
 protected:
  std::string ProductSections() override {
    return SheetTest::ProductSections() + "[EmailScan]\nAolEnable=" + aol_ + "\n";
  }
  // Goes into the AolEnable line and decides whether the sheet has one page or two.
  std::string aol_ = "1";
};

class ScanEmailEntryWithoutAolTest : public ScanEmailEntryTest {
 protected:
  void SetUp() override {
    // Changed before the base SetUp, which is where the product sections are put to use; set
    // later, the sheet would still get its second page.
    aol_ = "0";
    ScanEmailEntryTest::SetUp();
  }
};

TEST_F(ScanEmailEntryTest, TheOnlineServicesMailGivesTheSheetItsSecondPage) {
  AnswerSheetWith(IDCANCEL);
  EXPECT_EQ(PROP_ScanEmailSettings(nullptr, client_), 0);
  ASSERT_EQ(sheets_.size(), 1u);
  EXPECT_EQ(pages_, 2);
  // The second run ends with OK to show the other answer: 1, against 0 for Cancel.
  AnswerSheetWith(IDOK);
  EXPECT_EQ(PROP_ScanEmailSettings(nullptr, client_), 1);
}

TEST_F(ScanEmailEntryWithoutAolTest, WithoutTheOnlineServicesMailTheSheetHasOnePage) {
  AnswerSheetWith(IDCANCEL);
  EXPECT_EQ(PROP_ScanEmailSettings(nullptr, client_), 0);
  ASSERT_EQ(sheets_.size(), 1u);
  EXPECT_EQ(pages_, 1);
}

}  // namespace
}  // namespace propdeck::test
