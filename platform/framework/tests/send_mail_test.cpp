// CDocument::OnFileSendMail over the root's mail system: the document's own
// file when it is saved and unchanged, else a temporary copy that goes
// after; the modified flag kept; the person told when there is no mail
// system or the send fails, not when the person cancels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/framework/afxwin.h"
#include "platform/mapi/outbox.h"
#include "platform/testing/test_root.h"

// Mails a document through the test mail system and checks what arrives in the outbox, what the
// person is told and what is left behind. The document stores a fixed line that differs from the
// file on disk, so the attachment's text shows which of the two was sent. It also counts its
// saves, since a temporary copy is made by saving. The fixture collects message box texts, and
// each test chooses how the mail system answers before mailing.
class CLetterDoc : public CDocument {
 public:
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring()) archive.WriteString("Dear reader\n");
  }
  // Gives the tests a public way to the menu command's handler.
  void Mail() { OnFileSendMail(); }
  int saves = 0;
  BOOL OnSaveDocument(LPCSTR path) override {
    // Counts the call and leaves the real saving to the base class.
    ++saves;
    return CDocument::OnSaveDocument(path);
  }
};

namespace {

class SendMailTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    lumaro::SetMessageBoxResponder([this](const std::string&, const std::string& text, UINT) {
      said.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    lumaro::SetMessageBoxResponder(nullptr);
    // The answer is set outside the fixture, so it is put back to sending for the tests that
    // follow.
    lumaro::mail::SetSendAnswer(lumaro::mail::SendAnswer::kSend);
  }
  int TempCopiesLeft() {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    int left = 0;
    std::error_code ec;
    // With an error code a folder that cannot be read gives an empty walk and a count of 0, not an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(root_.HostPath(temp), ec))
      left += e.path().filename().string().rfind("afx", 0) == 0;
    return left;
  }
  std::vector<std::string> said;
};

TEST_F(SendMailTest, AnUnchangedFileIsMailedItselfAChangedOneAsATemporaryCopy) {
  std::filesystem::create_directories(root_.HostPath("C:\\DOCS"));
  std::ofstream(root_.HostPath("C:\\DOCS\\LETTER.TXT")) << "as saved\n";
  CLetterDoc doc;
  // The document lives on the stack, so the framework must not delete it.
  doc.m_bAutoDelete = FALSE;
  doc.SetPathName("C:\\DOCS\\LETTER.TXT", FALSE);
  doc.Mail();
  EXPECT_EQ(doc.saves, 0) << "nothing to save";
  doc.SetModifiedFlag(TRUE);
  doc.Mail();
  // The one save is the temporary copy; the first mailing sent the file as it was.
  EXPECT_EQ(doc.saves, 1);
  EXPECT_TRUE(doc.IsModified()) << "still to be saved by the person";
  EXPECT_STREQ(doc.GetPathName(), "C:\\DOCS\\LETTER.TXT") << "the copy is not the document's file";
  EXPECT_EQ(TempCopiesLeft(), 0);
  EXPECT_TRUE(said.empty());
  const auto outbox = lumaro::mail::Outbox();
  ASSERT_EQ(outbox.size(), 2u);
  ASSERT_EQ(outbox[0].attachments.size(), 1u);
  EXPECT_EQ(outbox[0].attachments[0].path, "C:\\DOCS\\LETTER.TXT");
  EXPECT_EQ(outbox[0].attachments[0].name, "LETTER.TXT");
  ASSERT_EQ(outbox[1].attachments.size(), 1u);
  EXPECT_NE(outbox[1].attachments[0].path, "C:\\DOCS\\LETTER.TXT");
  EXPECT_EQ(outbox[1].attachments[0].name, "LETTER.TXT") << "named by the title";
  // The temporary file is already gone, so the text is read from the copy the outbox kept.
  std::ifstream copy(outbox[1].attachments[0].copy);
  std::string line;
  std::getline(copy, line);
  EXPECT_EQ(line, "Dear reader") << "the document as it is now";
}

TEST_F(SendMailTest, ThePersonIsToldOfAMissingOrFailingMailSystemButNotOfACancel) {
  CLetterDoc doc;
  doc.m_bAutoDelete = FALSE;
  // The document has a title but no path, so there is no file of its own to send.
  doc.SetTitle("Note");
  struct Case {
    const char* what;
    lumaro::mail::SendAnswer answer;
    const char* told;  // null: nothing said
  };
  const Case cases[] = {
      {"the person cancels", lumaro::mail::SendAnswer::kUserAbort, nullptr},
      {"the mail system fails", lumaro::mail::SendAnswer::kFailure, "Send Mail failed to send message."},
  };
  for (const Case& c : cases) {
    said.clear();
    lumaro::mail::SetSendAnswer(c.answer);
    doc.Mail();
    // A null text means silence, so the count must be 0 and nothing is indexed.
    ASSERT_EQ(said.size(), c.told ? 1u : 0u) << c.what;
    if (c.told) {
      EXPECT_EQ(said[0], c.told) << c.what;
    }
    // The temporary copy must go after a cancelled or failed send as well.
    EXPECT_EQ(TempCopiesLeft(), 0) << c.what;
  }
  said.clear();
  // Removing the mail library makes loading it fail, which is told in other words than a failed
  // send.
  std::filesystem::remove(root_.HostPath("C:\\WINDOWS\\SYSTEM\\MAPI32.DLL"));
  doc.Mail();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Unable to load mail system support.");
  // None of the three attempts may have left a message.
  EXPECT_TRUE(lumaro::mail::Outbox().empty());
}

}  // namespace
