// The mail system stand-in as a program meets it: found on the default
// search path in the system directory, loaded by name, and each message it
// sends read back from the root's outbox with a copy of its attachments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/mapi/mapi.h"
#include "platform/mapi/outbox.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// Loads the library by name, calls its exports through function pointers and checks the effect by
// reading the outbox back with the functions of lumaro::mail. SetUp must find the three exports
// before a test body runs; a failed assertion there skips the body. WriteFile and Read work on
// host files, WriteFile translating a Windows path through the root first. The tests expect the
// first message to be number 1, so they rely on starting with an empty outbox.
class MapiTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("MAPI32.DLL");
    ASSERT_NE(module_, HMODULE());
    send_ = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(module_, "MAPISendMail"));
    logon_ = reinterpret_cast<LPMAPILOGON>(GetProcAddress(module_, "MAPILogon"));
    logoff_ = reinterpret_cast<LPMAPILOGOFF>(GetProcAddress(module_, "MAPILogoff"));
    ASSERT_TRUE(send_ && logon_ && logoff_);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when the handle may still be null.
    if (module_) FreeLibrary(module_);
  }
  // An output stream creates the file but not its directories, so these come first.
  void WriteFile(const std::string& windows_path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(root_.HostPath(windows_path)).parent_path());
    std::ofstream(root_.HostPath(windows_path), std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  HMODULE module_{};
  LPMAPISENDMAIL send_ = nullptr;
  LPMAPILOGON logon_ = nullptr;
  LPMAPILOGOFF logoff_ = nullptr;
};

// A null path asks SearchPath for the default search order. It answers the length of the path
// found, or 0 when there is none, and the comparison ignores case as Windows file names do.
TEST_F(MapiTest, TheDefaultSearchFindsItInTheSystemDirectory) {
  char found[MAX_PATH] = "";
  LPSTR name = nullptr;
  ASSERT_GT(SearchPath(nullptr, "MAPI32.DLL", nullptr, sizeof found, found, &name), 0u);
  EXPECT_STRCASEEQ(found, "C:\\WINDOWS\\SYSTEM\\MAPI32.DLL");
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath("C:\\Program Files\\Lumaro\\MAPI32.DLL")))
      << "not in the program directory, so a root can be without it";
}

TEST_F(MapiTest, AMessageIsRecordedWithACopyOfEachAttachment) {
  WriteFile("C:\\DOCS\\PAGE.GIF", "GIF89a the page");
  WriteFile("C:\\DOCS\\note.txt", "a note");
  LHANDLE session = 0;
  EXPECT_EQ(logon_(0, nullptr, nullptr, MAPI_LOGON_UI, 0, &session), SUCCESS_SUCCESS);
  EXPECT_NE(session, 0u);
  // The MAPI structures hold pointers to non-const char, so the strings are arrays here, not
  // literals.
  char to_name[] = "Pat", to_address[] = "SMTP:pat@example.com", cc_name[] = "Lee";
  MapiRecipDesc recipients[2] = {{0, MAPI_TO, to_name, to_address, 0, nullptr}, {0, MAPI_CC, cc_name, nullptr, 0, nullptr}};
  // The note's path differs in case from the file written above, which checks that the lookup of
  // the host file ignores case.
  char page_path[] = "C:\\DOCS\\PAGE.GIF", page_name[] = "email.gif", note_path[] = "c:\\docs\\NOTE.TXT";
  // The first file carries a display name unlike its path; the second has none, so its name must
  // come from the path.
  MapiFileDesc files[2] = {{0, 0, static_cast<ULONG>(-1), page_path, page_name, nullptr},
                           {0, 0, static_cast<ULONG>(-1), note_path, nullptr, nullptr}};
  char subject[] = "The scan", text[] = "Two lines\nof text";
  MapiMessage message{0, subject, text, nullptr, nullptr, nullptr, 0, nullptr, 2, recipients, 2, files};
  EXPECT_EQ(send_(session, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0), SUCCESS_SUCCESS);
  EXPECT_EQ(logoff_(session, 0, 0, 0), SUCCESS_SUCCESS);

  // No subject, text or recipient, and a zero session after logoff: a message with just an
  // attachment must still be recorded. The count of 1 takes the first of the two files.
  MapiMessage bare{};
  bare.nFileCount = 1;
  bare.lpFiles = files;
  EXPECT_EQ(send_(0, 0, &bare, 0, 0), SUCCESS_SUCCESS);

  const auto outbox = lumaro::mail::Outbox();
  ASSERT_EQ(outbox.size(), 2u);
  const auto& m = outbox[0];
  EXPECT_EQ(m.number, 1);
  EXPECT_EQ(std::filesystem::path(m.record).filename(), "001.txt");
  EXPECT_EQ(m.subject, "The scan");
  // The line break comes back as a backslash and an n, the form in which the record stores it.
  EXPECT_EQ(m.text, "Two lines\\nof text");
  ASSERT_EQ(m.recipients.size(), 2u);
  EXPECT_EQ(m.recipients[0], "To: Pat <SMTP:pat@example.com>");
  EXPECT_EQ(m.recipients[1], "Cc: Lee");
  ASSERT_EQ(m.attachments.size(), 2u);
  EXPECT_EQ(m.attachments[0].name, "email.gif");
  EXPECT_EQ(m.attachments[0].path, "C:\\DOCS\\PAGE.GIF");
  // "GIF89a the page" is 6 + 1 + 3 + 1 + 4 = 15 bytes.
  EXPECT_EQ(m.attachments[0].size, 15u);
  EXPECT_EQ(Read(m.attachments[0].copy), "GIF89a the page");
  EXPECT_EQ(m.attachments[1].name, "NOTE.TXT") << "without a name, the path's";
  EXPECT_EQ(Read(m.attachments[1].copy), "a note") << "found without regard to case";
  EXPECT_EQ(outbox[1].number, 2);
  // An empty subject still has its "Subject: " line, so the record is not empty and is listed.
  EXPECT_EQ(outbox[1].subject, "");
  ASSERT_EQ(outbox[1].attachments.size(), 1u);
  // The attachment was copied when sent: a later change of the file is not the mail's.
  WriteFile("C:\\DOCS\\PAGE.GIF", "changed");
  EXPECT_EQ(Read(lumaro::mail::Outbox()[1].attachments[0].copy), "GIF89a the page");
}

TEST_F(MapiTest, RefusedSendsRecordNothing) {
  WriteFile("C:\\DOCS\\PAGE.GIF", "GIF89a");
  char page_path[] = "C:\\DOCS\\PAGE.GIF", missing[] = "C:\\DOCS\\GONE.GIF";
  MapiFileDesc page{0, 0, static_cast<ULONG>(-1), page_path, nullptr, nullptr};
  MapiFileDesc gone{0, 0, static_cast<ULONG>(-1), missing, nullptr, nullptr};
  // The good file comes first, so its copy already exists when the second turns out to be missing;
  // the refusal has to remove that copy and the claimed number.
  MapiFileDesc both[2] = {page, gone};
  // 9 is none of the four recipient classes that the library names.
  MapiRecipDesc odd{0, 9, nullptr, nullptr, 0, nullptr};
  struct Case {
    const char* what;
    lumaro::mail::SendAnswer answer;
    MapiMessage message;
    ULONG result;
  };
  // The first two rows carry a message that could be sent, so the refusal can come from the
  // scripted answer alone. The others let the answer pass and fail on the message itself: the last
  // two before the outbox is touched, the missing attachment while recording.
  const Case cases[] = {
      {"the person cancels", lumaro::mail::SendAnswer::kUserAbort, {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 1, &page}, MAPI_USER_ABORT},
      {"the mail system fails", lumaro::mail::SendAnswer::kFailure, {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 1, &page}, MAPI_E_FAILURE},
      {"an attachment that is not there", lumaro::mail::SendAnswer::kSend, {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 2, both}, MAPI_E_ATTACHMENT_OPEN_FAILURE},
      {"a recipient of no class", lumaro::mail::SendAnswer::kSend, {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 1, &odd, 1, &page}, MAPI_E_BAD_RECIPTYPE},
      {"a count with no list", lumaro::mail::SendAnswer::kSend, {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 3, nullptr}, MAPI_E_FAILURE},
  };
  for (const Case& c : cases) {
    lumaro::mail::SetSendAnswer(c.answer);
    // The function takes a non-const pointer and the table is const, hence a duplicate.
    MapiMessage message = c.message;
    EXPECT_EQ(send_(0, 0, &message, MAPI_DIALOG, 0), c.result) << c.what;
    EXPECT_TRUE(lumaro::mail::Outbox().empty()) << c.what;
  }
  EXPECT_EQ(send_(0, 0, nullptr, 0, 0), MAPI_E_FAILURE) << "no message";
  // The answer lives in a file and outlasts the loop; setting it again keeps the final send
  // independent of the table's last row.
  lumaro::mail::SetSendAnswer(lumaro::mail::SendAnswer::kSend);
  MapiMessage message{0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 1, &page};
  EXPECT_EQ(send_(0, 0, &message, 0, 0), SUCCESS_SUCCESS);
  const auto outbox = lumaro::mail::Outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].number, 1) << "no number was used by a refused send";
  std::error_code ec;
  int files = 0;
  // Counts the raw files, since Outbox would not list a stray copy or temporary file. The send
  // above leaves "001.txt" and "001-1.GIF", which makes 2.
  for (const auto& e : std::filesystem::directory_iterator(root_.path() + "/mail/outbox", ec)) files += e.is_regular_file();
  EXPECT_EQ(files, 2) << "the record and its one copy; nothing left of the refused ones";
}

}  // namespace
