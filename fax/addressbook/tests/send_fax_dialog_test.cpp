// The send-fax dialogs as a person uses them, with the device calls and the
// cover sheet recorded: the main road, the scenarios of sending, the colour
// dialog's resolution from the device, the results as the fax library reads
// them, and the saved state restored.
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "fax/addressbook/color_send_fax_dialog.h"
#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/recipient_info.h"
#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "fax/addressbook/tests/picture_markers.h"
#include "fax/addressbook/tests/recording_cover_sheet.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/launch_log.h"
#include "platform/user/menus.h"
#include "platform/testing/child_process.h"

namespace dialcard::test {
namespace {

// The device's objects and answers of the send-fax dialogs.
struct FaxDevice {
  // Keyed by the index that pml_get is asked for; an index without an entry reads as an error.
  std::map<DWORD, std::vector<std::uint8_t>> objects;
  // Answers that take precedence over the defaults in SetUp's get_info. A test changes an item
  // here before it makes the dialog.
  std::map<WORD, DWORD> info{{21, 1}, {39, 1}, {40, 1}};
  // Each index asked for, in order and including the reads that failed, so an empty list proves
  // that the device was not read.
  std::vector<DWORD> reads;
  // As they stand these three mean ready to send: tray 2 with both flags 0. Another tray value or
  // a set flag makes ok_to_fax_adf answer 0.
  int tray = 2, disconnected = 0, blocked = 0;
  // Raised before on_tray_ask runs, so the hook sees 1 during the first ask and 2 during the
  // second.
  int tray_asks = 0;
  int status_shown = 0;
  // Runs before the answers are copied out, so a change made in it already counts for the ask in
  // progress.
  std::function<void()> on_tray_ask;
  // The device stubs capture nothing and reach their state through this single instance. Tests
  // start afresh by assigning a new FaxDevice to it, which also drops the hook.
  static FaxDevice& Get() {
    static FaxDevice d;
    return d;
  }
};

// Two big-endian words at bytes 0 and 4 with zeros between: 203 by 98 gives 00 CB 00 00 00 62 00
// 00.
std::vector<std::uint8_t> Resolution(std::uint16_t h, std::uint16_t v) {
  std::vector<std::uint8_t> b(8, 0);
  lumaro::StoreBE16(b.data(), h);
  lumaro::StoreBE16(b.data() + 4, v);
  return b;
}
// Copies the value's bytes in host order and zero-fills the rest. On a little-endian host Int(100)
// is 64 00 00 00 and Int(1, 2) is 01 00. The min keeps the copy inside both the vector and the
// four bytes of v.
std::vector<std::uint8_t> Int(DWORD v, std::size_t size = 4) {
  std::vector<std::uint8_t> b(size, 0);
  std::memcpy(b.data(), &v, std::min<std::size_t>(size, 4));
  return b;
}

// Tests fill the phone book through AddPerson and AddGroup, build a dialog with Make and run it
// with Show. DoModal doesn't return until the dialog closes, so the checks on the open window run
// in the script, which Respond calls from within the modal loop.
class SendFaxTest : public StoreTest {
 protected:
  void SetUp() override {
    WritePhoneBookSettings();
    RecordedDevice::Install();
    FaxDevice::Get() = FaxDevice();
    RecordedCoverSheet::Reset();
    MessageAnswers().clear();
    PbDeviceCalls& calls = DeviceCalls();
    // The table is asked first, so a test can override a default too. The two range items answer
    // with the high word 99 and the low word 1, item 16 with 20, and the rest with 0.
    calls.get_info = [](VdiClient, WORD item) -> DWORD {
      auto it = FaxDevice::Get().info.find(item);
      if (it != FaxDevice::Get().info.end()) return it->second;
      return item == kInfoPersonRange || item == kInfoGroupRange ? (99u << 16 | 1u) : item == 16 ? 20 : 0;
    };
    // The index is logged before the lookup. A missing object, or one larger than the caller's
    // buffer, gives -1281 with nothing written; otherwise the byte count is both returned and
    // stored through length, which may be null.
    calls.pml_get = [](VdiClient, DWORD index, LPVOID buffer, DWORD capacity, BYTE*, DWORD* length) -> VdiError {
      FaxDevice& d = FaxDevice::Get();
      d.reads.push_back(index);
      auto it = d.objects.find(index);
      if (it == d.objects.end() || it->second.size() > capacity) return -1281;
      std::memcpy(buffer, it->second.data(), it->second.size());
      if (length) *length = static_cast<DWORD>(it->second.size());
      return static_cast<VdiError>(it->second.size());
    };
    // Answers 1 just when the tray is 2 and neither flag is set. The three details are copied out
    // in either case, since the dialog chooses its message by them.
    calls.ok_to_fax_adf = [](VdiClient, int* tray, int* disconnected, int* blocked) -> int {
      FaxDevice& d = FaxDevice::Get();
      ++d.tray_asks;
      if (d.on_tray_ask) d.on_tray_ask();
      *tray = d.tray;
      *disconnected = d.disconnected;
      *blocked = d.blocked;
      return d.tray == 2 && !d.disconnected && !d.blocked;
    };
    calls.stat_display = [](VdiClient) { ++FaxDevice::Get().status_shown; };
    // Held as the suite's resident programs hold them: an object no one
    // holds starts afresh.
    held_ui_ = ObjRegisterObject("ActiveUI", 1);
    held_task_ = ObjRegisterObject("ActiveTask", 1);
    // Zeroed so that no bit left by an earlier holder upsets the tests that compare the whole
    // value, such as the one that reads "4\n" in a child process.
    SetShared("ActiveUI", 0);
    SetShared("ActiveTask", 0);
    lumaro::dialog::SetModalResponder([this](HWND dialog) { Respond(dialog); }, 60000);
  }
  // The responder captures this fixture, so it goes first. The dialogs go before the phone book
  // window whose entries they may hold, and the shared objects are released last, so that the
  // flags outlive the windows that clear their bits.
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    dialogs_.clear();
    if (book_ && book_->m_hWnd) book_->DestroyWindow();
    book_.reset();
    ObjUnregisterObject(held_ui_);
    ObjUnregisterObject(held_task_);
  }

  // Registers for the length of the read only. A failed registration gives 0, which looks the same
  // as no flag set.
  static LONG Shared(const char* name) {
    ObjRegistration r = ObjRegisterObject(name, 1);
    LONG v = 0;
    WORD type = 0;
    if (r) ObjGetValue(r, &type, &v, sizeof v);
    if (r) ObjUnregisterObject(r);
    return v;
  }
  // Replaces the whole value, not one bit, so it belongs in the set-up and not beside an open
  // dialog.
  static void SetShared(const char* name, LONG value) {
    if (ObjRegistration r = ObjRegisterObject(name, 1)) {
      ObjSetValueInt(r, value, HWND());
      ObjUnregisterObject(r);
    }
  }

  // A phone book window of the process holding the persons and groups.
  CTestBaseDialog& Book() {
    // Made at the first use, and again after a test has reset book_. A test that never adds an
    // entry therefore has no second phone book window.
    if (!book_) {
      book_ = std::make_unique<CTestBaseDialog>();
      EXPECT_TRUE(book_->Create(kTestTemplate));
      PumpMessages();
    }
    return *book_;
  }
  // The fixture never deletes the entry. The returned pointer is the phone book's own, good for
  // comparing with a dialog's recipients until the entry is deleted or the phone book is unloaded.
  PersonEntry* AddPerson(const std::string& first, const std::string& last, const std::string& fax,
                         const std::string& company = "") {
    auto* p = new PersonEntry("", first, last, fax, "", company);
    Book().AddPerson(p, FALSE, FALSE);
    return p;
  }
  // The record is added before CrossRef() serves as the key in the map. The members join after
  // that, so the record is written a second time to carry them.
  GroupEntry* AddGroup(const std::string& name, std::initializer_list<PersonEntry*> members) {
    auto* g = new GroupEntry(name);
    Book().AddGroupRecord(*g, kSendNever);
    ThePhoneBook().groups[g->CrossRef()] = g;
    for (PersonEntry* m : members) g->AddMember(m, true);
    Book().UpdateGroupRecord(*g, kSendNever);
    return g;
  }

  // The reference stays good while more dialogs are made, because the vector holds pointers, and
  // dies with dialogs_.clear(). With record false the first byte of the options becomes 40, which
  // makes them a short record without the later fields.
  template <typename Dialog = CColorSendFaxDialog>
  Dialog& Make(const SendFaxOptions& options, LPCSTR state = nullptr, bool record = true, VdiClient client = 0) {
    auto bytes = BuildSendFaxOptions(options);
    if (!record) bytes[0] = 40;
    dialogs_.push_back(std::make_unique<Dialog>(bytes.data(), client, 1, 0, state, nullptr));
    return static_cast<Dialog&>(*dialogs_.back());
  }
  // Runs the dialog modally; `script` drives it once it shows.
  INT_PTR Show(CSendFaxDialog& d, std::function<void(HWND)> script) {
    // Both the script and the mark are set anew for each run, so one dialog can be shown twice
    // with different scripts. The result is whatever ended the dialog.
    script_ = std::move(script);
    shown_ = false;
    return d.DoModal();
  }
  // Called for each modal window. The first one with "Send Fax" in its caption gets the script;
  // "Send Fax Later" contains those words too and is left out by name. Later windows go to the
  // responder registered for their caption.
  void Respond(HWND dialog) {
    char caption[128] = "";
    ::GetWindowText(dialog, caption, sizeof caption);
    if (!shown_ && std::string(caption).find("Send Fax") != std::string::npos &&
        std::string(caption) != "Send Fax Later") {
      shown_ = true;
      // Sampled before the script runs, because the script may close the window and so clear the
      // bit.
      active_ui_shown_ = Shared("ActiveUI");
      script_(dialog);
      return;
    }
    shown_captions_.push_back(caption);
    // The whole caption must match, unlike the search for the dialog above.
    auto it = responders_.find(caption);
    if (it != responders_.end()) {
      it->second(dialog);
      return;
    }
    // A window nobody registered for is cancelled, so that a test can't hang in a nested modal
    // loop. It is also how the "Send Fax Later" dialog gets its Cancel.
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  }
  // The old text is selected first, so typing replaces it. Typing nothing would leave it standing,
  // so an empty text presses Delete instead. Both queues are then pumped, so the dialog has
  // handled the change before the next step.
  static void Type(HWND dialog, int id, const std::string& text) {
    HWND field = ::GetDlgItem(dialog, id);
    ::SetFocus(field);
    ::SendMessage(field, EM_SETSEL, 0, -1);
    if (text.empty()) {
      lumaro::dialog::PressKey(VK_DELETE);
    } else {
      lumaro::dialog::TypeText(text);
    }
    lumaro::dialog::PumpInput();
    PumpMessages();
  }
  // Pumped until the click has taken effect, so the line after a Click may check its outcome. A
  // click that opens a modal window returns once that window is answered.
  static void Click(HWND dialog, int id) {
    lumaro::dialog::ClickDlgItem(dialog, id);
    lumaro::dialog::PumpInput();
    PumpMessages();
  }
  // Leaves the company field as it was; a test that needs one types it separately.
  static void TypePerson(HWND d, const std::string& first, const std::string& last, const std::string& fax) {
    Type(d, kSfFirst, first);
    Type(d, kSfLast, last);
    Type(d, kSfFax, fax);
  }
  static bool Enabled(HWND d, int id) { return ::IsWindowEnabled(::GetDlgItem(d, id)) != FALSE; }
  static bool Checked(HWND d, int id) { return ::SendDlgItemMessage(d, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // Selects the phone book row showing that name.
  static void DoubleClickRow(CSendFaxDialog& w, const std::string& name) {
    // The row is scrolled into view before its rectangle is read, since the rectangle depends on
    // the scroll position. The click lands four pixels in from the left at half height: top 20 and
    // bottom 36 give y 28.
    for (int i = 0; i < w.m_list.GetItemCount(); ++i) {
      PhoneBookEntry* e = w.m_list.EntryAt(i);
      if (!e || e->DisplayName() != name) continue;
      w.m_list.EnsureVisible(i, FALSE);
      RECT r{};
      w.m_list.GetItemRect(i, &r, LVIR_BOUNDS);
      lumaro::dialog::DoubleClick(w.m_list.m_hWnd, POINT{r.left + 4, (r.top + r.bottom) / 2});
      lumaro::dialog::PumpInput();
      PumpMessages();
      return;
    }
    ADD_FAILURE() << "no row " << name;
  }
  // With add the click holds Control and joins the row to the selection; without it the row
  // replaces what was selected. The first row with that display name is taken.
  static void SelectRow(CSendFaxDialog& w, const std::string& name, bool add = false) {
    for (int i = 0; i < w.m_list.GetItemCount(); ++i) {
      PhoneBookEntry* e = w.m_list.EntryAt(i);
      if (!e || e->DisplayName() != name) continue;
      w.m_list.EnsureVisible(i, FALSE);
      RECT r{};
      w.m_list.GetItemRect(i, &r, LVIR_BOUNDS);
      if (add) {
        lumaro::dialog::Click(w.m_list.m_hWnd, POINT{r.left + 4, (r.top + r.bottom) / 2}, {VK_CONTROL});
      } else {
        lumaro::dialog::Click(w.m_list.m_hWnd, POINT{r.left + 4, (r.top + r.bottom) / 2});
      }
      lumaro::dialog::PumpInput();
      PumpMessages();
      return;
    }
    ADD_FAILURE() << "no row " << name;
  }
  // Only the recorded message boxes, in the order shown. The other modal windows that the dialog
  // opens are in shown_captions_.
  std::vector<std::string> Captions() const {
    std::vector<std::string> c;
    for (const RecordedMessage& m : RecordedMessages()) c.push_back(m.caption);
    return c;
  }
  // The record must carry its own size in its first four bytes, or the call refuses it. Recipients
  // are numbered from 1.
  static std::string InfoText(CSendFaxDialog& d, int n, TextField f) {
    std::uint8_t record[kRecipientInfoSize] = {};
    lumaro::StoreLE32(record, kRecipientInfoSize);
    EXPECT_EQ(d.GetRecipientInfo(n, record, nullptr), 0);
    return TakeRecipientText(record, f);
  }

 public:
  ObjRegistration held_ui_ = 0, held_task_ = 0;
  std::unique_ptr<CTestBaseDialog> book_;
  std::vector<std::unique_ptr<CSendFaxDialog>> dialogs_;
  std::function<void(HWND)> script_;
  // Keyed by the exact caption. A test fills it before Show for each window that it wants answered
  // with something other than Cancel.
  std::map<std::string, std::function<void(HWND)>> responders_;
  bool shown_ = false;
  // The "ActiveUI" value as Respond found it when the dialog appeared, kept because the bit is
  // gone by the time Show returns.
  LONG active_ui_shown_ = 0;
  std::vector<std::string> shown_captions_;  // the modal windows the dialog opened
};

// Options that start with the paper box ticked and the cover box clear, so a fax can be sent
// without touching either.
SendFaxOptions TrayRoad() {
  SendFaxOptions o;
  o.cover_mode = 0;
  o.second_mode = 1;
  o.paper_mode = 3;
  o.further = {0, 0, 1, 0, 0};
  return o;
}

// Four additions give three recipients: Grace typed, Ada typed, then the group's Ada and Alan. The
// group's Ada is refused as a duplicate, which is the single message expected at the end.
TEST_F(SendFaxTest, TheTrayRoadTypedPersonAndGroupWithCoverPageAndPaperSentNow) {
  PersonEntry* ada = AddPerson("Ada", "Lovelace", "555 1815", "Analytical Engines");
  PersonEntry* alan = AddPerson("Alan", "Turing", "555 0106");
  AddGroup("Engines", {ada, alan});
  // The recorded sheet hands these texts to the dialog when "edit cover" is clicked, so they are
  // set before the dialog runs.
  RecordedCoverSheet::Get().subject = "Engines meeting";
  RecordedCoverSheet::Get().note = "Notes follow.";
  auto& d = Make(TrayRoad());
  INT_PTR result = Show(d, [&](HWND w) {
    EXPECT_TRUE(Checked(w, kSfPaper)) << "paper mode 3 starts on";
    EXPECT_FALSE(Checked(w, kSfCover)) << "cover mode 0 starts off";
    TypePerson(w, "Grace", "Hopper", "555 0105");
    // Taken before the first click on the list button, because that click switches the dialog from
    // single mode to list mode for good in this run.
    ASSERT_TRUE(lumaro::dialog::WriteWindowImage(w, "SENDFAX.PNG"));
    Click(w, kSfCreateList);
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 1) << "the typed person joins the list";
    // Name, fax and company agree with the phone book's Ada, though this is a typed person, so the
    // later group has a true duplicate to meet.
    TypePerson(w, "Ada", "Lovelace", "555 1815");
    Type(w, kSfCompany, "Analytical Engines");
    Click(w, kSfCreateList);
    SelectRow(d, "Engines");
    Click(w, kSfAddToList);
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 3) << "Ada is listed once";
    Click(w, kSfCoverEdit);
    EXPECT_TRUE(Checked(w, kSfCover)) << "the sheet's OK ticks the box";
    ASSERT_TRUE(lumaro::dialog::WriteWindowImage(w, "SENDFAX_LIST.PNG"));
    // The pictures where they belong: the send buttons' own, the cover
    // sheet and tray at their boxes, the list's arrow by "Add to List", the
    // colour strip in the resolution group's caption.
    auto near = [&](int id, int margin) { return InWindowImage(w, ::GetDlgItem(w, id), margin); };
    // The margin widens the control's rectangle by that many pixels: 0 for pictures drawn on a
    // button, 24 or 30 for those beside a control. The counts are lower bounds, so a partly
    // covered marker still passes.
    EXPECT_GT(PixelsOfColour("SENDFAX_LIST.PNG", near(kSfSendNow, 0), kSendNowMarker), 10);
    EXPECT_GT(PixelsOfColour("SENDFAX_LIST.PNG", near(kSfSendLater, 0), kSendLaterMarker), 5);
    EXPECT_GT(PixelsOfColour("SENDFAX_LIST.PNG", near(kSfPreview, 0), kPreviewMarker), 10);
    EXPECT_GT(PixelsOfColour("SENDFAX_LIST.PNG", near(kSfCover, 24), kCoverMarker), 10);
    EXPECT_GT(PixelsOfColour("SENDFAX_LIST.PNG", near(kSfPaper, 24), kTrayMarker), 10);
    EXPECT_GT(PixelsOfColour("SENDFAX_LIST.PNG", near(kSfCreateList, 30), kListArrowMarker), 10);
    EXPECT_GT(PixelsOfColour("SENDFAX_LIST.PNG", RECT{0, 0, 2000, 2000}, kSwatchMarker), 10);
    EXPECT_EQ(PixelsOfColour("SENDFAX_LIST.PNG", RECT{0, 0, 2000, 2000}, kGroupsMarker), 0)
        << "the list's place picture goes in list mode";
    Click(w, kSfSendNow);
  });
  EXPECT_EQ(result, IDOK);
  // Masked, because other programs keep their own bits in the same value.
  EXPECT_EQ(active_ui_shown_ & kActiveUISendFax, kActiveUISendFax) << "while the window exists";
  EXPECT_EQ(Shared("ActiveUI") & kActiveUISendFax, 0) << "cleared on destroy";
  EXPECT_EQ(Shared("ActiveTask") & kActiveTaskTrayFax, kActiveTaskTrayFax) << "sent with paper";
  EXPECT_EQ(Captions(), std::vector<std::string>{"Duplicate Recipient"});
  EXPECT_EQ(d.GetSendType(), kSendNow);
  EXPECT_NE(d.GetSendTime(), 0u);
  EXPECT_EQ(d.HasPaperDocument(), 1);
  // Recipients stand in the order they were added: Grace 1, the typed Ada 2, and Alan 3 from the
  // group.
  ASSERT_EQ(d.GetRecipientCount(), 3);
  EXPECT_EQ(InfoText(d, 1, kRiLast), "Hopper");
  EXPECT_EQ(InfoText(d, 2, kRiCompany), "Analytical Engines");
  EXPECT_EQ(InfoText(d, 3, kRiFirst), "Alan");
  char subject[32] = "";
  EXPECT_EQ(d.GetSubject(subject, sizeof subject), 0);
  EXPECT_STREQ(subject, "Engines meeting");
}

TEST_F(SendFaxTest, TheBlackAndWhiteDialogInBothModes) {
  AddPerson("Ada", "Lovelace", "555 1815");
  // Names the base class to get the black and white dialog; without a type Make builds the colour
  // one.
  auto& d = Make<CSendFaxDialog>(TrayRoad());
  Show(d, [&](HWND w) {
    TypePerson(w, "Grace", "Hopper", "555 0105");
    ASSERT_TRUE(lumaro::dialog::WriteWindowImage(w, "SENDFAX_BW.PNG"));
    EXPECT_GT(PixelsOfColour("SENDFAX_BW.PNG", RECT{0, 0, 2000, 2000}, kGroupsMarker), 100)
        << "the recipient list's place in single mode";
    Click(w, kSfCreateList);
    ASSERT_TRUE(lumaro::dialog::WriteWindowImage(w, "SENDFAX_BW_LIST.PNG"));
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(PixelsOfColour("SENDFAX_BW_LIST.PNG", RECT{0, 0, 2000, 2000}, kSwatchMarker), 0) << "no colour group";
    Click(w, kSfSendNow);
  });
  EXPECT_EQ(d.GetSendType(), kSendNow);
  // The class answers with the value it holds, whereas the library's export gives -2 for this kind
  // of dialog.
  EXPECT_EQ(d.GetFaxResolution(), kResFineBlack) << "kept, never chosen";
}

// The first double click comes in single mode and the others in list mode, since the first one
// opens the list. The third repeats Alan and must leave the count at 2.
TEST_F(SendFaxTest, ADoubleClickInThePhoneBookListAddsThePersonAsCreateListDoes) {
  AddPerson("Ada", "Lovelace", "555 1815");
  AddPerson("Alan", "Turing", "555 0106");
  auto& d = Make(TrayRoad());
  Show(d, [&](HWND w) {
    DoubleClickRow(d, "Ada Lovelace");
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 1) << "single mode: the list opens with Ada";
    DoubleClickRow(d, "Alan Turing");
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 2) << "list mode: Alan is added";
    DoubleClickRow(d, "Alan Turing");
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 2) << "listed once";
    Click(w, kSfSendNow);
  });
  ASSERT_EQ(d.GetRecipientCount(), 2);
  EXPECT_EQ(InfoText(d, 1, kRiFirst), "Ada");
  EXPECT_EQ(InfoText(d, 2, kRiFirst), "Alan");
}

TEST_F(SendFaxTest, AnotherProcessSeesTheOpenDialogAndNoBitOfEitherWriterIsLost) {
  auto& d = Make(SendFaxOptions{});
  Show(d, [&](HWND w) {
    // Started inside the script, while the dialog is still open, so another process reads the flag
    // at the moment it must be set.
    lumaro::test::ChildProcess reader(SHARED_FLAGS_PEER, {"read", "ActiveUI"});
    auto seen = reader.Wait(30000);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->out, "4\n") << "bit 0x04 while the window exists";
    Click(w, IDCANCEL);
  });
  lumaro::test::ChildProcess after(SHARED_FLAGS_PEER, {"read", "ActiveUI"});
  auto gone = after.Wait(30000);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->out, "0\n") << "cleared with the window";

  // The copy settings dialog's bit flipped by another program while
  // send-fax windows open and close: both writers' last words stay.
  lumaro::test::ChildProcess flipper(SHARED_FLAGS_PEER, {"flip", "ActiveUI", "0x10", "500"});
  // Stays empty while the child runs and holds its output once it has ended.
  std::optional<lumaro::test::ChildResult> done;
  int windows = 0, lost = 0;
  // Wait(0) only asks and doesn't block, so windows open and close for as long as the child keeps
  // flipping.
  while (!(done = flipper.Wait(0))) {
    auto& w = Make(SendFaxOptions{});
    // Made modeless, so the loop can look at the flag and close the window itself, without a
    // script.
    ASSERT_TRUE(w.Create(kColorSendFaxTemplate));
    PumpMessages();
    // Leaves the other process time to write between the setting of the bit and the check. A write
    // back of a stale value would show up as a lost bit here.
    Sleep(3);
    lost += (Shared("ActiveUI") & kActiveUISendFax) == 0;
    w.DestroyWindow();
    dialogs_.clear();
    ++windows;
  }
  EXPECT_EQ(done->out, "flipped 500 times\n");
  // Guards the next check: if the child ended before a window opened, zero lost bits would prove
  // nothing.
  EXPECT_GT(windows, 0);
  EXPECT_EQ(lost, 0) << "of " << windows << " windows, their bit overwritten while open";
  // The whole value is compared, not one bit, so it fails both when the flipper's bit was lost and
  // when a dialog's bit came back after its window closed.
  EXPECT_EQ(Shared("ActiveUI"), 0x10) << "the flipper's bit set, the dialogs' cleared";
}

// One scenario. The script runs in the open dialog and messages are the expected captions in
// order. A result of IDCANCEL with messages means that sending was refused and the dialog stayed
// open until it was cancelled.
struct SendCase {
  const char* what;
  SendFaxOptions options;
  bool full_record;
  std::function<void(SendFaxTest&, HWND)> script;
  std::vector<std::string> messages;
  INT_PTR result;
};

// Sets just the two modes, leaving the other options at their defaults.
SendFaxOptions Modes(std::uint32_t cover, std::uint32_t paper) {
  SendFaxOptions o;
  o.cover_mode = cover;
  o.paper_mode = paper;
  return o;
}

// Each row drives one reason to send or to refuse, on a fresh device and a phone book holding only
// Ada.
TEST_F(SendFaxTest, SendingScenarios) {
  SendFaxOptions plain;  // modes 2: boxes enabled and off
  SendFaxOptions cover4 = plain;
  cover4.cover_mode = 4;
  auto send_now = [](SendFaxTest&, HWND w) { Click(w, kSfSendNow); };
  // Closes a dialog that the script left open, which also gives the refused rows their IDCANCEL.
  auto cancel_after = [](HWND w) { Click(w, IDCANCEL); };
  const SendCase cases[] = {
      {"nothing chosen", plain, true, send_now, {"No Recipients For Fax"}, IDCANCEL},
      {"a typed person and nothing to include", plain, true,
       [](SendFaxTest&, HWND w) {
         // There is a recipient but neither box is ticked, so the dialog asks about an empty fax
         // and doesn't send.
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfSendNow);
       },
       {"Empty Fax?"}, IDCANCEL},
      {"options of size 40: boxes enabled and off", plain, false,
       [](SendFaxTest&, HWND w) {
         // The short record ends before the modes, and both boxes then behave as with mode 2.
         // Ticking the cover page is enough to send.
         EXPECT_TRUE(Enabled(w, kSfCover) && Enabled(w, kSfPaper));
         EXPECT_FALSE(Checked(w, kSfCover) || Checked(w, kSfPaper));
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfCover);
         Click(w, kSfSendNow);
       },
       {}, IDOK},
      {"cover mode 4 starts on and stays on", cover4, true,
       [](SendFaxTest&, HWND w) {
         EXPECT_TRUE(Checked(w, kSfCover));
         // In this mode the cover page is compulsory: the click changes nothing, so the fax still
         // has something to include.
         Click(w, kSfCover);
         EXPECT_TRUE(Checked(w, kSfCover)) << "turning it off is refused";
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfSendNow);
       },
       {}, IDOK},
      {"the line interface is missing", cover4, true,
       [](SendFaxTest&, HWND w) {
         // Set once the window is open, so the failure shows that the object is read when sending,
         // not just when the dialog is made.
         FaxDevice::Get().objects[40] = Int(100);
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfSendNow);
       },
       {"Send Fax Failed"}, IDCANCEL},
      {"a selected person whose fax number was erased", cover4, true,
       [](SendFaxTest& t, HWND w) {
         // The script gets the fixture and the window, so the dialog is taken from the back of
         // dialogs_, where Make has just put it.
         SelectRow(static_cast<CSendFaxDialog&>(*t.dialogs_.back()), "Ada Lovelace");
         Type(w, kSfFax, "");
         Click(w, kSfSendNow);
       },
       {"Fax Number Required"}, IDCANCEL},
      {"an empty tray: loaded after the box's OK", plain, true,
       [](SendFaxTest&, HWND w) {
         FaxDevice::Get().tray = 1;
         // The first ask finds tray 1 and brings up the box. Its OK asks again, the count is now
         // 2, the hook sets tray 2 before the answer is copied, and the fax goes out.
         FaxDevice::Get().on_tray_ask = [] {
           if (FaxDevice::Get().tray_asks == 2) FaxDevice::Get().tray = 2;
         };
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfPaper);
         Click(w, kSfSendNow);
       },
       {"Load Document Tray"}, IDOK},
      {"cover modes 1 and 5 leave the cover page unusable", Modes(1, 2), true,
       [](SendFaxTest&, HWND w) {
         // Cover mode 1 disables both the box and its edit button, while paper mode 2 keeps the
         // tray usable.
         EXPECT_FALSE(Enabled(w, kSfCover) || Enabled(w, kSfCoverEdit));
         EXPECT_TRUE(Enabled(w, kSfPaper));
       },
       {}, IDCANCEL},
      {"cover mode 5, paper mode 7 (no such mode)", Modes(5, 7), true,
       [](SendFaxTest&, HWND w) {
         // A paper mode that doesn't exist leaves the tray box disabled and off, as if paper were
         // not offered.
         EXPECT_FALSE(Enabled(w, kSfCover) || Enabled(w, kSfPaper) || Checked(w, kSfPaper));
       },
       {}, IDCANCEL},
      {"an empty tray, Cancel: back to the dialog", plain, true,
       [](SendFaxTest&, HWND w) {
         // The tray stays empty and the queued Cancel ends the attempt. The window must still be
         // visible, so that the user can go on from there.
         FaxDevice::Get().tray = 1;
         MessageAnswers() = {IDCANCEL};
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfPaper);
         Click(w, kSfSendNow);
         EXPECT_TRUE(::IsWindowVisible(w));
       },
       {"Load Document Tray"}, IDCANCEL},
      {"the device disconnected, then busy, then given up", plain, true,
       [](SendFaxTest&, HWND w) {
         FaxDevice::Get().disconnected = 1;
         // Ask 1 finds the device disconnected and brings up "Communication Error"; Retry asks
         // again. During ask 2 the hook reconnects it but sets tray 3, which brings up "Document
         // Unavailable", and the second answer gives up.
         FaxDevice::Get().on_tray_ask = [] {
           if (FaxDevice::Get().tray_asks == 2) {
             FaxDevice::Get().disconnected = 0;
             FaxDevice::Get().tray = 3;
           }
         };
         // Taken from the front, one for each box: Retry for the first message and Cancel for the
         // second.
         MessageAnswers() = {IDRETRY, IDCANCEL};
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfPaper);
         Click(w, kSfSendNow);
       },
       {"Communication Error", "Document Unavailable"}, IDCANCEL},
      {"the feeder blocked: the status window, no message", plain, true,
       [](SendFaxTest&, HWND w) {
         // Tray 1 by itself would bring up "Load Document Tray"; with the feeder blocked as well,
         // the status window comes first and no message box appears.
         FaxDevice::Get().tray = 1;
         FaxDevice::Get().blocked = 1;
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfPaper);
         Click(w, kSfSendNow);
         EXPECT_EQ(FaxDevice::Get().status_shown, 1);
       },
       {}, IDCANCEL},
      {"no registration: the line interface is not asked", cover4, true,
       [](SendFaxTest&, HWND w) {
         // The same answer that stops the send in "the line interface is missing". Here the
         // registration is refused, the object isn't consulted, and the fax is sent.
         FaxDevice::Get().objects[40] = Int(100);
         RecordedDevice::Get().refuse_registration = true;
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfSendNow);
       },
       {}, IDOK},
  };
  // The rows change the device, the answers and the registration, so all of it is put back before
  // each one.
  for (const SendCase& c : cases) {
    RecordedMessages().clear();
    MessageAnswers().clear();
    FaxDevice::Get() = FaxDevice();
    RecordedDevice::Get().refuse_registration = false;
    // The old entries and their window go and AddPerson opens a new phone book, so each row finds
    // exactly one person.
    DeleteAllEntries();
    if (book_ && book_->m_hWnd) book_->DestroyWindow();
    book_.reset();
    AddPerson("Ada", "Lovelace", "555 1815");
    auto& d = Make(c.options, nullptr, c.full_record);
    INT_PTR result = Show(d, [&](HWND w) {
      c.script(*this, w);
      // A destroyed window isn't visible, so Cancel is clicked only when the script hasn't already
      // ended the dialog.
      if (::IsWindowVisible(w)) cancel_after(w);
    });
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(Captions(), c.messages) << c.what;
    // Dropped before the next round takes down the phone book the dialog works with.
    dialogs_.clear();
  }
}

// The objects are the device's readable answers for one row, and an index left out reads as an
// error. Expected is the resolution a new dialog must report.
struct ResolutionCase {
  const char* what;
  std::map<DWORD, std::vector<std::uint8_t>> objects;
  int expected;
};

// The value is settled in the constructor, so the dialogs are never shown.
TEST_F(SendFaxTest, TheColourDialogTakesItsResolutionFromTheDevicesFaxSetting) {
  // Object 65 decides first: 98 lines give Standard Black. With 196 lines object 66 decides: 2
  // gives Photo, while 3 gives colour, where object 174 chooses Standard when it reads 1 and Fine
  // when it can't be read. An unusable object 65 falls back to Fine Black.
  const ResolutionCase cases[] = {
      {"203 by 98", {{65, Resolution(203, 98)}}, kResStandardBlack},
      {"203 by 196, photo", {{65, Resolution(203, 196)}, {66, Int(2)}}, kResPhotoBlack},
      {"203 by 196, colour of item 39", {{65, Resolution(203, 196)}, {66, Int(3)}, {174, Int(1, 2)}},
       kResStandardColor},
      {"203 by 196, colour, 174 unreadable", {{65, Resolution(203, 196)}, {66, Int(3)}}, kResFineColor},
      {"300 by 300, photo", {{65, Resolution(300, 300)}, {66, Int(2)}}, kResPhotoBlack},
      {"300 by 300, other", {{65, Resolution(300, 300)}, {66, Int(1)}}, kResFineBlack},
      {"the factory 200 by 200", {{65, Resolution(200, 200)}}, kResFineBlack},
      {"object 65 short", {{65, std::vector<std::uint8_t>(4, 0)}}, kResFineBlack},
      {"nothing readable", {}, kResFineBlack},
  };
  for (const ResolutionCase& c : cases) {
    FaxDevice::Get() = FaxDevice();
    FaxDevice::Get().objects = c.objects;
    auto& d = Make(SendFaxOptions{});
    EXPECT_EQ(d.GetFaxResolution(), c.expected) << c.what;
    dialogs_.clear();
  }
  FaxDevice::Get() = FaxDevice();
  // The answer that gave Standard Black in the first row, so Fine Black below can only come from
  // the PC document.
  FaxDevice::Get().objects = {{65, Resolution(203, 98)}};
  SendFaxOptions pc;
  pc.has_pc_document = 1;
  auto& d = Make(pc);
  EXPECT_EQ(d.GetFaxResolution(), kResFineBlack) << "a PC document";
  EXPECT_TRUE(FaxDevice::Get().reads.empty()) << "without asking the device";
}

TEST_F(SendFaxTest, ResolutionClicksFollowTheColourFlagAndThePcDocument) {
  // Set before Make, so the dialog knows the device has no colour from the start.
  FaxDevice::Get().info[21] = 0;
  SendFaxOptions pc;
  pc.has_pc_document = 1;
  auto& d = Make(pc);
  Show(d, [&](HWND w) {
    EXPECT_FALSE(Enabled(w, kSfStandardColor) || Enabled(w, kSfFineColor)) << "item 21 is 0";
    // With a PC document the Photo choice is refused with a message, and the selection falls to
    // Fine Black.
    Click(w, kSfPhotoBlack);
    EXPECT_TRUE(Checked(w, kSfFineBlack));
    Click(w, IDCANCEL);
  });
  EXPECT_EQ(Captions(), std::vector<std::string>{"PC Fax Resolution"});
  RecordedMessages().clear();
  FaxDevice::Get().info[21] = 1;
  // A dialog without a PC document, shown twice. The colour chosen in the first run survives its
  // Cancel, and the second run tries to leave colour.
  auto& colour = Make(SendFaxOptions{});
  Show(colour, [&](HWND w) {
    Click(w, kSfStandardColor);
    Click(w, IDCANCEL);
  });
  EXPECT_EQ(colour.GetFaxColorFlag(), 1);
  Show(colour, [&](HWND w) {
    // Standard Black chosen after a colour resolution is refused, and the selection moves to Fine
    // Black instead.
    Click(w, kSfStandardBlack);
    EXPECT_TRUE(Checked(w, kSfFineBlack)) << "refused, Fine Black";
    Click(w, IDCANCEL);
  });
  EXPECT_EQ(Captions(), std::vector<std::string>{"Color Fax Resolution"});
  EXPECT_EQ(colour.GetFaxResolution(), kResFineBlack);
}

// One sent fax supplies the recipient, the subject and the send time that the calls below read
// back. The dialog's window is closed by then, so the results live on in the object.
TEST_F(SendFaxTest, ResultsCoverTextsIntoExactBuffersRecipientRecordsAndCoverPages) {
  SendFaxOptions o;
  o.cover_mode = 3;
  RecordedCoverSheet::Get().subject = "Engines";
  auto& d = Make(o);
  Show(d, [&](HWND w) {
    Click(w, kSfCoverEdit);
    TypePerson(w, "Grace", "Hopper", "1234567,,,,89");
    Click(w, kSfSendNow);
  });
  // Exactly the text's size, and one less: never a byte past the buffer.
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  // A null buffer asks for the room needed: "Engines" has 7 characters and the zero makes 8.
  EXPECT_EQ(d.GetSubject(nullptr, 0), 8);
  d.GetSubject(buffer, 8);
  EXPECT_STREQ(buffer, "Engines");
  EXPECT_EQ(buffer[8], '#');
  std::memset(buffer, '#', sizeof buffer);
  // Seven bytes hold six characters and the zero, so the text is cut to "Engine" and the byte
  // after it keeps its mark.
  d.GetSubject(buffer, 7);
  EXPECT_STREQ(buffer, "Engine");
  EXPECT_EQ(buffer[7], '#');
  d.GetSubject(buffer, 0);
  EXPECT_EQ(buffer[0], 'E') << "size 0 writes nothing";
  std::uint8_t record[kRecipientInfoSize + 2];
  // The fill shows which bytes a call leaves alone; zeros could be mistaken for written ones.
  std::memset(record, 0xAA, sizeof record);
  lumaro::StoreLE32(record, 243);
  EXPECT_EQ(d.GetRecipientInfo(1, record, nullptr), -2);
  EXPECT_EQ(record[4], 0xAA) << "nothing written";
  lumaro::StoreLE32(record, kRecipientInfoSize);
  // Numbers run from 1 and there is one recipient, so 0, -1 and 2 all lie outside.
  for (int n : {0, -1, 2}) EXPECT_EQ(d.GetRecipientInfo(n, record, nullptr), -2) << n;
  EXPECT_EQ(d.GetRecipientInfo(1, record, nullptr), 0);
  EXPECT_EQ(record[242], 0xAA) << "bytes 242-243 are not written";

  // Written after the dialog has closed, yet expected on the page, so the sender's name is looked
  // up when a cover page is made.
  WritePrivateProfileString("Setup", "UserName", "Lumaro Labs", kTestIni);
  // The fax number cut at ",,,," from its ninth character.
  struct Mapped {
    DWORD result;
    int returned;
  };
  // Results 0, 2, 4, 8 and 9 have return values of their own; the others tried all end as -8. The
  // -3 becomes a large unsigned number and must fall into that group too.
  for (Mapped m : {Mapped{0, 0}, Mapped{4, -11}, Mapped{7, -8}, Mapped{11, -8}, Mapped{99, -8},
                   Mapped{static_cast<DWORD>(-3), -8}, Mapped{2, -10}, Mapped{8, -5}, Mapped{9, -6}}) {
    RecordedCoverSheet::Get().page_result = m.result;
    EXPECT_EQ(d.CreateCoverPageFile(1, 2, 0, "C:\\out.pcx", 4), m.returned) << m.result;
  }
  // Each round recorded a page; the first is as good as any, since only the result differed.
  const auto& page = RecordedCoverSheet::Get().pages.front();
  EXPECT_EQ(page[0], "C:\\Lumaro\\Covers\\Basic.cvr");
  EXPECT_EQ(page[1], "Lumaro Labs");
  EXPECT_EQ(page[5], "Grace Hopper");
  EXPECT_EQ(page[6], "1234567,,,,89") << "seven digits: the search starts at the ninth character";
  EXPECT_EQ(page[9], "3") << "two pages and the cover";
  EXPECT_EQ(page[11], "Engines");
  EXPECT_EQ(page[12], "(null)");
  // The page must carry the time at which the fax was sent, not the time at which the page is
  // drawn.
  EXPECT_EQ(RecordedCoverSheet::Get().page_times.front(), d.GetSendTime());
  RecordedCoverSheet::Get().page_types.clear();
  RecordedCoverSheet::Get().page_result = 0;
  // Types 1 to 5 become 0 to 4. Type 7 lies outside that run and is given 3, the same as type 4.
  for (int type : {1, 2, 3, 4, 5, 7}) d.CreateCoverPageFile(1, 1, 1, "C:\\out", type);
  EXPECT_EQ(RecordedCoverSheet::Get().page_types, (std::vector<CVFILETYPE>{0, 1, 2, 3, 4, 3}));

  EXPECT_EQ(RecordedCoverSheet::Get().pages.back()[9], "1") << "flag 1: the page count as given";

  // The recipient's fax number on the cover page: cut at the first ",,,,"
  // from its ninth character on.
  struct Cut {
    const char* fax;
    const char* printed;
  };
  // The search starts at index 8. "12345678,,,,5" has its commas exactly there and is cut to eight
  // digits. "1234567,,,,89" has them from index 7, so just three remain from index 8 and nothing
  // is cut. Three commas after nine digits aren't enough either.
  const Cut cuts[] = {{"1234567,,,,89", "1234567,,,,89"}, {"123456789,,,,55", "123456789"},
                      {"12345678,,,,5", "12345678"},      {"1234,,,,", "1234,,,,"},
                      {"555 0105", "555 0105"},           {"123456789,,,", "123456789,,,"}};
  SendFaxState numbers;
  // Placed in a saved state instead of typed, so one dialog holds all six numbers in the order of
  // the table.
  for (const Cut& c : cuts) numbers.recipients.push_back({0, "", "Grace", "Hopper", "", c.fax, ""});
  WriteHostBytes("C:\\numbers.lms", EncodeSendFaxState(numbers));
  SendFaxOptions rebuild;
  // The constructor then loads the recipients by itself, and they can be asked for without a Show.
  rebuild.restore_without_window = 1;
  auto& many = Make(rebuild, "C:\\numbers.lms");
  // Emptied so that page i belongs to cuts[i] in the comparison below.
  RecordedCoverSheet::Get().pages.clear();
  for (int n = 1; n <= static_cast<int>(std::size(cuts)); ++n) many.CreateCoverPageFile(n, 1, 1, "C:\\out", 4);
  ASSERT_EQ(RecordedCoverSheet::Get().pages.size(), std::size(cuts));
  for (std::size_t i = 0; i < std::size(cuts); ++i)
    EXPECT_EQ(RecordedCoverSheet::Get().pages[i][6], cuts[i].printed) << cuts[i].fax;

  // The box turned off after the sheet was filled: nothing comes back.
  SendFaxOptions plain;
  auto& off = Make(plain);
  Show(off, [&](HWND w) {
    // The sheet's OK ticks the box and the next click clears it, so the dialog holds filled texts
    // that must no longer be given out.
    Click(w, kSfCoverEdit);
    Click(w, kSfCover);
    TypePerson(w, "Grace", "Hopper", "555 0105");
    Click(w, kSfPaper);
    Click(w, kSfSendNow);
  });
  EXPECT_EQ(off.HasCoverPage(), 0);
  // Each getter is asked both for the size and for the text. Both answers are 0, and the buffer
  // keeps its content instead of getting an empty string.
  for (auto get : {&CSendFaxDialog::GetCoverPage, &CSendFaxDialog::GetSubject, &CSendFaxDialog::GetNote}) {
    char text[8] = "canary";
    EXPECT_EQ((off.*get)(nullptr, 0), 0);
    EXPECT_EQ((off.*get)(text, sizeof text), 0);
    EXPECT_STREQ(text, "canary");
  }
  RecordedCoverSheet::Get().pages.clear();
  // Still possible without a cover page: the template name is empty and the one page counts by
  // itself, since there is no cover to add.
  EXPECT_EQ(off.CreateCoverPageFile(1, 1, 0, "C:\\out", 4), 0);
  EXPECT_EQ(RecordedCoverSheet::Get().pages.at(0)[0], "") << "no template name";
  EXPECT_EQ(RecordedCoverSheet::Get().pages.at(0)[9], "1") << "no cover page counted";
  EXPECT_EQ(off.CreateCoverPageFile(2, 1, 0, "C:\\out", 4), -2) << "no such recipient";
}

// A state is saved while Ada is in the phone book, then she is deleted, so the test sees both a
// live dialog losing its entry and a file that names a person who no longer exists.
TEST_F(SendFaxTest, TheSavedStateRestoresRecipientsAndChoicesAndADeletedPersonBecomesTemporary) {
  PersonEntry* ada = AddPerson("Ada", "Lovelace", "555 1815");
  AddPerson("Alan", "Turing", "555 0106");
  SendFaxOptions o;
  o.cover_mode = 3;
  RecordedCoverSheet::Get().subject = "Engines";
  auto& d = Make(o);
  Show(d, [&](HWND w) {
    // With nothing typed or selected this only switches to list mode; the next two clicks on the
    // same button add Ada and then Grace.
    Click(w, kSfCreateList);
    SelectRow(d, "Ada Lovelace");
    Click(w, kSfCreateList);
    TypePerson(w, "Grace", "Hopper", "555 0105");
    Click(w, kSfCreateList);
    Click(w, kSfCoverEdit);
    Click(w, kSfStandardBlack);
    // Opens the "Send Fax Later" dialog, which Respond cancels because no responder is registered
    // for it.
    Click(w, kSfSendLater);
    EXPECT_TRUE(::IsWindowVisible(w)) << "send later cancelled in the date dialog";
    Click(w, IDCANCEL);
  });
  ASSERT_EQ(d.GetRecipientCount(), 2);
  // A cancelled dialog keeps its recipients and its choices but reports no send type.
  EXPECT_EQ(d.GetSendType(), kSendNone);
  ASSERT_TRUE(d.list_mode());
  // Saved before Ada is deleted, so the file still holds her phone book number beside her name and
  // fax.
  ASSERT_TRUE(d.SaveState("C:\\state.lms"));
  // Block 1 with two slots; the cover name in a buffer of its size (26
  // characters and the zero), subject and note with 8 bytes more.
  EXPECT_EQ(HostBytes("C:\\state.lms").size(), (8u + 68 + 2 * 248) + (8 + 27) + (8 + 8 + 8) + (8 + 1 + 8));
  EXPECT_FALSE(d.SaveState("C:\\no such folder\\state.lms"));
  EXPECT_EQ(Captions().back(), "System File Error");

  // Ada leaves the phone book (another window of this process) while a
  // recipient of the first dialog: it stays one, with number 0.
  Book().m_list.SetItemState(-1, 0, LVIS_SELECTED);
  // The selection was cleared first, since the deletion takes every selected row.
  Book().m_list.SetItemState(Book().m_list.FindRow(*ada), LVIS_SELECTED, LVIS_SELECTED);
  Book().DeleteSelectedEntries();
  PumpMessages();
  // Starts at 99, so the 0 checked below must have been written by the call.
  std::uint32_t xref = 99;
  std::uint8_t record[kRecipientInfoSize] = {};
  lumaro::StoreLE32(record, kRecipientInfoSize);
  ASSERT_EQ(d.GetRecipientCount(), 2);
  EXPECT_EQ(d.GetRecipientInfo(1, record, &xref), 0);
  EXPECT_EQ(xref, 0u);
  EXPECT_EQ(TakeRecipientText(record, kRiLast), "Lovelace");

  SendFaxOptions rebuild;
  rebuild.cover_mode = 0;
  rebuild.paper_mode = 6;
  rebuild.restore_without_window = 1;
  // The recipients and choices come from the file during construction. Ada's number no longer
  // leads to an entry, so she is rebuilt from the strings saved with it.
  auto& again = Make(rebuild, "C:\\state.lms");
  EXPECT_EQ(again.GetRecipientCount(), 2);
  EXPECT_EQ(again.HasCoverPage(), 1) << "cover mode 0 takes the saved box";
  EXPECT_EQ(again.GetFaxResolution(), kResStandardBlack);
  char subject[16] = "";
  again.GetSubject(subject, sizeof subject);
  EXPECT_STREQ(subject, "Engines");
  EXPECT_EQ(InfoText(again, 1, kRiLast), "Lovelace") << "the deleted person from its saved strings";

  // Shown again from the state: list mode with both, the resolution kept
  // and not to be changed.
  SendFaxOptions shown;
  shown.cover_mode = 0;
  auto& resumed = Make(shown, "C:\\state.lms");
  // The same file in a dialog with a window: two recipients bring it up in list mode, and the
  // resolution buttons show the saved choice but are disabled.
  Show(resumed, [&](HWND w) {
    EXPECT_TRUE(resumed.list_mode());
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 2);
    EXPECT_TRUE(Checked(w, kSfStandardBlack));
    for (int id : {kSfStandardBlack, kSfFineBlack, kSfPhotoBlack, kSfStandardColor, kSfFineColor})
      EXPECT_FALSE(Enabled(w, id)) << id;
    EXPECT_TRUE(Checked(w, kSfCover));
    Click(w, IDCANCEL);
  });
  // Damaged files give a dialog without restored state; no file, the file
  // error too.
  std::vector<std::uint8_t> whole = HostBytes("C:\\state.lms");
  struct Damaged {
    const char* what;
    std::size_t size;
  };
  // The whole file is 648 bytes: a first block of 572, then 35, 24 and 17. A cut at 300 falls
  // inside the first block and a cut at 5 inside its 8-byte head, so no recipient may be taken
  // from either.
  for (Damaged c : {Damaged{"truncated in block 1", 300}, Damaged{"truncated in its head", 5}, Damaged{"empty", 0}}) {
    WriteHostBytes("C:\\damaged.lms", std::vector<std::uint8_t>(whole.begin(), whole.begin() + c.size));
    auto& none = Make(rebuild, "C:\\damaged.lms");
    EXPECT_EQ(none.GetRecipientCount(), 0) << c.what;
    EXPECT_EQ(none.GetSendType(), kSendNone) << c.what;
  }
  RecordedMessages().clear();
  // The constructor itself reports the missing file and still leaves a usable, empty dialog.
  auto& missing = Make(rebuild, "C:\\no such state.lms");
  EXPECT_EQ(missing.GetRecipientCount(), 0);
  EXPECT_EQ(Captions(), std::vector<std::string>{"System File Error"});
  // Filled beforehand, so that the empty texts show the refused call clearing them. The dialog has
  // two recipients, so 3 is the first number past the end.
  std::string name = "x", company = "x", fax = "x", voice = "x";
  for (int n : {0, -1, 3}) {
    EXPECT_EQ(again.GetRecipientStrings(n, &name, &company, &fax, &voice), -2) << n;
    EXPECT_EQ(name + company + fax + voice, "") << "emptied first";
  }

  // One saved recipient is shown in the fields instead.
  SendFaxState one;
  // The number 0 marks a person who isn't from the phone book.
  one.recipients = {{0, "", "Grace", "Hopper", "", "555 0105", ""}};
  WriteHostBytes("C:\\one.lms", EncodeSendFaxState(one));
  auto& single = Make(shown, "C:\\one.lms");
  Show(single, [&](HWND w) {
    EXPECT_FALSE(single.list_mode());
    char text[32] = "";
    ::GetDlgItemText(w, kSfLast, text, sizeof text);
    EXPECT_STREQ(text, "Hopper");
    Click(w, IDCANCEL);
  });
}


TEST_F(SendFaxTest, ADialogWithoutAWindowKeepsItsPhoneBookRecipientsWhenThePhoneBookIsUnloaded) {
  PersonEntry* ada = AddPerson("Ada", "Lovelace", "555 1815");
  SendFaxState state;
  // Carries Ada's real number, so the constructor can find her entry and hold it instead of
  // building a copy.
  state.recipients = {{ada->CrossRef(), "", "Ada", "Lovelace", "", "555 1815", ""}};
  WriteHostBytes("C:\\ada.lms", EncodeSendFaxState(state));
  SendFaxOptions rebuild;
  rebuild.restore_without_window = 1;
  auto& d = Make(rebuild, "C:\\ada.lms");
  ASSERT_EQ(d.recipients().front(), ada) << "the phone book's own entry while it is loaded";
  // The dialog has no window of its own to hear about the unloading, yet its recipient must
  // outlive the entry. The local pointer isn't used after this, as the entry may be gone.
  book_->DestroyWindow();
  book_.reset();  // the last window: the phone book goes
  std::uint32_t xref = 99;
  std::uint8_t record[kRecipientInfoSize] = {};
  lumaro::StoreLE32(record, kRecipientInfoSize);
  EXPECT_EQ(d.GetRecipientInfo(1, record, &xref), 0);
  // The recipient has become a temporary person: the number is 0 and the name is kept.
  EXPECT_EQ(xref, 0u);
  EXPECT_EQ(TakeRecipientText(record, kRiLast), "Lovelace");
}

// One way of pressing Send while something typed or selected hasn't been added to the list. The
// count is what the dialog holds after it has closed.
struct PendingCase {
  const char* what;
  std::function<void(SendFaxTest&, CSendFaxDialog&, HWND)> script;
  std::deque<int> answers;  // of the message boxes, in turn
  std::vector<std::string> messages;
  int recipients;
};

TEST_F(SendFaxTest, ListModeEntriesNotYetAddedAreConfirmedAndTypedDuplicatesIgnoreCase) {
  SendFaxOptions o;
  o.cover_mode = 3;
  const PendingCase cases[] = {
      {"typed and included", [](SendFaxTest&, CSendFaxDialog&, HWND w) {
         // Pressed with empty fields, it opens an empty list. The person typed next is therefore
         // still pending when Send is clicked.
         Click(w, kSfCreateList);
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfSendNow);
       }, {IDOK}, {"Confirm Recipients"}, 1},
      {"typed and discarded with an empty list", [](SendFaxTest&, CSendFaxDialog&, HWND w) {
         // Discarding leaves no recipient at all, so a second message follows and the dialog stays
         // open. The last click closes it.
         Click(w, kSfCreateList);
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfSendNow);
         Click(w, IDCANCEL);
       }, {IDCANCEL}, {"Confirm Recipients", "No Recipients For Fax"}, 0},
      {"a selected group included", [](SendFaxTest&, CSendFaxDialog& d, HWND w) {
         // Including a group adds its members one by one, hence 2 recipients from one selected
         // row.
         Click(w, kSfCreateList);
         SelectRow(d, "Engines");
         Click(w, kSfSendNow);
       }, {IDOK}, {"Confirm Recipients"}, 2},
      {"single mode: a group and one of its members selected", [](SendFaxTest&, CSendFaxDialog& d, HWND w) {
         // Single mode takes the whole selection without asking. Ada comes in by herself, the
         // group then brings her again and Alan, and the duplicate is dropped: 2 recipients and
         // one message.
         SelectRow(d, "Ada Lovelace");
         SelectRow(d, "Engines", true);
         Click(w, kSfSendNow);
       }, {}, {"Duplicate Recipient"}, 2},
      {"typed twice, differing in case", [](SendFaxTest&, CSendFaxDialog&, HWND w) {
         Click(w, kSfCreateList);
         TypePerson(w, "Grace", "Hopper", "555 0105");
         Click(w, kSfCreateList);
         // Differs from the listed person in letter case only, and must be refused.
         TypePerson(w, "GRACE", "hopper", "555 0105");
         Click(w, kSfCreateList);
         Click(w, kSfSendNow);
       }, {}, {"Duplicate Recipient"}, 1},
  };
  // Loaded once for all the rows, since none of them changes the phone book.
  PersonEntry* ada = AddPerson("Ada", "Lovelace", "555 1815");
  PersonEntry* alan = AddPerson("Alan", "Turing", "555 0106");
  AddGroup("Engines", {ada, alan});
  for (const PendingCase& c : cases) {
    RecordedMessages().clear();
    MessageAnswers() = c.answers;
    auto& d = Make(o);
    Show(d, [&](HWND w) { c.script(*this, d, w); });
    EXPECT_EQ(Captions(), c.messages) << c.what;
    EXPECT_EQ(d.GetRecipientCount(), c.recipients) << c.what;
    // Just the rows that expect the confirmation are checked for its style and button texts.
    if (!RecordedMessages().empty() && RecordedMessages().front().caption == "Confirm Recipients") {
      const RecordedMessage& m = RecordedMessages().front();
      EXPECT_EQ(m.style, 0x81011774u) << c.what;
      EXPECT_EQ(m.labels, (std::vector<std::string>{"&Include", "&Discard"})) << c.what;
    }
    dialogs_.clear();
  }
  // The list is cleared at the start of a round and not at its end, so the last row's message is
  // still there. It names the person as typed the second time, not as listed.
  const RecordedMessage& last = RecordedMessages().front();
  EXPECT_EQ(last.text, "\"GRACE hopper\"\nis already on the recipient list for this fax.");
}

TEST_F(SendFaxTest, ASelectedPersonIsTheRecipientObjectAndStaysOneWhenAnotherProcessDeletesIt) {
  PersonEntry* ada = AddPerson("Ada", "Lovelace", "555 1815");
  // Copied while the entry exists, because it is needed after the entry has been deleted.
  const std::uint32_t number = ada->CrossRef();
  SendFaxOptions o;
  o.cover_mode = 3;
  auto& single = Make(o);
  // Single mode makes the selected person the recipient as it stands, without a list.
  Show(single, [&](HWND w) {
    SelectRow(single, "Ada Lovelace");
    Click(w, kSfSendNow);
  });
  std::uint32_t xref = 0;
  std::uint8_t record[kRecipientInfoSize] = {};
  lumaro::StoreLE32(record, kRecipientInfoSize);
  ASSERT_EQ(single.GetRecipientCount(), 1);
  EXPECT_EQ(single.GetRecipientInfo(1, record, &xref), 0);
  EXPECT_EQ(xref, number) << "the phone book's own entry";
  EXPECT_EQ(single.recipients().front(), ada);

  // The first dialog is kept alive without a window, so both hold the same entry when it is
  // deleted.
  auto& listed = Make(o);
  Show(listed, [&](HWND w) {
    Click(w, kSfCreateList);
    SelectRow(listed, "Ada Lovelace");
    Click(w, kSfAddToList);
    // Another process freed the record and announced it: the trap's message.
    ::SendMessage(w, WM_PB_DATABASE_DELETE, 0, static_cast<LPARAM>(number));
    // Lets the dialog finish whatever the announcement set off before the list is counted.
    PumpMessages();
    EXPECT_EQ(::SendDlgItemMessage(w, kSfRecipients, LB_GETCOUNT, 0, 0), 1) << "still listed";
    Click(w, kSfSendNow);
  });
  ASSERT_EQ(listed.GetRecipientCount(), 1);
  EXPECT_EQ(listed.GetRecipientInfo(1, record, &xref), 0);
  // The number is cleared along with the link to the phone book, while the name stays readable.
  EXPECT_EQ(xref, 0u) << "a temporary person now";
  EXPECT_EQ(TakeRecipientText(record, kRiLast), "Lovelace");
  // This dialog had no window to receive the message, so the deletion must have reached it inside
  // the process.
  EXPECT_EQ(single.GetRecipientInfo(1, record, &xref), 0) << "the other dialog kept a copy";
  EXPECT_EQ(TakeRecipientText(record, kRiFirst), "Ada");
  EXPECT_EQ(ThePhoneBook().persons.count(number), 0u);
}

TEST_F(SendFaxTest, TheSetupWizardTheFaxLogAndTheTipsStartFromTheDialog) {
  // Set before Make, because the constructor reads it and starts the wizard program.
  SetRegString(kRegInstall, 0, "RunSetupWizard", "1");
  WritePrivateProfileString("Winexec", "faxprimer", "C:\\Lumaro\\faxprimer.exe", kTestIni);
  WritePrivateProfileString("Winexec", "faxjournal", "C:\\Lumaro\\faxjournal.exe", kTestIni);
  // Counts the launches whose command line contains the name, so both "started" and "started just
  // once" can be checked.
  auto launched = [](const char* name) {
    int n = 0;
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
      n += r.command_line.find(name) != std::string::npos;
    return n;
  };
  responders_["QX Lumaro Series 5300 Phone Book"] = [](HWND book) {
    ::SetFocus(book);
    lumaro::dialog::PressKey(VK_ESCAPE);  // the phone book window has no Cancel button
  };
  bool tips_shown = false;
  responders_["Did You Know"] = [&](HWND tip) {
    tips_shown = true;
    Click(tip, IDOK);
  };
  // Client 7 is picked so that it can be recognised in what the settings pages record below.
  auto& d = Make(SendFaxOptions{}, nullptr, true, 7);
  EXPECT_EQ(launched("faxprimer.exe"), 1) << "started, not waited for";
  HWND shown = HWND();
  Show(d, [&](HWND w) {
    // Kept for the comparison after the dialog has closed, when it serves as a number only.
    shown = w;
    // The "More Fax..." menu: its three items, the fax log chosen.
    std::vector<std::string> items;
    // Stands in for the user: notes each item's text and answers with the command to run. The
    // empty text in the expected list is the separator.
    lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) -> UINT {
      for (const auto& item : menu.items) items.push_back(item.text);
      return kCmdFaxLog;
    });
    Click(w, kSfMoreFax);
    // Removed at once, because the responder refers to locals of this script.
    lumaro::user::SetMenuResponder(nullptr);
    EXPECT_EQ(items, (std::vector<std::string>{"Fax &Log", "", "&Send Settings", "&Receive Settings"}));
    ::SendMessage(w, WM_COMMAND, kCmdSendSettings, 0);  // no "PropertyPages" module yet: nothing
    // Added after the first settings command had found nothing. The two commands that follow do
    // work, so the module is looked up at each command and a failed lookup isn't remembered.
    WritePrivateProfileString("Module File Names", "PropertyPages", "sfpages.dll,,C:\\Program Files\\Lumaro",
                              "C:\\Program Files\\Lumaro\\prodinfo.ini");
    ::SendMessage(w, WM_COMMAND, kCmdReceiveSettings, 0);
    ::SendMessage(w, WM_COMMAND, kCmdSendSettings, 0);
    Click(w, kSfTips);
    ::SendMessage(w, WM_COMMAND, kCmdPhoneBook, 0);  // no menu item sends it
    Click(w, IDCANCEL);
  });
  // The tips come before the phone book, in the order of the commands. The settings pages open no
  // modal window that Respond would see.
  EXPECT_EQ(shown_captions_, (std::vector<std::string>{"Did You Know", "QX Lumaro Series 5300 Phone Book"}));
  EXPECT_EQ(launched("faxjournal.exe"), 1);
  for (const char* entry : {"PROP_SendFaxSettings", "PROP_ReceiveFaxSettings"}) {
    // Each entry point has left the window and client it was called with in this ini, under its
    // own name.
    EXPECT_EQ(GetPrivateProfileInt(entry, "window", 0, "C:\\sfpages.ini"), static_cast<UINT>(shown.Value())) << entry;
    EXPECT_EQ(GetPrivateProfileInt(entry, "client", 0, "C:\\sfpages.ini"), 7u) << entry << ": the dialog's client";
  }
  EXPECT_TRUE(tips_shown);
  char dyk[64] = "";
  // A null key name asks for the names of all keys in the section, so an empty answer means that
  // none was written.
  GetPrivateProfileString("DYK Clients", nullptr, "", dyk, sizeof dyk, kTestIni);
  EXPECT_STREQ(dyk, "") << "the tips keep no state of their own";
  // With the value back at "0" another dialog starts nothing, and the count stays at 1.
  SetRegString(kRegInstall, 0, "RunSetupWizard", "0");
  Make(SendFaxOptions{});
  EXPECT_EQ(launched("faxprimer.exe"), 1);
}

}  // namespace
}  // namespace dialcard::test
