// Email To as a person uses it: the e-mail scan window's toolbar button
// after the bar's name, type and folder are set, and the File menu's Send
// in an ordinary window. What was mailed is read from the MAPI stand-in's
// outbox and judged by ImageMagick; what was counted is read back from the
// simulated device's counters.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/scripted_input.h"
#include "platform/mapi/outbox.h"
#include "platform/shell/folder_browser.h"
#include "platform/testing/shell_output.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/docscope/mail/email_path.h"
#include "viewer/docscope/mail/email_to.h"
#include "viewer/docscope/tests/scan_fixture.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/mailprobe/mailprobe.h"
#include "viewer/mailprobe/tests/stand_in_clients.h"

namespace docscope_test {
namespace {

// SetUp stores this path as the device's DevIniFile, and the first window test reads SaveDir back
// from the same file, so both must use this one constant.
constexpr const char* kDeviceIni = "C:\\Program Files\\Lumaro\\device.ini";
// ChooseType looks the entry up with an exact match, so this must be the list's whole text,
// pattern in brackets included.
constexpr const char* kColourType = "GIF File (*.gif)";

// Calls the path function directly, with no window open, so a failure here separates the naming
// rules from the bar and the mailing that the later tests also go through.
TEST(EmailScanTargetTest, TheNameAndTypeGiveThePathAndFormat) {
  struct Case {
    const char* what;
    const char* folder;
    const char* name;
    int email_format;
    const char* path;
    // Kept apart from email_format because the name can overrule the type: "scan.xyz" goes in with
    // GIF and comes out as scan.jpg with the JPEG format. Path and format have to change together,
    // or the file's contents would not match its extension.
    int format;
  };
  const Case cases[] = {
      {"the default name under GIF", "C:\\Keep", "email", kKitFormatGif, "C:\\Keep\\email.gif", kKitFormatGif},
      {"a folder with its backslash", "C:\\Keep\\", "email", kKitFormatTiff, "C:\\Keep\\email.tif", kKitFormatTiff},
      {"a name's own extension wins over the type", "C:\\Keep", "photo.bmp", kKitFormatGif, "C:\\Keep\\photo.bmp",
       kKitFormatBmp},
      {"a trailing dot gives way to the type's", "C:\\Keep", "name.", kKitFormatGif, "C:\\Keep\\name.gif", kKitFormatGif},
      {"an extension naming no format", "C:\\Keep", "scan.xyz", kKitFormatGif, "C:\\Keep\\scan.jpg", kKitFormatJpeg},
      {"DCX for several pages", "C:\\Keep", "pages", docscope::kFormatDcx, "C:\\Keep\\pages.dcx", docscope::kFormatDcx},
      {"PCX", "C:\\Keep", "pages", kKitFormatPcx, "C:\\Keep\\pages.pcx", kKitFormatPcx},
      {"any other format mails as JPEG", "C:\\Keep", "email", 80 + 1, "C:\\Keep\\email.jpg", kKitFormatJpeg},
  };
  for (const Case& c : cases) {
    const docscope::EmailTarget t = docscope::EmailScanTarget(c.folder, c.name, c.email_format);
    EXPECT_EQ(t.path, c.path) << c.what;
    EXPECT_EQ(t.format, c.format) << c.what;
  }
}

// Adds mail to the scan fixture: a configured MAPI, a device whose counters can be read, and
// helpers that work the e-mail bar, the toolbar and the menu through window messages. The tests
// share one pattern: read the counters, run a viewer, stop it, then compare the counters and the
// outbox.
class EmailToTest : public ViewerScanTest {
 protected:
  void SetUp() override {
    ViewerScanTest::SetUp();
    // Mail counts as configured by default; the tests that need a machine without MAPI set this
    // back to "0" before they start the viewer.
    WriteProfileString("MAIL", "MAPI", "1");
    SetRegString(kRegDevice, GetRegDefaultDevID(), "DevIniFile", kDeviceIni);
    std::filesystem::create_directories(Host("C:\\DOCS"));
    // The device's management connection, which its counters are written
    // through, as the device window's connection records it.
    const DWORD registration = vdiPMLRegister(device_client_, HWND(), 0);
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
    // registration of zero in the device table.
    ASSERT_NE(registration, 0u);
    // Stored in little-endian order whatever the host's own order, at byte 450 of the table.
    lumaro::StoreLE32(devgate::test::DeviceTableView()->bytes() + 450, registration);
  }
  void TearDown() override {
    // The test bodies install lambdas that capture their locals by reference, and a call table
    // handed over by address. Those locals are gone by now, so the hooks are cleared before the
    // base class shuts down and before another test could reach them.
    lumaro::shell::SetFolderBrowserResponder(nullptr);
    lumaro::dialog::SetFileDialogResponder(nullptr);
    docscope::SetOnlineServiceCalls(nullptr);
    ViewerScanTest::TearDown();
  }
  // The viewer is given Windows paths, while the shell tools and std::filesystem need the matching
  // path under the test root. Anything passed to those goes through here first.
  std::string Host(const std::string& windows_path) const { return root_.HostPath(windows_path); }
  // Usage counter n: the little-endian word 34 + n of the device's block.
  std::uint32_t Counter(int n) {
    // The reply is hexadecimal text. After 4 characters that are skipped, each 32-bit word takes 8
    // digits, so counter 35 is word 69 and starts at character 4 + 8 * 69 = 556.
    const std::string block = Script("get 1.1.1.15");
    const std::size_t at = 4 + 8 * static_cast<std::size_t>(34 + n);
    // A reply too short to hold the word gives this marker instead of an exception from substr.
    // Adding 1 to it wraps to 0, so a check that the counter rose by one then fails.
    if (block.size() < at + 8) return 0xFFFFFFFF;
    std::uint32_t value = 0;
    // Walks the four bytes from last to first, because the last one is the most significant: the
    // digits 2C010000 are read as 00, 00, 01, 2C and give 256 + 44 = 300.
    for (int b = 3; b >= 0; --b) value = value * 256 + static_cast<std::uint32_t>(std::stoul(block.substr(at + 2 * b, 2), nullptr, 16));
    return value;
  }
  std::vector<std::uint32_t> MailCounters() {
    // Index i holds counter 35 + i, which is why the tests read counter 38 as element 3 and
    // subtract 35 from a counter's number.
    std::vector<std::uint32_t> values;
    for (int n = 35; n <= 39; ++n) values.push_back(Counter(n));
    return values;
  }
  // What ImageMagick says a file is ("GIF", "BMP", "TIFF", "JPEG").
  static std::string Identify(const std::string& host) {
    // The format prints one line per page, so head keeps the first and a file of three pages still
    // gives a single "TIFF". Error text is discarded, leaving an empty answer for a file that
    // cannot be read.
    std::string out = lumaro::test::ShellOutput("identify -format '%m\\n' '" + host + "' 2>/dev/null | head -1");
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  bool StartEmailWindow() {
    // The requester's window handle and message number are passed as decimal text on the viewer's
    // command line.
    return StartViewer("-s -e -h " + std::to_string(requester_.hwnd().Value()) + " -m " +
                       std::to_string(kRequestMessage));
  }
  // The e-mail window as a finished scan leaves it: a colour page of its own,
  // modified, the bar shown.
  CViewrDoc* EmailWindowWithPage() {
    // Failures return null rather than assert, because googletest's fatal assertions work only in
    // functions that return void. Callers assert on the pointer.
    if (!StartEmailWindow()) return nullptr;
    CViewrDoc* doc = ScanDoc();
    if (!doc) return nullptr;
    KitBitmap* page = doc->m_pCurrentPage->EnsureBitmap();
    if (KitCreateBitmap(page, 300, 200, 24, kKitTopDown, nullptr, 0) != kKitSuccess) return nullptr;
    KitFillBitmap(page, RGB(30, 90, 200));
    doc->m_pCurrentBitmap = page;
    doc->SetModifiedFlag(TRUE);
    // No scan runs on this path, so the state that the end of a scan would leave is set by hand:
    // the flag is cleared, then the frame and the bar are shown.
    app_->m_bScanInProgress = FALSE;
    CMainFrame* frame = CMainFrame::Get();
    frame->ShowWindow(SW_SHOW);
    frame->ShowEmailBar(TRUE);
    Settle();
    return doc;
  }
  HWND Bar() const { return CMainFrame::Get()->m_wndEmailBar.m_hWnd; }
  void TypeName(const std::string& name) {
    HWND edit = GetDlgItem(Bar(), docscope::kEmailNameEdit);
    // The bar may already hold a name, and typed characters would be inserted into it. Emptying
    // the field first makes the result exactly the name given.
    SetWindowText(edit, "");
    lumaro::dialog::Click(edit);
    lumaro::dialog::TypeText(name);
    Settle();
  }
  void ChooseType(const char* entry) {
    HWND list = GetDlgItem(Bar(), docscope::kEmailTypeList);
    // A start index of -1 searches the list from its beginning. The match covers the whole entry,
    // though Windows ignores case in it.
    const LRESULT at = SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
    // A fatal assertion in a helper leaves only the helper. The calling test records the failure
    // but carries on with its next statement.
    ASSERT_NE(at, CB_ERR) << entry;
    SendMessage(list, CB_SETCURSEL, at, 0);
    // CB_SETCURSEL does not send CBN_SELCHANGE, so without this message the frame would not hear
    // of the new type. The control's number goes in the low word and the notification in the high
    // word, as in a real WM_COMMAND.
    CMainFrame::Get()->SendMessage(WM_COMMAND, static_cast<WPARAM>(docscope::kEmailTypeList | (CBN_SELCHANGE << 16)),
                                   static_cast<LPARAM>(list.Value()));
    Settle();
  }
  // A click on the e-mail window's first toolbar button, Email To.
  void ClickEmailTo() {
    CToolBar& bar = CMainFrame::Get()->m_wndToolBar;
    RECT r{};
    // GetItemRect takes a position and not a command number, so index 0 is whatever button stands
    // first. The click goes to the middle of its rectangle.
    bar.GetItemRect(0, &r);
    lumaro::dialog::Click(bar.m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    // Waits up to five seconds for the window to close but reports nothing if it stays, so the
    // callers check MainWindowGone themselves.
    lumaro::user::PumpMessagesUntil([&] { return MainWindowGone(); }, 5000);
  }
  void ActiveDocModified() {
    CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
    ASSERT_NE(doc, nullptr);
    // Sets the flag alone and leaves the page's pixels as they were. That is enough to make Send
    // ask for a file instead of mailing the one opened.
    doc->SetModifiedFlag(TRUE);
  }
  void Send() {
    ASSERT_TRUE(lumaro::dialog::ChooseMenuCommand(CMainFrame::Get()->m_hWnd, docscope::kCmdSendMail));
    Settle();
  }
};

TEST_F(EmailToTest, TheEmailWindowMailsUnderTheBarsNameAndTypeAndCloses) {
  struct Case {
    const char* what;
    const char* name;
    const char* type;
    // When set, the case ticks the save box and browses to C:\Keep, and a copy must then be found
    // there. The other cases look in the same folder and must find nothing.
    bool keep;
    const char* mailed;
    const char* judged;
  };
  const Case cases[] = {
      {"the default name under GIF, kept in the folder chosen", "email", kColourType, true, "email.gif", "GIF"},
      {"a name ending in bmp keeps it under GIF", "photo.bmp", kColourType, false, "photo.bmp", "BMP3"},
      {"a trailing dot gives way to the type's extension", "name.", "TIFF File (*.tif)", false, "name.tif", "TIFF"},
      {"an extension naming no format mails as JPEG", "scan.xyz", kColourType, false, "scan.jpg", "JPEG"},
  };
  ASSERT_TRUE(CreateDirectory("C:\\Keep", nullptr));
  // The outbox is not emptied between cases, so its expected size grows by one each time and
  // back() is the message just sent.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    const auto before = MailCounters();
    CViewrDoc* doc = EmailWindowWithPage();
    ASSERT_NE(doc, nullptr) << c.what;
    // Copied while the document is still open, since it is needed after the window has closed and
    // the viewer has been stopped.
    const std::string doc_folder = doc->m_strDirectory;
    TypeName(c.name);
    ChooseType(c.type);
    if (c.keep) {
      std::string title;
      lumaro::shell::SetFolderBrowserResponder([&](const BROWSEINFO& info) -> std::optional<std::string> {
        // A null title is turned into an empty string, because building a std::string from a null
        // pointer is undefined.
        title = info.lpszTitle ? info.lpszTitle : "";
        return std::string("C:\\Keep");
      });
      lumaro::dialog::ClickDlgItem(Bar(), docscope::kEmailSaveCheck);
      Settle();
      lumaro::dialog::ClickDlgItem(Bar(), docscope::kEmailBrowse);
      Settle();
      EXPECT_EQ(title, "Choose a folder for your image") << c.what;
      char folder[MAX_PATH] = "";
      GetDlgItemText(Bar(), docscope::kEmailFolderEdit, folder, sizeof folder);
      EXPECT_STRCASEEQ(folder, "C:\\Keep") << c.what;
      // The buffer still holds the folder read from the bar. A missing key would overwrite it with
      // the empty default, so this check cannot pass on the earlier text.
      GetPrivateProfileString("ScanToEmail", "SaveDir", "", folder, sizeof folder, kDeviceIni);
      EXPECT_STRCASEEQ(folder, "C:\\Keep") << c.what << ": the folder is kept for the next e-mail scan";
      EXPECT_TRUE(Shot("VIEWER_EMAIL_FOLDER.PNG")) << "the bar with the folder chosen, to look at";
    }
    ClickEmailTo();
    EXPECT_TRUE(MainWindowGone()) << c.what << ": the e-mail window closes once mailed";
    StopViewer();
    const auto outbox = lumaro::mail::Outbox();
    ASSERT_EQ(outbox.size(), ++sent) << c.what;
    ASSERT_EQ(outbox.back().attachments.size(), 1u) << c.what;
    const auto& attachment = outbox.back().attachments[0];
    EXPECT_EQ(attachment.name, c.mailed) << c.what;
    EXPECT_EQ(Identify(attachment.copy), c.judged) << c.what;
    const std::string kept = Host(std::string("C:\\Keep\\") + c.mailed);
    EXPECT_EQ(std::filesystem::exists(kept), c.keep) << c.what;
    if (c.keep) {
      EXPECT_EQ(Identify(kept), c.judged) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(Host(doc_folder + c.mailed))) << c.what << ": no copy without the check";
    // Removed so that the copy from this case cannot be mistaken for one left by a later case.
    if (c.keep) std::filesystem::remove(kept);
    const auto after = MailCounters();
    EXPECT_EQ(after[0], before[0] + 1) << c.what << ": counter 35, an e-mail scan window";
    EXPECT_EQ(after[1], before[1]) << c.what << ": not 36";
    EXPECT_EQ(after[3], before[3] + 1) << c.what << ": 38, a colour image";
    EXPECT_EQ(after[4], before[4] + 1) << c.what << ": 39, one page";
    // The requester outlives the viewer's window, so what it heard in this case is dropped before
    // the next one starts.
    requester_.heard.clear();
  }
  // The framework's temporary copies are gone.
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  int left = 0;
  // rfind with position 0 tests for a prefix and nothing further along. The comparison is a bool,
  // so each matching name adds one to the total.
  for (const auto& entry : std::filesystem::directory_iterator(Host(temp)))
    left += entry.path().filename().string().rfind("afx", 0) == 0;
  EXPECT_EQ(left, 0);
}

TEST_F(EmailToTest, AnOrdinaryWindowMailsItsFileAndCountsItsPagesAndKind) {
  struct Case {
    const char* what;
    const char* file;
    const char* make;  // ImageMagick's arguments before the file
    int kind_counter;  // 37 bi-level or grey, 38 colour
    std::uint32_t pages;
  };
  // Several images in one convert command become the pages of a single TIFF. The three plain
  // colours therefore make a file of three pages, while the other two cases make one page each.
  const Case cases[] = {
      {"three colour pages", "C:\\DOCS\\THREE.TIF", "-size 240x160 xc:'#c03020' xc:'#20c030' xc:'#3020c0'", 38, 3},
      {"a grey page", "C:\\DOCS\\GREY.TIF", "-size 240x160 gradient:black-white -colorspace Gray -depth 8", 37, 1},
      {"a bi-level page", "C:\\DOCS\\FAX.TIF", "-size 240x160 xc:white -fill black -draw 'rectangle 20,20 80,80' -monochrome", 37, 1},
  };
  std::size_t sent = 0;
  for (const Case& c : cases) {
    ASSERT_EQ(std::system(("convert " + std::string(c.make) + " '" + Host(c.file) + "'").c_str()), 0) << c.what;
    const auto before = MailCounters();
    ASSERT_TRUE(StartViewer(c.file)) << c.what;
    Send();
    EXPECT_FALSE(MainWindowGone()) << c.what << ": an ordinary window stays";
    StopViewer();
    const auto after = MailCounters();
    EXPECT_EQ(after[1], before[1] + 1) << c.what << ": counter 36, another window";
    EXPECT_EQ(after[0], before[0]) << c.what << ": not 35";
    EXPECT_EQ(after[4], before[4] + c.pages) << c.what << ": 39 by the file's pages";
    // The kind counter rises once per mailing, not once per page: the file with three colour pages
    // adds 3 to counter 39 but 1 to counter 38.
    EXPECT_EQ(after[c.kind_counter - 35], before[c.kind_counter - 35] + 1) << c.what;
    const int other = c.kind_counter == 37 ? 38 : 37;
    EXPECT_EQ(after[other - 35], before[other - 35]) << c.what;
    const auto outbox = lumaro::mail::Outbox();
    ASSERT_EQ(outbox.size(), ++sent) << c.what;
    ASSERT_EQ(outbox.back().attachments.size(), 1u) << c.what;
    EXPECT_STRCASEEQ(outbox.back().attachments[0].path.c_str(), c.file) << c.what << ": the unmodified file itself";
    const std::string file = c.file;
    // The text after the last backslash is the expected attachment name, so C:\DOCS\THREE.TIF must
    // arrive as THREE.TIF.
    EXPECT_EQ(outbox.back().attachments[0].name, file.substr(file.rfind('\\') + 1)) << c.what << ": the title";
    EXPECT_EQ(Identify(outbox.back().attachments[0].copy), "TIFF") << c.what;
  }
}

TEST_F(EmailToTest, NothingIsCountedOrMailedWithoutAMailProgramOrWhenSaveAsIsCancelled) {
  ASSERT_EQ(std::system(("convert -size 240x160 xc:'#c03020' '" + Host("C:\\DOCS\\PAGE.TIF") + "'").c_str()), 0);
  // Serves all three runs below. The first two must leave the counters untouched, so the third can
  // still be compared with these values.
  const auto before = MailCounters();
  // No mail program: MAPI not configured, no online-service client.
  WriteProfileString("MAIL", "MAPI", "0");
  ASSERT_TRUE(StartViewer("C:\\DOCS\\PAGE.TIF"));
  // Boxes shown while the viewer started are dropped, leaving those that Send itself raises.
  boxes_.clear();
  Send();
  ASSERT_EQ(boxes_.size(), 1u);
  // The message has a line break inside the sentence, so the text searched for must contain it
  // too.
  EXPECT_NE(boxes_[0].text.find("unable\nto find an email program on your system"), std::string::npos) << boxes_[0].text;
  EXPECT_EQ(boxes_[0].text.find('$'), std::string::npos) << "the product's name expanded: " << boxes_[0].text;
  StopViewer();
  // A modified document asks for a file first; the person cancels.
  WriteProfileString("MAIL", "MAPI", "1");
  ASSERT_TRUE(StartViewer("C:\\DOCS\\PAGE.TIF"));
  int asked = 0;
  lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME&, bool save) -> std::optional<std::string> {
    // Adding the bool counts save dialogs and ignores open dialogs. Returning nullopt stands for
    // Cancel.
    asked += save;
    return std::nullopt;
  });
  ActiveDocModified();
  Send();
  EXPECT_EQ(asked, 1) << "Save As asked";
  StopViewer();
  // Compares all five counters at once, covering the run without a mail program and the cancelled
  // one.
  EXPECT_EQ(MailCounters(), before);
  EXPECT_TRUE(lumaro::mail::Outbox().empty());
  // The same answered: the new file is mailed.
  ASSERT_TRUE(StartViewer("C:\\DOCS\\PAGE.TIF"));
  lumaro::dialog::SetFileDialogResponder([&](const OPENFILENAME&, bool) -> std::optional<std::string> {
    return std::string("C:\\DOCS\\SAVED.TIF");
  });
  ActiveDocModified();
  Send();
  StopViewer();
  const auto outbox = lumaro::mail::Outbox();
  ASSERT_EQ(outbox.size(), 1u);
  ASSERT_EQ(outbox[0].attachments.size(), 1u);
  EXPECT_STRCASEEQ(outbox[0].attachments[0].path.c_str(), "C:\\DOCS\\SAVED.TIF");
  EXPECT_EQ(MailCounters()[1], before[1] + 1);
}

// Both answers leave the outbox empty and still raise counter 36. They differ in what the person
// sees: an abort is silent, while a failure shows one message box.
TEST_F(EmailToTest, TheMailSystemsRefusalIsCountedButSendsNothing) {
  ASSERT_EQ(std::system(("convert -size 240x160 xc:'#c03020' '" + Host("C:\\DOCS\\PAGE.TIF") + "'").c_str()), 0);
  std::vector<std::string> said;
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    said.push_back(text);
    return IDOK;
  });
  struct Case {
    const char* what;
    lumaro::mail::SendAnswer answer;
    bool told;
  };
  const Case cases[] = {
      {"the person cancels the message", lumaro::mail::SendAnswer::kUserAbort, false},
      {"the mail system fails", lumaro::mail::SendAnswer::kFailure, true},
  };
  for (const Case& c : cases) {
    said.clear();
    lumaro::mail::SetSendAnswer(c.answer);
    const auto before = MailCounters();
    ASSERT_TRUE(StartViewer("C:\\DOCS\\PAGE.TIF")) << c.what;
    Send();
    StopViewer();
    EXPECT_EQ(MailCounters()[1], before[1] + 1) << c.what << ": counted before it was sent";
    EXPECT_TRUE(lumaro::mail::Outbox().empty()) << c.what;
    EXPECT_EQ(said.size(), c.told ? 1u : 0u) << c.what;
  }
  lumaro::SetMessageBoxResponder(nullptr);
  // The answer was set through a free function and not through the fixture, so normal sending is
  // restored here for the tests that follow.
  lumaro::mail::SetSendAnswer(lumaro::mail::SendAnswer::kSend);
}

// The online-service client's calls, recorded instead of made.
struct ClientCalls {
  // The call table takes plain function pointers, which cannot carry state, so the log lives in a
  // static that both functions reach. It outlasts a test and has to be cleared before use.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  static HWND Find(LPCSTR program) {
    Log().push_back(std::string("find ") + program);
    // An arbitrary handle that can be recognised later: 0x1234 is 4660, the number Attach writes
    // into the log.
    return HWND::FromValue(0x1234);
  }
  static void Attach(HWND window, LPCSTR file) {
    Log().push_back("attach " + std::to_string(window.Value()) + " " + file);
  }
};

TEST_F(EmailToTest, WithTheOnlineServiceClientAloneTheKeptFileIsAttachedInIt) {
  WriteProfileString("MAIL", "MAPI", "0");
  WriteProductIni(
      "[Global Strings: ENU]\nLanguageName=English\n[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program "
      "Files\\Lumaro\n[EmailScan]\nAolEnable=1\n");
  ASSERT_TRUE(mailprobe::test::InstallAol(root_, "C:\\AOL", "4.00"));
  // Confirms that the probe picks the online-service client before any window opens, so a wrong
  // setup fails here and not as a missing attachment later.
  ASSERT_EQ(GetEmailMethod(), kEmailAol40);
  ClientCalls::Log().clear();
  const docscope::OnlineServiceCalls recorder{&ClientCalls::Find, &ClientCalls::Attach};
  docscope::SetOnlineServiceCalls(&recorder);
  const auto before = MailCounters();
  ASSERT_NE(EmailWindowWithPage(), nullptr);
  EXPECT_EQ(IsDlgButtonChecked(Bar(), docscope::kEmailSaveCheck), static_cast<UINT>(BST_CHECKED));
  // The client is given a path and not the data, so the file has to remain after the window
  // closes. The box is therefore ticked and cannot be cleared.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Bar(), docscope::kEmailSaveCheck))) << "a copy is always kept";
  ChooseType(kColourType);
  ClickEmailTo();
  EXPECT_TRUE(MainWindowGone());
  StopViewer();
  // No name is typed and no folder is chosen in this test, so the path combines the default
  // folder, the default name and the extension of the type chosen.
  const std::string kept = std::string(scanport::test::kImageDir) + "\\email.gif";
  ASSERT_EQ(ClientCalls::Log().size(), 2u);
  EXPECT_EQ(ClientCalls::Log()[0], "find C:\\AOL\\aol.exe");
  EXPECT_EQ(ClientCalls::Log()[1], "attach 4660 " + kept);
  EXPECT_EQ(Identify(Host(kept)), "GIF") << "the file attached is there, in the folder shown";
  EXPECT_TRUE(lumaro::mail::Outbox().empty()) << "nothing through MAPI";
  EXPECT_EQ(MailCounters()[0], before[0] + 1);
}

// The demonstration's road: a colour page scanned into the e-mail window,
// mailed as GIF. The record goes to MAIL.TXT beside the attachment, in the
// folder LUMARO_SCAN_SHOTS names (the demo's), else at the test root's top.
TEST_F(EmailToTest, AScannedPageIsMailedFromTheEmailWindow) {
  const std::string ppm = Host("C:\\scan\\mail.ppm"), jpg = Host("C:\\scan\\mail.jpg");
  std::filesystem::create_directories(Host("C:\\scan"));
  // ImageMagick draws the page as a PPM, a format cjpeg reads, and cjpeg then writes the JPEG that
  // the simulated device hands over as its page.
  ASSERT_EQ(std::system(("convert -size 850x1100 gradient:'#3060c0-#c09040' ppm:" + ppm + " && cjpeg -quality 90 " +
                         ppm + " > " + jpg).c_str()),
            0);
  Script("scan page " + jpg);
  ASSERT_TRUE(StartEmailWindow());
  SendSettings(ScanParameters{150, 150, 24, 6, 80, 50, 100, 0, 2, 2});
  ASSERT_TRUE(RunUntilScanEnds());
  // Each report becomes a failure of its own without ending the test, so all of them appear in the
  // output.
  for (const auto& r : reports_) ADD_FAILURE() << "report " << r.code << " at " << r.location;
  ASSERT_FALSE(MainWindowGone());
  ChooseType(kColourType);
  ClickEmailTo();
  EXPECT_TRUE(MainWindowGone());
  StopViewer();
  const auto outbox = lumaro::mail::Outbox();
  ASSERT_EQ(outbox.size(), 1u);
  ASSERT_EQ(outbox[0].attachments.size(), 1u);
  const auto& attachment = outbox[0].attachments[0];
  EXPECT_EQ(attachment.name, "email.gif");
  EXPECT_EQ(Identify(attachment.copy), "GIF");
  const char* shots = std::getenv("LUMARO_SCAN_SHOTS");
  const std::string out = shots ? shots : Host("C:\\");
  std::ifstream record(outbox[0].record, std::ios::binary);
  // The stream is a temporary, so the record is flushed and closed at the end of this statement.
  // Binary mode on both sides keeps its bytes unchanged.
  std::ofstream(out + "/MAIL.TXT", std::ios::binary) << record.rdbuf();
  std::filesystem::copy_file(attachment.copy, out + "/" + attachment.name,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace docscope_test
